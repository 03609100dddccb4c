/*
 * Greys, blends and copies pixels of a TsBitmap in place through the first three bytes of each
 * pixel (blue, green, red). Only the focus frame also sets a 32-bit pixel's alpha.
 * ApplyDisabledKind greys and then blends, preferring the parent's background bitmap over a flat
 * colour. CopyGlyph and BlendGlyph share one clipping walk that skips pixels of the transparent
 * colour.
 */
#include "skin/paint/sDisabledLook.h"

#include <cmath>

#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

// In the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return int(std::nearbyint(v)); }

void Grey(uint8_t* px) {
    // The integer average truncates: 10, 11 and 13 give 11.
    const uint8_t g = uint8_t((px[0] + px[1] + px[2]) / 3);
    px[0] = px[1] = px[2] = g;
}

// Each pixel becomes 40% itself and 60% the parent pixel at (px0 + x, py0 + y); pixels with no
// parent pixel beneath them are left unchanged.
void MixWithParent(TsBitmap& bmp, const TsBitmap& parent, int px0, int py0) {
    const int bpp = bmp.BytesPerPixel();
    for (int y = 0; y < bmp.Height(); ++y) {
        const int py = py0 + y;
        if (py < 0 || py >= parent.Height()) continue;
        uint8_t* d = bmp.Row(y);
        for (int x = 0; x < bmp.Width(); ++x, d += bpp) {
            const int px = px0 + x;
            if (px < 0 || px >= parent.Width()) continue;
            const uint8_t* s = parent.Pixel(px, py);
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(RoundEven(0.4 * d[c] + 0.6 * s[c]));
        }
    }
}

template <typename Put>
void ForGlyphPixels(TsBitmap& target, TsPoint dst, const TsBitmap& src, TsRect srcRect, TColor transparent, Put put) {
    // Clips the source to its bitmap and then the destination area to the target. Source
    // coordinates follow the clipped destination, so a glyph hanging off the target's left edge
    // still reads the right source pixels.
    srcRect = srcRect.Intersect(src.Bounds());
    const TsRect area = RectOfSize(dst.X, dst.Y, srcRect.Width(), srcRect.Height()).Intersect(target.Bounds());
    const int tb = target.BytesPerPixel(), sb = src.BytesPerPixel();
    for (int y = area.Top; y < area.Bottom; ++y) {
        uint8_t* d = target.Pixel(area.Left, y);
        const uint8_t* s = src.Pixel(srcRect.Left + area.Left - dst.X, srcRect.Top + y - dst.Y);
        // Compares the colour rebuilt from bytes 2, 1, 0 with only the low 24 bits of
        // `transparent`, so any higher bits are ignored.
        for (int x = area.Left; x < area.Right; ++x, d += tb, s += sb)
            if (RGBColor(s[2], s[1], s[0]) != (transparent & 0xFFFFFF)) put(d, s);
    }
}

}  // namespace

void MakeGrey(TsBitmap& bmp) {
    const int bpp = bmp.BytesPerPixel();
    for (int y = 0; y < bmp.Height(); ++y) {
        uint8_t* px = bmp.Row(y);
        for (int x = 0; x < bmp.Width(); ++x, px += bpp) Grey(px);
    }
}

void MakeGreyExceptTopLeft(TsBitmap& bmp) {
    if (bmp.Empty()) return;
    // Pixels of exactly the top-left pixel's colour keep their colour, and every other pixel is
    // greyed.
    const TColor key = bmp.ColorAt(0, 0);
    const int bpp = bmp.BytesPerPixel();
    for (int y = 0; y < bmp.Height(); ++y) {
        uint8_t* px = bmp.Row(y);
        for (int x = 0; x < bmp.Width(); ++x, px += bpp)
            if (RGBColor(px[2], px[1], px[0]) != key) Grey(px);
    }
}

void ApplyDisabledKind(TsBitmap& bmp, TsDisabledKind kind, const TsParentCacheInfo& parent, TColor parentColor) {
    if (bmp.Empty()) return;
    // Greys first, so the blend that follows mixes grey pixels with the background.
    if (kind.Grayed) MakeGrey(bmp);
    if (!kind.Blended) return;
    // Mixes with the parent only when its bitmap is ready, non-empty and not `bmp` itself, which
    // would mix the image with its own pixels.
    if (parent.Ready && parent.Bitmap && !parent.Bitmap->Empty() && parent.Bitmap != &bmp)
        return MixWithParent(bmp, *parent.Bitmap, parent.X, parent.Y);
    // Otherwise the flat fill colour is used, or `parentColor` when the fill is clKeyColor,
    // resolved from system colours and blended at 50%.
    const TColor c = parent.FillColor != clKeyColor ? parent.FillColor : parentColor;
    BlendColorRect(bmp, bmp.Bounds(), 50, ResolvedColor(c));
}

void CopyGlyph(TsBitmap& target, TsPoint dst, const TsBitmap& src, TsRect srcRect, TColor transparent) {
    ForGlyphPixels(target, dst, src, srcRect, transparent,
                   [&](uint8_t* d, const uint8_t* s) { d[0] = s[0], d[1] = s[1], d[2] = s[2]; });
}

void BlendGlyph(TsBitmap& target, TsPoint dst, const TsBitmap& src, TsRect srcRect, TColor transparent, int percent) {
    // `percent` weights the target: 0 copies the glyph and 100 leaves the target alone. Example:
    // percent 25, glyph 200, target 100 gives 0.75 * 200 + 0.25 * 100 = 175.
    const double keep = percent / 100.0;
    ForGlyphPixels(target, dst, src, srcRect, transparent, [&](uint8_t* d, const uint8_t* s) {
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::clamp(RoundEven((1 - keep) * s[c] + keep * d[c]), 0, 255));
    });
}

void DrawFocusFrame(TsBitmap& bmp, TsRect rect) {
    // Points outside the bitmap are dropped, so a frame can run past the edges.
    auto put = [&](int x, int y, uint8_t v) {
        if (x < 0 || y < 0 || x >= bmp.Width() || y >= bmp.Height()) return;
        uint8_t* px = bmp.Pixel(x, y);
        px[0] = px[1] = px[2] = v;
        if (bmp.BytesPerPixel() == 4) px[3] = 255;
    };
    auto dot = [&](int x, int y) {
        put(x, y, 0);
        put(x - 1, y - 1, 255);
    };
    // The right and bottom edges carry dots too, so only a rectangle turned
    // inside out has no frame.
    if (rect.Right < rect.Left || rect.Bottom < rect.Top) return;
    // Dots go every 3 pixels from Left up to Left + 3 * (Width / 3) inclusive. Width 10 gives dots
    // at offsets 0, 3, 6 and 9, and width 0 still gives one dot.
    for (int i = 0; i <= rect.Width() / 3; ++i) {
        dot(rect.Left + 3 * i, rect.Top);
        dot(rect.Left + 3 * i, rect.Bottom);
    }
    for (int i = 0; i <= rect.Height() / 3; ++i) {
        dot(rect.Left, rect.Top + 3 * i);
        dot(rect.Right, rect.Top + 3 * i);
    }
}

}  // namespace zz::skin
