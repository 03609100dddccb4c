/*
 * Wraps the platform track bar. Range, position and tick frequency live in the object and are
 * pushed into the window when it is created and whenever they change. SetMin and SetMax keep min_
 * no greater than max_ and then clamp the position again through SetPosition. That raises OnChange
 * through Changed only when the value moves and no layout is loading. Drags by the user arrive as
 * reflected scroll messages, and HandleReflected reads the new position back from the window.
 */
#include "ui/ComCtrls.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    bounds_ = RECT{0, 0, 150, 45};
    TabStop = true;
}

void TTrackBar::CreateParams(ui::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.className = TRACKBAR_CLASSW;
    params.style |= Orientation == TTrackBarOrientation::trHorizontal ? TBS_HORZ : TBS_VERT;
    switch (TickStyle) {
    case TTickStyle::tsNone: params.style |= TBS_NOTICKS; break;
    case TTickStyle::tsAuto: params.style |= TBS_AUTOTICKS; break;
    case TTickStyle::tsManual: break;
    }
    switch (TickMarks) {
    case TTickMark::tmBottomRight: params.style |= TBS_BOTTOM; break;
    case TTickMark::tmTopLeft: params.style |= TBS_TOP; break;
    case TTickMark::tmBoth: params.style |= TBS_BOTH; break;
    }
}

void TTrackBar::HandleCreated() {
    SendMessageW(handle_, TBM_SETRANGEMIN, FALSE, min_);
    SendMessageW(handle_, TBM_SETRANGEMAX, FALSE, max_);
    SendMessageW(handle_, TBM_SETTICFREQ, Frequency, 0);
    SendMessageW(handle_, TBM_SETPOS, TRUE, position_);
}

int TTrackBar::Position() const {
    if (handle_) return static_cast<int>(SendMessageW(handle_, TBM_GETPOS, 0, 0));
    return position_;
}

void TTrackBar::SetMin(int v) {
    min_ = v;
    // Raising the minimum above the maximum drags the maximum with it: min 20 with max 10 leaves
    // both at 20.
    if (max_ < min_) max_ = min_;
    if (handle_) SendMessageW(handle_, TBM_SETRANGEMIN, TRUE, min_);
    SetPosition(position_);
}

void TTrackBar::SetMax(int v) {
    max_ = std::max(v, min_);
    if (handle_) {
        SendMessageW(handle_, TBM_SETRANGEMAX, TRUE, max_);
        SendMessageW(handle_, TBM_SETTICFREQ, Frequency, 0);
    }
    SetPosition(position_);
}

void TTrackBar::SetPosition(int v) {
    // Example: with range 0..10, SetPosition(15) stores 10; calling SetPosition(10) again then
    // raises nothing.
    v = std::clamp(v, min_, max_);
    // Compared against the window's own position when a window exists.
    const bool changed = v != Position();
    position_ = v;
    if (handle_) SendMessageW(handle_, TBM_SETPOS, TRUE, v);
    if (changed && !IsLoading()) Changed();
}

void TTrackBar::Changed() {
    if (OnChange) OnChange(this);
}

bool TTrackBar::HandleReflected(UINT msg, WPARAM, LPARAM, LRESULT& result) {
    // The position is read back from the window because the user's drag has already moved it
    // there.
    if (msg != WM_HSCROLL && msg != WM_VSCROLL) return false;
    const int pos = static_cast<int>(SendMessageW(handle_, TBM_GETPOS, 0, 0));
    if (pos != position_) {
        position_ = pos;
        Changed();
    }
    result = 0;
    return true;
}

}  // namespace ui
