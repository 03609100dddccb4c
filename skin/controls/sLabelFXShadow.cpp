/*
 * Computes a shadow's reach around the text, blurs a framed byte mask from the stamped text, and
 * mixes a shadow colour over a picture or a flat colour by that mask.
 */
#include "skin/controls/sLabelFXShadow.h"

#include <algorithm>

namespace zz::skin {
namespace {

// Channels in the pixel's byte order (blue, green, red).
int ChannelOf(TColor color, int byte) { return byte == 0 ? BlueOf(color) : byte == 1 ? GreenOf(color) : RedOf(color); }

template <typename Mix>
void ForEachMaskedPixel(TsBitmap& picture, const TsShadowMask& mask, Mix mix) {
    // The loops are clipped to the smaller of the picture and the mask. Only the first three bytes
    // of each pixel are changed, so any fourth byte is left as it was.
    const int width = std::min(picture.Width(), mask.Width());
    const int height = std::min(picture.Height(), mask.Height());
    const int bpp = picture.BytesPerPixel();
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            const int m = mask.At(x, y);
            for (int byte = 0; byte < 3; ++byte) row[x * bpp + byte] = uint8_t(mix(row[x * bpp + byte], m, byte));
        }
    }
}

}  // namespace

TsShadowInsets ShadowInsetsFor(int distance, int blur) {
    // Example: distance 1 and blur 4 give {-3, 5}, while distance 6 and blur 2 give {0, 8}.
    return {std::min(0, distance - blur), std::max(0, distance + blur)};
}

void TsShadowMask::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The size includes the frame: width 3 and height 2 take 5 x 4 = 20 bytes.
    const size_t size = size_t(width_ + 2) * size_t(height_ + 2);
    if (bytes_.size() < size) bytes_.resize(size);
    // Only the bytes in use are cleared. Bytes beyond them are left as they are.
    std::fill(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(size), uint8_t(0));
}

void TsShadowMask::Stamp(const TsBitmap& stamp) {
    const int width = std::min(width_, stamp.Width());
    const int height = std::min(height_, stamp.Height());
    const int bpp = stamp.BytesPerPixel();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = stamp.Row(y);
        for (int x = 0; x < width; ++x)
            if (row[x * bpp] != 0) Set(x, y, 255);
    }
}

void TsShadowMask::Pass() {
    // The frame is never written, so it stays zero and pulls the edges toward 0. Four neighbours
    // of 255 give 1020 >> 2 = 255.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Set(x, y, uint8_t((At(x, y - 1) + At(x, y + 1) + At(x - 1, y) + At(x + 1, y)) >> 2));
}

void TsShadowMask::Blur(const TsBitmap& stamp, int passes) {
    for (int i = 0; i < passes; ++i) {
        // Re-stamping before each pass keeps the text itself at full strength while the blur
        // spreads outward.
        Stamp(stamp);
        Pass();
    }
}

void ComposeShadow(TsBitmap& picture, const TsShadowMask& mask, TColor shadow) {
    ForEachMaskedPixel(picture, mask, [shadow](int channel, int m, int byte) {
        // The shift divides by 256: shadow 255 at m 255 gives 65025 >> 8 = 254.
        return (channel * (255 - m) + ChannelOf(shadow, byte) * m) >> 8;
    });
}

void ComposeShadowOnColor(TsBitmap& picture, const TsShadowMask& mask, TColor shadow, TColor background) {
    ForEachMaskedPixel(picture, mask, [shadow, background](int, int m, int byte) {
        return (ChannelOf(shadow, byte) * m + (255 - m) * ChannelOf(background, byte)) >> 8;
    });
}

}  // namespace zz::skin
