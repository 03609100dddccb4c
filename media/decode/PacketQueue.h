#pragma once
// The packets demuxed for one stream and not yet decoded. Not locked: the
// decoder guards it with its own mutex, together with the demuxer.
#include <cstddef>
#include <deque>

#include "media/decode/FfmpegHandles.h"

namespace zz::decode {

class TPacketQueue {
public:
    // A stream whose reader lags may hold this much before the demuxing
    // reader waits for it: seconds of HD video, yet a bounded amount.
    static constexpr std::size_t kMaxPackets = 4096;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    void Push(TPacketPtr packet);
    TPacketPtr Pop();
    void Clear();
    bool Empty() const { return mPackets.empty(); }
    bool Full() const { return mPackets.size() >= kMaxPackets || mBytes >= kMaxBytes; }
    std::size_t Count() const { return mPackets.size(); }
    std::size_t Bytes() const { return mBytes; }

private:
    std::deque<TPacketPtr> mPackets;
    std::size_t mBytes = 0;
};

}  // namespace zz::decode
