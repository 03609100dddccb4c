/*
 * Implements TacPixelBuffer: allocation with size limits and a 4-byte row stride, pixel access as
 * 0x00BBGGRR, conversion to 24 bits, cropping and clipped copying. Both public ways of building a
 * buffer go through the private TacNoFill constructor, which validates the size and leaves the
 * pixels uninitialised. The public constructor then zero-fills every byte, while ForOverwrite
 * clears only the row padding.
 */
#include "skin/data/acPixelBuffer.h"

#include <algorithm>
#include <cstring>

#include "skin/data/SkinError.h"

namespace zz::skin {

TacPixelBuffer::TacPixelBuffer(int width, int height, TacPixelFormat format)
    : TacPixelBuffer(width, height, format, TacNoFill{}) {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
}

TacPixelBuffer::TacPixelBuffer(int width, int height, TacPixelFormat format, TacNoFill)
    : width_(width), height_(height), format_(format) {
    // Sizes are checked before anything is allocated; zero width or height is allowed and gives an
    // empty buffer.
    if (width < 0 || height < 0 || width > kMaxImageSide || height > kMaxImageSide ||
        int64_t(width) * height > kMaxImagePixels)
        throw ESkinError("Image size " + std::to_string(width) + " x " + std::to_string(height) + " is not supported");
    // Rounds the row up to a multiple of 4: width 5 in Bgr24 is 15 bytes, stride 16.
    stride_ = (size_t(width) * BytesPerPixel() + 3) & ~size_t(3);
    pixels_.resize(stride_ * size_t(height));
}

TacPixelBuffer TacPixelBuffer::ForOverwrite(int width, int height, TacPixelFormat format) {
    TacPixelBuffer out(width, height, format, TacNoFill{});
    const size_t rowBytes = size_t(width) * out.BytesPerPixel();
    if (rowBytes < out.stride_)
        for (int y = 0; y < height; ++y) std::memset(out.Row(y) + rowBytes, 0, out.stride_ - rowBytes);
    return out;
}

uint32_t TacPixelBuffer::Pixel(int x, int y) const {
    const uint8_t* p = Row(y) + size_t(x) * BytesPerPixel();
    // Stored bytes B, G, R become 0x00BBGGRR, so red ends in the low byte.
    return uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
}

void TacPixelBuffer::SetPixel(int x, int y, uint32_t color) {
    uint8_t* p = Row(y) + size_t(x) * BytesPerPixel();
    p[0] = uint8_t(color >> 16);
    p[1] = uint8_t(color >> 8);
    p[2] = uint8_t(color);
    // A 32-bit pixel is made opaque.
    if (format_ == TacPixelFormat::Bgra32) p[3] = 255;
}

TacPixelBuffer TacPixelBuffer::ToBgr24() && {
    if (format_ == TacPixelFormat::Bgr24) return std::move(*this);
    return static_cast<const TacPixelBuffer&>(*this).ToBgr24();
}

TacPixelBuffer TacPixelBuffer::ToBgr24() const& {
    if (format_ == TacPixelFormat::Bgr24) return *this;
    TacPixelBuffer out(width_, height_, TacPixelFormat::Bgr24);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* src = Row(y);
        uint8_t* dst = out.Row(y);
        // Each 4-byte source pixel loses its alpha byte.
        for (int x = 0; x < width_; ++x, src += 4, dst += 3) std::memcpy(dst, src, 3);
    }
    return out;
}

TacPixelBuffer TacPixelBuffer::Crop(int left, int top, int right, int bottom) const {
    left = std::clamp(left, 0, width_);
    right = std::clamp(right, 0, width_);
    top = std::clamp(top, 0, height_);
    bottom = std::clamp(bottom, 0, height_);
    // Right and bottom are exclusive; a rectangle clipped to nothing gives a default, empty
    // buffer.
    if (right <= left || bottom <= top) return TacPixelBuffer();
    TacPixelBuffer out(right - left, bottom - top, format_);
    const size_t rowBytes = size_t(out.width_) * BytesPerPixel();
    for (int y = top; y < bottom; ++y) std::memcpy(out.Row(y - top), Row(y) + size_t(left) * BytesPerPixel(), rowBytes);
    return out;
}

void TacPixelBuffer::Blit(const TacPixelBuffer& source, int x, int y) {
    // Buffers of different formats are left untouched rather than converted.
    if (source.format_ != format_) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // Computed in 64 bits so a large x plus the source width cannot overflow; the result is at
    // most width_, so it fits in int.
    const int right = std::min<int64_t>(int64_t(x) + source.width_, width_);
    const int bottom = std::min<int64_t>(int64_t(y) + source.height_, height_);
    if (right <= left || bottom <= top) return;
    const size_t rowBytes = size_t(right - left) * BytesPerPixel();
    for (int row = top; row < bottom; ++row)
        std::memcpy(Row(row) + size_t(left) * BytesPerPixel(), source.Row(row - y) + size_t(left - x) * BytesPerPixel(),
                    rowBytes);
}

}  // namespace zz::skin
