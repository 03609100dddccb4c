/*
 * Paints nine-slice border images from the skin tables and derives the region holes their corners
 * leave. StateImageOf finds one state's frame in the mask's bitmap or the master bitmap,
 * FittedBorderWidths shrinks the border widths to the target, and BorderPainter uses both to draw
 * corners, edges and optionally the centre. CornerHoles repeats that geometry without painting,
 * scanning corner pixels for key colour.
 */
#include "skin/paint/sBorderImage.h"

#include <algorithm>

namespace zz::skin {

TsStateImage StateImageOf(const TsSkinTables& skin, const TsMaskData& mask, int state) {
    TsStateImage s;
    s.Image = mask.Bmp ? ViewOf(*mask.Bmp) : ViewOf(skin.MasterBitmap);
    s.Width = StateImageWidth(mask);
    s.Height = StateImageHeight(mask);
    // Out-of-range states are clamped: with ImageCount 3, state 5 uses index 2 and state -1 uses
    // index 0.
    const int index = std::max(0, std::min(state, int(mask.ImageCount) - 1));
    // State images sit side by side in one row, so index 2 of a 20-pixel-wide image starts 40
    // pixels right of R.Left.
    s.Origin = {mask.R.Left + index * s.Width, mask.R.Top};
    s.Masked = mask.MaskType != 0;
    return s;
}

TsBorderWidths FittedBorderWidths(const TsMaskData& mask, int width, int height) {
    TsBorderWidths w{mask.WL, mask.WT, mask.WR, mask.WB};
    auto fit = [](int& first, int& second, int length) {
        // Example: widths 5 and 6 on a length of 9 give excess 2; first becomes 4 and second 6 -
        // (1 + 1) = 4, summing to 8.
        const int excess = first + second - length;
        if (excess <= 0) return;
        first -= excess / 2;
        second -= excess / 2 + (length % 2 != 0 ? 1 : 0);
        first = std::max(0, first), second = std::max(0, second);
    };
    fit(w.Left, w.Right, width);
    fit(w.Top, w.Bottom, height);
    return w;
}

namespace {

// One slice of the state image: its place in the image and its size.
struct Slice {
    int X, Y, W, H;
};

class BorderPainter {
public:
    BorderPainter(TsBitmap& bmp, TsRect rect, const TsStateImage& image, TsBorderWidths w, bool stretch)
        : bmp_(bmp), rect_(rect), image_(image), w_(w), stretch_(stretch) {
        // Size of the image's middle strip between the borders; 0 when the borders cover the whole
        // image, which makes every edge and centre slice skip drawing.
        mw_ = std::max(0, image.Width - w.Left - w.Right);
        mh_ = std::max(0, image.Height - w.Top - w.Bottom);
    }

    void Corners(const TsBackdrop* keyBackdrop) {
        const TsBorderWidths& w = w_;
        const int iw = image_.Width, ih = image_.Height;
        Corner({0, 0, w.Left, w.Top}, {rect_.Left, rect_.Top}, keyBackdrop);
        Corner({iw - w.Right, 0, w.Right, w.Top}, {rect_.Right - w.Right, rect_.Top}, keyBackdrop);
        Corner({0, ih - w.Bottom, w.Left, w.Bottom}, {rect_.Left, rect_.Bottom - w.Bottom}, keyBackdrop);
        Corner({iw - w.Right, ih - w.Bottom, w.Right, w.Bottom}, {rect_.Right - w.Right, rect_.Bottom - w.Bottom},
               keyBackdrop);
    }

    void Edges() {
        const TsBorderWidths& w = w_;
        const int iw = image_.Width, ih = image_.Height;
        const int innerL = rect_.Left + w.Left, innerR = rect_.Right - w.Right;
        const int innerT = rect_.Top + w.Top, innerB = rect_.Bottom - w.Bottom;
        Middle({w.Left, 0, mw_, w.Top}, {innerL, rect_.Top, innerR, innerT});
        Middle({w.Left, ih - w.Bottom, mw_, w.Bottom}, {innerL, innerB, innerR, rect_.Bottom});
        Middle({0, w.Top, w.Left, mh_}, {rect_.Left, innerT, innerL, innerB});
        Middle({iw - w.Right, w.Top, w.Right, mh_}, {innerR, innerT, rect_.Right, innerB});
    }

    void Centre() {
        Middle({w_.Left, w_.Top, mw_, mh_},
               {rect_.Left + w_.Left, rect_.Top + w_.Top, rect_.Right - w_.Right, rect_.Bottom - w_.Bottom});
    }

private:
    TsPiece PieceOf(Slice s) const {
        TsPiece p;
        p.Image = image_.Image;
        p.Src = {image_.Origin.X + s.X, image_.Origin.Y + s.Y};
        // The mask pixels for a slice lie one state-image height below its colour pixels.
        p.MaskAt = {p.Src.X, p.Src.Y + image_.Height};
        p.Width = s.W, p.Height = s.H;
        p.Rule = image_.Masked ? TsPieceRule::Masked : TsPieceRule::SkipKey;
        return p;
    }

    void Corner(Slice s, TsPoint at, const TsBackdrop* keyBackdrop) {
        if (s.W <= 0 || s.H <= 0) return;
        TsPiece p = PieceOf(s);
        p.KeyBackdrop = keyBackdrop;
        DrawPiece(bmp_, at, p, rect_);
    }

