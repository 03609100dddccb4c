/*
 * Implements construction, wrapping of outside pixel memory, deep copies and pixel reads for
 * TsBitmap. An owning bitmap allocates zero-filled storage and points data_ at it. A wrapped
 * bitmap points at the caller's bits and holds keeper, which keeps them alive. Both paths run
 * CheckShape first, which allows only 24 or 32 bits per pixel and sides from 0 to kMaxSide.
 */
#include "skin/pixels/sBitmap.h"

#include <cstring>
#include <stdexcept>

namespace zz::skin {
namespace {

void CheckShape(int width, int height, int bitsPerPixel) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32) throw std::invalid_argument("bitmap: 24 or 32 bits per pixel");
    if (width < 0 || height < 0 || width > TsBitmap::kMaxSide || height > TsBitmap::kMaxSide)
        throw std::invalid_argument("bitmap: size out of range");
}

}  // namespace

TsBitmap::TsBitmap(int width, int height, int bitsPerPixel, TsRowOrder order)
    : width_(width), height_(height), bits_(bitsPerPixel), order_(order) {
    CheckShape(width, height, bitsPerPixel);
    stride_ = StrideFor(width, bitsPerPixel);
    owned_.assign(ByteSize(), 0);
    data_ = owned_.data();
}

TsBitmap TsBitmap::Wrap(uint8_t* bits, int width, int height, int bitsPerPixel, TsRowOrder order,
                        std::shared_ptr<void> keeper) {
    CheckShape(width, height, bitsPerPixel);
    TsBitmap b;
    b.width_ = width;
    b.height_ = height;
    b.bits_ = bitsPerPixel;
    b.order_ = order;
    b.stride_ = StrideFor(width, bitsPerPixel);
    b.data_ = bits;
    b.keeper_ = std::move(keeper);
    return b;
}

TsBitmap TsBitmap::Clone() const {
    TsBitmap copy(width_, height_, bits_, order_);
    // The copy always owns its storage and takes all ByteSize bytes, row padding included; the
    // copy is skipped for an empty bitmap.
    if (ByteSize() > 0) std::memcpy(copy.data_, data_, ByteSize());
    return copy;
}

TColor TsBitmap::ColorAt(int x, int y) const {
    const uint8_t* p = Pixel(x, y);
    return RGBColor(p[2], p[1], p[0]);
}

uint32_t TsBitmap::Value32At(int x, int y) const {
    const uint8_t* p = Pixel(x, y);
    // The value packs blue in the low byte, then green and red, then alpha. A 24-bit pixel reads
    // with alpha 0.
    const uint32_t alpha = bits_ == 32 ? p[3] : 0;
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (alpha << 24);
}

TsBitmap NewBitmap24(int width, int height) { return TsBitmap(width, height, 24); }
TsBitmap NewBitmap32(int width, int height) { return TsBitmap(width, height, 32); }

}  // namespace zz::skin
