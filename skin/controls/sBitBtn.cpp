/*
 * Builds a skinned bit button on TsButtonBase. Each setter stores its value and, when the value
 * changed, asks for a repaint. PaintLayers then rebuilds the look in the cache bitmap. The layout
 * is worked out afresh on each paint: LayoutInput gathers the size, glyph size, margins and
 * measured caption, which feed the glyph position and the caption rectangle. With DrawOverBorder
 * set, the caption and glyph are painted after the border, over it; otherwise the border is
 * painted last, on top of them. OnPaint sees the finished bitmap.
 */
#include "skin/controls/sBitBtn.h"

#include <algorithm>

#include "skin/controlbase/sControlPaint.h"
#include "skin/controls/sControlCache.h"
#include "skin/paint/sBorderImage.h"
#include "skin/gdi/sButtonGlyph.h"

namespace zz::skin {

TsBitBtn::TsBitBtn(ui::TComponent* owner) : TsButtonBase(owner, kControlTypeCode) {}

// Every setter ends here; nothing is recomputed until the next paint.
void TsBitBtn::Changed() { data_.RequestRepaint(); }

void TsBitBtn::SetGlyph(TsBitmap glyph, int bitsPerPixel) {
    // The glyph is replaced and a repaint is asked for even when the new bitmap equals the old
    // one.
    glyph_ = std::move(glyph);
    glyphBits_ = bitsPerPixel;
    Changed();
}

void TsBitBtn::SetNumGlyphs(int value) {
    // Values below 1 become 1, so 0 or -3 store 1; the clamped value is compared, so a change from
    // 1 to 0 does nothing.
    value = std::max(1, value);
    if (value == numGlyphs_) return;
    numGlyphs_ = value;
    Changed();
}

void TsBitBtn::SetLayout(TButtonLayout value) {
    if (value == layout_) return;
    layout_ = value;
    Changed();
}

void TsBitBtn::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    Changed();
}

void TsBitBtn::SetTextAlignment(TAlignment value) {
    if (value == textAlignment_) return;
    textAlignment_ = value;
    Changed();
}

void TsBitBtn::SetMargin(int value) {
    if (value == margin_) return;
    margin_ = value;
    Changed();
}

void TsBitBtn::SetSpacing(int value) {
    if (value == spacing_) return;
    spacing_ = value;
    Changed();
}

void TsBitBtn::SetBlend(int value) {
    // Example: 150 stores 100 and -5 stores 0, and a value that clamps to the current blend does
    // nothing.
    value = std::clamp(value, 0, 100);
    if (value == blend_) return;
    blend_ = value;
    Changed();
}

void TsBitBtn::SetGrayed(bool value) {
    if (value == grayed_) return;
    grayed_ = value;
    Changed();
}

void TsBitBtn::SetReflected(bool value) {
    if (value == reflected_) return;
    reflected_ = value;
    Changed();
}

void TsBitBtn::SetShowCaption(bool value) {
    if (value == showCaption_) return;
    showCaption_ = value;
    Changed();
}

void TsBitBtn::SetDrawOverBorder(bool value) {
    if (value == drawOverBorder_) return;
    drawOverBorder_ = value;
    Changed();
}

void TsBitBtn::SetDisabledGlyphKind(TsGlyphDisabledKind value) {
    // The two flags are compared one by one; a repaint follows only when either differs.
    if (value.Grayed == disabledGlyphKind_.Grayed && value.Blended == disabledGlyphKind_.Blended) return;
    disabledGlyphKind_ = value;
    Changed();
}

// Left alignment adds no flag because DT_LEFT is zero. DT_NOPREFIX keeps an ampersand as plain
// text.
UINT TsBitBtn::CaptionFormat() const {
    UINT format = DT_EXPANDTABS | DT_NOPREFIX;
    if (textAlignment_ == TAlignment::taCenter) format |= DT_CENTER;
    if (textAlignment_ == TAlignment::taRightJustify) format |= DT_RIGHT;
    if (WordWrap()) format |= DT_WORDBREAK;
    return format;
}

