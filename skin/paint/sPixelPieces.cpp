/*
 * Draws rectangular pieces of skin images onto a TsBitmap. DrawPiece clips a piece to the clip
 * rectangle, the target and the source (and mask) bounds, then applies the piece's rule pixel by
 * pixel through PutPixel. TilePiece repeats DrawPiece, and StretchPiece samples through PutPixel
 * directly. TsPixelView gives both pixel stores one view, and TsBackdrop supplies the parent's
 * background under a target pixel for key corners, masks and CopyBackdrop.
 */
#include "skin/paint/sPixelPieces.h"

#include <algorithm>

namespace zz::skin {

TsPixelView ViewOf(const TacPixelBuffer& buffer) {
    if (buffer.Empty()) return {};
    return {buffer.Row(0), ptrdiff_t(buffer.Stride()), buffer.BytesPerPixel(), buffer.Width(), buffer.Height()};
}

TsPixelView ViewOf(const TsBitmap& bmp) {
    if (bmp.Empty()) return {};
    // For bottom-up storage the row step is negated, so At's y still counts rows in image order
    // starting from Row(0).
    const ptrdiff_t step = bmp.Order() == TsRowOrder::BottomUp ? -ptrdiff_t(bmp.Stride()) : ptrdiff_t(bmp.Stride());
    return {bmp.Row(0), step, bmp.BytesPerPixel(), bmp.Width(), bmp.Height()};
}

// Takes the bitmap only when it is ready and non-empty. Dx and Dy map target `areaOrigin` onto
// (info.X, info.Y). Example: info.X 10 and areaOrigin.X 4 give Dx 6, so target x 4 reads parent x
// 10.
TsBackdrop TsBackdrop::Of(const TsParentCacheInfo& info, TsPoint areaOrigin) {
    TsBackdrop b;
    if (info.Ready && info.Bitmap && !info.Bitmap->Empty()) {
        b.Bitmap = info.Bitmap;
        b.Dx = info.X - areaOrigin.X;
        b.Dy = info.Y - areaOrigin.Y;
    } else {
        b.Fill = info.FillColor;
    }
    return b;
}

bool TsBackdrop::Get(int x, int y, uint8_t out[3]) const {
    if (Bitmap) {
        const int bx = x + Dx, by = y + Dy;
        // Outside the parent bitmap nothing is written and false is returned, so callers keep
        // their own pixel.
        if (bx < 0 || by < 0 || bx >= Bitmap->Width() || by >= Bitmap->Height()) return false;
        const uint8_t* px = Bitmap->Pixel(bx, by);
        out[0] = px[0], out[1] = px[1], out[2] = px[2];
        return true;
    }
    if (Fill == clKeyColor) return false;
    // The fill colour is written in blue, green, red order to match the pixel bytes.
    out[0] = uint8_t(BlueOf(Fill)), out[1] = uint8_t(GreenOf(Fill)), out[2] = uint8_t(RedOf(Fill));
    return true;
}

namespace {

void PutOpaque(uint8_t* d, const uint8_t* s, int dstBpp) {
    d[0] = s[0], d[1] = s[1], d[2] = s[2];
    if (dstBpp == 4) d[3] = 255;
}

void PutPixel(uint8_t* d, int dx, int dy, const uint8_t* s, const uint8_t* m, const TsPiece& piece, int dstBpp) {
    const bool key = IsKeyPixel(s);
    // A key pixel with a backdrop takes the background before the piece's rule applies. Where the
    // backdrop has nothing, the pixel falls through to the rule.
    if (key && piece.KeyBackdrop) {
        uint8_t bg[3];
        if (piece.KeyBackdrop->Get(dx, dy, bg)) return PutOpaque(d, bg, dstBpp);
    }
    switch (piece.Rule) {
    case TsPieceRule::HalfSkipKey:
        if (key) return;
        // Averages with rounding up: target 10 and image 13 give 12.
        for (int c = 0; c < 3; ++c) d[c] = uint8_t((d[c] + s[c] + 1) >> 1);
        return;
    case TsPieceRule::SkipKey:
        if (key) return;
        [[fallthrough]];
    case TsPieceRule::Copy:
        // A 32-bit source with partial alpha is mixed by that alpha, leaving the target's alpha
        // byte alone. Example: a 128, image 255, target 0 gives (32640 + 127) / 255 = 128.
        if (piece.Image.Bpp == 4 && s[3] != 255) {
            const int a = s[3];
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * a + d[c] * (255 - a) + 127) / 255);
            return;
        }
        return PutOpaque(d, s, dstBpp);
    case TsPieceRule::Masked: {
        // The mix starts from the target pixel and uses the mask backdrop only where that backdrop
        // has a pixel, because Get leaves `bg` untouched when it returns false.
        uint8_t bg[3] = {d[0], d[1], d[2]};
        if (piece.MaskBackdrop) piece.MaskBackdrop->Get(dx, dy, bg);
        // Mask 0 gives the image and 255 gives almost all background.
        for (int c = 0; c < 3; ++c) d[c] = uint8_t((bg[c] * m[c] + s[c] * (256 - m[c])) >> 8);
        if (dstBpp == 4) d[3] = 255;
        return;
    }
    }
}

}  // namespace

