/*
 * Builds a Win32 popup menu from a TPopupMenu's items, tracks it until the user chooses or
 * dismisses it, then runs the chosen item's Click. While a menu is tracked it is recorded in
 * gOpenMenus. HandleOwnerMessage uses that record to answer owner-draw measure and draw requests,
 * and menu-character keys for owner-drawn menus; outside tracking it declines every message.
 * Command ids are item positions plus one, and bitmaps made from the image list live only until
 * tracking ends.
 */
#include "ui/Menus.h"

#include <algorithm>
#include <cwctype>

#include "platform/Handles.h"
#include "ui/Application.h"
#include "ui/ImageList.h"

namespace ui {
namespace {

struct TOpenMenu {
    HMENU Handle;
    TPopupMenu* Menu;
};
// Menus whose tracking loop runs now, innermost last; TrackPopupMenuEx nests
// when a handler opens another menu.
std::vector<TOpenMenu> gOpenMenus;

class TOpenMenuEntry {
public:
    // The entry pops its record even if tracking leaves by exception, keeping the stack in step
    // with nesting.
    TOpenMenuEntry(HMENU handle, TPopupMenu* menu) { gOpenMenus.push_back({handle, menu}); }
    ~TOpenMenuEntry() { gOpenMenus.pop_back(); }
    TOpenMenuEntry(const TOpenMenuEntry&) = delete;
    TOpenMenuEntry& operator=(const TOpenMenuEntry&) = delete;
};

// Item data of an owner-drawn item is its TMenuItem; it is trusted only
// when an open menu lists that item.
TMenuItem* OpenItemFromData(ULONG_PTR data) {
    // The cast alone touches nothing. The pointer is returned only when an item of a tracked menu
    // matches it, so unknown item data yields null.
    auto* item = reinterpret_cast<TMenuItem*>(data);
    for (const TOpenMenu& open : gOpenMenus) {
        const auto& items = open.Menu->Items();
        if (std::find(items.begin(), items.end(), item) != items.end()) return item;
    }
    return nullptr;
}

TPopupMenu* OpenMenuOf(HMENU handle) {
    for (const TOpenMenu& open : gOpenMenus)
        if (open.Handle == handle) return open.Menu;
    return nullptr;
}

// Without handlers an owner-drawn item still shows its caption.
void MeasurePlainItem(TMenuItem& item, HDC dc, int& width, int& height) {
    // Separators get a fixed 4-pixel height and keep the width they were given.
    if (item.IsSeparator()) {
        height = 4;
        return;
    }
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, item.Caption.c_str(), int(item.Caption.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    // The extra 16 pixels match DrawPlainItem's text indent. The height is at least the system
    // menu height: text 14 high gives max(18, SM_CYMENU).
    width = r.right + 16;
    height = std::max<int>(r.bottom + 4, GetSystemMetrics(SM_CYMENU));
}

void DrawPlainItem(TMenuItem& item, HDC dc, const RECT& rect, const TOwnerDrawState& state) {
    const bool hot = state.Selected && !state.Disabled;
    platform::UniqueBrush brush(CreateSolidBrush(GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_MENU)));
    FillRect(dc, &rect, brush.get());
    if (item.IsSeparator()) {
        // This is a 2-pixel band through the middle, and only its top edge is etched.
        RECT line{rect.left, (rect.top + rect.bottom) / 2 - 1, rect.right, (rect.top + rect.bottom) / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    SetBkMode(dc, TRANSPARENT);
    // Disabled wins over selected, so a disabled item under the cursor keeps the menu background
    // and grey text.
    SetTextColor(dc, GetSysColor(state.Disabled ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text = rect;
    text.left += 16;
    DrawTextW(dc, item.Caption.c_str(), int(item.Caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | (state.NoAccel ? DT_HIDEPREFIX : 0));
}

// Measured on the screen's DC: the measurer selects its own font.
bool MeasureItem(MEASUREITEMSTRUCT& mis) {
    if (mis.CtlType != ODT_MENU) return false;
    TMenuItem* item = OpenItemFromData(mis.itemData);
    if (!item) return false;
    platform::WindowDc dc(nullptr);
    // Starts from the sizes the system proposes; negative results from a handler are clamped to 0
    // below.
    int width = int(mis.itemWidth), height = int(mis.itemHeight);
    if (item->OnMeasureItem) item->OnMeasureItem(item, dc.get(), width, height);
    else MeasurePlainItem(*item, dc.get(), width, height);
    mis.itemWidth = UINT(std::max(width, 0));
    mis.itemHeight = UINT(std::max(height, 0));
    return true;
}

bool DrawItem(const DRAWITEMSTRUCT& dis) {
    if (dis.CtlType != ODT_MENU) return false;
    TMenuItem* item = OpenItemFromData(dis.itemData);
    if (!item) return false;
    const TOwnerDrawState state = OwnerDrawStateFrom(dis.itemState);
    // OnAdvancedDrawItem replaces the plain drawing, while OnDrawItem runs after either one and
    // draws on top.
    if (item->OnAdvancedDrawItem) item->OnAdvancedDrawItem(item, dis.hDC, dis.rcItem, state);
    else DrawPlainItem(*item, dis.hDC, dis.rcItem, state);
    if (item->OnDrawItem) item->OnDrawItem(item, dis.hDC, dis.rcItem, state.Selected);
    return true;
}

}  // namespace

TOwnerDrawState OwnerDrawStateFrom(UINT itemState) {
    TOwnerDrawState state;
    state.Selected = (itemState & ODS_SELECTED) != 0;
    state.Grayed = (itemState & ODS_GRAYED) != 0;
    state.Disabled = (itemState & ODS_DISABLED) != 0;
    state.Checked = (itemState & ODS_CHECKED) != 0;
    state.Default = (itemState & ODS_DEFAULT) != 0;
    state.HotLight = (itemState & ODS_HOTLIGHT) != 0;
    state.NoAccel = (itemState & ODS_NOACCEL) != 0;
    return state;
}

wchar_t AcceleratorOf(const std::wstring& caption) {
    // The loop stops one short of the end because an accelerator needs a following character. For
    // example "Save && E&xit" gives 'x', and a trailing '&' gives 0.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return caption[i + 1];
        ++i;  // "&&" shows one ampersand
    }
    return 0;
}

int TMenuItem::MenuIndex() const {
    // Returns -1 when the item has no parent or its parent no longer lists it.
    if (!parent_) return -1;
    const auto& items = parent_->Items();
    const auto found = std::find(items.begin(), items.end(), this);
    return found == items.end() ? -1 : int(found - items.begin());
}

TPopupMenu::~TPopupMenu() {
    // Drops the free notifications this menu registered, so neither the image list nor the items
    // report back to a destroyed menu.
    if (images_) RemoveFreeNotification(images_);
    for (TMenuItem* item : items_) RemoveFreeNotification(item);
}

void TPopupMenu::SetImages(TCustomImageList* images) {
    if (images_) RemoveFreeNotification(images_);
    images_ = images;
    if (images_) FreeNotification(images_);
}

void TPopupMenu::Add(TMenuItem* item) {
    item->parent_ = this;
    items_.push_back(item);
    // The menu does not own the item; FreeNotification makes Notification erase it when the item
    // is destroyed.
    FreeNotification(item);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == images_) images_ = nullptr;
    // This runs for any removed component; one not in items_ changes nothing.
    std::erase(items_, static_cast<TMenuItem*>(component));
}

void TPopupMenu::AppendItem(HMENU menu, TMenuItem& item, UINT id, std::vector<HBITMAP>& bitmaps) {
    MENUITEMINFOW mii{sizeof(mii)};
    mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_DATA;
    mii.wID = id;
    // The item's address is the item data, which OpenItemFromData checks before it is used.
    mii.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
    if (item.Break) mii.fType |= MFT_MENUBREAK;
    if (item.RadioItem) mii.fType |= MFT_RADIOCHECK;
    mii.fState = (item.Enabled ? MFS_ENABLED : MFS_DISABLED) | (item.Checked ? MFS_CHECKED : 0) |
                 (item.Default ? MFS_DEFAULT : 0);
    if (item.IsSeparator()) mii.fType |= MFT_SEPARATOR;
    // Owner-drawn items carry no string or bitmap; the handlers or DrawPlainItem draw the caption.
    if (OwnerDraw) {
        mii.fType |= MFT_OWNERDRAW;
    } else if (!item.IsSeparator()) {
        mii.fMask |= MIIM_STRING;
        mii.dwTypeData = const_cast<wchar_t*>(item.Caption.c_str());
        if (images_ && item.ImageIndex >= 0) {
            // Each bitmap is collected so Popup can delete it after the menu is gone. An image
            // that cannot be made leaves the item without one.
            if (HBITMAP bmp = images_->CreateMenuBitmap(item.ImageIndex)) {
                bitmaps.push_back(bmp);
                mii.fMask |= MIIM_BITMAP;
                mii.hbmpItem = bmp;
            }
        }
    }
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &mii);
}

HMENU TPopupMenu::BuildMenu(std::vector<HBITMAP>& bitmaps) {
    HMENU menu = CreatePopupMenu();
    UINT id = 1;
    for (TMenuItem* item : items_) {
        // The id advances for hidden items too, so id minus one is the item's index in items_.
        const UINT itemId = id++;
        if (item->Visible) AppendItem(menu, *item, itemId, bitmaps);
    }
    return menu;
}

int TPopupMenu::PositionOfAccelerator(wchar_t key) const {
    int position = 0;
    for (const TMenuItem* item : items_) {
        // Only visible items are counted, matching their positions in the built menu. With a
        // hidden first item, a visible second item "&Open" is position 0 for 'o' or 'O'. Disabled
        // items are not chosen but still take a position.
        if (!item->Visible) continue;
        const wchar_t accelerator = AcceleratorOf(item->Caption);
        if (accelerator && item->Enabled && std::towupper(accelerator) == std::towupper(key)) return position;
        ++position;
    }
    return -1;
}

bool TPopupMenu::HandleOwnerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // With no menu being tracked, every message is left to the caller.
    if (gOpenMenus.empty()) return false;
    switch (msg) {
    case WM_MEASUREITEM:
        if (!MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) return false;
        result = TRUE;
        return true;
    case WM_DRAWITEM:
        if (!DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) return false;
        result = TRUE;
        return true;
    case WM_MENUCHAR: {
        TPopupMenu* menu = OpenMenuOf(reinterpret_cast<HMENU>(lp));
        if (!menu || !menu->OwnerDraw) return false;
        const int position = menu->PositionOfAccelerator(wchar_t(LOWORD(wp)));
        // MNC_EXECUTE with the position makes the system choose that item, and MNC_IGNORE discards
        // the key. Only owner-drawn menus are answered here.
        result = position < 0 ? MAKELRESULT(0, MNC_IGNORE) : MAKELRESULT(position, MNC_EXECUTE);
        return true;
    }
    default: return false;
    }
}

void TPopupMenu::Popup(int x, int y) {
    // OnPopup runs before the menu is built, so a handler can still change the items, their
    // visibility or their state.
    if (OnPopup) OnPopup(this);
    std::vector<HBITMAP> bitmaps;
    platform::UniqueMenu menu(BuildMenu(bitmaps));
    // The owner receives the measure, draw and menu-character messages; the application's window
    // serves when none is set.
    HWND owner = OwnerWindow ? OwnerWindow : (Application ? Application->Handle() : nullptr);
    UINT chosen = 0;
    {
        TOpenMenuEntry open(menu.get(), this);
        // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND; 0 means nothing was
        // chosen.
        chosen = TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, owner, nullptr);
    }
    // Without this message a menu opened from the tray may not close when
    // the user clicks elsewhere.
    if (owner) PostMessageW(owner, WM_NULL, 0, 0);
    // The menu is destroyed before its bitmaps, since its items refer to them.
    menu.reset();
    for (HBITMAP b : bitmaps) DeleteObject(b);
    // Click runs last, after tracking and cleanup, so a handler that opens another menu starts
    // with this one closed.
    if (chosen >= 1 && chosen <= items_.size()) items_[chosen - 1]->Click();
}

}  // namespace ui
