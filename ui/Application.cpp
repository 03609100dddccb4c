/*
 * Runs the GUI side of the program through one TApplication, which the global Application pointer
 * names from its construction to its destruction. Initialize sets up COM, the common controls and
 * a hidden tool window, whose procedure handles hint timers, system commands and close requests.
 * Run pumps messages: each one passes hint tracking and form key preview before dispatch, and idle
 * passes delete released forms, drop stale hints and call idle handlers. Exceptions raised in
 * these paths go to HandleException, which reports them and lets the loop continue. Message boxes
 * are shown under a thread hook that hides an empty icon placeholder.
 */
#include "ui/Application.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cwchar>

#include "ui/AppServices.h"
#include "ui/Control.h"
#include "platform/Exceptions.h"
#include "ui/Form.h"
#include "ui/HintWindow.h"
#include "platform/Text.h"

namespace ui {

// Set by the constructor, and cleared by the destructor only while it still points to the object
// being destroyed.
TApplication* Application = nullptr;

namespace {

constexpr wchar_t kAppClass[] = L"ZiduzuzApplication";
// Timer ids on the hidden window: the show timer fires HintPause ms after the mouse enters a
// control, and the hide timer fires HintHidePause ms after the hint appears.
constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;

// The platform's message box keeps the static meant for its icon when the
// box shows none: an empty, visible window at the top-left of the text. When
// it paints after the text (a repaint of the whole box does that) its
// background covers the lower half of the message's first word. The
// toolkit's boxes hide it once the box has laid itself out.
bool IsEmptyIconStatic(HWND child) {
    wchar_t name[16] = {};
    // Longer class names are cut to 15 characters and then fail the comparison; the comparison
    // ignores case.
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Static") != 0) return false;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return false;
    // Only an icon static that has no icon set is the placeholder; one that shows an icon is left
    // alone.
    return SendMessageW(child, STM_GETICON, 0, 0) == 0;
}

BOOL CALLBACK HideEmptyIconStatic(HWND child, LPARAM) {
    if (IsEmptyIconStatic(child)) ShowWindow(child, SW_HIDE);
    return TRUE;
}

LRESULT CALLBACK AfterBoxMessage(int code, WPARAM wp, LPARAM lp) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    // WH_CALLWNDPROCRET runs after the dialog procedure has handled WM_INITDIALOG, so the box has
    // finished its layout when the static is hidden.
    if (code == HC_ACTION && message->message == WM_INITDIALOG)
        EnumChildWindows(message->hwnd, &HideEmptyIconStatic, 0);
    return CallNextHookEx(nullptr, code, wp, lp);
}

// A window-message hook of this thread for as long as the object lives.
class ScopedThreadHook {
public:
    // Installed for the calling thread only. If installation fails, hook_ stays null and the
    // destructor skips it.
    ScopedThreadHook(int kind, HOOKPROC proc) : hook_(SetWindowsHookExW(kind, proc, nullptr, GetCurrentThreadId())) {}
    ScopedThreadHook(const ScopedThreadHook&) = delete;
    ScopedThreadHook& operator=(const ScopedThreadHook&) = delete;
    ~ScopedThreadHook() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }

private:
    HHOOK hook_;
};

bool IsKeyMessage(UINT msg) { return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR; }

bool CancelsHint(UINT msg) {
    // Clicks, key presses and wheel turns end any hint, whether it is shown or still pending.
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_KEYDOWN ||
           msg == WM_SYSKEYDOWN || msg == WM_NCLBUTTONDOWN || msg == WM_MOUSEWHEEL;
}

// The control under a mouse message: a windowless child of the window when
// one is there, else the window's own control.
TControl* ControlUnder(const MSG& msg) {
    TWinControl* wc = TWinControl::FromHandle(msg.hwnd);
    if (!wc) return nullptr;
    // Mouse coordinates are client-relative and signed; going through short keeps positions left
    // of or above the window negative instead of large.
    POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    if (TControl* child = wc->ControlAtPos(p)) return child;
    return wc;
}

