/*
 * Builds a skinned push button whose image comes from an image list and can change with the state.
 * ShownImageIndex turns enabled, pressed, focused and hot into a face and asks ButtonImageIndex
 * for the index to draw. Each paint places the image and caption from LayoutInput through the
 * layout functions. The setters ask for a repaint only when the value changed.
 */
#include "skin/controls/sButton.h"

#include "skin/controlbase/sControlPaint.h"
#include "skin/controls/sControlCache.h"
#include "skin/gdi/sButtonGlyph.h"
#include "ui/ImageList.h"

namespace zz::skin {

TsButton::TsButton(ui::TComponent* owner) : TsButtonBase(owner, kControlTypeCode) {}

// Shared by the four state-index setters, which pass their own field by reference.
void TsButton::SetIndex(int& index, int value) {
    if (value == index) return;
    index = value;
    data_.RequestRepaint();
}

void TsButton::SetHotImageIndex(int value) { SetIndex(hotImageIndex_, value); }
void TsButton::SetPressedImageIndex(int value) { SetIndex(pressedImageIndex_, value); }
void TsButton::SetSelectedImageIndex(int value) { SetIndex(selectedImageIndex_, value); }
void TsButton::SetDisabledImageIndex(int value) { SetIndex(disabledImageIndex_, value); }

void TsButton::SetImageAlignment(TsImageAlignment value) {
    if (value == imageAlignment_) return;
    imageAlignment_ = value;
    data_.RequestRepaint();
}

void TsButton::SetImageMargins(TsRect value) {
    const TsRect& m = imageMargins_;
    if (value.Left == m.Left && value.Top == m.Top && value.Right == m.Right && value.Bottom == m.Bottom) return;
    imageMargins_ = value;
    data_.RequestRepaint();
}

TsButtonImageIndexes TsButton::ImageIndexes() const {
    return {imageIndex_, disabledImageIndex_, pressedImageIndex_, selectedImageIndex_, hotImageIndex_};
}

// -1 when no image is shown.
int TsButton::ShownImageIndex(int state) const {
    // Without an image list the count is zero, so no image is shown.
    const int count = images_ ? images_->Count() : 0;
    // The base ImageIndex must be valid for any state's image to show. Example: with 5 images, an
    // ImageIndex of 5 shows nothing even if HotImageIndex is 2.
    if (imageIndex_ < 0 || imageIndex_ >= count) return -1;
    // Faces are tried in order: disabled, then pressed (state 2), focused, hot (state 1), normal.
    // A focused button under the mouse therefore shows its focused face.
    TsButtonFace face = TsButtonFace::Normal;
    if (!Enabled()) face = TsButtonFace::Disabled;
    else if (state == 2) face = TsButtonFace::Pressed;
    else if (Focused()) face = TsButtonFace::Focused;
    else if (state == 1) face = TsButtonFace::Hot;
    return ButtonImageIndex(ImageIndexes(), face, count);
}

// A release that was not preceded by a press on this button (the press
// went to another window) is not this button's.
void TsButton::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    // Only left releases without a press are dropped; other mouse buttons always reach the base
    // class.
    if (button == ui::TMouseButton::mbLeft && !pressed_) return;
    TsButtonBase::MouseUp(button, shift, x, y);
}

UINT TsButton::CaptionFormat() const {
    // The caption is always centred, and it stays on a single line unless word wrap is on.
    return DT_CENTER | DT_EXPANDTABS | DT_NOPREFIX | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
}

TsButtonLayoutInput TsButton::LayoutInput(int state) const {
    TsButtonLayoutInput in;
    in.Control = {Width(), Height()};
    in.ImageShown = ShownImageIndex(state) >= 0;
    // images_ is non-null here, because a shown image needs a count above zero.
    if (in.ImageShown) in.Image = {images_->Width(), images_->Height()};
    in.Alignment = imageAlignment_;
    in.ImageMargins = imageMargins_;
    // The caption is measured in the control width less 2.
    const SIZE text = MeasureText(*this, Caption(), Width() - 2, CaptionFormat());
    in.Text = {int(text.cx), int(text.cy)};
    in.Pressed = state == 2;
    return in;
}

void TsButton::DrawCaption(TsBitmap& bmp, HDC dc, int state) {
    if (Caption().empty()) return;
    const TsRect r = ButtonCaptionRect(LayoutInput(state));
    DrawSkinText(dc, Caption(), Enabled(), state != 0, data_, CaptionFormat(), RECT{r.Left, r.Top, r.Right, r.Bottom});
    if (!FocusFrameWanted()) return;
    GdiFlush();
    DrawFocusFrame(bmp, {r.Left - FocusMargin, r.Top - FocusMargin, r.Right + FocusMargin, r.Bottom + FocusMargin});
}

void TsButton::PaintLayers(TsBitmap& bmp, HDC cacheDc, int state, const TsParentCacheInfo& parent) {
    // The section image is drawn with its centre filled and the corner region applied.
    PaintControlImage(data_, parent, true, true, bmp, Position(), bmp.Bounds(), state);
    if (const int index = ShownImageIndex(state); index >= 0) {
        // Flushes GDI before the image is drawn onto the bitmap's pixels.
        GdiFlush();
        DrawButtonImage(bmp, images_, index, ButtonImagePosition(LayoutInput(state)));
    }
    DrawCaption(bmp, cacheDc, state);
}

}  // namespace zz::skin
