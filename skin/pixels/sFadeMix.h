#pragma once
// The pixel half of a cross-fade step: how much of the old image is left at
// a step, and the mix of the new image into a copy of the old one.
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// The weight of the old image at `step` of `stepCount` (0..255); the last
// step leaves nothing of it.
int FadeOldWeight(int step, int stepCount);

// Every channel f of `frame` (a copy of the old image) becomes
// (f * a + n * (255 - a) + 127) >> 8, n being the same channel of `next`.
// Both bitmaps are 24-bit; over the part they share. With `oldWeight` 0
// the frame becomes the new image itself. A bitmap narrower or lower than
// 2 pixels leaves the frame as it is.
void MixFadeStep(TsBitmap& frame, const TsBitmap& next, int oldWeight);

}  // namespace zz::skin
