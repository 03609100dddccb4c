/*
 * TsCustomLabel paints a windowless label whose font colour is chosen from the skin at every paint
 * and set without notification. When it names a section of its own, it paints that section over
 * the parent's background first. When disabled under an active skin, its text is mixed toward the
 * parent's colour. TsLabelFX draws its text itself: a measuring pass (DT_CALCRECT) grows the box
 * by the shadow's insets and stores them in insets_. A later drawing pass relies on them to stamp
 * the text into a work bitmap, blur a mask from it, mix the shadow colour over what lies behind,
 * and draw the text on top.
 */
#include "skin/controls/sLabelFX.h"

#include <cstring>

#include "skin/controlbase/sBackground.h"
#include "skin/data/sValues.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/pixels/sBlend.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

// Changes the font colour without the font's change notification: the
// paint's own font update must not re-measure and invalidate the label.
void SetFontColorQuietly(ui::TFont& font, TColor color) {
    // An equal colour returns before the handler is moved out. Otherwise OnChange is moved out and
    // cleared, so SetColor fires nothing, and is moved back afterwards.
    if (font.Color() == color) return;
    auto notify = std::move(font.OnChange);
    font.OnChange = nullptr;
    font.SetColor(color);
    font.OnChange = std::move(notify);
}

// The font stays selected only for this call and is restored when `select` leaves scope. The
// transparent mode makes DrawTextW draw only the glyphs. A length of -1 makes DrawTextW read up to
// the string's terminating null.
void DrawTextIn(HDC dc, HFONT font, const std::wstring& text, RECT& rect, UINT flags, TColor color) {
    platform::ScopedSelect select(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ui::ColorToRGB(color));
    DrawTextW(dc, text.c_str(), -1, &rect, flags);
}

}  // namespace

// ------------------------------------------------------------ TsCustomLabel

TsCustomLabel::TsCustomLabel(ui::TComponent* owner) : ui::TLabel(owner), data_(this, false, 0) { Transparent = true; }

// Every skinned path below falls back to plain label painting when this is null: no default
// manager, one being destroyed or inactive, or inactive skin data.
const TsSkinManager* TsCustomLabel::ActiveManager() {
    const TsSkinManager* m = TsSkinManager::DefaultManager();
    return m && !m->IsDestroying() && m->Active() && m->Skin().SkinData.Active ? m : nullptr;
}

// The name is compared after upper-casing, so "panel" and "PANEL" count as the same value and
// cause no repaint.
void TsCustomLabel::SetSkinSection(const std::string& value) {
    const std::string stored = UpperAscii(value);
    if (stored == skinSection_) return;
    skinSection_ = stored;
    Invalidate();
}

LRESULT TsCustomLabel::SkinCommand(WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    // Unlike the paint's colour changes, this goes through SetColor with notification.
    if (SkinCommandOf(wp) == scmRemoveSkin && reinterpret_cast<TsSkinManager*>(lp) == TsSkinManager::DefaultManager())
        Font().SetColor(ui::clWindowText);
    data_.HandleSkinCommand(wp, lp, result);
    return result;
}

bool TsCustomLabel::SkinFontColor(TColor& color) const {
    const TsSkinManager* m = ActiveManager();
    if (!m) return false;
    const TsSkinTables& skin = m->Skin();
    int found = -1;
    const ui::TControl* level = this;
    // Walks up from the label. A parent without a section ends the walk with found still -1, so
    // the global section is used. A section over 50 transparent is looked through unless that
    // parent has no parent of its own. The first opaque section decides, and its index is kept
    // only if it gives its own font. Example: a label in a 100-transparent box on a panel that
    // gives its font takes the panel's colour.
    while (level->Parent()) {
        ui::TWinControl* parent = level->Parent();
        int32_t index = -1;
        SendSkinCommand(parent, scmGetSectionIndex, 0, reinterpret_cast<LPARAM>(&index));
        const TsGeneralData* section = skin.Section(index);
        if (!section) break;
        if (section->Transparency > 50 && parent->Parent()) {
            level = parent;
            continue;
        }
        if (section->GiveOwnFont) found = index;
        break;
    }
    const TsGeneralData* section = skin.Section(found >= 0 ? found : m->Indexes().GlobalInfo);
    // The key colour means the skin gives no colour, so the font is left as it is.
    if (!section || section->FontColor[0] == clKeyColor) return false;
    color = section->FontColor[0];
    return true;
}

