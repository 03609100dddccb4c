#pragma once
// Where the automatic skinning of windows plugs into the skin manager. The
// layer that adopts forms, message boxes and file dialogs (and the one that
// skins popup-menu windows) is built above the manager, which only knows
// when to switch it on and off: the default manager's first new-skin
// broadcast installs the window-creation hook, removing the skin removes it.
#include <windows.h>

#include <cstdint>
#include <functional>

namespace zz::skin {

class TsSkinManager;

enum class TacSkinningRule : uint8_t { srStdForms = 1, srStdDialogs = 2, srThirdParty = 4 };

// A set of TacSkinningRule values.
class TacSkinningRules {
public:
    constexpr TacSkinningRules() = default;
    constexpr TacSkinningRules(std::initializer_list<TacSkinningRule> rules) {
        for (TacSkinningRule rule : rules) bits_ |= uint8_t(rule);
    }
    static constexpr TacSkinningRules All() {
        return {TacSkinningRule::srStdForms, TacSkinningRule::srStdDialogs, TacSkinningRule::srThirdParty};
    }
    constexpr bool Contains(TacSkinningRule rule) const { return (bits_ & uint8_t(rule)) != 0; }
    constexpr void Include(TacSkinningRule rule) { bits_ |= uint8_t(rule); }
    constexpr void Exclude(TacSkinningRule rule) { bits_ &= uint8_t(~uint8_t(rule)); }
    constexpr bool operator==(const TacSkinningRules&) const = default;

private:
    uint8_t bits_ = 0;
};

// The window-creation hook's owner. One instance serves the process; the
// layer that implements it registers it with SetWindowAdoption.
class IacWindowAdoption {
public:
    virtual ~IacWindowAdoption() = default;
    virtual void InstallCreationHook(TsSkinManager& manager) = 0;
    // Also lets go of every adopted window and popup-menu window.
    virtual void RemoveCreationHook() = 0;
    virtual bool CreationHookInstalled() const = 0;
};

// null: no automatic skinning in this program.
void SetWindowAdoption(IacWindowAdoption* adoption);
IacWindowAdoption* WindowAdoption();

// What the window-creation hook asks of the popup-menu skinning, which
// fills these in when it is built into the program. Unset members mean that
// popup menus keep the system look.
struct TacPopupMenuSeam {
    // A window of the system's popup-menu class is being created; the menu
    // skinning makes its window adapter (section "MAINMENU").
    std::function<void(HWND menuWindow)> AdoptMenuWindow;
    // The hook goes: every popup-menu window adapter is freed.
    std::function<void()> ReleaseMenuWindows;
    // Who filled the members in, so that only it empties them.
    const void* Owner = nullptr;
};
TacPopupMenuSeam& PopupMenuSeam();

}  // namespace zz::skin
