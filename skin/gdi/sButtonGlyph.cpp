/*
 * Draws a bit button's glyph into a pixel bitmap by one of four paths. Without a glyph bitmap, the
 * image list's entry is drawn either through the alpha list's own frame drawing or by rendering
 * another kind of list onto a colour-keyed 24-bit DIB. A 32-bit glyph with at least one fully
 * opaque pixel has its frame cut out and alpha-drawn. Any other glyph is treated as a 24-bit strip
 * whose transparent colour is the bottom-left pixel of the chosen frame. The DC overload and
 * DrawButtonImage both copy the area under the image into a DIB, draw there, and copy it back.
 */
#include "skin/gdi/sButtonGlyph.h"

#include <cstring>

#include "skin/pixels/acAlphaDraw.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/pixels/sBlend.h"
#include "platform/Handles.h"
#include "platform/ScratchDc.h"

namespace zz::skin {
namespace {

// A missing list or an index outside 0..Count-1 means nothing is drawn.
bool ValidImage(const TsButtonGlyphArgs& a) {
    return a.Images && a.ImageIndex >= 0 && a.ImageIndex < a.Images->Count();
}

TsGlyphLook LookOf(const TsButtonGlyphArgs& a) {
    return GlyphLook({a.State, a.Enabled, a.Grayed, a.Blend, a.DisabledKind, a.SectionColor});
}

void FromAlphaList(TsBitmap& target, TsAlphaImageList& list, const TsButtonGlyphArgs& a) {
    const TsGlyphLook look = LookOf(a);
    // A NumGlyphs below 1 counts as one frame.
    const int frames = std::max(1, a.NumGlyphs);
    std::optional<TColor> grey;
    // The grey colour is passed only when the look asks for grey.
    if (look.UseGrey) grey = look.Grey;
    list.DrawImageFrame(target, a.Position.X, a.Position.Y, a.Reflected, frames,
                        AlphaListGlyphFrame(a.State, a.Down, frames), grey, look.Blend, a.ImageIndex);
}

// Another list's image drawn on its background colour; that colour is the
// transparent one.
void FromPlainList(TsBitmap& target, ui::TCustomImageList& list, const TsButtonGlyphArgs& a) {
    const int w = list.Width(), h = list.Height();
    TsDibSection image(w, h, 24);
    if (!image.Valid()) return;
    COLORREF bk = ImageList_GetBkColor(list.Handle());
    // CLR_NONE means the list has no background colour, so clKeyColor fills the DIB and serves as
    // the transparent colour instead.
    const TColor key = bk == CLR_NONE ? clKeyColor : TColor(bk);
    FillRectColor(image.Pixels(), image.Pixels().Bounds(), key);
    {
        platform::ScratchDc dc;
        platform::ScopedSelect select(dc.get(), image.Handle());
        list.Draw(dc.get(), 0, 0, a.ImageIndex, true);
        GdiFlush();
    }
    TsBitmap& g = image.Pixels();
    const TsRect all = g.Bounds();
    // A disabled image follows DisabledKind only: the Grayed and Blend arguments are ignored, and
    // the blend is fixed at 50.
    if (!a.Enabled) {
        if (a.DisabledKind.Grayed) MakeGreyExceptTopLeft(g);
        if (a.DisabledKind.Blended) return BlendGlyph(target, a.Position, g, all, key, 50);
        return CopyGlyph(target, a.Position, g, all, key);
    }
    // A hot image skips grey and blend and is copied as drawn.
    if (!a.Hot) {
        if (a.Grayed) MakeGreyExceptTopLeft(g);
        if (a.Blend > 0) return BlendGlyph(target, a.Position, g, all, key, a.Blend);
    }
    CopyGlyph(target, a.Position, g, all, key);
}

// Alpha is read from the fourth byte of each pixel. A 32-bit glyph that never reaches 255 goes
// down the classic path.
bool HasOpaqueAlpha(const TsBitmap& g) {
    for (int y = 0; y < g.Height(); ++y) {
        const uint8_t* px = g.Row(y);
        for (int x = 0; x < g.Width(); ++x)
            if (px[size_t(x) * 4 + 3] == 255) return true;
    }
    return false;
}

void FromAlphaGlyph(TsBitmap& target, const TsBitmap& glyph, const TsButtonGlyphArgs& a) {
    // The frame width uses integer division: a 50-pixel strip of 3 frames gives 16-pixel frames
    // and leaves 2 columns unused.
    const int n = std::max(1, a.NumGlyphs), fw = glyph.Width() / n;
    // The frame is chosen without the Down flag.
    const int frame = AlphaListGlyphFrame(a.State, false, n);
    TsBitmap cut = NewBitmap32(fw, glyph.Height());
    for (int y = 0; y < glyph.Height(); ++y) std::memcpy(cut.Row(y), glyph.Pixel(frame * fw, y), size_t(fw) * 4);
    int b = a.Blend;
    // A disabled glyph with the blended look fades by at least 50.
    if (!a.Enabled && a.DisabledKind.Blended) b = std::max(50, a.Blend);
    const TsGlyphLook look = LookOf(a);
    for (int y = 0; y < cut.Height(); ++y) {
        uint8_t* px = cut.Row(y);
        for (int x = 0; x < cut.Width(); ++x, px += 4) {
            // Fading applies only in state 0: with b 30, an alpha of 200 becomes 200*70/100 = 140.
            if (a.State == 0 && b > 0) px[3] = uint8_t(px[3] * (100 - b) / 100);
            // Grey is the plain average of the three colour bytes.
            if (look.UseGrey) px[0] = px[1] = px[2] = uint8_t((px[0] + px[1] + px[2]) / 3);
        }
    }
    DrawAlphaImage(target, a.Position, cut, cut.Bounds(), {});
}

// Rows of `from` (24-bit) at `src` into `to` (24-bit) at `dst`; the caller clips.
void CopyArea(TsBitmap& to, TsPoint dst, const TsBitmap& from, TsRect src) {
    for (int y = 0; y < src.Height(); ++y)
        std::memcpy(to.Pixel(dst.X, dst.Y + y), from.Pixel(src.Left, src.Top + y), size_t(src.Width()) * 3);
}

// The transparent colour is the bottom-row pixel at column x, so each frame of a strip can have
// its own.
TColor BottomLeft(const TsBitmap& g, int x) { return g.ColorAt(x, g.Height() - 1); }

void FromClassicGlyph(TsBitmap& target, const TsBitmap& glyph, const TsButtonGlyphArgs& a) {
    // Only the first three bytes of each pixel are copied, so any alpha is dropped.
    TsBitmap g = NewBitmap24(glyph.Width(), glyph.Height());
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) {
            const uint8_t* s = glyph.Pixel(x, y);
            uint8_t* d = g.Pixel(x, y);
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
        }
    const int n = std::max(1, a.NumGlyphs);
    if (n == 1) {
        if (a.Enabled) {
            if (a.State == 0 && a.Blend > 0)
                return BlendGlyph(target, a.Position, g, g.Bounds(), BottomLeft(g, 0), a.Blend);
            return CopyGlyph(target, a.Position, g, g.Bounds(), BottomLeft(g, 0));
        }
        if (a.DisabledKind.Grayed) MakeGrey(g);
        if (a.DisabledKind.Blended) return BlendGlyph(target, a.Position, g, g.Bounds(), BottomLeft(g, 0), 50);
        return CopyGlyph(target, a.Position, g, g.Bounds(), BottomLeft(g, 0));
    }
    const int fw = g.Width() / n;
    // A disabled multi-frame glyph always shows its first frame.
    if (!a.Enabled) {
        const TsRect first = RectOfSize(0, 0, fw, g.Height());
        if (a.State == 0 && a.Blend > 0) return BlendGlyph(target, a.Position, g, first, BottomLeft(g, 0), a.Blend);
        return CopyGlyph(target, a.Position, g, first, BottomLeft(g, 0));
    }
    const int e = ClassicGlyphFrame(a.State, true, a.Down, n, a.GlyphBitsPerPixel == 4);
    // The transparent colour is read at the left column of the chosen frame, e*fw.
    CopyGlyph(target, a.Position, g, RectOfSize(e * fw, 0, fw, g.Height()), BottomLeft(g, e * fw));
}

}  // namespace

