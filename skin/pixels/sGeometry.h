#pragma once
// Points, rectangles and colours of the pixel layer. Rectangles are half open:
// Right and Bottom are the first column and row outside.
#include <algorithm>
#include <cstdint>

namespace zz::skin {

// 0x00BBGGRR, the same representation the toolkit uses.
using TColor = std::int32_t;
constexpr TColor clKeyColor = 0xFF00FF;  // magenta: "not part of the image"

constexpr int RedOf(TColor c) { return c & 0xFF; }
constexpr int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

struct TsPoint {
    int X = 0;
    int Y = 0;
};

struct TsRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    TsRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TsRect Intersect(const TsRect& o) const {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    }
    bool Contains(const TsRect& o) const {
        return o.Left >= Left && o.Top >= Top && o.Right <= Right && o.Bottom <= Bottom;
    }
    bool operator==(const TsRect&) const = default;
};

inline TsRect RectOfSize(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

}  // namespace zz::skin
