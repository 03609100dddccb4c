#pragma once
// One stream's decoder with the packets demuxed for it and where its next
// output begins. Times are in 100 ns from the start of the file.
#include <cstdint>
#include <string>

#include "media/decode/FfmpegHandles.h"
#include "media/decode/MediaDecoder.h"
#include "media/decode/PacketQueue.h"

namespace zz::decode {

class TStreamDecoder {
public:
    // `origin` is the container's start time, in the stream's time base
    // converted to 100 ns by the caller.
    TStreamDecoder(AVStream* stream, TRefTime origin) : mStream(stream), mOrigin(origin) {}

    // Video with all the machine's cores; false and a reason when the stream
    // has no decoder here or it does not open.
    bool Open(std::string& error);

    int Index() const { return mStream->index; }
    AVStream* Stream() const { return mStream; }
    AVCodecContext* Codec() const { return mCodec.get(); }
    TPacketQueue& Queue() { return mQueue; }
    const TPacketQueue& Queue() const { return mQueue; }

    // Feeds one packet (null: the end of the stream, once). A damaged packet
    // is skipped; only a broken decoder ends the stream.
    bool Send(const AVPacket* packet);
    // 0 a frame came, EAGAIN more packets needed, AVERROR_EOF drained.
    int Receive(AVFrame& frame);
    bool Draining() const { return mDraining; }

    // Forgets everything decoded or queued; reads start again at `target`.
    void Restart(TRefTime target);
    // Where the dropped part after a seek ends; below 0 when nothing is cut.
    TRefTime Target() const { return mTarget; }
    void ClearTarget() { mTarget = kNoTarget; }

    // The frame's start: its own time stamp, or where the one before ended.
    TRefTime StartOf(const AVFrame& frame) const;
    TRefTime ToRefTime(std::int64_t streamTime) const;
    TRefTime NextStart() const { return mNextStart; }
    void SetNextStart(TRefTime next) { mNextStart = next; }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);

    static constexpr TRefTime kNoTarget = -1;

private:
    AVStream* mStream;
    TRefTime mOrigin;
    TCodecPtr mCodec;
    TPacketQueue mQueue;
    bool mDraining = false;
    bool mEnabled = true;
    TRefTime mTarget = kNoTarget;
    TRefTime mNextStart = 0;
};

}  // namespace zz::decode
