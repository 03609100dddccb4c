/*
 * Each deleter passes the object a unique_ptr gives up to FFmpeg's matching free function, and the
 * aliases pair each type with its deleter.
 */
#pragma once
// Owners for FFmpeg's C objects, so every early return frees what it made.
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace zz::decode {

struct TCodecFree {
    // Free functions that take the pointer's address null only this local copy, which is fine
    // since the unique_ptr has already let go of it.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct TPacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct TFrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct TScalerFree {
    // Unlike the others, sws_freeContext takes the pointer itself, not its address.
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct TResamplerFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using TCodecPtr = std::unique_ptr<AVCodecContext, TCodecFree>;
using TPacketPtr = std::unique_ptr<AVPacket, TPacketFree>;
using TFramePtr = std::unique_ptr<AVFrame, TFrameFree>;
using TScalerPtr = std::unique_ptr<SwsContext, TScalerFree>;
using TResamplerPtr = std::unique_ptr<SwrContext, TResamplerFree>;

}  // namespace zz::decode
