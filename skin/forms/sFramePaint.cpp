/*
 * Paints a skinned window frame in two stages. PaintFramePixels fills the bitmap with the frame
 * section's image over its whole bounds. It then paints the title section over the title
 * rectangle, the frame section's TITLEBAR image behind the buttons, and each caption button's
 * state image, using masks that CaptionButtonImages or UserButtonImage find under GLOBALINFO.
 * PaintCaption then works on a DC that holds those pixels: it narrows the text band by the CAPTION
 * image's side borders, places caption plus added title with CaptionSpan, paints the CAPTION
 * section behind that span, draws the icon, writes the caption through DrawSkinText and then
 * writes the added title with plain GDI text. Lookups give negative indexes for absent entries,
 * and the steps skip those.
 */
#include "skin/forms/sFramePaint.h"

#include <algorithm>

#include "platform/Handles.h"
#include "skin/paint/sBorderImage.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/gdi/sSkinText.h"

namespace zz::skin {
namespace {

// The same name serves both to find the section and as the section name that FindMask searches
// under.
constexpr char kGlobalInfo[] = "GLOBALINFO";

// Returns the mask index for `key` in the GLOBALINFO section; callers treat a negative value as
// the skin having no such image.
int GlobalImage(const TsSkinTables& skin, const char* key) {
    return skin.FindMask(skin.FindSection(kGlobalInfo), kGlobalInfo, key);
}

// Tries the keys in order and returns the first mask found. For example, {"BICLOSEALONE",
// "BICONCLOSE"} falls back to the ordinary close image when the skin has no lone-close image.
// Returns -1 when no key matches.
int FirstImage(const TsSkinTables& skin, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (const int mask = GlobalImage(skin, key); mask >= 0) return mask;
    return -1;
}

// SectionIndex is whatever FindSection returns; PaintSection detects a missing section through
// ref.Section() before painting.
TsSectionRef RefOf(const TsSkinTables& skin, const std::string& name) {
    TsSectionRef ref;
    ref.Skin = &skin;
    ref.SectionName = name;
    ref.SectionIndex = skin.FindSection(name);
    return ref;
}

void PaintSection(TsBitmap& bmp, const TsSkinTables& skin, const std::string& name, TsRect rect, int state) {
    const TsSectionRef ref = RefOf(skin, name);
    if (!ref.Section() || rect.IsEmpty()) return;
    PaintSectionImage(ref, TsParentCacheInfo::Over(bmp), bmp, {rect.Left, rect.Top}, rect, state, true);
}

// An image of fewer states shows its last one for the later states.
int StateWithin(const TsSkinTables& skin, int mask, int state) {
    const TsMaskData* data = skin.Mask(mask);
    // Clamps the requested state to the image's range. With ImageCount 2, state 2 (pressed)
    // becomes 1; with a missing mask or a count of 0, clamp(state, 0, 0) gives 0.
    return data ? std::clamp(state, 0, std::max(0, data->ImageCount - 1)) : 0;
}

void PaintButtonBar(TsBitmap& bmp, const TsSkinTables& skin, const std::string& frame, const TsRect& bar, int state) {
    if (bar.IsEmpty()) return;
    // The TITLEBAR image belongs to the frame section, not to GLOBALINFO; a skin without it leaves
    // the bar as the frame image painted it.
    const int mask = skin.FindMask(skin.FindSection(frame), frame, "TITLEBAR");
    if (mask < 0) return;
    PaintBorderImage(bmp, bar, true, false, StateWithin(skin, mask, state), skin, mask,
                     TsParentCacheInfo::Over(bmp, bar.Left, bar.Top));
}

// The font is selected only for the measurement; empty text measures 0 without touching the DC.
int TextWidth(HDC dc, HFONT font, const std::wstring& text) {
    if (text.empty()) return 0;
    platform::ScopedSelect select(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    return extent.cx;
}

RECT ToRect(const TsRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Single line, vertically centred, left-aligned within whatever rectangle is given, with an
// ellipsis where the text runs out and '&' shown as a literal character.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX;

// The caption image's border widths keep the text off its edges.
TsBorderWidths CaptionImageBorders(const TsSkinTables& skin, int section) {
    // Gives zero widths when the CAPTION section has no BORDERSMASK image, so the band is then not
    // narrowed.
    const TsMaskData* mask = skin.Mask(skin.FindMask(section, kCaptionSection, "BORDERSMASK"));
    if (!mask) return {};
    return {mask->WL, mask->WT, mask->WR, mask->WB};
}

// Draws the added title with a transparent background in its own font (or the caption font) and
// colour. It restores the DC's background mode and text colour afterwards, so later drawing finds
// them unchanged.
void DrawAddedTitle(HDC dc, const TacCaptionText& text, TsRect band) {
    if (text.Added.empty() || band.IsEmpty()) return;
    platform::ScopedSelect select(dc, text.AddedFont ? text.AddedFont : text.Font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, COLORREF(ResolvedColor(text.AddedColor)));
    RECT r = ToRect(band);
    DrawTextW(dc, text.Added.c_str(), int(text.Added.size()), &r, kCaptionFormat);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

}  // namespace

// Clamps the width to 0..band width, so text wider than the band fills the band exactly. Example:
// for band 10..110 and text width 40, centring gives left 10+(100-40)/2 = 40 and span 40..80;
// right-justify gives 70..110; any other alignment gives 10..50.
TacCaptionSpan CaptionSpan(TsRect band, int textWidth, TAlignment alignment) {
    const int width = std::clamp(textWidth, 0, std::max(0, band.Width()));
    switch (alignment) {
    case TAlignment::taCenter: {
        const int left = band.Left + (band.Width() - width) / 2;
        return {left, left + width};
    }
    case TAlignment::taRightJustify: return {band.Right - width, band.Right};
    default: return {band.Left, band.Left + width};
    }
}

int UserButtonImage(const TsSkinTables& skin) { return GlobalImage(skin, "TITLEBUTTON"); }

// A tool window uses the small S images only when the skin has a small close image; otherwise it
// takes the big B images like any other window. Of the small set, only the help image falls back
// to its big counterpart.
TacButtonImages CaptionButtonImages(const TsSkinTables& skin, bool closeAlone, bool toolWindow, bool zoomed) {
    TacButtonImages images;
    auto& m = images.Masks;
    const bool smallClose = toolWindow && GlobalImage(skin, "SICONCLOSE") >= 0;
    if (smallClose) {
        m[size_t(TacTitleButton::Close)] = GlobalImage(skin, "SICONCLOSE");
        m[size_t(TacTitleButton::Maximize)] = GlobalImage(skin, "SICONMAX");
        m[size_t(TacTitleButton::Minimize)] = GlobalImage(skin, "SICONMIN");
        m[size_t(TacTitleButton::Help)] = FirstImage(skin, {"SICONHELP", "BICONHELP"});
        return images;
    }
    m[size_t(TacTitleButton::Close)] =
        closeAlone ? FirstImage(skin, {"BICLOSEALONE", "BICONCLOSE"}) : GlobalImage(skin, "BICONCLOSE");
    // A zoomed window's maximise slot shows the restore image BICONNORM.
    m[size_t(TacTitleButton::Maximize)] = GlobalImage(skin, zoomed ? "BICONNORM" : "BICONMAX");
    m[size_t(TacTitleButton::Minimize)] = GlobalImage(skin, "BICONMIN");
    m[size_t(TacTitleButton::Help)] = GlobalImage(skin, "BICONHELP");
    return images;
}

void PaintFramePixels(TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                      const TacFrameLayout& layout, const TacButtonImages& images, const TacButtonStates& states,
                      const std::vector<int>& userStates, bool active) {
    // The frame section, the title section and the title bar use state 1 for an active window and
    // 0 otherwise; buttons take their own states.
    const int state = active ? 1 : 0;
    // The frame image covers the whole bitmap first, so every later step draws over it.
    PaintSection(bmp, skin, sections.Frame, bmp.Bounds(), state);
    PaintSection(bmp, skin, sections.Title, layout.Title, state);
    PaintButtonBar(bmp, skin, sections.Frame, layout.ButtonBar, state);
    for (int i = 0; i < kTitleButtonCount; ++i) {
        const TsRect& r = layout.Buttons[size_t(i)];
        // A button is skipped when the layout gives it no room or the skin has no image for it.
        if (r.IsEmpty() || images.Masks[size_t(i)] < 0) continue;
        DrawStateImage(bmp, {r.Left, r.Top}, states[size_t(i)], TsParentCacheInfo::Over(bmp, r.Left, r.Top), skin,
                       images.Masks[size_t(i)], true);
    }
    // User buttons are drawn only when the skin has a TITLEBUTTON image; a button with no entry in
    // userStates is drawn in state 0.
    for (size_t i = 0; i < layout.UserButtons.size() && images.UserButton >= 0; ++i) {
        const TsRect& r = layout.UserButtons[i];
        const int userState = i < userStates.size() ? userStates[i] : 0;
        DrawStateImage(bmp, {r.Left, r.Top}, userState, TsParentCacheInfo::Over(bmp, r.Left, r.Top), skin,
                       images.UserButton, true);
    }
}

void PaintCaption(HDC dc, TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                  const TacFrameLayout& layout, HICON icon, const TacCaptionText& text, bool active) {
    const int captionSection = skin.FindSection(kCaptionSection);
    TsRect band = layout.Text;
    const TsBorderWidths borders = CaptionImageBorders(skin, captionSection);
    // Example: a band of 100..300 with borders 6 and 8 becomes 106..292, keeping the text off the
    // image's edges.
    if (captionSection >= 0) band = {band.Left + borders.Left, band.Top, band.Right - borders.Right, band.Bottom};
    const bool anyText = !text.Caption.empty() || !text.Added.empty();
    if (anyText && !band.IsEmpty() && band.Width() > 0) {
        const int captionWidth = TextWidth(dc, text.Font, text.Caption);
        const int addedWidth = TextWidth(dc, text.AddedFont ? text.AddedFont : text.Font, text.Added);
        // The caption and the added title are placed as one block, and the band then starts where
        // that block starts.
        const TacCaptionSpan span = CaptionSpan(band, captionWidth + addedWidth, text.Alignment);
        // The CAPTION image is widened by its borders around the span: a span of 140..200 with
        // borders 6 and 8 paints 134..208.
        if (captionSection >= 0)
            PaintSection(bmp, skin, kCaptionSection,
                         {span.Left - borders.Left, band.Top, span.Right + borders.Right, band.Bottom}, active ? 1 : 0);
        band.Left = span.Left;
    }
    // The icon is drawn whether or not there is text, and after the caption image, so that image
    // never covers it.
    if (icon && !layout.Icon.IsEmpty())
        DrawIconEx(dc, layout.Icon.Left, layout.Icon.Top, icon, layout.Icon.Width(), layout.Icon.Height(), 0, nullptr,
                   DI_NORMAL);
    if (!anyText || band.IsEmpty() || band.Width() <= 0) return;
    TsSkinTextArgs args;
    args.Skin = &skin;
    // Text colours come from the CAPTION section when the skin has one, otherwise from the title
    // section.
    args.TextSection = captionSection >= 0 ? captionSection : skin.FindSection(sections.Title);
    args.OwnSectionName = captionSection >= 0 ? std::string(kCaptionSection) : sections.Title;
    args.Font = text.Font;
    args.Hot = active;
    args.GlowTarget = &bmp;
    // Without an added title the caption may use the whole band, so that a
    // glyph reaching past its advance is not cut.
    const int captionRight =
        text.Added.empty() ? band.Right : std::min(band.Right, band.Left + TextWidth(dc, text.Font, text.Caption));
    // When the caption is empty but an added title exists, captionRight equals band.Left, so the
    // added title starts at the block's left edge.
    if (!text.Caption.empty())
        DrawSkinText(dc, text.Caption, RECT{band.Left, band.Top, captionRight, band.Bottom}, kCaptionFormat, args);
    // Completes any batched GDI drawing of the caption before the added title goes onto the same
    // DC.
    GdiFlush();
    // The added title takes the rest of the band from captionRight; with no added title,
    // DrawAddedTitle returns at once.
    DrawAddedTitle(dc, text, {captionRight, band.Top, band.Right, band.Bottom});
}

}  // namespace zz::skin
