/*
 * Implements the top-level form. It turns border style, border icons and form style into window
 * style bits. Wanted state (visibility, window state, active control) is kept in fields while no
 * window exists and applied to the window once there is one. Closing, activation, focus and
 * minimising messages are routed through the form's events and the global Application. Setters
 * that change style bits rewrite the window's style and then force a frame recalculation.
 */
#include "ui/Form.h"

#include "ui/Application.h"

namespace ui {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    BeginLoading();
    // Forms start hidden and with the button-face colour; they appear only when SetVisible shows
    // them.
    visible_ = false;
    color_ = clBtnFace;
}

TForm::~TForm() {
    // The flag keeps OnDestroy to one call. An exception from the handler goes to the application
    // instead of leaving the destructor, where it would end the program.
    if (!destroyEventRaised_) {
        destroyEventRaised_ = true;
        try {
            if (OnDestroy) OnDestroy(this);
        } catch (...) {
            if (Application) Application->HandleException(std::current_exception());
        }
    }
    MarkDestroying();
    DestroyComponents();
    // The application is told last, after the owned components are gone.
    if (Application) Application->FormDestroyed(this);
}

// For example bsDialog gives WS_POPUP, WS_CAPTION and DS_MODALFRAME, plus WS_SYSMENU when the
// system-menu icon is on, but no minimise or maximise box; only bsSingle and bsSizeable can get
// those boxes.
DWORD TForm::WindowStyle() const {
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (borderStyle_) {
    case TBorderStyle::bsNone: style |= WS_POPUP; break;
    case TBorderStyle::bsSingle:
    case TBorderStyle::bsToolWindow: style |= WS_CAPTION | WS_BORDER; break;
    case TBorderStyle::bsSizeable:
    case TBorderStyle::bsSizeToolWin: style |= WS_CAPTION | WS_THICKFRAME; break;
    case TBorderStyle::bsDialog: style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME; break;
    }
    if (borderStyle_ != TBorderStyle::bsNone && borderIcons_.systemMenu) {
        style |= WS_SYSMENU;
        if (borderStyle_ != TBorderStyle::bsDialog && borderStyle_ != TBorderStyle::bsToolWindow &&
            borderStyle_ != TBorderStyle::bsSizeToolWin) {
            if (borderIcons_.minimize) style |= WS_MINIMIZEBOX;
            if (borderIcons_.maximize) style |= WS_MAXIMIZEBOX;
        }
    }
    return style;
}

// A normal sizeable form that is not the main form gets 0 here.
DWORD TForm::WindowExStyle() const {
    DWORD ex = 0;
    if (borderStyle_ == TBorderStyle::bsDialog) ex |= WS_EX_DLGMODALFRAME;
    if (borderStyle_ == TBorderStyle::bsToolWindow || borderStyle_ == TBorderStyle::bsSizeToolWin)
        ex |= WS_EX_TOOLWINDOW;
    if (formStyle_ == TFormStyle::fsStayOnTop) ex |= WS_EX_TOPMOST;
    // Owned by the application's window like every form, the main form
    // still has the program's taskbar button while it is shown.
    if (IsMainForm()) ex |= WS_EX_APPWINDOW;
    return ex;
}

void TForm::UpdateWindowExStyle() {
    // Without a window only the fields change; CreateParams reads them when the window is made.
    if (handle_) SetWindowLongW(handle_, GWL_EXSTYLE, WindowExStyle());
}

void TForm::CreateParams(ui::CreateParams& params) {
    params.caption = caption_;
    params.bounds = bounds_;
    params.style = WindowStyle();
    params.exStyle = WindowExStyle();
    // The application's window becomes the owner, making the form an owned top-level window; with
    // no Application it has none.
    params.parent = Application ? Application->Handle() : nullptr;
}

RECT TForm::ClientRect() const {
    // Before the window exists, the frame that AdjustWindowRectEx reports for the current styles
    // is subtracted. With a frame 16 wide and 39 high, an 800 by 600 form gives a client area of
    // 784 by 561.
    if (handle_) return TWinControl::ClientRect();
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyle(), FALSE, WindowExStyle());
    return RECT{0, 0, Width() - (frame.right - frame.left), Height() - (frame.bottom - frame.top)};
}

