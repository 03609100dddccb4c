#pragma once
// The pixel half of the effect label's drop shadow: the insets a shadow adds
// around the text, the byte mask blurred in place from the stamped text, and
// the mix of the shadow colour into the picture under the label.
#include <cstdint>
#include <vector>

#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// How far a shadow reaches before (Lo <= 0) and after (Hi >= 0) the text.
struct TsShadowInsets {
    int Lo = 0;
    int Hi = 0;
};
TsShadowInsets ShadowInsetsFor(int distance, int blur);

// One byte per pixel with a frame of one zero byte all round, so that every
// inner byte has four neighbours.
class TsShadowMask {
public:
    // Clears the mask to (width + 2) x (height + 2) zero bytes; the memory
    // only ever grows.
    void Reset(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t Capacity() const { return bytes_.capacity(); }
    // The byte of pixel (x, y); the frame lies at -1 and at Width / Height.
    uint8_t At(int x, int y) const { return bytes_[Offset(x, y)]; }
    void Set(int x, int y, uint8_t value) { bytes_[Offset(x, y)] = value; }

    // `passes` times: the text pixels of `stamp` (non-zero blue) become 255,
    // then every inner byte becomes (up + down + left + right) >> 2, in place
    // from the top left, so the bytes above and to the left already hold
    // this pass's values.
    void Blur(const TsBitmap& stamp, int passes);

private:
    size_t Offset(int x, int y) const { return size_t(y + 1) * size_t(width_ + 2) + size_t(x + 1); }
    void Stamp(const TsBitmap& stamp);
    void Pass();

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

// Over the picture: channel = (channel * (255 - m) + shadow * m) >> 8.
void ComposeShadow(TsBitmap& picture, const TsShadowMask& mask, TColor shadow);
// Over a flat colour: channel = (shadow * m + (255 - m) * background) >> 8.
void ComposeShadowOnColor(TsBitmap& picture, const TsShadowMask& mask, TColor shadow, TColor background);

}  // namespace zz::skin
