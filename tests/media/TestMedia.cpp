/*
 * Builds complete RIFF files in memory for the tests: an AVI of identical RGB24 frames with
 * optional interleaved 16-bit PCM audio, and a WAV of the same audio. Little-endian writers feed
 * Chunk and List, which wrap each payload with its id and size. AviBytes first fills the movi list
 * and the idx1 index together, because each index entry needs the offset of its chunk within movi.
 * It builds the header list only after that loop, because the audio stream header needs the
 * largest audio chunk the loop produced.
 */
#include "TestMedia.h"

#include <algorithm>
#include <cmath>

namespace testmedia {

namespace {

// Writes the low byte first, as RIFF fields are little-endian; only the low 16 bits are kept, so
// 0x1234 becomes the bytes 34 12.
void PutU16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Low half then high half, so 0x12345678 becomes 78 56 34 12.
void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters, so every id passed here must be four characters long, trailing
// spaces included.
void PutFourCc(std::string& out, const char* cc) { out.append(cc, 4); }

// A chunk: id, size, data, and a pad byte when the size is odd.
std::string Chunk(const char* id, const std::string& data) {
    std::string out;
    PutFourCc(out, id);
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    // The size field counts the data without the pad byte; three data bytes give a 12-byte chunk:
    // 4 id, 4 size, 3 data, 1 pad.
    if (data.size() & 1) out.push_back('\0');
    return out;
}

// The list type becomes the first four bytes of the LIST data, so the LIST size covers it as well
// as the body.
std::string List(const char* listType, const std::string& body) {
    std::string data;
    PutFourCc(data, listType);
    data += body;
    return Chunk("LIST", data);
}

// Always 16-bit samples: a block is two bytes per channel, so 22050 Hz stereo gives 4-byte blocks
// and 88200 bytes a second.
struct Pcm {
    int sampleRate, channels;
    int BlockAlign() const { return channels * 2; }
    int BytesPerSecond() const { return sampleRate * BlockAlign(); }
};

// The 16-byte PCM format block shared by the AVI audio stream and the WAV fmt chunk; the final 16
// is the bits per sample.
std::string WaveFormat(const Pcm& pcm) {
    std::string f;
    PutU16(f, 1);  // WAVE_FORMAT_PCM
    PutU16(f, pcm.channels);
    PutU32(f, pcm.sampleRate);
    PutU32(f, pcm.BytesPerSecond());
    PutU16(f, pcm.BlockAlign());
    PutU16(f, 16);
    return f;
}

// A quiet 440 Hz tone; only the sample count matters to the tests.
std::string PcmSamples(const Pcm& pcm, long long firstSample, int count) {
    std::string out;
    out.reserve(static_cast<size_t>(count) * pcm.BlockAlign());
    for (int i = 0; i < count; ++i) {
        // Time comes from the absolute sample index, so chunks made one after another continue the
        // wave without a jump; amplitude 1000 stays well inside int16.
        const double t = static_cast<double>(firstSample + i) / pcm.sampleRate;
        const auto v = static_cast<std::int16_t>(std::lround(1000.0 * std::sin(2 * 3.14159265358979 * 440 * t)));
        for (int c = 0; c < pcm.channels; ++c) PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

// Builds the 56-byte stream header; rate divided by scale is the stream's units per second, and a
// null handler writes four zero bytes.
std::string StreamHeader(const char* type, const char* handler, std::uint32_t scale, std::uint32_t rate,
                         std::uint32_t length, std::uint32_t bufferSize, std::uint32_t sampleSize, int width,
                         int height) {
    std::string h;
    PutFourCc(h, type);
    if (handler) PutFourCc(h, handler);
    else PutU32(h, 0);
    PutU32(h, 0);  // flags
    PutU16(h, 0);  // priority
    PutU16(h, 0);  // language
    PutU32(h, 0);  // initial frames
    PutU32(h, scale);
    PutU32(h, rate);
    PutU32(h, 0);  // start
    PutU32(h, length);
    PutU32(h, bufferSize);
    PutU32(h, 0xFFFFFFFF);  // quality
    PutU32(h, sampleSize);
    PutU16(h, 0);
    PutU16(h, 0);
    PutU16(h, width);
    PutU16(h, height);
    return h;
}

// A 40-byte bitmap header; the positive height marks a bottom-up picture, with one plane, 24 bits
// and no compression.
std::string BitmapInfoHeader(int width, int height) {
    std::string b;
    PutU32(b, 40);
    PutU32(b, width);
    PutU32(b, height);
    PutU16(b, 1);
    PutU16(b, 24);
    PutU32(b, 0);  // BI_RGB
    PutU32(b, DibStride(width, 24) * height);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 0);
    return b;
}

}  // namespace

// Rounds the row's bit width up to a multiple of 32 bits, then converts to bytes: width 5 at 24
// bits gives (120 + 31) / 32 * 4 = 16 bytes, one of them padding.
int DibStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

std::string FrameBytes(int width, int height) {
    const int stride = DibStride(width, 24);
    // Starts zeroed, so the padding bytes at the end of each row stay zero.
    std::string out(static_cast<size_t>(stride) * height, '\0');
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;  // rows are stored bottom-up
        for (int x = 0; x < width; ++x) {
            char* p = &out[static_cast<size_t>(row) * stride + x * 3];
            // The max with 1 avoids dividing by zero for a one-pixel-wide or one-pixel-high frame,
            // where x or y is always 0.
            p[0] = static_cast<char>((x * 255) / std::max(width - 1, 1));   // blue grows to the right
            p[1] = static_cast<char>((y * 255) / std::max(height - 1, 1));  // green grows downwards
            p[2] = static_cast<char>(((x / 8 + y / 8) % 2) ? 0xC0 : 0x20);  // red checks of 8 pixels
        }
    }
    return out;
}

std::string AviBytes(const AviSpec& clip) {
    const std::string frame = FrameBytes(clip.width, clip.height);
    const Pcm pcm{clip.sampleRate, clip.channels};
    const int streams = clip.withAudio ? 2 : 1;
    // With the defaults, 20 frames * 22050 / 10 = 44100 samples.
    const long long totalSamples = static_cast<long long>(clip.frameCount) * clip.sampleRate / clip.framesPerSecond;

    std::string movi;
    std::string index;
    PutFourCc(movi, "movi");
    // The offset is taken before appending and counts from the "movi" id at the start of movi, so
    // the first chunk's offset is 4; every entry carries the key-frame flag.
    auto addChunk = [&](const char* id, const std::string& data) {
        PutFourCc(index, id);
        PutU32(index, 0x10);  // key frame
        PutU32(index, static_cast<std::uint32_t>(movi.size()));
        PutU32(index, static_cast<std::uint32_t>(data.size()));
        movi += Chunk(id, data);
    };
    long long samplesWritten = 0;
    int maxAudioChunk = 0;
    for (int f = 0; f < clip.frameCount; ++f) {
        addChunk("00db", frame);
        if (!clip.withAudio) continue;
        // Counting up to a cumulative target lets the per-frame counts sum exactly to
        // totalSamples: at 22050 Hz and 4 fps the targets 5512 and 11025 give counts of 5512 and
        // then 5513.
        const long long upTo = static_cast<long long>(f + 1) * clip.sampleRate / clip.framesPerSecond;
        const int count = static_cast<int>(upTo - samplesWritten);
        const std::string audio = PcmSamples(pcm, samplesWritten, count);
        // The largest chunk becomes the audio stream's suggested buffer size.
        maxAudioChunk = std::max<int>(maxAudioChunk, static_cast<int>(audio.size()));
        addChunk("01wb", audio);
        samplesWritten = upTo;
    }

    std::string avih;
    // Microseconds per frame: 10 fps gives 100000.
    PutU32(avih, 1000000 / clip.framesPerSecond);
    // Bytes per second of the whole file: every frame is the same size, plus the audio byte rate
    // when audio is present.
    PutU32(avih, static_cast<std::uint32_t>(frame.size() * clip.framesPerSecond +
                                            (clip.withAudio ? pcm.BytesPerSecond() : 0)));
    PutU32(avih, 0);
    PutU32(avih, 0x10 | 0x100);  // has index, interleaved
    PutU32(avih, clip.frameCount);
    PutU32(avih, 0);
    PutU32(avih, streams);
    PutU32(avih, static_cast<std::uint32_t>(frame.size()));
    PutU32(avih, clip.width);
    PutU32(avih, clip.height);
    for (int i = 0; i < 4; ++i) PutU32(avih, 0);

    std::string hdrl = Chunk("avih", avih);
    hdrl +=
        List("strl", Chunk("strh", StreamHeader("vids", "DIB ", 1, clip.framesPerSecond, clip.frameCount,
                                                static_cast<std::uint32_t>(frame.size()), 0, clip.width, clip.height)) +
                         Chunk("strf", BitmapInfoHeader(clip.width, clip.height)));
    if (clip.withAudio) {
        // Scale is the block size and rate the byte rate, so rate / scale is the sample rate, and
        // the length is counted in samples.
        hdrl += List("strl", Chunk("strh", StreamHeader("auds", nullptr, pcm.BlockAlign(), pcm.BytesPerSecond(),
                                                        static_cast<std::uint32_t>(totalSamples), maxAudioChunk,
                                                        pcm.BlockAlign(), 0, 0)) +
                                 Chunk("strf", WaveFormat(pcm)));
    }

    std::string body;
    PutFourCc(body, "AVI ");
    body += List("hdrl", hdrl);
    // movi already begins with its list type, so it is wrapped with Chunk rather than List.
    body += Chunk("LIST", movi);
    body += Chunk("idx1", index);
    return Chunk("RIFF", body);
}

std::string WavBytes(const WavSpec& clip) {
    const Pcm pcm{clip.sampleRate, clip.channels};
    // The product is taken in 64 bits before dividing and then truncated: 22050 Hz for 1000 ms
    // gives 22050 samples.
    const int samples = static_cast<int>(static_cast<long long>(clip.sampleRate) * clip.milliseconds / 1000);
    std::string body;
    PutFourCc(body, "WAVE");
    body += Chunk("fmt ", WaveFormat(pcm));
    body += Chunk("data", PcmSamples(pcm, 0, samples));
    return Chunk("RIFF", body);
}

}  // namespace testmedia
