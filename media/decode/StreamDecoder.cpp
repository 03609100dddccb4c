/*
 * Wraps one stream's codec context. Open builds it from the stream's parameters, Send and Receive
 * move packets in and frames out, and ToRefTime and StartOf turn stream stamps into 100 ns from
 * the container's start. Restart, used on a seek, empties the queue, flushes the codec and sets
 * both the cut target and the next start to the new position.
 */
#include "media/decode/StreamDecoder.h"

namespace zz::decode {

namespace {
// One tick is 100 ns, so 90000 ticks of a 1/90000 stream base rescale to 10000000.
constexpr AVRational kRefTimeBase{1, 10000000};
}

bool TStreamDecoder::Open(std::string& error) {
    const AVCodec* decoder = avcodec_find_decoder(mStream->codecpar->codec_id);
    if (!decoder) {
        error = std::string("no decoder for ") + avcodec_get_name(mStream->codecpar->codec_id);
        return false;
    }
    mCodec.reset(avcodec_alloc_context3(decoder));
    if (!mCodec || avcodec_parameters_to_context(mCodec.get(), mStream->codecpar) < 0) {
        error = "out of memory";
        return false;
    }
    mCodec->pkt_timebase = mStream->time_base;
    if (mStream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        mCodec->thread_count = 0;  // one thread a core
        mCodec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    if (avcodec_open2(mCodec.get(), decoder, nullptr) < 0) {
        error = std::string("the ") + decoder->name + " decoder does not accept the stream";
        mCodec.reset();
        return false;
    }
    return true;
}

bool TStreamDecoder::Send(const AVPacket* packet) {
    if (!packet) {
        // Only the first end is passed to the decoder; a repeated null is reported as accepted
        // without calling it again.
        if (mDraining) return true;
        mDraining = true;
    }
    // A damaged packet is only skipped: the decoder picks up at the next one.
    return avcodec_send_packet(mCodec.get(), packet) != AVERROR(ENOMEM);
}

int TStreamDecoder::Receive(AVFrame& frame) {
    const int received = avcodec_receive_frame(mCodec.get(), &frame);
    if (received >= 0 || received == AVERROR(EAGAIN) || received == AVERROR_EOF) return received;
    // A damaged frame: go on with the next packets, or end when draining.
    return mDraining ? AVERROR_EOF : AVERROR(EAGAIN);
}

void TStreamDecoder::Restart(TRefTime target) {
    mQueue.Clear();
    // The flush drops frames held inside the codec and ends draining, so packets are taken again
    // after a seek.
    avcodec_flush_buffers(mCodec.get());
    mDraining = false;
    mTarget = target;
    mNextStart = target;
}

TRefTime TStreamDecoder::ToRefTime(std::int64_t streamTime) const {
    return av_rescale_q(streamTime, mStream->time_base, kRefTimeBase) - mOrigin;
}

TRefTime TStreamDecoder::StartOf(const AVFrame& frame) const {
    const std::int64_t stamp = frame.best_effort_timestamp;
    // A frame without a stamp follows on from where the previous output ended, as kept by
    // SetNextStart.
    return stamp == AV_NOPTS_VALUE ? mNextStart : ToRefTime(stamp);
}

void TStreamDecoder::SetEnabled(bool enabled) {
    mEnabled = enabled;
    // Discarding all at stream level lets the demuxer drop this stream's packets, and the queue
    // gives up any it already holds.
    mStream->discard = enabled ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    if (!enabled) mQueue.Clear();
}

}  // namespace zz::decode
