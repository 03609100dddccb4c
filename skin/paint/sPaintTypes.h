#pragma once
// What a painter knows about the background behind the area it paints, and
// the two services the portable painters borrow from the platform side.
#include <functional>

#include "skin/data/sValues.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// Bitmap, when Ready, holds the parent's finished background; (X, Y) is where
// the painted area's origin lies in it. Without a bitmap FillColor is the
// flat background colour (clKeyColor: none known). Borrowed, never kept.
struct TsParentCacheInfo {
    const TsBitmap* Bitmap = nullptr;
    int X = 0;
    int Y = 0;
    TColor FillColor = clKeyColor;
    bool Ready = false;

    static TsParentCacheInfo Over(const TsBitmap& bmp, int x = 0, int y = 0) { return {&bmp, x, y, clKeyColor, true}; }
    static TsParentCacheInfo Flat(TColor color) { return {nullptr, 0, 0, color, false}; }
    TsParentCacheInfo Shifted(TsPoint by) const {
        TsParentCacheInfo moved = *this;
        moved.X += by.X, moved.Y += by.Y;
        return moved;
    }
    bool HasBackground() const { return (Ready && Bitmap) || FillColor != clKeyColor; }
};

// Triangle gradients need the platform's triangle fill; system colours need
// the platform's colour table. The Windows side installs both at start-up;
// without them triangles stay unpainted and system colours take the classic
// defaults.
struct TsPaintPlatform {
    std::function<void(TsBitmap&, TsRect, const TsGradArray&)> TriangleGradient;
    std::function<int32_t(int index)> SystemColor;
};
TsPaintPlatform& PaintPlatform();
// Throws std::logic_error naming what is missing when the platform's
// painters were not installed. Debug builds check it whenever a skin loads.
void RequireInstalled(const TsPaintPlatform& platform);
TColor ResolvedColor(TColor color);

}  // namespace zz::skin
