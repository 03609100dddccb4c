/*
 * Works out where a bit button's glyph and caption go and where a plain button's image and caption
 * go. It also chooses which image index and glyph frame a state uses and how a glyph is tinted.
 * Each function takes a small input struct that the caller fills with the control size, the glyph
 * or image size and the measured text size, and returns a point, rectangle or number in control
 * coordinates. Nothing is kept between calls. BitBtnCaptionBoxWidth gives the width the caption is
 * measured in before Text is filled, and a pressed state moves the results by (1, 1).
 */
#include "skin/paint/sButtonLayout.h"

namespace zz::skin {

// Each frame is the total width divided by the frame count, and a count of 0 or less counts as 1
// so the division is always defined. A list image wins over the bitmap, and an empty bitmap gives
// 0 x 0. Example: a 64 x 16 bitmap with 4 frames gives 16 x 16.
TsSize BitBtnGlyphSize(bool validImage, TsSize imageSize, TsSize glyphBitmap, int numGlyphs) {
    const int n = numGlyphs > 0 ? numGlyphs : 1;
    if (validImage) return {imageSize.Width / n, imageSize.Height};
    if (glyphBitmap.Width <= 0 || glyphBitmap.Height <= 0) return {};
    return {glyphBitmap.Width / n, glyphBitmap.Height};
}

namespace {

// The gap counts only when the caption is shown, there is caption text and a glyph exists;
// otherwise glyph and text touch.
int GlyphSpacing(const TsBitBtnLayoutInput& in) {
    return in.ShowCaption && in.Glyph.Width > 0 && in.HasCaption ? in.Spacing : 0;
}

}  // namespace

TsPoint BitBtnGlyphPosition(const TsBitBtnLayoutInput& in) {
    const int W = in.Control.Width, H = in.Control.Height;
    const int gw = in.Glyph.Width, gh = in.Glyph.Height, tw = in.Text.Width, th = in.Text.Height;
    // A negative Margin means no margin (the glyph is centred); a set margin gets 3 more pixels.
    const int m = in.Margin < 0 ? 0 : in.Margin + 3;
    const int s = GlyphSpacing(in);
    // dx and dy are half the space left after glyph, gap and text, less the margin. Example: W
    // 100, gw 16, s 4, tw 40, m 5 gives (100 - 60) / 2 - 5 = 15, so the glyph sits at 5
    // left-justified, 20 centred and 35 right-justified, where glyph, gap and text end at 95 = W -
    // m.
    const int dx = (W - gw - s - tw) / 2 - m;
    const int dy = (H - gh - s - th) / 2 - m;
    TsPoint p;
    switch (in.Layout) {
    case TButtonLayout::blGlyphLeft:
        p.Y = (H - gh) / 2;
        p.X = in.Alignment == TAlignment::taLeftJustify    ? m
              : in.Alignment == TAlignment::taRightJustify ? m + 2 * dx
                                                           : m + dx;
        break;
    case TButtonLayout::blGlyphRight:
        p.Y = (H - gh) / 2;
        // Mirrors the left layout, with the text ahead of the glyph. Centred with the same numbers
        // gives (100 + 40 + 4 - 16) / 2 = 64.
        p.X = in.Alignment == TAlignment::taLeftJustify    ? W - m - 2 * dx - s - gw
              : in.Alignment == TAlignment::taRightJustify ? W - gw - m
                                                           : (W + tw + s - gw) / 2;
        break;
    // Top and bottom layouts centre the glyph across the width, one pixel right of true centre,
    // and use dy on the vertical axis.
    case TButtonLayout::blGlyphTop: p = {(W - gw) / 2 + 1, m + dy}; break;
    case TButtonLayout::blGlyphBottom: p = {(W - gw) / 2 + 1, H - m - dy - gh}; break;
    }
    if (in.Pressed) p.X += 1, p.Y += 1;
    // A reflected glyph is lifted by a sixth of its width, truncated: 24 wide lifts it 4 pixels.
    if (in.Reflected) p.Y -= gw / 6;
    return p;
}

namespace {

// Right-to-left swaps only the left and right layouts; top and bottom stay as they are.
TButtonLayout ReadingLayout(const TsBitBtnLayoutInput& in) {
    if (!in.RightToLeft) return in.Layout;
    if (in.Layout == TButtonLayout::blGlyphLeft) return TButtonLayout::blGlyphRight;
    if (in.Layout == TButtonLayout::blGlyphRight) return TButtonLayout::blGlyphLeft;
    return in.Layout;
}

bool Horizontal(TButtonLayout layout) {
    return layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
}

}  // namespace

// Uses the raw Margin, so the default -1 widens the box by 2. Example: W 100, Margin 2, glyph 16,
// Spacing 4 gives 100 - 4 - 20 = 76.
int BitBtnCaptionBoxWidth(const TsBitBtnLayoutInput& in) {
    int width = in.Control.Width - 2 * in.Margin;
    if (Horizontal(in.Layout) && in.Glyph.Width > 0) width -= in.Glyph.Width + in.Spacing;
    return width;
}

TsRect BitBtnCaptionRect(const TsBitBtnLayoutInput& in) {
    const TButtonLayout layout = ReadingLayout(in);
    const int W = in.Control.Width, H = in.Control.Height;
    const int gw = in.Glyph.Width, gh = in.Glyph.Height, tw = in.Text.Width, th = in.Text.Height;
    const bool horizontal = Horizontal(layout);
    // L, g and t are the control, glyph and text lengths along the layout's axis, so one set of
    // margin and spacing rules serves both directions.
    const int L = horizontal ? W : H, g = horizontal ? gw : gh, t = horizontal ? tw : th;
    int s = in.Spacing, m = in.Margin;
    // With no text or no glyph the gap is 0, which also stops the automatic (-1) spacing cases
    // below.
    if (tw == 0 || gw == 0) s = 0;
    // Margin -1 with spacing -1 shares the free length equally: L 100, g 16, t 40 gives margin =
    // spacing = 14. With a set spacing, centring takes half the free length rounded up, and the
    // other alignments use a margin of 2.
    if (m == -1) {
        if (s == -1) {
            m = s = (L - g - t) / 3;
        } else {
            m = in.Alignment == TAlignment::taCenter ? (L - (s + g + t) + 1) / 2 : 2;
        }
    } else if (m >= 0 && s == -1) {
        // A set margin with automatic spacing gives the gap half of what remains after the margin.
        s = (L - m - g - t) / 2;
    }
    TsPoint p;
    if (horizontal) {
        // Centres the text vertically, rounding the odd pixel down: H 21, th 10 gives 6.
        p.Y = (H - th + 1) / 2;
        // Centred text places glyph, gap and text as one block and then starts the text past the
        // glyph. Example: W 100, tw 40, s 4, gw 16 gives (100 - 60) / 2 + 20 = 40.
        if (layout == TButtonLayout::blGlyphLeft)
            p.X = in.Alignment == TAlignment::taLeftJustify    ? m + gw + s
                  : in.Alignment == TAlignment::taRightJustify ? W - m - tw
                                                               : (W - tw - s - gw) / 2 + gw + s;
        else
            p.X = in.Alignment == TAlignment::taLeftJustify    ? m
                  : in.Alignment == TAlignment::taRightJustify ? W - m - gw - s - tw
                                                               : (W - tw - s - gw) / 2;
    } else {
        p.X = (W - tw + 1) / 2;
        // Glyph on top puts the text just below the vertically centred block; glyph at the bottom
        // mirrors that from the bottom edge.
        p.Y = layout == TButtonLayout::blGlyphTop ? (H - gh - s - th) / 2 + gh + s
                                                  : H - gh - (H - gh - s - th) / 2 - s - th;
    }
    TsRect r = RectOfSize(p.X, p.Y, tw, th);
    return in.Pressed ? r.Offset(1, 1) : r;
}

// Returns -1 unless the base Image index lies in [0, imageCount). A face's own index replaces it
// only when it is in range too, Focused uses Selected, and Normal always gives the base. Example:
// Image 0, Hot 5, imageCount 3 gives 0 for Hot.
int ButtonImageIndex(const TsButtonImageIndexes& indexes, TsButtonFace face, int imageCount) {
    auto valid = [&](int i) { return i >= 0 && i < imageCount; };
    if (!valid(indexes.Image)) return -1;
    int special = -1;
    switch (face) {
    case TsButtonFace::Disabled: special = indexes.Disabled; break;
    case TsButtonFace::Pressed: special = indexes.Pressed; break;
    case TsButtonFace::Focused: special = indexes.Selected; break;
    case TsButtonFace::Hot: special = indexes.Hot; break;
    case TsButtonFace::Normal: break;
    }
    return valid(special) ? special : indexes.Image;
}

TsPoint ButtonImagePosition(const TsButtonLayoutInput& in) {
    const int W = in.Control.Width, H = in.Control.Height, iw = in.Image.Width, ih = in.Image.Height;
    const TsRect& mg = in.ImageMargins;
    TsPoint p;
    switch (in.Alignment) {
    // Edge alignments sit 3 pixels inside the margin on that edge and are centred on the other
    // axis.
    case TsImageAlignment::iaLeft: p = {mg.Left + 3, (H - ih) / 2}; break;
    case TsImageAlignment::iaRight: p = {W - mg.Right - 3 - iw, (H - ih) / 2}; break;
    case TsImageAlignment::iaTop: p = {(W - iw) / 2, mg.Top + 3}; break;
    case TsImageAlignment::iaBottom: p = {(W - iw) / 2, H - mg.Bottom - 3 - ih}; break;
    case TsImageAlignment::iaCenter: p = {(W - iw) / 2, (H - ih) / 2}; break;
    }
    if (in.Pressed) p.X += 1, p.Y += 1;
    return p;
}

TsRect ButtonCaptionRect(const TsButtonLayoutInput& in) {
    const int W = in.Control.Width, H = in.Control.Height, iw = in.Image.Width, ih = in.Image.Height;
    const int tw = in.Text.Width, th = in.Text.Height;
    const TsRect& mg = in.ImageMargins;
    // a and b are the caption's left and top, and r and bt its right and bottom; with no image the
    // text is centred.
    int a = (W - tw) / 2, b = (H - th) / 2;
    int r = W - a, bt = H - b;
    if (in.ImageShown) {
        switch (in.Alignment) {
        case TsImageAlignment::iaLeft: {
            // Centres the text in the space right of the margin, image and 3 pixels. Example: W
            // 100, mg.Left 2, iw 16, tw 40 gives L 21 and a = 21 + 39 / 2 = 40.
            const int L = mg.Left + iw + 3;
            a = L + (W - L - tw) / 2, r = a + tw;
            break;
        }
        // Centres the text from the left edge in the width left after the right margin, image and
        // 3 pixels.
        case TsImageAlignment::iaRight: a = (W - mg.Right - iw - tw - 3) / 2, r = a + tw; break;
        case TsImageAlignment::iaTop: {
            const int T = mg.Top + ih + 3;
            b = T + (H - T - th) / 2, bt = b + th;
            break;
        }
        case TsImageAlignment::iaBottom: b = (H - mg.Bottom - ih - th - 3) / 2, bt = b + th; break;
        case TsImageAlignment::iaCenter: break;
        }
    }
    // The caption rectangle is widened by 1 pixel on the left and 2 on the right; its height is
    // unchanged.
    const TsRect rect{a - 1, b, r + 2, bt};
    return in.Pressed ? rect.Offset(1, 1) : rect;
}

}  // namespace zz::skin

