#pragma once
// Colour mixing and flat fills on TsBitmap.
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// Each channel p * c1 + (1 - p) * c2, rounded to nearest with ties to even;
// the top byte of the result is c1's.
TColor BlendColors(TColor c1, TColor c2, double p);

// Mixes src (the area of srcRect) into dst at dstPos:
// dst = (dst * a + src * (255 - a) + 127) div 256 for every byte, a being the
// low byte of `alpha`. Both bitmaps must have the same format (24 or 32 bits).
void BlendBitmaps(TsBitmap& dst, const TsBitmap& src, int alpha, TsPoint dstPos, TsRect srcRect);

// Every channel of every pixel in rect, right and bottom edges included,
// becomes round(p * pixel + (1 - p) * colour) with p = percent / 100.
void BlendColorRect(TsBitmap& bmp, TsRect rect, int percent, TColor color);

// Fills rect with colour; a 32-bit bitmap gets alpha 255.
void FillRectColor(TsBitmap& bmp, TsRect rect, TColor color);
void FillRect32(TsBitmap& bmp, TsRect rect, TColor color);
// Four bands inside rect: `left` columns at the left, `top` rows at the top...
void FillFrameColor(TsBitmap& bmp, TsRect rect, int left, int top, int right, int bottom, TColor color);

}  // namespace zz::skin
