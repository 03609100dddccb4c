#pragma once
// Popup menus whose items carry a caption, an image of an image list and a
// click handler.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

class TCustomImageList;

enum class TMenuAutoFlag { maAutomatic, maManual, maParent };

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    std::wstring Caption;
    int ImageIndex = -1;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    TNotifyEvent OnClick;
    void Click() {
        if (OnClick) OnClick(this);
    }
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
    ~TPopupMenu() override;

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    // Items are owned by the menu's owner like any component; the menu
    // lists them in order.
    void Add(TMenuItem* item) { items_.push_back(item); }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    TMenuAutoFlag AutoHotkeys = TMenuAutoFlag::maAutomatic;
    TMenuAutoFlag AutoLineReduction = TMenuAutoFlag::maAutomatic;
    TNotifyEvent OnPopup;

    // Shows the menu at a screen position and runs the chosen item's click
    // handler after the menu has closed.
    virtual void Popup(int x, int y);
    // The window that receives the menu's messages while it is open.
    HWND OwnerWindow = nullptr;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual HMENU BuildMenu(std::vector<HBITMAP>& bitmaps);

    TCustomImageList* images_ = nullptr;  // borrowed
    std::vector<TMenuItem*> items_;       // borrowed
};

}  // namespace ui
