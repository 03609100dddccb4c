#pragma once
// The disabled look of a finished control image, and the pixel rules of
// classic glyphs: copied or blended past a transparent colour, made grey.
#include "skin/paint/sPaintTypes.h"

namespace zz::skin {

struct TsDisabledKind {
    bool Grayed = false;   // dkGrayed
    bool Blended = false;  // dkBlended
};

// `parent` maps the bitmap's (0, 0) to (parent.X, parent.Y) of the parent's
// background; without a bitmap the image is mixed half and half with
// `parentColor` (the parent's background colour or, failing that, its colour).
void ApplyDisabledKind(TsBitmap& bmp, TsDisabledKind kind, const TsParentCacheInfo& parent, TColor parentColor);

// Every pixel becomes (r + g + b) / 3 in all three channels.
void MakeGrey(TsBitmap& bmp);
// Every pixel except those of the top-left pixel's colour.
void MakeGreyExceptTopLeft(TsBitmap& bmp);

// Every pixel of `src` (within srcRect) whose colour is not `transparent` is
// put at dst + its offset.
void CopyGlyph(TsBitmap& target, TsPoint dst, const TsBitmap& src, TsRect srcRect, TColor transparent);
// The same, each target channel becoming round((100 - p)% * glyph + p% * target).
void BlendGlyph(TsBitmap& target, TsPoint dst, const TsBitmap& src, TsRect srcRect, TColor transparent, int percent);

// Dotted two-tone frame: black dots every third pixel along each side and a
// white one up and to the left of each.
void DrawFocusFrame(TsBitmap& bmp, TsRect rect);

}  // namespace zz::skin
