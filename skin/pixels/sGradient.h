#pragma once
// Vertical and horizontal gradient steps of a skin section painted on a
// TsBitmap. Triangle gradients (mode 2) go through the platform's triangle
// fill and are painted by the platform-facing painter, not here.
#include "skin/data/sValues.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// Answers false when the steps ask for triangles (nothing painted).
bool FillGradient(TsBitmap& bmp, TsRect rect, const TsGradArray& steps, int offset);

}  // namespace zz::skin