    // Edges and centre: a zero-sized middle slice draws nothing.
    void Middle(Slice s, TsRect area) {
        if (s.W <= 0 || s.H <= 0 || area.IsEmpty()) return;
        TsPiece p = PieceOf(s);
        // Masked slices are always tiled and keep the Masked rule; stretching applies only to
        // unmasked ones, which are copied outright.
        if (image_.Masked) return TilePiece(bmp_, area, p);
        p.Rule = TsPieceRule::Copy;
        if (stretch_) return StretchPiece(bmp_, area, p);
        TilePiece(bmp_, area, p);
    }

    TsBitmap& bmp_;
    TsRect rect_;
    const TsStateImage& image_;
    TsBorderWidths w_;
    bool stretch_;
    int mw_ = 0, mh_ = 0;
};

}  // namespace

void PaintBorderImage(TsBitmap& bmp, TsRect rect, bool fillCentre, bool cornerRegion, int state,
                      const TsSkinTables& skin, int maskIndex, const TsParentCacheInfo& parent) {
    const TsMaskData* mask = skin.Mask(maskIndex);
    if (!mask || mask->ImageCount <= 0) return;
    // DrawMode bit 2 means the border is not painted in state 0.
    if (state == 0 && (mask->DrawMode & 2)) return;
    if (rect.Width() < 2 || rect.Height() < 2) return;
    const TsStateImage image = StateImageOf(skin, *mask, state);
    if (image.Image.Empty() || image.Width <= 0 || image.Height <= 0) return;

    // Widths are fitted to the target rectangle, not the image, so a small control gets thinner
    // borders; DrawMode bit 1 chooses stretching over tiling for edges and centre.
    BorderPainter painter(bmp, rect, image, FittedBorderWidths(*mask, rect.Width(), rect.Height()),
                          (mask->DrawMode & 1) != 0);
    const TsBackdrop backdrop = TsBackdrop::Of(parent, {rect.Left, rect.Top});
    // The parent backdrop goes to the corners only when a corner region is wanted and the parent
    // cache holds a bitmap; otherwise corners get a null backdrop.
    const bool showParent = cornerRegion && parent.Ready && backdrop.Bitmap;
    painter.Corners(showParent ? &backdrop : nullptr);
    painter.Edges();
    // The centre is filled only when the caller asks and DrawMode bit 4 is set; otherwise the
    // inside of rect is left as it was.
    if (fillCentre && (mask->DrawMode & 4)) painter.Centre();
}

// The key-colour pixels of the state image's corners, placed on a
// width x height control, one rectangle per run.
static std::vector<TsRect> CornerHoles(const TsSkinTables& skin, int maskIndex, int state, int width, int height);

std::vector<TsRect> PaintBorderMask(TsBitmap& bmp, int state, const TsSkinTables& skin, int maskIndex) {
    const TsMaskData* mask = skin.Mask(maskIndex);
    if (!mask || mask->ImageCount <= 0 || bmp.Empty()) return {};
    // An empty parent info and cornerRegion false mean the corners are drawn over the whole bitmap
    // without a backdrop.
    PaintBorderImage(bmp, bmp.Bounds(), true, false, state, skin, maskIndex, {});
    return CornerHoles(skin, maskIndex, state, bmp.Width(), bmp.Height());
}

std::vector<TsRect> BorderImageHoles(const TsSkinTables& skin, int maskIndex, int state, int width, int height) {
    const TsMaskData* mask = skin.Mask(maskIndex);
    if (!mask || mask->ImageCount <= 0 || width < 2 || height < 2) return {};
    // A border drawn only in the other states leaves this one whole.
    if (state == 0 && (mask->DrawMode & 2)) return {};
    return CornerHoles(skin, maskIndex, state, width, height);
}

static std::vector<TsRect> CornerHoles(const TsSkinTables& skin, int maskIndex, int state, int width, int height) {
    std::vector<TsRect> holes;
    const TsMaskData* mask = skin.Mask(maskIndex);
    if (!mask) return holes;
    const TsStateImage image = StateImageOf(skin, *mask, state);
    if (image.Image.Empty()) return holes;
    const TsBorderWidths w = FittedBorderWidths(*mask, width, height);
    struct CornerArea {
        int sx, sy, dx, dy, cw, ch;
    };
    // Source offsets come from the state image's corners; destination offsets place them at the
    // control's corners, e.g. the top-right corner of a 100-wide control with Right 6 goes to x
    // 94.
    const CornerArea corners[] = {
        {0, 0, 0, 0, w.Left, w.Top},
        {image.Width - w.Right, 0, width - w.Right, 0, w.Right, w.Top},
        {0, image.Height - w.Bottom, 0, height - w.Bottom, w.Left, w.Bottom},
        {image.Width - w.Right, image.Height - w.Bottom, width - w.Right, height - w.Bottom, w.Right, w.Bottom},
    };
    for (const CornerArea& c : corners) {
        for (int y = 0; y < c.ch; ++y) {
            const int sy = image.Origin.Y + c.sy + y;
            if (sy < 0 || sy >= image.Image.Height) continue;
            int runStart = -1;
            // x runs one past the corner's width so a run reaching the edge is still closed; key
            // pixels at x 0 and 1 followed by a non-key at 2 give a hole from x 0 to 2, one row
            // high.
            for (int x = 0; x <= c.cw; ++x) {
                const int sx = image.Origin.X + c.sx + x;
                const bool key = x < c.cw && sx >= 0 && sx < image.Image.Width && IsKeyPixel(image.Image.At(sx, sy));
                if (key && runStart < 0) runStart = x;
                if (!key && runStart >= 0) {
                    holes.push_back({c.dx + runStart, c.dy + y, c.dx + x, c.dy + y + 1});
                    runStart = -1;
                }
            }
        }
    }
    return holes;
}

}  // namespace zz::skin
