#pragma once
// TsCommonData: the skin state every skinned control owns (its SkinData):
// the manager and section it is painted from, the indexes the painters need,
// its off-screen cache, hover, focus and repaint flags, and the part of the
// skin message protocol all skinned controls share.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "skin/imagelist/acDibSection.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinnedControl.h"
#include "ui/Control.h"

namespace zz::skin {

class TsCommonData;

TsCommonData* SkinDataOf(ui::TControl* control);
// A message to a windowed control, a direct call to a windowless skinned
// one; 0 for anything else.
LRESULT SendSkinCommand(ui::TControl* control, TacSkinCommand command, uint16_t subValue = 0, LPARAM lp = 0);
LRESULT SendSkinCommand(HWND wnd, TacSkinCommand command, uint16_t subValue = 0, LPARAM lp = 0);

// Process-wide switches read by the painters (GUI thread only).
struct TsPaintingSwitches {
    static inline bool SkinChangeAnimating = false;
    static inline bool PaintingFrozen = false;
    static inline bool GraphicControlsInParentCache = true;
};

// Services of later layers (glows, popup menus), installed by them; unset
// hooks do nothing.
struct TsCommonHooks {
    static inline std::function<void(int glowSlot)> HideGlow;
    static inline std::function<void()> HideAllGlows;
    static inline std::function<void(TsCommonData&)> ShowGlow;
    static inline std::function<void(ui::TPopupMenu*, bool active)> PreparePopupMenu;
};

constexpr uint16_t kFlagPlain = 1 << 0;
constexpr uint16_t kFlagUpdatingChildren = 1 << 11;
constexpr uint16_t kGradientTextured = 1 << 2;

class TsCommonData {
public:
    // owner: the control (or other object) that owns and frees this data.
    TsCommonData(ui::TComponent* owner, bool withCache, int controlTypeCode);
    ~TsCommonData();
    TsCommonData(const TsCommonData&) = delete;
    TsCommonData& operator=(const TsCommonData&) = delete;

    // Published properties.
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& value);
    TsSkinManager* SkinManager() const;  // the default manager when none is set
    void SetSkinManager(TsSkinManager* value);
    bool CustomColor() const { return customColor_; }
    void SetCustomColor(bool value);
    bool CustomFont() const { return customFont_; }
    void SetCustomFont(bool value);

    // State the painters and controls read and write.
    int GlowSlot = -1;
    bool PaintingSuspended = false;
    int BorderMaskIndex = -1;
    int SectionIndex = -1;
    int TextureIndex = -1;
    int HotTextureIndex = -1;
    bool ForceParentBG = false;
    bool CacheDirty = true;
    bool PartlyHidden = true;
    ui::TControl* Control = nullptr;            // borrowed: the owner when it is a control
    ui::TComponent* OwnerComponent = nullptr;   // borrowed
    std::unique_ptr<TsDibSection> CacheBitmap;  // 24-bit, device independent
    int ControlTypeCode = 0;
    bool HasFocus = false;
    bool MouseOver = false;
    uint16_t Flags = 0;
    uint16_t GradientKind = 0;

    bool IsSkinned(bool requireActive = false) const;
    void RefreshIndexes();
    void AssignDefaultSection();
    void Loaded();
    void RequestRepaint();
    void PrepareCache();
    void EmptyCache();
    bool IsHot() const;
    bool IsUpdating() const;
    bool HasComplexBackground();
    void UpdateOpaqueFlag(bool recursive);
    bool NeedsParentBG() const;
    void BeginChildUpdate();
    void EndChildUpdate(bool repaint);

    const TsGeneralData* Section() const;
    const TsSkinTables* Skin() const;
    // Windowed controls' window, or none.
    HWND Window() const;

    // The common part of the skin message; false when the command is not one
    // of the common ones (the answer stays 0).
    bool HandleSkinCommand(WPARAM wp, LPARAM lp, LRESULT& result);
    // Standard messages; never consumes them.
    void HandleStandardMessage(UINT msg, WPARAM wp, LPARAM lp);
    // The toolkit's notifications.
    void EnabledChanged();
    void VisibleChanged(bool visible);
    void MouseEntered(LPARAM exceptControl = 0);
    void MouseLeft();

private:
    void SendOwnRefresh(TsSkinManager* manager);
    void ApplyEditColours();
    void RemoveSkin();
    void Refresh();
    void BackgroundChanged(bool redrawNow);
    void HideGlow();
    bool IsReadyToPaint() const;

    // Drops the manager reference when that manager is freed.
    class ManagerLink : public ui::TComponent {
    public:
        explicit ManagerLink(TsCommonData& data) : ui::TComponent(nullptr), data_(data) {}
        void Watch(TsSkinManager* oldManager, TsSkinManager* newManager);

    protected:
        void Notification(ui::TComponent* component, ui::TOperation operation) override;

    private:
        TsCommonData& data_;
    };

    std::string skinSection_;
    TsSkinManager* manager_ = nullptr;
    std::unique_ptr<ManagerLink> link_;
    bool customColor_ = false;
    bool customFont_ = false;
};

}  // namespace zz::skin
