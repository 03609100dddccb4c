#pragma once
// Nine-slice border images of the skin: corners, edges and centre of one
// state image spread over a rectangle.
#include <vector>

#include "skin/data/sSkinTables.h"
#include "skin/paint/sPixelPieces.h"

namespace zz::skin {

struct TsBorderWidths {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The mask's widths, shrunk when the rectangle is too small for them: both
// lose half the excess (rounded down), and the right (bottom) one loses one
// more when the rectangle's width (height) is odd; none goes below 0.
TsBorderWidths FittedBorderWidths(const TsMaskData& mask, int width, int height);

// `parent` maps rect's top-left corner to (parent.X, parent.Y) of its bitmap.
void PaintBorderImage(TsBitmap& bmp, TsRect rect, bool fillCentre, bool cornerRegion, int state,
                      const TsSkinTables& skin, int maskIndex, const TsParentCacheInfo& parent);

// The border over the whole bitmap; answers the corner pixels that are key
// colour in the image, one rectangle per run, for the caller to cut out of
// the control's window region.
std::vector<TsRect> PaintBorderMask(TsBitmap& bmp, int state, const TsSkinTables& skin, int maskIndex);
// The same rectangles for a control of width x height painted in `state`,
// without painting; none when the border is not drawn in that state.
std::vector<TsRect> BorderImageHoles(const TsSkinTables& skin, int maskIndex, int state, int width, int height);

// The pixels of one state image and its mask inside the skin.
struct TsStateImage {
    TsPixelView Image;
    TsPoint Origin;
    int Width = 0;
    int Height = 0;
    bool Masked = false;  // a mask row lies Height rows below Origin
};
TsStateImage StateImageOf(const TsSkinTables& skin, const TsMaskData& mask, int state);

}  // namespace zz::skin
