#include "ui/Menus.h"

#include <algorithm>

#include "ui/Application.h"
#include "platform/Handles.h"
#include "ui/ImageList.h"

namespace ui {

TPopupMenu::~TPopupMenu() {
    if (images_) RemoveFreeNotification(images_);
    for (TMenuItem* item : items_) RemoveFreeNotification(item);
}

void TPopupMenu::SetImages(TCustomImageList* images) {
    if (images_) RemoveFreeNotification(images_);
    images_ = images;
    if (images_) FreeNotification(images_);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == images_) images_ = nullptr;
    std::erase(items_, static_cast<TMenuItem*>(component));
}

HMENU TPopupMenu::BuildMenu(std::vector<HBITMAP>& bitmaps) {
    HMENU menu = CreatePopupMenu();
    UINT id = 1;
    for (TMenuItem* item : items_) {
        const UINT itemId = id++;
        if (!item->Visible) continue;
        MENUITEMINFOW mii{sizeof(mii)};
        if (item->Caption == L"-") {
            mii.fMask = MIIM_FTYPE;
            mii.fType = MFT_SEPARATOR;
        } else {
            mii.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
            mii.wID = itemId;
            mii.dwTypeData = const_cast<wchar_t*>(item->Caption.c_str());
            mii.fState = (item->Enabled ? MFS_ENABLED : MFS_DISABLED) | (item->Checked ? MFS_CHECKED : 0);
            if (images_ && item->ImageIndex >= 0) {
                if (HBITMAP bmp = images_->CreateMenuBitmap(item->ImageIndex)) {
                    bitmaps.push_back(bmp);
                    mii.fMask |= MIIM_BITMAP;
                    mii.hbmpItem = bmp;
                }
            }
        }
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &mii);
    }
    return menu;
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup) OnPopup(this);
    std::vector<HBITMAP> bitmaps;
    platform::UniqueMenu menu(BuildMenu(bitmaps));
    HWND owner = OwnerWindow ? OwnerWindow : (Application ? Application->Handle() : nullptr);
    const UINT chosen =
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, owner, nullptr);
    // Without this message a menu opened from the tray may not close when
    // the user clicks elsewhere.
    if (owner) PostMessageW(owner, WM_NULL, 0, 0);
    menu.reset();
    for (HBITMAP b : bitmaps) DeleteObject(b);
    if (chosen >= 1 && chosen <= items_.size()) items_[chosen - 1]->Click();
}

}  // namespace ui
