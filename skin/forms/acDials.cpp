/*
 * Installs a CBT hook on the calling thread that adopts top-level windows for skinning, keeping
 * one TacProvider entry per adopted window in adopted_. A form gets a TsSkinProvider. A top-level
 * dialog of class #32770 without a form gets a TacDialogWnd frame and, when AdoptChildren is on, a
 * TacDialogChildren for its controls. Windows created as children go to the children of the
 * adopted dialog at their root, and popup menus go to the menu seam. Entries are freed on
 * HCBT_DESTROYWND or when the hook is removed, and are dropped by Forget once the form has freed
 * its provider.
 */
#include "skin/forms/acDials.h"

#include <algorithm>
#include <cwctype>

#include "skin/forms/sSkinProvider.h"
#include "skin/menus/sSkinMenus.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinRegistry.h"
#include "ui/AppServices.h"
#include "ui/Component.h"
#include "ui/Form.h"

namespace zz::skin {
namespace {

constexpr ATOM kPopupMenuClassAtom = 0x8000;
constexpr wchar_t kDialogClass[] = L"#32770";

std::wstring ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, size_t(std::max(length, 0)));
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = wchar_t(towlower(c));
    return text;
}

// While the application object is being destroyed, the hook does nothing at all.
bool ApplicationDestroying() {
    const ui::TComponent* application = ui::app_services::Instance();
    return application && application->IsDestroying();
}

bool AnswersSkinned(HWND window) { return SendMessageW(window, SM_ALPHACMD, MakeSkinCommand(scmIsSkinned), 0) == 1; }

// Compares the class atom with kPopupMenuClassAtom to tell a popup menu window from others.
bool IsPopupMenuWindow(HWND window) { return GetClassLongW(window, GCW_ATOM) == kPopupMenuClassAtom; }

// Searches the whole subtree, not just the direct children.
bool ContainsToolbar(HWND parent) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (Lower(ClassNameOf(child)) == L"toolbarwindow32" || ContainsToolbar(child)) return true;
    return false;
}

// All the bits of -98 set: -98, -97, -66, -65, -34, -33, -2 and -1.
bool TaggedUnskinned(const ui::TForm& form) {
    return (unsigned(form.Tag) & unsigned(kNoSkinTag)) == unsigned(kNoSkinTag);
}

// std::binary_search needs ExcludedFormClasses in ascending order and compares case-sensitively,
// so a class name must match exactly.
bool IsExcluded(const std::wstring& className) {
    const auto& classes = ExcludedFormClasses();
    return std::binary_search(classes.begin(), classes.end(), className);
}

// A pop-up without a border is a hint, a splash or a menu: no frame to skin.
bool HasFrameToSkin(HWND window) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // WS_CAPTION includes WS_BORDER, so a popup with a caption passes, while a window without
    // WS_POPUP always passes.
    return !(style & WS_POPUP) || (style & WS_BORDER);
}

// Null when the handle belongs to no toolkit control, or to one that is not a form.
ui::TForm* FormOf(HWND window) { return dynamic_cast<ui::TForm*>(ui::TWinControl::FromHandle(window)); }

}  // namespace

TacDialogWnd::TacDialogWnd(HWND dialog, TsSkinManager& manager)
    : TacFrameAdapter(dialog, manager, TacFrameSections{"DIALOG", "FORMTITLE"}) {
    TsSkinRegistry::AddDialog(dialog);
    // Repaints the frame on a new skin, a refresh, skin removal or a repaint request; returning
    // false lets the message go on to the window.
    OnSkinCommand = [this](WPARAM command, LPARAM, LRESULT&) {
        const TacSkinCommand code = SkinCommandOf(command);
        if (code == scmNewSkin || code == scmRefresh || code == scmRemoveSkin || code == scmRepaintFrame)
            RepaintFrame();
        return false;
    };
}

// Runs before the base destructor, while Window() still names the dialog.
TacDialogWnd::~TacDialogWnd() { TsSkinRegistry::RemoveDialog(Window()); }

// Deletes the form's provider only when Forget has not cleared the pointer, so a provider already
// freed with its form is not deleted twice.
TacProvider::~TacProvider() { delete FormProvider; }

const std::vector<std::wstring>& ExcludedFormClasses() {
    static const std::vector<std::wstring> classes = {L"TApplication", L"TQRStandardPreview", L"TfcPopup"};
    return classes;
}

