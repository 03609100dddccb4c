/*
 * Provides a drop-down list of fixed named colours, built on the platform combo box class and
 * drawn by the owner. StandardColorList builds the lines once per process. HandleCreated adds
 * their names in list order, so a combo index is always a list index. The selection is kept in
 * itemIndex_ while no window exists and is read from the window once one does. The parent reflects
 * draw, measure and selection-change messages to HandleReflected, which paints each line through
 * DrawItem and raises OnChange.
 */
#include "ui/ColorBox.h"

#include "platform/Handles.h"

namespace ui {

const std::vector<TNamedColor>& StandardColorList() {
    // Built on first call and shared by every colour box; its order fixes the indices used by
    // ItemIndex, SetItemIndex, LineColor and DrawItem.
    static const std::vector<TNamedColor> list = {
        {L"clBlack", 0x000000},
        {L"clMaroon", 0x000080},
        {L"clGreen", 0x008000},
        {L"clOlive", 0x008080},
        {L"clNavy", 0x800000},
        {L"clPurple", 0x800080},
        {L"clTeal", 0x808000},
        {L"clGray", 0x808080},
        {L"clSilver", 0xC0C0C0},
        {L"clRed", 0x0000FF},
        {L"clLime", 0x00FF00},
        {L"clYellow", 0x00FFFF},
        {L"clBlue", 0xFF0000},
        {L"clFuchsia", 0xFF00FF},
        {L"clAqua", 0xFFFF00},
        {L"clWhite", 0xFFFFFF},
        {L"clMoneyGreen", 0xC0DCC0},
        {L"clSkyBlue", 0xF0CAA6},
        {L"clCream", 0xF0FBFF},
        {L"clMedGray", 0xA4A0A0},
        {L"clActiveBorder", SystemColor(10)},
        {L"clActiveCaption", SystemColor(2)},
        {L"clAppWorkSpace", SystemColor(12)},
        {L"clBackground", SystemColor(1)},
        {L"clBtnFace", SystemColor(15)},
        {L"clBtnHighlight", SystemColor(20)},
        {L"clBtnShadow", SystemColor(16)},
        {L"clBtnText", SystemColor(18)},
        {L"clCaptionText", SystemColor(9)},
        {L"clGradientActiveCaption", SystemColor(27)},
        {L"clGradientInactiveCaption", SystemColor(28)},
        {L"clGrayText", SystemColor(17)},
        {L"clHighlight", SystemColor(13)},
        {L"clHighlightText", SystemColor(14)},
        {L"clInactiveBorder", SystemColor(11)},
        {L"clInactiveCaption", SystemColor(3)},
        {L"clInactiveCaptionText", SystemColor(19)},
        {L"clInfoBk", SystemColor(24)},
        {L"clInfoText", SystemColor(23)},
        {L"clMenu", SystemColor(4)},
        {L"clMenuText", SystemColor(7)},
        {L"clScrollBar", SystemColor(0)},
        {L"cl3DDkShadow", SystemColor(21)},
        {L"cl3DLight", SystemColor(22)},
        {L"clWindow", SystemColor(5)},
        {L"clWindowFrame", SystemColor(6)},
        {L"clWindowText", SystemColor(8)},
    };
    return list;
}

TColorBox::TColorBox(TComponent* owner) : TWinControl(owner) {
    bounds_ = RECT{0, 0, 145, 22};
    color_ = clWindow;
    TabStop = true;
}

void TColorBox::CreateParams(ui::CreateParams& params) {
    TWinControl::CreateParams(params);
    // A platform class name makes CreateWnd subclass the window instead of using the toolkit
    // class, so the combo paints its frame and handles its own clicks.
    params.className = L"COMBOBOX";
    // The combo keeps the name strings without sorting them, which keeps indices aligned with the
    // list, while DrawItem paints every line.
    params.style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;
}

void TColorBox::HandleCreated() {
    // Index -1 sets the closed selection field, 2 pixels taller than the list lines set next.
    SendMessageW(handle_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), ItemHeight + 2);
    SendMessageW(handle_, CB_SETITEMHEIGHT, 0, ItemHeight);
    for (const TNamedColor& c : StandardColorList())
        SendMessageW(handle_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
    // Applies a selection made before the window existed; -1 leaves the field empty.
    SendMessageW(handle_, CB_SETCURSEL, itemIndex_, 0);
}

int TColorBox::ItemIndex() const {
    // CB_GETCURSEL gives -1 when nothing is selected, the same value itemIndex_ uses.
    if (handle_) return static_cast<int>(SendMessageW(handle_, CB_GETCURSEL, 0, 0));
    return itemIndex_;
}

void TColorBox::SetItemIndex(int index) {
    // Example: with Count() at 47, both 47 and -3 become -1 and clear the selection.
    if (index < 0 || index >= Count()) index = -1;
    itemIndex_ = index;
    if (handle_) SendMessageW(handle_, CB_SETCURSEL, index, 0);
}

TColor TColorBox::LineColor(int index) const {
    // The fallback is the public NoColorSelected field, so callers choose what "no colour" reads
    // as.
    return index >= 0 && index < Count() ? StandardColorList()[index].color : NoColorSelected;
}

bool TColorBox::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // Reached through the parent's ReflectToChild; returning true keeps the parent from passing
    // the message on.
    if (msg == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        result = TRUE;
        return true;
    }
    if (msg == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = ItemHeight;
        result = TRUE;
        return true;
    }
    if (msg == WM_COMMAND && HIWORD(wp) == CBN_SELCHANGE) {
        // Cached so that ItemIndex still answers after the window is destroyed.
        itemIndex_ = ItemIndex();
        if (OnChange) OnChange(this);
        result = 0;
        return true;
    }
    return false;
}

void TColorBox::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The background is filled before the index check, so an itemID past the list, as for an empty
    // selection field, still gets cleared.
    platform::UniqueBrush bg(CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : ColorToRGB(color_)));
    FillRect(dc, &r, bg.get());
    if (item.itemID >= StandardColorList().size()) return;
    const TNamedColor& c = StandardColorList()[item.itemID];
    // The swatch is as wide as the line is high, framed in black.
    RECT swatch{r.left + 1, r.top + 1, r.left + (r.bottom - r.top) - 1, r.bottom - 1};
    platform::UniqueBrush fill(CreateSolidBrush(ColorToRGB(c.color)));
    FillRect(dc, &swatch, fill.get());
    FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT text{swatch.right + 4, r.top, r.right, r.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorToRGB(font_.Color()));
    platform::ScopedSelect sel(dc, font_.Handle());
    DrawTextW(dc, c.name, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The focus rectangle covers the whole line, swatch included.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

}  // namespace ui