// True when the window under the screen cursor is the control's own window. For a windowless
// control it must be the parent's window, with the cursor inside the control's bounds in parent
// client coordinates. Another window covering the host makes it false.
bool CursorOver(TControl* control) {
    POINT p;
    GetCursorPos(&p);
    HWND under = WindowFromPoint(p);
    TWinControl* host = control->IsWindowed() ? static_cast<TWinControl*>(control) : control->Parent();
    if (!host || under != host->WindowHandle()) return false;
    if (control->IsWindowed()) return true;
    POINT local = host->ScreenToClient(p);
    RECT r = control->BoundsRect();
    return PtInRect(&r, local) != FALSE;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) { Application = this; }

TApplication::~TApplication() {
    // The hint is cancelled first so that its timers stop and the hint control's free notification
    // is removed. Forms queued by Release are deleted before the other owned components, and COM
    // is released only if Initialize obtained it.
    CancelHint();
    DestroyReleasedForms();
    DestroyComponents();
    hintWindow_.reset();
    if (handle_) DestroyWindow(handle_);
    if (comInitialized_) CoUninitialize();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    // S_FALSE, meaning the thread is already initialized, also counts as success, so every
    // successful call is paired with the CoUninitialize in the destructor.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    INITCOMMONCONTROLSEX icc{sizeof(icc),
                             ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);

    WNDCLASSEXW wc{sizeof(wc)};
    wc.lpfnWndProc = &TApplication::AppWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    // A missing MAINICON resource gives null, and the WM_SETICON below is then skipped.
    wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
    wc.lpszClassName = kAppClass;
    RegisterClassExW(&wc);
    // A zero-sized window in the middle of the screen: invisible itself, it
    // owns every form, which keeps them off the taskbar. It never gets a
    // button of its own (a tool window): the main form stands there, so that
    // the button shows the player itself (its preview, its activation).
    handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, kAppClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                              nullptr, wc.hInstance, nullptr);
    // AppWndProc reads this pointer back; messages that arrive before it is set, during creation,
    // go to DefWindowProcW.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (wc.hIcon) SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(wc.hIcon));
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (handle_) SetWindowTextW(handle_, title_.c_str());
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == hintControl_) {
        // The control is being destroyed, so the pointer is dropped first; otherwise CancelHint
        // would call RemoveFreeNotification on it.
        hintControl_ = nullptr;
        CancelHint();
    }
}

void TApplication::RegisterForm(TForm* form) {
    // Only the first registered form becomes the main form, and its extended style is refreshed
    // once it holds that role.
    if (!mainForm_) {
        mainForm_ = form;
        form->UpdateWindowExStyle();
    }
    form->EndLoading();
    try {
        form->DoCreate();
    } catch (...) {
        // An exception from the form's creation handler is reported, and CreateForm still returns
        // the form.
        HandleException(std::current_exception());
    }
}

void TApplication::Run() {
    if (mainForm_ && ShowMainForm) {
        // A main form loaded as minimized starts with the whole application minimized instead of
        // being shown.
        if (mainForm_->WindowState() == TWindowState::wsMinimized) Minimize();
        else mainForm_->Show();
    }
    while (!terminated_) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ProcessMessage(msg);
        } else {
            DoIdle();
            // The queue is checked again without removing anything, so a message posted by an idle
            // handler is handled at once instead of after a wait.
            if (!terminated_ && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
        }
    }
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (!terminated_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ProcessMessage(msg);
}

