// Telling the windows of the process about skin changes. Every top-level
// window of this thread gets the message, then its child windows: a child
// that answers scmIsSkinned passes it on to its own children itself, any
// other child is descended into. Skinned controls without a window get it
// as a direct call from the window they sit on.
#include <vector>

#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinnedControl.h"
#include "ui/Control.h"

namespace zz::skin {
namespace {

bool gNewSkinBroadcast = false;

bool IsSkinnedWindow(HWND window)
{
    return ::SendMessageW(window, SM_ALPHACMD, MakeSkinCommand(scmIsSkinned), 0) == 1;
}

// Controls without a window of their own cannot be reached by a message:
// the skinned ones get the command as a direct call, and a windowed control
// whose window does not exist yet is looked into for more of them.
void CallWindowlessControls(const ui::TWinControl& parent, WPARAM command, LPARAM argument)
{
    const std::vector<ui::TControl*> controls = parent.Controls();
    for (ui::TControl* control : controls) {
        auto* windowed = dynamic_cast<ui::TWinControl*>(control);
        if (windowed && windowed->HandleAllocated())
            continue;
        if (auto* skinned = dynamic_cast<IacSkinnedControl*>(control)) {
            skinned->SkinCommand(command, argument);
            continue;
        }
        if (windowed)
            CallWindowlessControls(*windowed, command, argument);
    }
}

void SendToChildren(HWND parent, WPARAM command, LPARAM argument)
{
    if (const ui::TWinControl* control = ui::TWinControl::FromHandle(parent))
        CallWindowlessControls(*control, command, argument);
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        if (!::IsWindow(child))
            continue;
        if (IsSkinnedWindow(child)) {
            ::SendMessageW(child, SM_ALPHACMD, command, argument);
            continue;
        }
        SendToChildren(child, command, argument);
    }
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Freezes drawing of the visible top-level windows while a broadcast runs.
class TacRedrawFreeze {
public:
    explicit TacRedrawFreeze(bool active)
    {
        if (!active)
            return;
        for (HWND window : TopLevelWindows())
            if (::IsWindowVisible(window)) {
                ::SendMessageW(window, WM_SETREDRAW, FALSE, 0);
                frozen_.push_back(window);
            }
    }
    ~TacRedrawFreeze()
    {
        for (HWND window : frozen_) {
            if (!::IsWindow(window))
                continue;
            ::SendMessageW(window, WM_SETREDRAW, TRUE, 0);
            ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
    }
    TacRedrawFreeze(const TacRedrawFreeze&) = delete;
    TacRedrawFreeze& operator=(const TacRedrawFreeze&) = delete;

private:
    std::vector<HWND> frozen_;
};

} // namespace

bool NewSkinBroadcasting() { return gNewSkinBroadcast; }

void SetNewSkinBroadcasting(bool value) { gNewSkinBroadcast = value; }

void TsSkinManager::Broadcast(WPARAM command)
{
    const LPARAM argument = reinterpret_cast<LPARAM>(this);
    const std::vector<HWND> windows = TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!::IsWindow(*it))
            continue;
        ::SendMessageW(*it, SM_ALPHACMD, command, argument);
        if (!IsSkinnedWindow(*it))
            SendToChildren(*it, command, argument);
    }
}

void TsSkinManager::BroadcastNewSkin(bool repaint)
{
    if (IsLoading())
        return;
    {
        TacRedrawFreeze freeze(repaint);
        tables_.SkinData.Active = false;
        gNewSkinBroadcast = true;
        CacheCommonIndexes();
        Broadcast(MakeSkinCommand(scmNewSkin));
        gNewSkinBroadcast = false;
        tables_.SkinData.Active = true;
    }
    if (repaint)
        RefreshAllWindows();
}

void TsSkinManager::RefreshAllWindows()
{
    Broadcast(MakeSkinCommand(scmStopFading));
    TacRedrawFreeze freeze(!IsLoading());
    Broadcast(MakeSkinCommand(scmRefresh));
}

void TsSkinManager::BroadcastRemoveSkin()
{
    tables_.SkinData.Active = false;
    Broadcast(MakeSkinCommand(scmRemoveSkin));
    tables_.Clear();
    indexes_ = TsCommonIndexes();
}

} // namespace zz::skin
