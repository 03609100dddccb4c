// Telling the windows of the process about skin changes. The application's
// forms get the message, last created first, then their child windows: a
// child that answers scmIsSkinned passes it on to its own children itself,
// any other child is descended into. Skinned controls without a window get
// it as a direct call from the window they sit on. Then the forms the
// automatic skinning layer registered, the same way, and last its visible
// hooked dialogs. Other top-level windows of the thread (message boxes,
// hints, windows of other code) are not told.
#include <algorithm>
#include <vector>

#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinnedControl.h"
#include "skin/manager/sSkinRegistry.h"
#include "ui/AppServices.h"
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

bool TakesPart(const ui::TForm& form) { return !form.IsLoading() && !form.IsDestroying(); }

// The application's forms that take part in a broadcast, last created
// first: not while they are being loaded or destroyed.
std::vector<ui::TForm*> ApplicationForms() {
    std::vector<ui::TForm*> forms = ui::app_services::Forms();
    std::reverse(forms.begin(), forms.end());
    std::erase_if(forms, [](const ui::TForm* form) { return !TakesPart(*form); });
    return forms;
}

bool IsApplicationForm(const ui::TForm* form) {
    const std::vector<ui::TForm*> forms = ui::app_services::Forms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// A form that answers scmIsSkinned carries its own skinning and passes
// broadcasts on itself.
bool IsSkinnedForm(const ui::TForm& form) { return form.HandleAllocated() && IsSkinnedWindow(form.WindowHandle()); }

void SendToFormAndChildren(ui::TForm& form, WPARAM command, LPARAM argument) {
    if (!form.HandleAllocated()) {
        CallWindowlessControls(form, command, argument);
        return;
    }
    ::SendMessageW(form.WindowHandle(), SM_ALPHACMD, command, argument);
    SendToChildren(form.WindowHandle(), command, argument);
}

// A skinned application form is left to its own skinning.
void SendToApplicationForm(ui::TForm& form, WPARAM command, LPARAM argument) {
    if (IsSkinnedForm(form)) return;
    SendToFormAndChildren(form, command, argument);
}

bool IsVisibleDialog(HWND dialog) { return ::IsWindow(dialog) && ::IsWindowVisible(dialog); }

// Freezes drawing of the visible skinned forms while a broadcast runs.
class TacRedrawFreeze {
public:
    explicit TacRedrawFreeze(bool active) {
        if (!active) return;
        for (ui::TForm* form : ApplicationForms())
            if (IsSkinnedForm(*form)) Freeze(*form);
        for (ui::TForm* form : TsSkinRegistry::Forms())
            if (TakesPart(*form) && !IsApplicationForm(form)) Freeze(*form);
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
    void Freeze(const ui::TForm& form) {
        if (!form.HandleAllocated() || !::IsWindowVisible(form.WindowHandle())) return;
        ::SendMessageW(form.WindowHandle(), WM_SETREDRAW, FALSE, 0);
        frozen_.push_back(form.WindowHandle());
    }

    std::vector<HWND> frozen_;
};

}  // namespace

bool NewSkinBroadcasting() { return gNewSkinBroadcast; }

void SetNewSkinBroadcasting(bool value) { gNewSkinBroadcast = value; }

void TsSkinManager::Broadcast(WPARAM command) {
    const LPARAM argument = reinterpret_cast<LPARAM>(this);
    // A handler may free a form or window the lists still name, so each is
    // looked up again just before it is told.
    for (ui::TForm* form : ApplicationForms())
        if (IsApplicationForm(form)) SendToApplicationForm(*form, command, argument);
    for (ui::TForm* form : TsSkinRegistry::Forms())
        if (TsSkinRegistry::HasForm(form) && TakesPart(*form) && !IsApplicationForm(form))
            SendToFormAndChildren(*form, command, argument);
    for (HWND dialog : TsSkinRegistry::Dialogs())
        if (TsSkinRegistry::HasDialog(dialog) && IsVisibleDialog(dialog))
            ::SendMessageW(dialog, SM_ALPHACMD, command, argument);
}

void TsSkinManager::BroadcastNewSkin(bool repaint) {
    if (IsLoading()) return;
    HideAllGlows();
    {
        TacRedrawFreeze freeze(repaint);
        if (menuSkinning_) menuSkinning_->SkinChanged();
        tables_.SkinData.Active = false;
        gNewSkinBroadcast = true;
        CacheCommonIndexes();
        Broadcast(MakeSkinCommand(scmNewSkin));
        gNewSkinBroadcast = false;
        tables_.SkinData.Active = true;
    }
    UpdateMenuSkinning(true);
    IacWindowAdoption* adoption = WindowAdoption();
    if (adoption && IsDefault() && !adoption->CreationHookInstalled()) adoption->InstallCreationHook(*this);
    if (repaint) RefreshAllWindows();
}

void TsSkinManager::RefreshAllWindows() {
    Broadcast(MakeSkinCommand(scmStopFading));
    {
        TacRedrawFreeze freeze(!IsLoading());
        Broadcast(MakeSkinCommand(scmRefresh));
    }
    for (HWND dialog : TsSkinRegistry::Dialogs())
        if (IsVisibleDialog(dialog))
            ::RedrawWindow(dialog, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TsSkinManager::BroadcastRemoveSkin() {
    HideAllGlows();
    UpdateMenuSkinning(false);
    if (IacWindowAdoption* adoption = WindowAdoption(); adoption && IsDefault()) adoption->RemoveCreationHook();
    tables_.SkinData.Active = false;
    Broadcast(MakeSkinCommand(scmRemoveSkin));
    tables_.Clear();
    indexes_ = TsCommonIndexes();
}

}  // namespace zz::skin
