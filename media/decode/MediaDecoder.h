#pragma once
// The parsing and decoding core of the built-in source filter: FFmpeg's
// demuxers and decoders behind a small pull interface. It includes no Windows
// header, so it builds natively as well, for the fuzzers and sanitizers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zz::decode {

// Times are in the graph's unit, 100 ns, counted from the start of the file.
using TRefTime = std::int64_t;

enum class TStream { Video, Audio };

// The layouts the renderers and the sample grabber take: rows bottom-up,
// each padded to a multiple of four bytes, as in a device-independent bitmap.
enum class TPixelFormat { Rgb24, Rgb32 };

struct TVideoInfo {
    // The size of the pictures given out: the coded height, and the width
    // that gives the display aspect with square pixels.
    int width = 0;
    int height = 0;
    // Display aspect ratio (width : height), already reduced.
    int aspectX = 1;
    int aspectY = 1;
    // Average frame duration; 0 when the container does not say.
    TRefTime frameDuration = 0;
};

// Decoded audio is always interleaved signed 16-bit little-endian PCM, one or
// two channels (more are mixed down), at the stream's own sample rate.
struct TAudioInfo {
    int sampleRate = 0;
    int channels = 0;
};

struct TVideoFrame {
    TRefTime start = 0;
    TRefTime stop = 0;
    std::vector<std::uint8_t> pixels;
};

struct TAudioBlock {
    TRefTime start = 0;
    TRefTime stop = 0;
    std::vector<std::uint8_t> pcm;
};

class TMediaDecoder {
public:
    // Opens a file by its UTF-8 path. Gives null and a readable reason when
    // the file cannot be opened, has neither a video nor an audio stream the
    // core decodes, or takes longer than `timeoutMs` to open.
    static std::unique_ptr<TMediaDecoder> Open(const std::string& utf8Path, int timeoutMs, std::string& error);
    // The same over bytes in memory (fuzzers, tests).
    static std::unique_ptr<TMediaDecoder> OpenMemory(std::vector<std::uint8_t> bytes, std::string& error);

    virtual ~TMediaDecoder() = default;

    virtual bool HasVideo() const = 0;
    virtual bool HasAudio() const = 0;
    virtual const TVideoInfo& Video() const = 0;
    virtual const TAudioInfo& Audio() const = 0;
    virtual TRefTime Duration() const = 0;

    virtual void SetPixelFormat(TPixelFormat format) = 0;
    // A stream nobody reads (its pin is not connected) must not hold packets.
    virtual void SetStreamEnabled(TStream stream, bool enabled) = 0;

    // Each may be called from its own thread (one thread a stream). A call
    // demuxes until one frame or block of its stream is decoded; packets of
    // the other stream met on the way are queued for it, within a bound.
    // False at the end of the stream, after an error that ends it, or while
    // interrupted.
    virtual bool ReadVideo(TVideoFrame& frame) = 0;
    virtual bool ReadAudio(TAudioBlock& block) = 0;

    // Moves both streams to `position`: the next frame or block read is the
    // one whose interval holds `position` (decoded from the key frame before
    // it; what lies before is dropped), and audio is cut to start there.
    virtual void Seek(TRefTime position) = 0;

    // Makes reads that wait, and those to come, return false at once until
    // Resume: stopping or flushing a pin must never wait on the other one.
    virtual void Interrupt() = 0;
    virtual void Resume() = 0;
};

}  // namespace zz::decode