// This only posts WM_QUIT. terminated_ becomes true when ProcessMessage takes that message off the
// queue, so messages ahead of it are still handled.
void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::ProcessMessage(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    try {
        TrackHint(msg);
        // A message consumed by key preview is neither translated nor dispatched.
        if (PreviewKeys(msg)) return true;
    } catch (...) {
        HandleException(std::current_exception());
        return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

bool TApplication::PreviewKeys(MSG& msg) {
    if (!IsKeyMessage(msg.message)) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    auto* form = dynamic_cast<TForm*>(TWinControl::FromHandle(root));
    // Preview applies only when the root window is a form with KeyPreview set and the key is aimed
    // at one of its child windows. Keys sent to the form's own window pass unchanged.
    if (!form || !form->KeyPreview || root == msg.hwnd) return false;
    if (msg.message == WM_CHAR) {
        wchar_t ch = static_cast<wchar_t>(msg.wParam);
        if (form->PreviewKeyPress(ch)) return true;
        // Writing ch back lets a character changed by PreviewKeyPress travel on to the focused
        // control.
        msg.wParam = ch;
        return false;
    }
    WORD key = static_cast<WORD>(msg.wParam);
    // WM_KEYUP goes to PreviewKeyUp; WM_KEYDOWN goes to PreviewKeyDown.
    const bool consumed = msg.message == WM_KEYUP ? form->PreviewKeyUp(key) : form->PreviewKeyDown(key);
    if (consumed) return true;
    msg.wParam = key;
    return false;
}

void TApplication::TrackHint(const MSG& msg) {
    if (CancelsHint(msg.message)) {
        if (hintShown_ || hintControl_) CancelHint();
        return;
    }
    if (msg.message != WM_MOUSEMOVE) return;
    TControl* control = ControlUnder(msg);
    // Moving within the same control keeps the pending or shown hint, and crossing to another
    // control restarts the delay.
    if (control == hintControl_) return;
    CancelHint();
    if (!control || !control->ShowHint() || control->Hint().empty()) return;
    hintControl_ = control;
    // This makes the control's destruction reach Notification, which then clears hintControl_.
    FreeNotification(control);
    // At least 1 ms, so a pause of 0 or less still shows the hint on the first timer message.
    SetTimer(handle_, kHintShowTimer, std::max(HintPause, 1), nullptr);
}

void TApplication::ShowHintNow() {
    KillTimer(handle_, kHintShowTimer);
    // The cursor may have left the control, or its text may have been emptied, while the timer
    // ran; then nothing is shown.
    if (!hintControl_ || !CursorOver(hintControl_) || hintControl_->Hint().empty()) return;
    if (!hintWindow_) hintWindow_ = std::make_unique<THintWindow>();
    POINT p;
    GetCursorPos(&p);
    // The hint is placed below the cursor by half the cursor height plus 4; a 32-pixel cursor puts
    // it 20 pixels below the hot spot.
    hintWindow_->ActivateHint(POINT{p.x, p.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4}, hintControl_->Hint());
    hintShown_ = true;
    SetTimer(handle_, kHintHideTimer, std::max(HintHidePause, 1), nullptr);
}

void TApplication::CancelHint() {
    // handle_ is null before Initialize, and the destructor also calls this method.
    if (handle_) {
        KillTimer(handle_, kHintShowTimer);
        KillTimer(handle_, kHintHideTimer);
    }
    if (hintWindow_) hintWindow_->ReleaseHandle();
    hintShown_ = false;
    if (hintControl_) RemoveFreeNotification(hintControl_);
    hintControl_ = nullptr;
}

void TApplication::Minimize() {
    if (minimized_) return;
    minimized_ = true;
    // Only forms visible at this moment are remembered, so Restore brings back those and not forms
    // that were already hidden.
    hiddenByMinimize_.clear();
    for (TComponent* c : Components()) {
        auto* form = dynamic_cast<TForm*>(c);
        if (form && form->WindowHandle() && IsWindowVisible(form->WindowHandle())) {
            hiddenByMinimize_.push_back(form);
            ShowWindow(form->WindowHandle(), SW_HIDE);
        }
    }
    ShowWindow(handle_, SW_MINIMIZE);
    if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
    if (!minimized_) return;
    minimized_ = false;
    // Restore can come from WM_SIZE after the window is already restored, so the window is
    // restored again only while it is still iconic.
    if (IsIconic(handle_)) ShowWindow(handle_, SW_RESTORE);
    std::vector<TForm*> forms;
    // Swapping first leaves hiddenByMinimize_ empty before any form is shown again.
    forms.swap(hiddenByMinimize_);
    for (TForm* form : forms)
        if (form->WindowHandle() && form->Visible()) ShowWindow(form->WindowHandle(), SW_SHOWNA);
    if (mainForm_ && mainForm_->WindowHandle()) SetForegroundWindow(mainForm_->WindowHandle());
    if (OnRestore) OnRestore(this);
}

int TApplication::AddIdleHandler(TIdleEvent handler) {
    idleHandlers_.emplace_back(nextIdleId_, std::move(handler));
    // Ids start at 1 and only grow, so 0 never names a handler.
    return nextIdleId_++;
}

void TApplication::RemoveIdleHandler(int id) {
    // An unknown id removes nothing.
    std::erase_if(idleHandlers_, [id](const auto& h) { return h.first == id; });
}

void TApplication::DoIdle() {
    DestroyReleasedForms();
    if (hintControl_ && !CursorOver(hintControl_)) CancelHint();
    // The loop runs over a copy, so handlers may add or remove handlers during the pass. A handler
    // removed during the pass still runs this time if its turn comes later.
    auto handlers = idleHandlers_;
    for (auto& [id, handler] : handlers) {
        bool done = true;
        try {
            handler(done);
        } catch (...) {
            HandleException(std::current_exception());
        }
    }
}

void TApplication::HandleException(std::exception_ptr error) {
    std::wstring message;
    try {
        // Rethrowing sorts the error by type: toolkit exceptions keep their wide message, and a
        // standard exception's narrow what() is converted.
        std::rethrow_exception(error);
    } catch (const platform::Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = platform::AnsiToWide(e.what());
    } catch (...) {
        message = L"Unknown error";
    }
    // An OnException handler replaces the message box completely.
    if (OnException) OnException(message);
    else ShowException(message);
}

void TApplication::ShowException(const std::wstring& message) { MessageBox(message, title_, MB_OK | MB_ICONSTOP); }

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
    // The box is owned by this thread's active window.
    return app_services::PlatformMessageBox(GetActiveWindow(), text, caption, flags);
}

int app_services::PlatformMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    // The hook exists only for the duration of this call, and it inspects the windows this thread
    // creates meanwhile.
    ScopedThreadHook placeholderFix(WH_CALLWNDPROCRET, &AfterBoxMessage);
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

void TApplication::Release(TForm* form) {
    // A form released twice is queued only once.
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
    // Posting WM_NULL wakes WaitMessage, so an idle pass that deletes the form follows the current
    // message.
    PostMessageW(handle_, WM_NULL, 0, 0);
}

void TApplication::DestroyReleasedForms() {
    while (!released_.empty()) {
        TForm* form = released_.back();
        released_.pop_back();
        delete form;
    }
}

void TApplication::FormDestroyed(TForm* form) {
    // Every pointer the application keeps to the form is cleared, so later loops and Restore never
    // reach it.
    if (mainForm_ == form) mainForm_ = nullptr;
    if (activeForm_ == form) activeForm_ = nullptr;
    std::erase(hiddenByMinimize_, form);
    std::erase(released_, form);
}

LRESULT CALLBACK TApplication::AppWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(wnd, msg, wp, lp);
    try {
        return self->AppWindowMessage(msg, wp, lp);
    } catch (...) {
        self->HandleException(std::current_exception());
        return 0;
    }
}

LRESULT TApplication::AppWindowMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kHintShowTimer) ShowHintNow();
        else if (wp == kHintHideTimer) {
            KillTimer(handle_, kHintHideTimer);
            if (hintWindow_) hintWindow_->ReleaseHandle();
            hintShown_ = false;
        }
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system, so they are masked off
        // before comparing.
        switch (wp & 0xFFF0) {
        case SC_MINIMIZE: Minimize(); return 0;
        case SC_RESTORE: Restore(); return 0;
        case SC_CLOSE:
            // A close request on the hidden window closes the main form instead.
            if (mainForm_) mainForm_->Close();
            return 0;
        default: break;
        }
        break;
    case WM_SIZE:
        // A restore that arrives only as WM_SIZE still brings back the forms hidden by Minimize.
        if (wp == SIZE_RESTORED && minimized_) Restore();
        break;
    case WM_CLOSE:
        if (mainForm_) mainForm_->Close();
        return 0;
    default: break;
    }
    return DefWindowProcW(handle_, msg, wp, lp);
}

}  // namespace ui
