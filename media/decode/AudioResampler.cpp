/*
 * Each decoded frame is converted through one SwrContext, which is kept as long as the input's
 * rate, sample format and channel layout stay the same. Prepare rebuilds the context whenever any
 * of these changes. Convert grows the caller's buffer to the worst case, then trims it to what was
 * actually written.
 */
#include "media/decode/AudioResampler.h"

namespace zz::decode {

bool TAudioResampler::Prepare(const AVFrame& frame) {
    if (mResampler && mInRate == frame.sample_rate && mInFormat == frame.format &&
        av_channel_layout_compare(&mInLayout, &frame.ch_layout) == 0)
        return true;
    // The old context is dropped before any check. A failed rebuild leaves none, so the next frame
    // tries again from scratch.
    mResampler.reset();
    if (frame.sample_rate <= 0 || frame.ch_layout.nb_channels <= 0) return false;
    AVChannelLayout inLayout{};
    // A layout with no channel order is given the default layout for its channel count.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, frame.ch_layout.nb_channels);
    else if (av_channel_layout_copy(&inLayout, &frame.ch_layout) < 0) return false;
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, mChannels);
    SwrContext* made = nullptr;
    const int result = swr_alloc_set_opts2(&made, &outLayout, AV_SAMPLE_FMT_S16, mRate, &inLayout,
                                           AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    TResamplerPtr resampler(made);
    if (result < 0 || swr_init(resampler.get()) < 0) return false;
    // The recorded input description changes only once swr_init has succeeded.
    av_channel_layout_uninit(&mInLayout);
    av_channel_layout_copy(&mInLayout, &frame.ch_layout);
    mInRate = frame.sample_rate;
    mInFormat = frame.format;
    mResampler = std::move(resampler);
    return true;
}

int TAudioResampler::Convert(const AVFrame& frame, std::vector<std::uint8_t>& pcm) {
    if (frame.nb_samples <= 0) return 0;
    if (!Prepare(frame)) return -1;
    const int room = swr_get_out_samples(mResampler.get(), frame.nb_samples);
    if (room < 0) return -1;
    const std::size_t before = pcm.size();
    // For example, with stereo output BytesPerSample is 4, so a room of 1024 sample frames grows
    // the buffer by 4096 bytes.
    pcm.resize(before + static_cast<std::size_t>(room) * BytesPerSample());
    std::uint8_t* out[1] = {pcm.data() + before};
    const int made = swr_convert(mResampler.get(), out, room, const_cast<const std::uint8_t**>(frame.extended_data),
                                 frame.nb_samples);
    // On a negative result nothing stays appended, and the error code itself is returned.
    pcm.resize(before + static_cast<std::size_t>(made < 0 ? 0 : made) * BytesPerSample());
    return made;
}

}  // namespace zz::decode
