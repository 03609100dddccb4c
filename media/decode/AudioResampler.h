#pragma once
// Turns decoded audio of any sample format and layout into interleaved
// signed 16-bit PCM of one or two channels at a fixed rate.
#include <cstdint>
#include <vector>

#include "media/decode/FfmpegHandles.h"

namespace zz::decode {

class TAudioResampler {
public:
    TAudioResampler(int sampleRate, int channels) : mRate(sampleRate), mChannels(channels) {}
    ~TAudioResampler() { av_channel_layout_uninit(&mInLayout); }
    TAudioResampler(const TAudioResampler&) = delete;
    TAudioResampler& operator=(const TAudioResampler&) = delete;

    // Appends the converted samples to `pcm`; gives the number of sample
    // frames appended, or -1 when the block cannot be converted.
    int Convert(const AVFrame& frame, std::vector<std::uint8_t>& pcm);
    void Reset() { mResampler.reset(); }
    int BytesPerSample() const { return 2 * mChannels; }

private:
    bool Prepare(const AVFrame& frame);

    int mRate;
    int mChannels;
    TResamplerPtr mResampler;
    // What the resampler was made for: a stream may change them midway.
    AVChannelLayout mInLayout{};
    int mInRate = 0;
    int mInFormat = -1;
};

}  // namespace zz::decode
