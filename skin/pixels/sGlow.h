#pragma once
// The pixel half of the text glow: the Gaussian blur of the 8-bit work image
// (text drawn black on white) and its composition into the target in the
// glow colour. Drawing the text into the work image is the platform's part.
#include <vector>

#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// An 8-bit grey image, rows top-down, no padding.
struct TsGreyImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    uint8_t& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
    uint8_t At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
};

// Normalised weights w(-r..r) for glow size s (index k + r holds w(k)).
std::vector<double> GlowKernel(int glowSize);
// Rows first, then columns; positions past an end take the end's value.
void BlurGlowWork(TsGreyImage& work, int glowSize);
// Every work pixel v < 255 at `origin` + its position inside `target` turns
// each channel c into (c - g) * v / 255 + g; a 32-bit target's alpha a
// becomes max(0, a + v - 255).
void ComposeGlow(TsBitmap& target, const TsGreyImage& work, TsPoint origin, TColor glowColor);

}  // namespace zz::skin