void DrawButtonGlyph(TsBitmap& target, const TsButtonGlyphArgs& a) {
    // A non-empty glyph bitmap takes precedence over the image list.
    const bool glyphEmpty = !a.Glyph || a.Glyph->Empty();
    if (glyphEmpty) {
        if (!ValidImage(a)) return;
        if (auto* alpha = dynamic_cast<TsAlphaImageList*>(a.Images)) return FromAlphaList(target, *alpha, a);
        return FromPlainList(target, *a.Images, a);
    }
    if (a.Glyph->BitsPerPixel() == 32 && HasOpaqueAlpha(*a.Glyph)) return FromAlphaGlyph(target, *a.Glyph, a);
    FromClassicGlyph(target, *a.Glyph, a);
}

void DrawButtonGlyph(HDC dc, TsSize glyphSize, const TsButtonGlyphArgs& a) {
    if (!dc || glyphSize.Width <= 0 || glyphSize.Height <= 0) return;
    TsDibSection area(glyphSize.Width, glyphSize.Height, 24);
    if (!area.Valid()) return;
    // Drawing at the origin of the copy keeps the glyph code independent of the DC's coordinates.
    area.CopyFrom(dc, a.Position.X, a.Position.Y);
    TsButtonGlyphArgs local = a;
    local.Position = {0, 0};
    DrawButtonGlyph(area.Pixels(), local);
    area.CopyTo(dc, a.Position.X, a.Position.Y);
}

void DrawButtonImage(TsBitmap& target, ui::TCustomImageList* images, int index, TsPoint position) {
    if (!images || index < 0 || index >= images->Count()) return;
    if (auto* alpha = dynamic_cast<TsAlphaImageList*>(images))
        return alpha->DrawImageFrame(target, position.X, position.Y, false, 1, 0, std::nullopt, 0, index);
    const TsRect area =
        RectOfSize(position.X, position.Y, images->Width(), images->Height()).Intersect(target.Bounds());
    // The list draws with GDI into a 24-bit DIB, so only 24-bit targets take this path, and the
    // part of the image outside the target is clipped away.
    if (area.IsEmpty() || target.BitsPerPixel() != 24) return;
    TsDibSection copy(images->Width(), images->Height(), 24);
    if (!copy.Valid()) return;
    // Where the visible part starts inside the copy: an image at x -5 clipped to 0 starts at
    // column 5.
    const TsPoint inCopy{area.Left - position.X, area.Top - position.Y};
    // The copy first receives the target's pixels, so the list draws over the real background.
    CopyArea(copy.Pixels(), inCopy, target, area);
    {
        platform::ScratchDc dc;
        platform::ScopedSelect select(dc.get(), copy.Handle());
        images->Draw(dc.get(), 0, 0, index, true);
        GdiFlush();
    }
    // Only the visible part is written back, to the place it came from.
    CopyArea(target, {area.Left, area.Top}, copy.Pixels(), RectOfSize(inCopy.X, inCopy.Y, area.Width(), area.Height()));
}

}  // namespace zz::skin