namespace zz::skin {

// Grey tinting is used in the normal state when Grayed is set, or when disabled with the grey
// kind, and then takes the section colour. The button's own Blend counts only in state 0; the
// disabled blended kind asks for at least 50. The result is clamped to 0..100.
TsGlyphLook GlyphLook(const TsGlyphLookInput& in) {
    TsGlyphLook look;
    look.UseGrey = (in.State == 0 && in.Grayed) || (!in.Enabled && in.DisabledKind.Grayed);
    if (look.UseGrey) look.Grey = in.SectionColor;
    const int ownBlend = in.State == 0 ? in.Blend : 0;
    const int disabledBlend = !in.Enabled && in.DisabledKind.Blended ? 50 : 0;
    look.Blend = std::clamp(std::max(ownBlend, disabledBlend), 0, 100);
    return look;
}

// Adds one frame when down and caps the result at the last frame. A strip of 0 frames gives frame
// 0.
int AlphaListGlyphFrame(int state, bool down, int numGlyphs) {
    return std::max(0, std::min(state + (down ? 1 : 0), numGlyphs - 1));
}

// Disabled, normal or single-frame strips use frame 0, and hot uses frame 1 (0 for four-bit
// glyphs). Any other state takes frame 2, or 3 when down, if the strip has it; otherwise it falls
// back to frame 1 (0 for four-bit glyphs). Example: 3 frames and down gives 3, which is not below
// 3, so frame 1.
int ClassicGlyphFrame(int state, bool enabled, bool down, int numGlyphs, bool fourBitGlyph) {
    if (!enabled || state == 0 || numGlyphs < 2) return 0;
    if (state == 1) return fourBitGlyph ? 0 : 1;
    const int pressed = (down ? 1 : 0) + 2;
    if (pressed < numGlyphs) return pressed;
    return fourBitGlyph ? 0 : std::min(1, numGlyphs - 1);
}

}  // namespace zz::skin