void TsCustomLabel::PaintOwnSection(HDC dc) {
    const TsSkinManager* m = ActiveManager();
    const int index = m ? m->FindSection(skinSection_) : -1;
    // An index of 0 or below, or an empty label, paints nothing.
    if (index <= 0 || Width() <= 0 || Height() <= 0) return;
    TsDibSection area(Width(), Height(), 24);
    if (!area.Valid()) return;
    TsSectionRef ref;
    ref.Skin = &m->Skin();
    ref.SectionIndex = index;
    ref.SectionName = skinSection_;
    // The offset {Left, Top} places the label's area within the parent's background, so the
    // section is drawn over the right part of it.
    PaintSectionBackground(ref, ParentBackground(data_), area.Pixels(), {Left(), Top()}, area.Pixels().Bounds(), 0);
    area.CopyTo(dc, 0, 0);
}

void TsCustomLabel::Paint(HDC dc) {
    // painting_ stops a nested Paint while this one runs.
    if (IsDestroying() || painting_ || Width() <= 0 || Height() <= 0) return;
    painting_ = true;
    TColor color = 0;
    // A section of the label's own, when found, overrides the colour taken from the parents.
    if (SkinFontColor(color)) SetFontColorQuietly(Font(), color);
    if (const TsSkinManager* m = ActiveManager()) {
        if (const TsGeneralData* section = m->Skin().Section(m->FindSection(skinSection_))) {
            SetFontColorQuietly(Font(), section->FontColor[0]);
            PaintOwnSection(dc);
        }
    }
    // The base paint calls DoDrawText, after the font colour has been set above.
    ui::TLabel::Paint(dc);
    painting_ = false;
}

void TsCustomLabel::DoDrawText(HDC dc, RECT& rect, UINT flags) {
    // Only a disabled label under an active skin with a parent is drawn here.
    if (Enabled() || !ActiveManager() || !Parent()) return ui::TLabel::DoDrawText(dc, rect, flags);
    const TColor parentColor = TColor(ui::ColorToRGB(Parent()->Color()));
    const TColor color = BlendColors(TColor(ui::ColorToRGB(Font().Color())), parentColor, 0.4);
    // Measuring an empty caption uses one space, so the measured box has the height of a text
    // line.
    const std::wstring text = (flags & DT_CALCRECT) && Caption().empty() ? L" " : Caption();
    DrawTextIn(dc, Font().Handle(), text, rect, flags, color);
}

void TsCustomLabel::MouseEnter() {
    // The handler runs before the base class on enter and after it on leave.
    if (OnMouseEnter) OnMouseEnter(this);
    ui::TLabel::MouseEnter();
}

void TsCustomLabel::MouseLeave() {
    ui::TLabel::MouseLeave();
    if (OnMouseLeave) OnMouseLeave(this);
}

// ---------------------------------------------------------------- TsLabelFX

TsLabelFX::TsLabelFX(ui::TComponent* owner)
    : TsCustomLabel(owner), shadow_([this] { Invalidate(); }), kind_([this] { Invalidate(); }) {}

TsLabelFX::~TsLabelFX() = default;

TsLabelFX::ShadowParams TsLabelFX::CurrentShadow() const {
    const ShadowParams own{shadow_.Color(), shadow_.BlurCount(), shadow_.Distance()};
    // The skin's shadow replaces the own settings only in smSkin1 mode, and only when the active
    // skin's Shadow1Blur is not -1.
    if (shadow_.Mode() != TsShadowMode::smSkin1) return own;
    const TsSkinManager* m = ActiveManager();
    if (!m || m->Skin().SkinData.Shadow1Blur == -1) return own;
    const TsSkinData& skin = m->Skin().SkinData;
    return {skin.Shadow1Color, skin.Shadow1Blur, skin.Shadow1Offset};
}

TColor TsLabelFX::TextColor() const {
    switch (kind_.KindType()) {
    // ktStandard returns the label's Color().
    case TsKindType::ktStandard: return Color();
    case TsKindType::ktCustom: return kind_.Color();
    case TsKindType::ktSkin: break;
    }
    const TsSkinManager* m = ActiveManager();
    const TsGeneralData* global = m ? m->Skin().Section(m->Indexes().GlobalInfo) : nullptr;
    // In ktSkin mode the global section's second font colour is used. Without a skin, or when it
    // is kNoColor, the kind's own colour is used (white by default).
    return global && global->FontColor[1] != kNoColor ? global->FontColor[1] : kind_.Color();
}

void TsLabelFX::DrawPlain(HDC dc, const std::wstring& text, RECT& rect, UINT flags, TColor color) {
    DrawTextIn(dc, Font().Handle(), text, rect, flags, color);
}

