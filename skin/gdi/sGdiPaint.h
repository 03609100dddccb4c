#pragma once
// The painters where they meet device contexts: triangle gradients through
// the system's GradientFill, system colours, sections painted onto a DC,
// border masks that cut the corners out of a window region.
#include <windows.h>

#include "skin/paint/sSectionPaint.h"

namespace zz::skin {

// Loads msimg32's GradientFill and hands it and GetSysColor to the portable
// painters. Called once at start-up; answers whether triangles can be drawn.
bool InstallPlatformPainting();

// Triangle gradient (mode 2) of up to five steps over rect of bmp.
void FillTriangleGradient(TsBitmap& bmp, TsRect rect, const TsGradArray& steps);

// The section painted into a temporary 24-bit bitmap of rect's size, then
// copied to rect of dc. Nothing for an empty rect, a negative left or top, or
// an invalid section.
void PaintSectionToDC(const TsSectionRef& ref, const TsParentCacheInfo& parent, HDC dc, TsPoint position, RECT rect,
                      int state, bool fillCentre);

// The border over the whole bitmap; its corners' key-colour pixels are
// removed from `region`.
void PaintBorderMask(TsBitmap& bmp, HRGN region, int state, const TsSkinTables& skin, int maskIndex);

void FillRectColor(HDC dc, RECT rect, COLORREF color);
// Four bands inside rect, `left` wide at the left and so on.
void FillFrameColor(HDC dc, RECT rect, int left, int top, int right, int bottom, COLORREF color);

}  // namespace zz::skin