bool DesktopCompositionEnabled() {
    using CompositionQuery = HRESULT(WINAPI*)(BOOL*);
    // The library is loaded and the function looked up once, on the first call; without dwmapi.dll
    // or the export, query stays null and the answer is always false.
    static const CompositionQuery query = [] {
        HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        return dwm ? reinterpret_cast<CompositionQuery>(
                         reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")))
                   : nullptr;
    }();
    BOOL enabled = FALSE;
    return query && SUCCEEDED(query(&enabled)) && enabled;
}

TacWindowHook& TacWindowHook::Instance() {
    static TacWindowHook hook;
    return hook;
}

void EnableAutomaticSkinning() {
    SetWindowAdoption(&TacWindowHook::Instance());
    InstallMenuSkinning();
}

void TacWindowHook::InstallCreationHook(TsSkinManager&) {
    // A second install does nothing, and the hook covers only the calling thread.
    if (hook_) return;
    hook_ = SetWindowsHookExA(WH_CBT, &CbtProc, nullptr, GetCurrentThreadId());
}

void TacWindowHook::RemoveCreationHook() {
    if (hook_) UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    // Menu windows are let go before the adopted entries.
    if (const auto& release = PopupMenuSeam().ReleaseMenuWindows) release();
    // Freeing an adapter repaints its window, which may run code that looks
    // at the list: it is emptied first.
    std::vector<std::unique_ptr<TacProvider>> released;
    released.swap(adopted_);
    released.clear();
}

bool TacWindowHook::IsAdopted(HWND window) const {
    return std::any_of(adopted_.begin(), adopted_.end(), [&](const auto& entry) { return entry->Window == window; });
}

// Clears the pointer in each entry that holds this provider, then drops entries that have neither
// a provider nor a dialog frame, so a dialog entry stays.
void TacWindowHook::Forget(const TsSkinProvider* provider) {
    for (auto& entry : adopted_)
        if (entry->FormProvider == provider) entry->FormProvider = nullptr;
    std::erase_if(adopted_, [](const auto& entry) { return !entry->FormProvider && !entry->Dialog; });
}

// Only dialog entries count, and the dialog asking is never counted against itself.
bool TacWindowHook::AnotherAdoptedDialogVisible(HWND dialog) const {
    return std::any_of(adopted_.begin(), adopted_.end(), [&](const auto& entry) {
        return entry->Dialog && entry->Window != dialog && IsWindowVisible(entry->Window);
    });
}

bool TacWindowHook::AdoptWindow(HWND window) {
    // Nothing is adopted without a default manager, for a dead handle, during shutdown, for a
    // window that already answers as skinned, for a borderless popup, or a second time.
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    if (!manager || !IsWindow(window) || ApplicationDestroying() || AnswersSkinned(window)) return false;
    if (!HasFrameToSkin(window) || IsAdopted(window)) return false;
    ui::TForm* form = FormOf(window);
    // A window with no form, or whose form is still loading, is tried as a standard dialog
    // instead.
    if (!form || form->IsLoading()) return AdoptDialog(window);
    return AdoptForm(*form);
}

bool TacWindowHook::AdoptDialog(HWND dialog) {
    TsSkinManager& manager = *TsSkinManager::DefaultManager();
    // Only a top-level window of the standard dialog class is accepted; a dialog created as a
    // child is left to its parent.
    if (ClassNameOf(dialog) != kDialogClass || (GetWindowLongW(dialog, GWL_STYLE) & WS_CHILD)) return false;
    if (!manager.SkinningRules.Contains(TacSkinningRule::srStdDialogs)) return false;
    // While another adopted dialog is on screen, a second one is adopted only if a toolbar lies
    // somewhere inside it.
    if (AnotherAdoptedDialogVisible(dialog) && !ContainsToolbar(dialog)) return false;
    auto entry = std::make_unique<TacProvider>();
    entry->Window = dialog;
    entry->Dialog = std::make_unique<TacDialogWnd>(dialog, manager);
    if (AdoptChildren) entry->Children = std::make_unique<TacDialogChildren>(dialog, manager);
    adopted_.push_back(std::move(entry));
    // Sent once the entry is in adopted_, with the manager's address; TacDialogWnd answers
    // scmNewSkin by repainting its frame.
    SendMessageW(dialog, SM_ALPHACMD, MakeSkinCommand(scmNewSkin), reinterpret_cast<LPARAM>(&manager));
    return true;
}

bool TacWindowHook::AdoptForm(ui::TForm& form) {
    TsSkinManager& manager = *TsSkinManager::DefaultManager();
    // A form is refused when its Tag carries every bit of kNoSkinTag or its class is excluded.
    if (TaggedUnskinned(form) || IsExcluded(ClassNameOf(form.WindowHandle()))) return false;
    // A form is also refused when standard forms are switched off or it already has a provider of
    // its own.
    if (!manager.SkinningRules.Contains(TacSkinningRule::srStdForms) || TsSkinProvider::Of(form)) return false;
    auto entry = std::make_unique<TacProvider>();
    entry->Window = form.WindowHandle();
    // The entry keeps a raw pointer, which ~TacProvider deletes unless Forget has cleared it
    // first.
    entry->FormProvider = new TsSkinProvider(form);
    adopted_.push_back(std::move(entry));
    if (DesktopCompositionEnabled()) {
        // With composition on, sets the visible style bit directly, without a show message, then
        // redraws the frame, the client and all children at once.
        SetWindowLongW(form.WindowHandle(), GWL_STYLE, GetWindowLongW(form.WindowHandle(), GWL_STYLE) | WS_VISIBLE);
        RedrawWindow(form.WindowHandle(), nullptr, nullptr,
                     RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return true;
}

const TacDialogChildren* TacWindowHook::ChildrenOf(HWND dialog) const {
    for (const auto& entry : adopted_)
        if (entry->Window == dialog) return entry->Children.get();
    return nullptr;
}

// A window made inside an adopted dialog, while or after the dialog is made.
void TacWindowHook::ChildCreated(HWND child, LONG style) {
    // A child belongs to the adopted dialog that is its root ancestor; children of unadopted
    // windows, or of dialogs adopted without their children, are ignored.
    const HWND root = GetAncestor(child, GA_ROOT);
    for (const auto& entry : adopted_)
        if (entry->Window == root && entry->Children) return entry->Children->ChildCreated(child, style);
}

void TacWindowHook::WindowCreated(HWND window, LONG style) {
    // Children never go through AdoptWindow.
    if (style & WS_CHILD) return ChildCreated(window, style);
    if (IsPopupMenuWindow(window)) {
        const auto& adoptMenu = PopupMenuSeam().AdoptMenuWindow;
        TsSkinManager* manager = TsSkinManager::DefaultManager();
        // A menu is skinned only when the seam provides an adopter, the default manager wants
        // skinned popups, composition is off and the window does not already answer as skinned.
        if (adoptMenu && manager && manager->SkinnedPopups() && !DesktopCompositionEnabled() && !AnswersSkinned(window))
            adoptMenu(window);
        return;
    }
    // Only standard dialogs are adopted at creation; forms and other top-level windows are adopted
    // when they are activated.
    if (ClassNameOf(window) == kDialogClass) AdoptWindow(window);
}

void TacWindowHook::WindowDestroyed(HWND window) {
    std::vector<std::unique_ptr<TacProvider>> released;
    for (auto& entry : adopted_)
        if (entry->Window == window) released.push_back(std::move(entry));
    std::erase(adopted_, nullptr);
    released.clear();
}

LRESULT CALLBACK TacWindowHook::CbtProc(int code, WPARAM wp, LPARAM lp) {
    // The next hook is called first, before adoption touches the window.
    const LRESULT next = CallNextHookEx(nullptr, code, wp, lp);
    if (code < 0 || ApplicationDestroying()) return next;
    TacWindowHook& self = Instance();
    // Nothing may leave a hook procedure: a failed adoption leaves the
    // window with the system's look.
    try {
        switch (code) {
        case HCBT_CREATEWND: {
            const auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lp);
            const auto window = reinterpret_cast<HWND>(wp);
            self.WindowCreated(window,
                               create && create->lpcs ? LONG(create->lpcs->style) : GetWindowLongW(window, GWL_STYLE));
            break;
        }
        // Activation is where forms and other non-dialog windows get adopted; AdoptWindow turns
        // away those already adopted.
        case HCBT_ACTIVATE: self.AdoptWindow(reinterpret_cast<HWND>(wp)); break;
        case HCBT_DESTROYWND: self.WindowDestroyed(reinterpret_cast<HWND>(wp)); break;
        default: break;
        }
    } catch (...) {
    }
    return next;
}

}  // namespace zz::skin
