// Feeds arbitrary bytes to the decoding core as a file: opening, a few
// frames of each stream alone, a seek into the middle, then both streams
// from two threads as the source filter's pins read them.
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "media/decode/MediaDecoder.h"

namespace {

using namespace zz::decode;

void ReadVideo(TMediaDecoder& decoder, int count) {
    TVideoFrame frame;
    for (int i = 0; i < count && decoder.ReadVideo(frame); ++i) {
    }
}

void ReadAudio(TMediaDecoder& decoder, int count) {
    TAudioBlock block;
    for (int i = 0; i < count && decoder.ReadAudio(block); ++i) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    av_log_set_level(AV_LOG_QUIET);
    std::string error;
    auto decoder = TMediaDecoder::OpenMemory(std::vector<std::uint8_t>(data, data + size), error);
    if (!decoder) return 0;
    // One reader alone must not wait for the other's queue: that stream is off.
    decoder->SetStreamEnabled(TStream::Audio, false);
    ReadVideo(*decoder, 6);
    decoder->SetStreamEnabled(TStream::Audio, true);
    decoder->SetStreamEnabled(TStream::Video, false);
    decoder->Seek(decoder->Duration() / 2);
    ReadAudio(*decoder, 6);
    decoder->SetStreamEnabled(TStream::Video, true);
    decoder->SetPixelFormat(TPixelFormat::Rgb32);
    decoder->Seek(0);
    // A pin that stops reading lets go of its stream, as the filter's do, so
    // the other reader never waits for room in its queue.
    std::thread video([&] {
        ReadVideo(*decoder, 4);
        decoder->SetStreamEnabled(TStream::Video, false);
    });
    ReadAudio(*decoder, 4);
    decoder->SetStreamEnabled(TStream::Audio, false);
    video.join();
    return 0;
}