void TsLabelFX::DoDrawText(HDC dc, RECT& rect, UINT flags) {
    const bool measuring = (flags & DT_CALCRECT) != 0;
    if (shadow_.Mode() == TsShadowMode::smNone) {
        // Without a shadow the insets are cleared, so a later measure adds nothing.
        if (measuring) insets_ = {};
        return TsCustomLabel::DoDrawText(dc, rect, flags);
    }
    const std::wstring text = measuring && Caption().empty() ? L" " : Caption();
    if (!Enabled()) {
        // Embossed: a light copy one pixel down and right, the dark one in place.
        RECT moved = rect;
        OffsetRect(&moved, 1, 1);
        // When drawing, the moved copy is clipped to the box. When measuring, the second call's
        // result in rect is what counts.
        if (!measuring) IntersectRect(&moved, &moved, &rect);
        DrawPlain(dc, text, moved, flags, ui::clSystemColor | COLOR_BTNHIGHLIGHT);
        DrawPlain(dc, text, rect, flags, ui::clSystemColor | COLOR_BTNSHADOW);
        return;
    }
    const ShadowParams shadow = CurrentShadow();
    const bool hasShadow = shadow.Color != ui::clNone && shadow.Blur > 0;
    // With DT_CALCRECT, DrawTextW only measures into rect.
    if (measuring || !hasShadow) {
        DrawPlain(dc, text, rect, flags, TextColor());
        if (!measuring) return;
        // The insets describe the last measured layout.
        insets_ = hasShadow ? ShadowInsetsFor(shadow.Distance, shadow.Blur) : TsShadowInsets{};
        // Example: distance 1 and blur 4 give Lo -3 and Hi 5. The box grows by 8 in width and
        // height.
        rect.right += insets_.Hi - insets_.Lo;
        rect.bottom += insets_.Hi - insets_.Lo;
        return;
    }
    DrawWithShadow(dc, text, rect, flags, shadow, TextColor());
}

void TsLabelFX::DrawWithShadow(HDC dc, const std::wstring& text, RECT rect, UINT flags, const ShadowParams& shadow,
                               TColor textColor) {
    // The text's own box inside the grown one. With Lo -3 and Hi 5 it starts 3 pixels in and ends
    // 5 pixels short.
    RECT inset{rect.left - insets_.Lo, rect.top - insets_.Lo, rect.right - insets_.Hi, rect.bottom - insets_.Hi};
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return;
    // The work bitmap is kept between paints and replaced only when the size changes.
    if (!work_ || work_->Pixels().Width() != w || work_->Pixels().Height() != h)
        work_ = std::make_unique<TsDibSection>(w, h, 32);
    // If the bitmap cannot be made, the text is drawn without a shadow in its own box.
    if (!work_->Valid()) return DrawPlain(dc, text, inset, flags, textColor);
    TsBitmap& pixels = work_->Pixels();
    // Zeroed so that only the stamped text has non-zero blue for the mask.
    std::memset(pixels.Bits(), 0, pixels.ByteSize());

    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    platform::ScopedSelect select(mem.get(), work_->Handle());
    RECT stamp = inset;
    // The stamp is placed in work-bitmap coordinates, shifted by the shadow distance. White gives
    // every glyph pixel a non-zero blue byte.
    OffsetRect(&stamp, shadow.Distance - rect.left, shadow.Distance - rect.top);
    DrawTextIn(mem.get(), Font().Handle(), text, stamp, flags, 0xFFFFFF);
    // GDI's batched text must reach the pixels before the mask reads them.
    GdiFlush();
    mask_.Reset(w, h);
    mask_.Blur(pixels, shadow.Blur);

    const TColor shadowColor = TColor(ui::ColorToRGB(shadow.Color));
    if (Transparent) {
        // The picture under the label, as the parent has painted it.
        BitBlt(mem.get(), 0, 0, w, h, dc, rect.left, rect.top, SRCCOPY);
        GdiFlush();
        ComposeShadow(pixels, mask_, shadowColor);
    } else {
        // An opaque label mixes over its own colour, ignoring the work bitmap's pixels.
        ComposeShadowOnColor(pixels, mask_, shadowColor, TColor(ui::ColorToRGB(Color())));
    }
    BitBlt(dc, rect.left, rect.top, w, h, mem.get(), 0, 0, SRCCOPY);
    // The text goes on top of the copied shadow, in the box the shadow was offset from.
    DrawPlain(dc, text, inset, flags, textColor);
}

}  // namespace zz::skin
