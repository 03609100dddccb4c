#pragma once
// Media files made by the tests themselves, so that what DirectShow shows can
// be compared byte for byte: uncompressed AVI (RGB24 frames of a known
// pattern, optional 16-bit PCM) and WAV.
#include <cstdint>
#include <string>

namespace testmedia {

struct AviSpec {
    int width = 64;
    int height = 48;
    int framesPerSecond = 10;
    int frameCount = 20;
    bool withAudio = true;
    int sampleRate = 22050;
    int channels = 2;
};

struct WavSpec {
    int sampleRate = 22050;
    int channels = 2;
    int milliseconds = 1000;
};

// One frame as the AVI stores it and a bottom-up 24-bit DIB holds it: rows
// from the bottom up, blue-green-red, each row padded to four bytes. Every
// frame of a generated file has this same picture.
std::string FrameBytes(int width, int height);
int DibStride(int width, int bitsPerPixel);

std::string AviBytes(const AviSpec& clip);
std::string WavBytes(const WavSpec& clip);

}  // namespace testmedia