TsBitBtnLayoutInput TsBitBtn::LayoutInput(int state) const {
    TsBitBtnLayoutInput in;
    in.Control = {Width(), Height()};
    // The image list counts as a source only when the index lies inside the list. BitBtnGlyphSize
    // weighs this against the Glyph bitmap's size and NumGlyphs.
    const bool validImage = images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count();
    const TsSize imageSize = images_ ? TsSize{images_->Width(), images_->Height()} : TsSize{};
    in.Glyph = BitBtnGlyphSize(validImage, imageSize, {glyph_.Width(), glyph_.Height()}, numGlyphs_);
    in.Margin = margin_;
    in.Spacing = spacing_;
    in.ShowCaption = showCaption_;
    in.HasCaption = !Caption().empty();
    in.Layout = layout_;
    in.Alignment = alignment_;
    in.Reflected = reflected_;
    // State 2 is the pressed look from VisualState.
    in.Pressed = state == 2;
    // The text is measured in the box width the layout leaves for the caption, so word-breaking
    // follows the width it is drawn in.
    const SIZE text = MeasureText(*this, Caption(), BitBtnCaptionBoxWidth(in), CaptionFormat());
    in.Text = {int(text.cx), int(text.cy)};
    return in;
}

TsPoint TsBitBtn::GlyphPosition(int state) const { return BitBtnGlyphPosition(LayoutInput(state)); }

void TsBitBtn::PaintBorder(TsBitmap& bmp, int state, const TsParentCacheInfo& parent) {
    const TsSkinTables* skin = data_.Skin();
    const TsMaskData* mask = skin ? skin->Mask(data_.BorderMaskIndex) : nullptr;
    // Some borders are drawn only for the hot and pressed looks.
    if (!mask || (state == 0 && (mask->DrawMode & 2))) return;
    // The parent's background info is shifted by this control's position, so the border blends
    // with what lies under it.
    PaintBorderImage(bmp, bmp.Bounds(), true, true, state, *skin, data_.BorderMaskIndex, parent.Shifted(Position()));
}

void TsBitBtn::DrawCaption(TsBitmap& bmp, HDC dc, int state) {
    if (Caption().empty()) return;
    const TsRect r = BitBtnCaptionRect(LayoutInput(state));
    DrawSkinText(dc, Caption(), Enabled(), state != 0, data_, CaptionFormat(), RECT{r.Left, r.Top, r.Right, r.Bottom});
    if (!FocusFrameWanted()) return;
    // Flushes the batched GDI text output into the bitmap before its pixels are drawn on directly.
    GdiFlush();
    DrawFocusFrame(bmp, {r.Left - FocusMargin, r.Top - FocusMargin, r.Right + FocusMargin, r.Bottom + FocusMargin});
}

void TsBitBtn::DrawGlyph(TsBitmap& bmp, int state) {
    TsButtonGlyphArgs args;
    args.Images = images_;
    args.ImageIndex = imageIndex_;
    args.Glyph = glyph_.Empty() ? nullptr : &glyph_;
    args.GlyphBitsPerPixel = glyphBits_;
    args.NumGlyphs = numGlyphs_;
    args.Down = Down();
    args.Reflected = reflected_;
    args.Grayed = grayed_;
    args.Blend = blend_;
    args.DisabledKind = disabledGlyphKind_;
    args.State = state;
    args.Enabled = Enabled();
    // Hot comes from the shared data, not from state, so a default button (state 1) that is not
    // under the mouse is not passed as hot.
    args.Hot = data_.IsHot();
    // 0 is passed when there is no section.
    args.SectionColor = data_.Section() ? data_.Section()->Color : 0;
    args.Position = GlyphPosition(state);
    GdiFlush();
    DrawButtonGlyph(bmp, args);
}

void TsBitBtn::PaintLayers(TsBitmap& bmp, HDC cacheDc, int state, const TsParentCacheInfo& parent) {
    PaintSectionBackground(data_, parent, bmp, Position(), bmp.Bounds(), state);
    if (drawOverBorder_) PaintBorder(bmp, state, parent);
    if (showCaption_) DrawCaption(bmp, cacheDc, state);
    DrawGlyph(bmp, state);
    if (!drawOverBorder_) PaintBorder(bmp, state, parent);
}

// Runs at the end of RebuildCache, after the disabled look has been applied.
void TsBitBtn::CachePainted(TsBitmap& bmp) {
    if (OnPaint) OnPaint(this, bmp);
}

}  // namespace zz::skin
