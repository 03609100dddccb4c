/*
 * Wraps the system's BUTTON, SCROLLBAR and LISTBOX classes. Each control keeps its state in fields
 * while it has no window. CreateParams picks the class and style, and HandleCreated pushes the
 * kept state into the new window. Setters update the field and, when handle_ exists, the window.
 * Notifications reflected back from the parent arrive in HandleReflected, which reads the window's
 * new state into the fields and raises the control's events.
 */
#include "ui/StdCtrls.h"

#include <algorithm>

namespace ui {

// --------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    bounds_ = RECT{0, 0, 97, 17};
    TabStop = true;
}

namespace {

WPARAM ButtonCheckOf(TCheckBoxState state) {
    switch (state) {
    case TCheckBoxState::cbChecked: return BST_CHECKED;
    case TCheckBoxState::cbGrayed: return BST_INDETERMINATE;
    default: return BST_UNCHECKED;
    }
}

}  // namespace

void TCheckBox::CreateParams(ui::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.className = L"BUTTON";
    // AllowGrayed is read only here, so changing it later does not change the style of an existing
    // window.
    params.style |= AllowGrayed ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
}

void TCheckBox::HandleCreated() { SendMessageW(handle_, BM_SETCHECK, ButtonCheckOf(state_), 0); }

void TCheckBox::SetChecked(bool checked) {
    SetState(checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCheckBox::SetState(TCheckBoxState state) {
    // Setting the current state again raises no OnClick: calling SetChecked(true) twice clicks
    // once.
    if (state == state_) return;
    state_ = state;
    if (handle_) SendMessageW(handle_, BM_SETCHECK, ButtonCheckOf(state_), 0);
    Invalidate();
    // A state set while loading changes the box silently.
    if (!IsLoading()) Click();
}

void TCheckBox::Toggle() {
    switch (state_) {
    case TCheckBoxState::cbUnchecked:
        // With AllowGrayed the cycle is unchecked, grey, checked, unchecked; without it, unchecked
        // and checked alternate.
        SetState(AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
    }
}

bool TCheckBox::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return false;
    // Auto-check buttons have already changed their own check by the time BN_CLICKED arrives. The
    // check is read back and assigned directly, not through SetState, so the window is not set
    // again and Click runs exactly once.
    const LRESULT check = SendMessageW(handle_, BM_GETCHECK, 0, 0);
    state_ = check == BST_CHECKED         ? TCheckBoxState::cbChecked
             : check == BST_INDETERMINATE ? TCheckBoxState::cbGrayed
                                          : TCheckBoxState::cbUnchecked;
    Click();
    result = 0;
    return true;
}

// -------------------------------------------------------------- TScrollBar

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) { bounds_ = RECT{0, 0, 121, 17}; }

void TScrollBar::CreateParams(ui::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.className = L"SCROLLBAR";
    params.style |= Kind == TScrollBarKind::sbHorizontal ? SBS_HORZ : SBS_VERT;
}

void TScrollBar::HandleCreated() { UpdateScrollInfo(); }

void TScrollBar::UpdateScrollInfo() {
    if (!handle_) return;
    // SIF_DISABLENOSCROLL greys the bar instead of hiding it when there is nothing to scroll.
    SCROLLINFO si{sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL};
    si.nMin = min_;
    // With a page, the system lets the position reach only nMax - nPage + 1. Min 0, max 100 and
    // page 10 give nMax 109, so the position can still reach 100.
    si.nMax = max_ + (pageSize_ > 0 ? pageSize_ - 1 : 0);
    si.nPage = static_cast<UINT>(pageSize_);
    si.nPos = position_;
    SetScrollInfo(handle_, SB_CTL, &si, TRUE);
}

void TScrollBar::SetParams(int position, int min, int max) {
    // An inverted range collapses: SetParams(5, 10, 3) gives range 10..10 and position 10.
    if (max < min) max = min;
    position = std::clamp(position, min, max);
    // Only a changed position raises OnChange; changing the range alone does not.
    const bool changed = position != position_;
    min_ = min;
    max_ = max;
    position_ = position;
    UpdateScrollInfo();
    if (changed && !IsLoading()) Change();
}

void TScrollBar::SetPosition(int position) { SetParams(position, min_, max_); }

void TScrollBar::SetPageSize(int pageSize) {
    // Negative page sizes become 0, meaning no page.
    pageSize_ = std::max(pageSize, 0);
    UpdateScrollInfo();
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

// Results may lie outside the range; SetPosition clamps them. Position 2 with SmallChange 5 gives
// -3 on line up, which becomes min 0.
int TScrollBar::PositionForScrollCode(int code, int thumb) const {
    switch (code) {
    case SB_LINEUP: return position_ - SmallChange;
    case SB_LINEDOWN: return position_ + SmallChange;
    case SB_PAGEUP: return position_ - LargeChange;
    case SB_PAGEDOWN: return position_ + LargeChange;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_TOP: return min_;
    case SB_BOTTOM: return max_;
    default: return position_;
    }
}

bool TScrollBar::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_HSCROLL && msg != WM_VSCROLL) return false;
    int thumb = position_;
    const int code = LOWORD(wp);
    // The thumb position is read with GetScrollInfo because the position in wParam's high word
    // holds only 16 bits.
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS};
        GetScrollInfo(handle_, SB_CTL, &si);
        thumb = si.nTrackPos;
    }
    // Raises OnChange while dragging too, for each tracked position that differs.
    SetPosition(PositionForScrollCode(code, thumb));
    result = 0;
    return true;
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    bounds_ = RECT{0, 0, 121, 97};
    color_ = clWindow;
    TabStop = true;
}