void TForm::SetClientSize(int width, int height) {
    // This is the inverse of ClientRect: the wanted client size is grown by the frame and the
    // position is kept. With the same frame, a 784 by 561 client gives bounds of 800 by 600.
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, WindowStyle(), FALSE, WindowExStyle());
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    // An unchanged style returns early and skips the window update.
    if (style == borderStyle_) return;
    borderStyle_ = style;
    if (handle_) {
        // WS_VISIBLE is carried over because the rebuilt style would clear it. SWP_FRAMECHANGED
        // then makes the system recompute and repaint the non-client area.
        SetWindowLongW(handle_, GWL_STYLE, WindowStyle() | (IsWindowVisible(handle_) ? WS_VISIBLE : 0));
        UpdateWindowExStyle();
        SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    // Unlike SetBorderStyle there is no early return, and the extended style is left alone.
    borderIcons_ = icons;
    if (handle_) {
        SetWindowLongW(handle_, GWL_STYLE, WindowStyle() | (IsWindowVisible(handle_) ? WS_VISIBLE : 0));
        SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    // Stay-on-top is applied through the z-order; WindowExStyle reports WS_EX_TOPMOST for a window
    // created later.
    if (handle_)
        SetWindowPos(handle_, style == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TForm::WindowState() const {
    // While the window is shown, its live state is read, so a maximise or minimise by the user is
    // seen; otherwise the stored wish is returned.
    if (handle_ && IsWindowVisible(handle_)) {
        if (IsIconic(handle_)) return TWindowState::wsMinimized;
        if (IsZoomed(handle_)) return TWindowState::wsMaximized;
        return TWindowState::wsNormal;
    }
    return windowState_;
}

void TForm::SetWindowState(TWindowState state) {
    // The state is always stored; a hidden or uncreated window gets it when SetVisible shows it.
    windowState_ = state;
    if (!handle_ || !IsWindowVisible(handle_)) return;
    switch (state) {
    case TWindowState::wsNormal: ShowWindow(handle_, SW_RESTORE); break;
    case TWindowState::wsMinimized: ShowWindow(handle_, SW_MINIMIZE); break;
    case TWindowState::wsMaximized: ShowWindow(handle_, SW_MAXIMIZE); break;
    }
}

void TForm::PlaceOnScreen() {
    // Only the two centre positions move the form, both to the middle of the primary screen. A
    // 1920 by 1080 screen and an 800 by 600 form give (560, 240).
    if (position_ != TPosition::poScreenCenter && position_ != TPosition::poDesktopCenter) return;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    SetBounds((sw - Width()) / 2, (sh - Height()) / 2, Width(), Height());
}

void TForm::SetVisible(bool visible) {
    HWND wnd = Handle();
    // If Handle() yields no window, nothing happens and visible_ is left as it was.
    if (!wnd) return;
    if (visible) {
        visible_ = true;
        // Calling this on a form already shown raises no second OnShow.
        if (IsWindowVisible(wnd)) return;
        PlaceOnScreen();
        // Handlers of the show event see the window still hidden, so that a
        // restored placement is applied before anything appears.
        if (OnShow) OnShow(this);
        // The stored state picks the show command, so a form set to maximised or minimised while
        // hidden opens that way.
        int cmd = SW_SHOWNORMAL;
        if (windowState_ == TWindowState::wsMaximized) cmd = SW_SHOWMAXIMIZED;
        else if (windowState_ == TWindowState::wsMinimized) cmd = SW_SHOWMINIMIZED;
        ShowWindow(wnd, cmd);
        // Focus is restored only after ShowWindow has made the window visible.
        if (activeControl_ && activeControl_->CanFocus()) activeControl_->SetFocus();
    } else {
        visible_ = false;
        if (!IsWindowVisible(wnd)) return;
        ShowWindow(wnd, SW_HIDE);
        // OnHide runs after the window is hidden, and only if it was visible.
        if (OnHide) OnHide(this);
    }
}

bool TForm::IsMainForm() const { return Application && Application->MainForm() == this; }

bool TForm::CloseQuery() {
    // canClose starts true, so with no handler the form may always close.
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    // By default the main form frees and other forms hide; OnClose may change the action, and
    // caNone cancels.
    TCloseAction action = IsMainForm() ? TCloseAction::caFree : TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) return;
    // For the main form, any remaining action ends the application instead of acting on the form.
    if (IsMainForm()) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
    // Freeing goes through the application's Release instead of a delete here, because Close runs
    // from this form's own WM_CLOSE handling.
    case TCloseAction::caFree: Application->Release(this); break;
    default: break;
    }
}

void TForm::SetActiveControl(TWinControl* control) {
    // The control is remembered even while the form is hidden; SetVisible and WM_SETFOCUS give it
    // the focus later.
    activeControl_ = control;
    if (control && handle_ && IsWindowVisible(handle_) && control->CanFocus()) control->SetFocus();
}

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

// Preview handling reuses the form's own key handlers, and their result says whether the key was
// consumed.
bool TForm::PreviewKeyUp(WORD& key) { return DoKeyUp(key); }
bool TForm::PreviewKeyDown(WORD& key) { return DoKeyDown(key); }
bool TForm::PreviewKeyPress(wchar_t& key) { return DoKeyPress(key); }

LRESULT TForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    // WM_CLOSE goes through Close so the query and close events decide. It never reaches default
    // handling, which would destroy the window.
    case WM_CLOSE: Close(); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) {
            // The default handling gives the form itself the focus; a focus
            // the handler chooses must come after it to stay.
            const LRESULT result = TWinControl::WndProc(msg, wp, lp);
            if (Application) Application->SetActiveForm(this);
            if (OnActivate) OnActivate(this);
            return result;
        } else if (OnDeactivate) {
            OnDeactivate(this);
        }
        break;
    case WM_SETFOCUS:
        // The check against this keeps the focus from being handed back to the form itself, which
        // would only re-enter this message.
        if (activeControl_ && activeControl_ != this && activeControl_->CanFocus()) {
            activeControl_->SetFocus();
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // The main form's minimise is the application's: the taskbar window
        // goes down and the forms with it.
        if ((wp & 0xFFF0) == SC_MINIMIZE && IsMainForm()) {
            Application->Minimize();
            return 0;
        }
        break;
    default: break;
    }
    return TWinControl::WndProc(msg, wp, lp);
}

}  // namespace ui
