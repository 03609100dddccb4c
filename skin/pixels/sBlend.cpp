/*
 * Mixes colours and fills rectangles on TsBitmap through Pixel(), so bottom-up and top-down
 * bitmaps behave alike. BlendColors and BlendColorRect share Mix, a weighted sum of doubles
 * rounded and clamped to a byte. BlendBitmaps mixes whole byte runs with an integer formula.
 * FillFrameColor draws its bands with FillRectColor, which FillRect32 calls only for 32-bit
 * bitmaps.
 */
#include "skin/pixels/sBlend.h"

#include <cmath>

namespace zz::skin {
namespace {

int RoundEven(double v) { return int(std::nearbyint(v)); }

int Mix(double p, int a, int b) { return std::clamp(RoundEven(p * a + (1 - p) * b), 0, 255); }

}  // namespace

TColor BlendColors(TColor c1, TColor c2, double p) {
    const int r = Mix(p, RedOf(c1), RedOf(c2));
    const int g = Mix(p, GreenOf(c1), GreenOf(c2));
    const int b = Mix(p, BlueOf(c1), BlueOf(c2));
    return TColor((uint32_t(c1) & 0xFF000000u) | uint32_t(RGBColor(r, g, b)));
}

void BlendBitmaps(TsBitmap& dst, const TsBitmap& src, int alpha, TsPoint dstPos, TsRect srcRect) {
    if (dst.BitsPerPixel() != src.BitsPerPixel() || dst.Empty() || src.Empty()) return;
    // A negative destination corner moves the source corner by the same amount.
    int sx = srcRect.Left, sy = srcRect.Top, dx = dstPos.X, dy = dstPos.Y;
    int w = srcRect.Width(), h = srcRect.Height();
    // Example: dstPos.X = -3 with srcRect.Left = 2 gives sx = 5, dx = 0 and three fewer columns.
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    // The width and height then shrink to what both bitmaps still hold from the adjusted corners.
    // A clip that leaves no area gives w or h of zero or less, and nothing is drawn.
    w = std::min({w, src.Width() - sx, dst.Width() - dx});
    h = std::min({h, src.Height() - sy, dst.Height() - dy});
    if (w <= 0 || h <= 0) return;
    const int a = alpha & 0xFF;
    const int bytes = w * dst.BytesPerPixel();
    for (int y = 0; y < h; ++y) {
        uint8_t* d = dst.Pixel(dx, dy + y);
        const uint8_t* s = src.Pixel(sx, sy + y);
        // Every byte is mixed, including alpha in a 32-bit bitmap. For example, a = 128, d = 200
        // and s = 100 give (25600 + 12700 + 127) >> 8 = 150.
        for (int i = 0; i < bytes; ++i) d[i] = uint8_t((d[i] * a + s[i] * (255 - a) + 127) >> 8);
    }
}

void BlendColorRect(TsBitmap& bmp, TsRect rect, int percent, TColor color) {
    const TsRect r = TsRect{rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1}.Intersect(bmp.Bounds());
    if (r.IsEmpty()) return;
    const double p = percent / 100.0;
    // The channels are in memory order, blue first, to match px[0..2], and alpha is left as it is.
    // With percent 25, a pixel byte of 200 over a colour byte of 0 becomes 50.
    const int channel[3] = {BlueOf(color), GreenOf(color), RedOf(color)};
    const int bpp = bmp.BytesPerPixel();
    for (int y = r.Top; y < r.Bottom; ++y) {
        uint8_t* px = bmp.Pixel(r.Left, y);
        for (int x = r.Left; x < r.Right; ++x, px += bpp)
            for (int c = 0; c < 3; ++c) px[c] = uint8_t(Mix(p, px[c], channel[c]));
    }
}

void FillRectColor(TsBitmap& bmp, TsRect rect, TColor color) {
    const TsRect r = rect.Intersect(bmp.Bounds());
    if (r.IsEmpty()) return;
    // A 24-bit bitmap copies only the first three bytes, so the 255 is written only as a 32-bit
    // alpha.
    const uint8_t pixel[4] = {uint8_t(BlueOf(color)), uint8_t(GreenOf(color)), uint8_t(RedOf(color)), 255};
    const int bpp = bmp.BytesPerPixel();
    for (int y = r.Top; y < r.Bottom; ++y) {
        uint8_t* px = bmp.Pixel(r.Left, y);
        for (int x = r.Left; x < r.Right; ++x, px += bpp)
            for (int c = 0; c < bpp; ++c) px[c] = pixel[c];
    }
}

void FillRect32(TsBitmap& bmp, TsRect rect, TColor color) {
    if (bmp.BitsPerPixel() == 32) FillRectColor(bmp, rect, color);
}

void FillFrameColor(TsBitmap& bmp, TsRect rect, int left, int top, int right, int bottom, TColor color) {
    // Bands wider than the rectangle stop at its far side, and an empty
    // rectangle has no frame at all.
    if (rect.IsEmpty()) return;
    // A zero or negative band size gives an empty band, which FillRectColor skips. Corners covered
    // by two bands are painted twice with the same colour.
    FillRectColor(bmp, TsRect{rect.Left, rect.Top, rect.Left + left, rect.Bottom}.Intersect(rect), color);
    FillRectColor(bmp, TsRect{rect.Left, rect.Top, rect.Right, rect.Top + top}.Intersect(rect), color);
    FillRectColor(bmp, TsRect{rect.Right - right, rect.Top, rect.Right, rect.Bottom}.Intersect(rect), color);
    FillRectColor(bmp, TsRect{rect.Left, rect.Bottom - bottom, rect.Right, rect.Bottom}.Intersect(rect), color);
}

}  // namespace zz::skin