void TListBox::CreateParams(ui::CreateParams& params) {
    TWinControl::CreateParams(params);
    params.className = L"LISTBOX";
    params.style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER;
}

void TListBox::HandleCreated() {
    // Set before lines are added so every line gets this height.
    SendMessageW(handle_, LB_SETITEMHEIGHT, 0, itemHeight_);
    SendMessageW(handle_, WM_SETREDRAW, FALSE, 0);
    for (const Item& item : items_) SendMessageW(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    SendMessageW(handle_, WM_SETREDRAW, TRUE, 0);
    // Restores the selection that was kept while there was no window.
    SendMessageW(handle_, LB_SETCURSEL, itemIndex_, 0);
}

int TListBox::Add(const std::wstring& text, std::unique_ptr<TListItemData> data) {
    items_.push_back(Item{text, std::move(data)});
    if (handle_) SendMessageW(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // LBS_SORT is not set, so the window appends too and the returned index matches items_.
    return Count() - 1;
}

void TListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // Read before erasing, because with a window ItemIndex asks the window.
    const int selected = ItemIndex();
    items_.erase(items_.begin() + index);
    if (handle_) SendMessageW(handle_, LB_DELETESTRING, index, 0);
    // Deleting the selected line leaves nothing selected, as the system's
    // list does.
    if (selected == index) itemIndex_ = -1;
    else if (selected > index) itemIndex_ = selected - 1;
    else itemIndex_ = selected;
}

void TListBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
    if (handle_) SendMessageW(handle_, LB_RESETCONTENT, 0, 0);
}

int TListBox::ItemIndex() const {
    // While the window exists its selection is the one that counts; itemIndex_ only stands in when
    // there is no window.
    if (handle_) return static_cast<int>(SendMessageW(handle_, LB_GETCURSEL, 0, 0));
    return itemIndex_;
}

void TListBox::SetItemIndex(int index) {
    // Any index out of range clears the selection.
    if (index < -1 || index >= Count()) index = -1;
    itemIndex_ = index;
    if (handle_) SendMessageW(handle_, LB_SETCURSEL, index, 0);
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    if (handle_) SendMessageW(handle_, LB_SETITEMHEIGHT, 0, height);
}

void TListBox::BeginUpdate() {
    // The calls nest: only the first BeginUpdate stops drawing, and two BeginUpdates need two
    // EndUpdates.
    if (updateCount_++ == 0 && handle_) SendMessageW(handle_, WM_SETREDRAW, FALSE, 0);
}

void TListBox::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (updateCount_ > 0 && --updateCount_ == 0 && handle_) {
        SendMessageW(handle_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(handle_, nullptr, TRUE);
    }
}

bool TListBox::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND) return false;
    switch (HIWORD(wp)) {
    case LBN_SELCHANGE:
        // Keeps the field in step with the window before OnClick handlers run.
        itemIndex_ = ItemIndex();
        Click();
        break;
    case LBN_DBLCLK: DblClick(); break;
    // Other list notifications are left to default handling.
    default: return false;
    }
    result = 0;
    return true;
}

}  // namespace ui
