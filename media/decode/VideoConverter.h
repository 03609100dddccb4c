#pragma once
// Turns decoded pictures into device-independent-bitmap rows: bottom-up,
// blue-green-red byte order, each row padded to a multiple of four bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/decode/FfmpegHandles.h"
#include "media/decode/MediaDecoder.h"

namespace zz::decode {

class TVideoConverter {
public:
    TVideoConverter(int width, int height) : mWidth(width), mHeight(height) {}

    static int BytesPerPixel(TPixelFormat format) { return format == TPixelFormat::Rgb32 ? 4 : 3; }
    static std::size_t Stride(int width, TPixelFormat format) {
        return (static_cast<std::size_t>(width) * BytesPerPixel(format) + 3) & ~std::size_t(3);
    }

    // A picture of another size (a stream that changes size midway) is
    // scaled to the size the output was announced with.
    bool Convert(const AVFrame& frame, TPixelFormat format, std::vector<std::uint8_t>& pixels);

private:
    SwsContext* ScalerFor(const AVFrame& frame, AVPixelFormat target);

    int mWidth;
    int mHeight;
    TScalerPtr mScaler;
};

}  // namespace zz::decode
