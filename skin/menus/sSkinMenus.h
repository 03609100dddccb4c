#pragma once
// TsSkinableMenus: turns the application's popup menus into owner-drawn
// menus painted from the skin. Each popup gets one background (menu
// section, icon column, border image) on which every item is painted with
// the item section, its icon, caption and shortcut; the popup window takes
// the skin's rounded outline as its region.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "skin/manager/sMenuSkinning.h"
#include "skin/menus/sMenuLayout.h"
#include "skin/menus/sMenuPaint.h"
#include "platform/Handles.h"
#include "platform/WindowSubclass.h"
#include "skin/paint/sButtonLayout.h"
#include "ui/Component.h"
#include "ui/Graphics.h"
#include "ui/Menus.h"

namespace zz::skin {

class TsSkinManager;

// Called after an item is painted: the item, the item bitmap's canvas, the
// draw kind (2 for normal items), the owner-draw state and the rectangle.
using TsMenuManagerDrawItemEvent = std::function<void(ui::TMenuItem* item, HDC canvas, int drawKind,
                                                      const ui::TOwnerDrawState& state, const RECT& rect)>;

class TsSkinableMenus : public ui::TComponent, public IacMenuSkinning {
public:
    explicit TsSkinableMenus(TsSkinManager& manager);
    ~TsSkinableMenus() override;

    TAlignment Alignment = TAlignment::taLeftJustify;
    int BevelWidth = 0;
    int BorderWidth = 3;
    ui::TFont CaptionFont;
    int Margin = 2;
    int Spacing = 6;
    TsMenuManagerDrawItemEvent OnDrawItem;

    // The skin's popup border width, computed on first use after a reset.
    int SkinBorderWidth();
    void ResetSkinBorderWidth() { skinBorderWidth_ = -1; }

    // Makes every popup menu of the application owner-drawn with the skin's
    // handlers (on) or gives the menus back to the toolkit (off). Handlers
    // the application assigned itself are left alone either way.
    void SwitchSkinning(bool on) override;
    void SkinChanged() override {
        ResetSkinBorderWidth();
        ClearCache();
    }
    bool SkinningOn() const { return skinningOn_; }
    // Forgets every popup background.
    void ClearCache();

    // The handlers the menus get; public so that a menu can be painted
    // without a popup window.
    void MeasureItem(ui::TMenuItem* item, HDC dc, int& width, int& height);
    void DrawItem(ui::TMenuItem* item, HDC dc, const RECT& rect, const ui::TOwnerDrawState& state);

    // The popup window is about to show at `size`: its background is built
    // and its outline applied now, before it reaches the screen.
    void PopupShowing(HWND window, SIZE size);
    // Gives a popup window back its own window procedure (the window goes,
    // or the skinning ends).
    void ReleaseMenuWindow(HWND window);
    void ReleaseMenuWindows();

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    struct TPopupRecord;
    struct TInstalled {
        bool Measure = false;
        bool Draw = false;
    };

    void SwitchMenuOn(ui::TPopupMenu& menu);
    void InstallHandlers(ui::TMenuItem& item);
    bool SkinUsable() const;
    TsMenuMetrics Metrics() const;
    TsIconSize IconSizeOf(const ui::TMenuItem& item) const;
    HFONT ItemFont(const ui::TMenuItem& item);
    TPopupRecord& PopupOf(const ui::TMenuItem& item, HWND window, const RECT& itemRect);
    TPopupRecord* RecordOf(const ui::TMenuItem* key);
    TPopupRecord& BuildRecord(const ui::TMenuItem* key, TsMenuSize size);
    void Subclass(HWND window);
    LRESULT PopupMessage(const platform::WindowSubclass& subclass, UINT msg, WPARAM wp, LPARAM lp);
    void OfferToCreationHook(bool on);
    void ApplyRegion(const TPopupRecord& record, HWND window, SIZE size);
    HDC SurfaceDcOf(TPopupRecord& record);
    TsMenuSize ComputedPopupSize(const ui::TPopupMenu& menu);
    void AttachToWindow(TPopupRecord& record, HWND window);
    void CopyBorderStrips(TPopupRecord& record, const ui::TMenuItem& item, HDC dc, const RECT& itemInWindow,
                          POINT dcOrigin);
    void PaintNormalItem(ui::TMenuItem& item, HDC dc, const RECT& rect, const RECT& inWindow,
                         const ui::TOwnerDrawState& state, TPopupRecord& record);
    void PaintSeparator(HDC dc, const RECT& rect, const RECT& inWindow, const TPopupRecord& record);
    void PaintTitle(ui::TMenuItem& item, HDC dc, const RECT& rect, const RECT& inWindow, const TPopupRecord& record);

    TsSkinManager& manager_;
    bool skinningOn_ = false;
    int skinBorderWidth_ = -1;
    // The first item of the popup measured last, whose window shows next.
    const ui::TMenuItem* pendingKey_ = nullptr;
    // What SwitchSkinning changed, to give back exactly that.
    std::vector<ui::TPopupMenu*> menus_;
    std::map<ui::TMenuItem*, TInstalled> installed_;
    std::vector<std::unique_ptr<TPopupRecord>> cache_;
    // The popup windows this object paints, each with its handler in front.
    std::map<HWND, std::unique_ptr<platform::WindowSubclass>> subclassed_;
    platform::UniqueFont menuFont_;
    platform::UniqueFont boldMenuFont_;
};

// Registers the skinned menus as every skin manager's menu skinning from now
// on; the program does it once at start-up.
void InstallMenuSkinning();
// The skinned menus of `manager`; null when none were registered when it
// was made.
TsSkinableMenus* SkinableMenusOf(TsSkinManager& manager);

}  // namespace zz::skin