void DrawPiece(TsBitmap& target, TsPoint dst, const TsPiece& piece, TsRect clip) {
    if (piece.Image.Empty() || piece.Width <= 0 || piece.Height <= 0) return;
    // Keep only the part whose source (and mask) pixels exist.
    TsRect area = RectOfSize(dst.X, dst.Y, piece.Width, piece.Height).Intersect(clip).Intersect(target.Bounds());
    // Drops destination pixels whose source pixel, found at the offset dst - Src, lies outside the
    // image; masked pieces clip to their mask rows the same way.
    area = area.Intersect(piece.Image.Bounds().Offset(dst.X - piece.Src.X, dst.Y - piece.Src.Y));
    if (piece.Rule == TsPieceRule::Masked)
        area = area.Intersect(piece.Image.Bounds().Offset(dst.X - piece.MaskAt.X, dst.Y - piece.MaskAt.Y));
    if (area.IsEmpty()) return;
    const int bpp = target.BytesPerPixel(), srcBpp = piece.Image.Bpp;
    for (int y = area.Top; y < area.Bottom; ++y) {
        uint8_t* d = target.Pixel(area.Left, y);
        const uint8_t* s = piece.Image.At(piece.Src.X + area.Left - dst.X, piece.Src.Y + y - dst.Y);
        const uint8_t* m = piece.Rule == TsPieceRule::Masked
                               ? piece.Image.At(piece.MaskAt.X + area.Left - dst.X, piece.MaskAt.Y + y - dst.Y)
                               : s;
        // The mask pointer advances with the source pointer; for rules other than Masked it is the
        // source pointer and goes unused.
        for (int x = area.Left; x < area.Right; ++x, d += bpp, s += srcBpp, m += srcBpp)
            PutPixel(d, x, y, s, m, piece, bpp);
    }
}

// Tiles start at the area's top-left and each is drawn with `area` as the clip, so the last row
// and column are cut. Tiles wholly outside the visible part are skipped without drawing.
void TilePiece(TsBitmap& target, TsRect area, const TsPiece& piece) {
    if (piece.Width <= 0 || piece.Height <= 0 || area.IsEmpty()) return;
    const TsRect visible = area.Intersect(target.Bounds());
    if (visible.IsEmpty()) return;
    for (int y = area.Top; y < area.Bottom; y += piece.Height) {
        if (y + piece.Height <= visible.Top) continue;
        if (y >= visible.Bottom) break;
        for (int x = area.Left; x < area.Right; x += piece.Width) {
            if (x + piece.Width <= visible.Left) continue;
            if (x >= visible.Right) break;
            DrawPiece(target, {x, y}, piece, area);
        }
    }
}

void StretchPiece(TsBitmap& target, TsRect area, const TsPiece& piece) {
    if (piece.Image.Empty() || piece.Width <= 0 || piece.Height <= 0 || area.IsEmpty()) return;
    const TsRect visible = area.Intersect(target.Bounds());
    const int bpp = target.BytesPerPixel();
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        // Samples at pixel centres, (2i + 1) * h / (2 * areaH), in 64-bit arithmetic. Example: a
        // piece 4 high over 8 rows reads source rows 0, 0, 1, 1, 2, 2, 3, 3.
        const int sy = piece.Src.Y + int((int64_t(y - area.Top) * 2 + 1) * piece.Height / (int64_t(area.Height()) * 2));
        if (sy < 0 || sy >= piece.Image.Height) continue;
        uint8_t* d = target.Pixel(visible.Left, y);
        for (int x = visible.Left; x < visible.Right; ++x, d += bpp) {
            const int sx =
                piece.Src.X + int((int64_t(x - area.Left) * 2 + 1) * piece.Width / (int64_t(area.Width()) * 2));
            if (sx < 0 || sx >= piece.Image.Width) continue;
            // Each sample goes through the plain Copy rule with no backdrops; a 32-bit source is
            // still mixed by its alpha.
            PutPixel(d, x, y, piece.Image.At(sx, sy), nullptr, TsPiece{piece.Image, {}, {}, 1, 1, TsPieceRule::Copy},
                     bpp);
        }
    }
}

// Target pixels with no background beneath them keep their current colour.
void CopyBackdrop(TsBitmap& target, TsRect area, const TsBackdrop& backdrop) {
    const TsRect r = area.Intersect(target.Bounds());
    const int bpp = target.BytesPerPixel();
    uint8_t bg[3];
    for (int y = r.Top; y < r.Bottom; ++y) {
        uint8_t* d = target.Pixel(r.Left, y);
        for (int x = r.Left; x < r.Right; ++x, d += bpp)
            if (backdrop.Get(x, y, bg)) PutOpaque(d, bg, bpp);
    }
}

}  // namespace zz::skin
