/*
 * Draws a push button itself: it fills the face, draws an edge, then an optional image from a
 * borrowed image list, then a centred caption. The mouse handlers set pressed_ and hot_, State
 * combines them, and PaintWindow reads the result. Each change invalidates the button so it
 * repaints. SetImages keeps the image list pointer valid through a mutual free notification, and
 * Notification clears the pointer when the list is removed. Space or Enter on key up clicks the
 * button like the mouse does.
 */
#include "ui/Buttons.h"

#include "ui/ImageList.h"

namespace ui {

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner) {
    bounds_ = RECT{0, 0, 75, 25};
    TabStop = true;
}

TBitBtn::~TBitBtn() {
    // Drops the mutual link so the image list never notifies a destroyed button.
    if (images_) RemoveFreeNotification(images_);
}

void TBitBtn::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    if (images_) RemoveFreeNotification(images_);
    images_ = images;
    if (images_) FreeNotification(images_);
    Invalidate();
}

void TBitBtn::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Invalidate();
}

void TBitBtn::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) images_ = nullptr;
}

int TBitBtn::State() const {
    // A press shows as sunken only while hot_ is also set; with hot_ clear, a pressed button
    // paints as state 0.
    if (pressed_ && hot_) return 2;
    return hot_ ? 1 : 0;
}

void TBitBtn::PaintWindow(HDC dc) {
    RECT r;
    GetClientRect(handle_, &r);
    platform::UniqueBrush face(CreateSolidBrush(ColorToRGB(color_)));
    FillRect(dc, &r, face.get());
    const int state = State();
    // A flat button draws no edge until it is hovered or pressed.
    if (!Flat || state > 0) DrawEdge(dc, &r, state == 2 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const int shift = state == 2 ? 1 : 0;
    int textLeft = r.left;
    if (images_ && imageIndex_ >= 0) {
        const int w = images_->Width(), h = images_->Height();
        // With no caption the image is centred across the width; otherwise it sits 4 pixels in and
        // the caption is centred to its right. Example: a 16-wide image with a caption is drawn at
        // x 4, and the text rect starts at 20.
        const int x = caption_.empty() ? (r.right - w) / 2 : 4;
        images_->Draw(dc, x + shift, (r.bottom - h) / 2 + shift, imageIndex_, enabled_);
        textLeft = x + w;
    }
    if (!caption_.empty()) {
        // A pressed button moves its caption one pixel right and down, matching the image shift.
        RECT tr{textLeft + shift, r.top + shift, r.right + shift, r.bottom + shift};
        platform::ScopedSelect sel(dc, font_.Handle());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(enabled_ ? font_.Color() : clSystemColor | COLOR_GRAYTEXT));
        DrawTextW(dc, caption_.c_str(), -1, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    PaintGraphicChildren(dc);
}

void TBitBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        pressed_ = true;
        SetCapture(handle_);
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TBitBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Capture is released only for a press this button started.
    if (button == TMouseButton::mbLeft && pressed_) {
        pressed_ = false;
        ReleaseCapture();
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TBitBtn::MouseEnter() {
    hot_ = true;
    Invalidate();
}

void TBitBtn::MouseLeave() {
    hot_ = false;
    Invalidate();
}

bool TBitBtn::DoKeyUp(WORD& key) {
    if (TWinControl::DoKeyUp(key)) return true;
    // Runs only when no key handler consumed the key by setting it to 0.
    if (key == VK_SPACE || key == VK_RETURN) {
        Click();
        return true;
    }
    return false;
}

}  // namespace ui
