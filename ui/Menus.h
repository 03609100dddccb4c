#pragma once
// Popup menus whose items carry a caption, an image of an image list and a
// click handler. A menu in owner-draw mode leaves measuring and painting of
// its items to their measure and draw events.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

class TCustomImageList;
class TMenuItem;
class TPopupMenu;

enum class TMenuAutoFlag { maAutomatic, maManual, maParent };

// What the platform says about an owner-drawn item while it is painted.
struct TOwnerDrawState {
    bool Selected = false;
    bool Grayed = false;
    bool Disabled = false;
    bool Checked = false;
    bool Default = false;
    bool HotLight = false;
    bool NoAccel = false;  // accelerator underlines are hidden
};
TOwnerDrawState OwnerDrawStateFrom(UINT itemState);

using TMenuMeasureItemEvent = std::function<void(TMenuItem* sender, HDC dc, int& width, int& height)>;
using TAdvancedMenuDrawItemEvent =
    std::function<void(TMenuItem* sender, HDC dc, const RECT& rect, const TOwnerDrawState& state)>;
using TMenuDrawItemEvent = std::function<void(TMenuItem* sender, HDC dc, const RECT& rect, bool selected)>;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    std::wstring Caption;
    // Shown right-aligned after the caption, e.g. "Ctrl+O".
    std::wstring ShortCutText;
    int ImageIndex = -1;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    bool RadioItem = false;
    bool Default = false;  // shown bold; the action of a double click
    bool Break = false;    // starts a new column
    TNotifyEvent OnClick;
    // Owner-draw events. OnMeasureItem and OnAdvancedDrawItem size and paint
    // the item; OnDrawItem is told afterwards that it was painted.
    TMenuMeasureItemEvent OnMeasureItem;
    TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
    TMenuDrawItemEvent OnDrawItem;

    // The menu that lists this item (borrowed), and the item's place in it.
    TPopupMenu* Parent() const { return parent_; }
    int MenuIndex() const;

    bool IsSeparator() const { return Caption == L"-"; }
    void Click() {
        if (OnClick) OnClick(this);
    }

private:
    friend class TPopupMenu;
    TPopupMenu* parent_ = nullptr;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
    ~TPopupMenu() override;

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    // Items are owned by the menu's owner like any component; the menu
    // lists them in order.
    void Add(TMenuItem* item);
    const std::vector<TMenuItem*>& Items() const { return items_; }
    TMenuAutoFlag AutoHotkeys = TMenuAutoFlag::maAutomatic;
    TMenuAutoFlag AutoLineReduction = TMenuAutoFlag::maAutomatic;
    TNotifyEvent OnPopup;
    // Items are measured and painted by their owner-draw events.
    bool OwnerDraw = false;

    // Shows the menu at a screen position and runs the chosen item's click
    // handler after the menu has closed.
    virtual void Popup(int x, int y);
    // The window that receives the menu's messages while it is open.
    HWND OwnerWindow = nullptr;

    // The owner window's share of an open owner-drawn menu: item measuring
    // and painting, and the accelerator keys the platform cannot see in
    // captions it does not draw. True when the message was the menu's.
    static bool HandleOwnerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual HMENU BuildMenu(std::vector<HBITMAP>& bitmaps);

    TCustomImageList* images_ = nullptr;  // borrowed
    std::vector<TMenuItem*> items_;       // borrowed

private:
    void AppendItem(HMENU menu, TMenuItem& item, UINT id, std::vector<HBITMAP>& bitmaps);
    // The visible item whose caption's accelerator is `key`, or -1.
    int PositionOfAccelerator(wchar_t key) const;
};

// The accelerator character of a caption ("&A" gives 'A'), 0 when none.
wchar_t AcceleratorOf(const std::wstring& caption);

}  // namespace ui
