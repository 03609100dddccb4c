#pragma once
// The pixel layer's bitmap: 24-bit (blue, green, red) or 32-bit (blue, green,
// red, alpha) device-independent pixels, rows padded to four bytes exactly as
// the platform pads a DIB, stored bottom-up (the platform's default) or
// top-down. Painters reach pixels only through Row() and Stride(), so a
// bitmap can also wrap memory owned by a DIB section.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "skin/pixels/sGeometry.h"

namespace zz::skin {

enum class TsRowOrder { BottomUp, TopDown };

class TsBitmap {
public:
    // Largest side accepted; keeps a hostile header from asking for gigabytes.
    static constexpr int kMaxSide = 16384;

    TsBitmap() = default;
    // bitsPerPixel is 24 or 32; the pixels start zeroed.
    TsBitmap(int width, int height, int bitsPerPixel, TsRowOrder order = TsRowOrder::BottomUp);
    // Borrows `bits` (laid out as the platform lays out a DIB); `keeper` holds
    // whatever owns that memory for as long as the bitmap lives.
    static TsBitmap Wrap(uint8_t* bits, int width, int height, int bitsPerPixel, TsRowOrder order,
                         std::shared_ptr<void> keeper);

    TsBitmap(TsBitmap&&) noexcept = default;
    TsBitmap& operator=(TsBitmap&&) noexcept = default;
    TsBitmap(const TsBitmap&) = delete;
    TsBitmap& operator=(const TsBitmap&) = delete;
    TsBitmap Clone() const;

    static int StrideFor(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bits_; }
    int BytesPerPixel() const { return bits_ / 8; }
    int Stride() const { return stride_; }
    TsRowOrder Order() const { return order_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    TsRect Bounds() const { return {0, 0, width_, height_}; }
    size_t ByteSize() const { return size_t(stride_) * size_t(height_); }

    // Row y counted from the top of the picture, whatever the memory order.
    uint8_t* Row(int y) { return data_ + RowOffset(y); }
    const uint8_t* Row(int y) const { return data_ + RowOffset(y); }
    uint8_t* Pixel(int x, int y) { return Row(y) + size_t(x) * BytesPerPixel(); }
    const uint8_t* Pixel(int x, int y) const { return Row(y) + size_t(x) * BytesPerPixel(); }
    // The first row in memory (the bottom row for a bottom-up bitmap).
    uint8_t* Bits() { return data_; }
    const uint8_t* Bits() const { return data_; }

    // Pixel as 0x00BBGGRR (alpha ignored), and as the raw 32-bit value
    // B | G << 8 | R << 16 | A << 24 of a 32-bit bitmap.
    TColor ColorAt(int x, int y) const;
    uint32_t Value32At(int x, int y) const;

private:
    size_t RowOffset(int y) const {
        const int memoryRow = order_ == TsRowOrder::BottomUp ? height_ - 1 - y : y;
        return size_t(memoryRow) * size_t(stride_);
    }

    int width_ = 0;
    int height_ = 0;
    int bits_ = 24;
    int stride_ = 0;
    TsRowOrder order_ = TsRowOrder::BottomUp;
    uint8_t* data_ = nullptr;
    std::vector<uint8_t> owned_;
    std::shared_ptr<void> keeper_;
};

TsBitmap NewBitmap24(int width, int height);
TsBitmap NewBitmap32(int width, int height);

}  // namespace zz::skin
