// Telling the windows of the process about skin changes. The application's
// forms get the message, last created first, then their child windows: a
// child that answers scmIsSkinned passes it on to its own children itself,
// any other child is descended into. Skinned controls without a window get
// it as a direct call from the window they sit on. Other top-level windows
// of the thread (message boxes, hints, windows of other code) are not told.
#include <algorithm>
#include <vector>

#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinnedControl.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Form.h"

namespace zz::skin {
namespace {

bool gNewSkinBroadcast = false;

bool IsSkinnedWindow(HWND window) { return ::SendMessageW(window, SM_ALPHACMD, MakeSkinCommand(scmIsSkinned), 0) == 1; }

// Controls without a window of their own cannot be reached by a message:
// the skinned ones get the command as a direct call, and a windowed control
// whose window does not exist yet is looked into for more of them.
void CallWindowlessControls(const ui::TWinControl& parent, WPARAM command, LPARAM argument) {
    const std::vector<ui::TControl*> controls = parent.Controls();
    for (ui::TControl* control : controls) {
        auto* windowed = dynamic_cast<ui::TWinControl*>(control);
        if (windowed && windowed->HandleAllocated()) continue;
        if (auto* skinned = dynamic_cast<IacSkinnedControl*>(control)) {
            skinned->SkinCommand(command, argument);
            continue;
        }
        if (windowed) CallWindowlessControls(*windowed, command, argument);
    }
}

void SendToChildren(HWND parent, WPARAM command, LPARAM argument) {
    if (const ui::TWinControl* control = ui::TWinControl::FromHandle(parent))
        CallWindowlessControls(*control, command, argument);
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        if (!::IsWindow(child)) continue;
        if (IsSkinnedWindow(child)) {
            ::SendMessageW(child, SM_ALPHACMD, command, argument);
            continue;
        }
        SendToChildren(child, command, argument);
    }
}

// The application's forms that take part in a broadcast, last created
// first: not while they are being loaded or destroyed.
std::vector<ui::TForm*> ApplicationForms() {
    std::vector<ui::TForm*> forms;
    if (!ui::Application) return forms;
    const std::vector<ui::TComponent*>& owned = ui::Application->Components();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (auto* form = dynamic_cast<ui::TForm*>(*it); form && !form->IsLoading() && !form->IsDestroying())
            forms.push_back(form);
    return forms;
}

// A form that answers scmIsSkinned carries its own skinning and passes
// broadcasts on itself.
bool IsSkinnedForm(const ui::TForm& form) { return form.HandleAllocated() && IsSkinnedWindow(form.WindowHandle()); }

void SendToForm(ui::TForm& form, WPARAM command, LPARAM argument) {
    if (!form.HandleAllocated()) {
        CallWindowlessControls(form, command, argument);
        return;
    }
    const HWND window = form.WindowHandle();
    if (IsSkinnedWindow(window)) return;
    ::SendMessageW(window, SM_ALPHACMD, command, argument);
    SendToChildren(window, command, argument);
}

// Freezes drawing of the visible skinned forms while a broadcast runs.
class TacRedrawFreeze {
public:
    explicit TacRedrawFreeze(bool active) {
        if (!active) return;
        for (ui::TForm* form : ApplicationForms())
            if (IsSkinnedForm(*form) && ::IsWindowVisible(form->WindowHandle())) {
                ::SendMessageW(form->WindowHandle(), WM_SETREDRAW, FALSE, 0);
                frozen_.push_back(form->WindowHandle());
            }
    }
    ~TacRedrawFreeze() {
        for (HWND window : frozen_) {
            if (!::IsWindow(window)) continue;
            ::SendMessageW(window, WM_SETREDRAW, TRUE, 0);
            ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
    }
    TacRedrawFreeze(const TacRedrawFreeze&) = delete;
    TacRedrawFreeze& operator=(const TacRedrawFreeze&) = delete;

private:
    std::vector<HWND> frozen_;
};

}  // namespace

bool NewSkinBroadcasting() { return gNewSkinBroadcast; }

void SetNewSkinBroadcasting(bool value) { gNewSkinBroadcast = value; }

void TsSkinManager::Broadcast(WPARAM command) {
    const LPARAM argument = reinterpret_cast<LPARAM>(this);
    for (ui::TForm* form : ApplicationForms()) {
        // A handler may have freed a form the list still names.
        const std::vector<ui::TComponent*>& owned = ui::Application->Components();
        if (std::find(owned.begin(), owned.end(), form) != owned.end()) SendToForm(*form, command, argument);
    }
}

void TsSkinManager::BroadcastNewSkin(bool repaint) {
    if (IsLoading()) return;
    {
        TacRedrawFreeze freeze(repaint);
        tables_.SkinData.Active = false;
        gNewSkinBroadcast = true;
        CacheCommonIndexes();
        Broadcast(MakeSkinCommand(scmNewSkin));
        gNewSkinBroadcast = false;
        tables_.SkinData.Active = true;
    }
    if (repaint) RefreshAllWindows();
}

void TsSkinManager::RefreshAllWindows() {
    Broadcast(MakeSkinCommand(scmStopFading));
    TacRedrawFreeze freeze(!IsLoading());
    Broadcast(MakeSkinCommand(scmRefresh));
}

void TsSkinManager::BroadcastRemoveSkin() {
    tables_.SkinData.Active = false;
    Broadcast(MakeSkinCommand(scmRemoveSkin));
    tables_.Clear();
    indexes_ = TsCommonIndexes();
}

}  // namespace zz::skin
