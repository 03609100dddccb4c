#pragma once
// Turning decoded pictures into the bitmaps the image list draws with.
#include "skin/pixels/acPNG.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// 24-bit copy of any decoded picture (alpha dropped).
TsBitmap ToBitmap24(const TacPngImage& img);
// A 32-bit picture stays as it is; any other becomes 24-bit.
TsBitmap ToBitmapKeepingAlpha(const TacPngImage& img);

// The colour plane of an icon made from a decoded picture: a 32-bit picture
// as it is; any other widened with alpha 0 for pure magenta and 255 elsewhere.
TsBitmap WidenForIcon(const TacPngImage& img);

// 24 -> 32 bits with every alpha byte 0 (to be repaired by RepairAlpha).
TsBitmap Widen32(const TsBitmap& bmp);

// When no pixel carries alpha, the bottom-left pixel's colour is taken as
// transparent: every pixel of another colour gets alpha 255, those of that
// colour keep 0. A bitmap with any alpha is left alone.
void RepairAlpha(TsBitmap& bmp32);

}  // namespace zz::skin
