/*
 * Implements the control tree. Windowless controls (TControl) draw into their parent's window and
 * take input from it. Windowed controls (TWinControl) own a platform window, created lazily by
 * Handle or HandleNeeded. A process-wide table maps each window to its object. Toolkit-class
 * windows attach on WM_NCCREATE, while other classes are subclassed after creation, and both paths
 * end in Dispatch and WndProc. WndProc paints toolkit windows off screen, keeps bounds_ in step
 * with the window, routes mouse input to windowless children or the control itself, and reflects
 * child notifications back to the child's object, while Realign lays out aligned children whenever
 * bounds, visibility or alignment change.
 */
#include "ui/Control.h"

#include <windowsx.h>

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>

#include "ui/Application.h"
#include "ui/Menus.h"

namespace ui {

namespace {

// Window to object, kept in the process: a window property of the platform
// costs a trip to the window server under Wine, and the lookup runs for
// every message of every window.
class WindowObjects {
public:
    static void Attach(HWND wnd, TWinControl* control) {
        AcquireSRWLockExclusive(&lock_);
        map_[wnd] = control;
        ReleaseSRWLockExclusive(&lock_);
    }
    static void Detach(HWND wnd) {
        AcquireSRWLockExclusive(&lock_);
        map_.erase(wnd);
        ReleaseSRWLockExclusive(&lock_);
    }
    static TWinControl* Find(HWND wnd) {
        // Lookups share the lock and may run at once; only Attach and Detach take it exclusively.
        AcquireSRWLockShared(&lock_);
        const auto it = map_.find(wnd);
        TWinControl* control = it == map_.end() ? nullptr : it->second;
        ReleaseSRWLockShared(&lock_);
        return control;
    }

private:
    static inline SRWLOCK lock_ = SRWLOCK_INIT;
    static inline std::unordered_map<HWND, TWinControl*> map_;
};
// The default class name, used when CreateParams names no class of its own.
constexpr wchar_t kClassName[] = L"ZiduzuzWindow";

// The rank AlignControls sorts by: top and bottom bands take the full width first, then left and
// right take the height that remains, then client fills the rest; other alignments sort last and
// are never placed.
int AlignOrder(TAlign a) {
    switch (a) {
    case TAlign::alTop: return 0;
    case TAlign::alBottom: return 1;
    case TAlign::alLeft: return 2;
    case TAlign::alRight: return 3;
    case TAlign::alClient: return 4;
    default: return 5;
    }
}

// The high bit of GetKeyState is set while the key is down.
bool IsKeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

TShiftState ShiftFromMouseKeys(WPARAM wp) {
    TShiftState s;
    s.shift = (wp & MK_SHIFT) != 0;
    s.ctrl = (wp & MK_CONTROL) != 0;
    // Mouse messages carry no Alt flag, so Alt comes from the keyboard state.
    s.alt = IsKeyDown(VK_MENU);
    s.left = (wp & MK_LBUTTON) != 0;
    s.right = (wp & MK_RBUTTON) != 0;
    s.middle = (wp & MK_MBUTTON) != 0;
    return s;
}

}  // namespace

const wchar_t* ToolkitWindowClass(const wchar_t* name) {
    // Each distinct name is registered once per process; a null name selects the toolkit default
    // class.
    static std::set<std::wstring> registered;
    if (!name) name = kClassName;
    if (registered.insert(name).second) {
        WNDCLASSEXW wc{sizeof(wc)};
        // Without CS_DBLCLKS the window would get a second button-down instead of
        // WM_LBUTTONDBLCLK, and DblClick would never run.
        wc.style = CS_DBLCLKS;
        // Every toolkit class starts on AttachingWndProc, so its windows bind to their object on
        // WM_NCCREATE.
        wc.lpfnWndProc = &TWinControl::AttachingWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }
    return name;
}

TShiftState TShiftState::FromKeyboard() {
    TShiftState s;
    s.shift = IsKeyDown(VK_SHIFT);
    s.ctrl = IsKeyDown(VK_CONTROL);
    s.alt = IsKeyDown(VK_MENU);
    s.left = IsKeyDown(VK_LBUTTON);
    s.right = IsKeyDown(VK_RBUTTON);
    s.middle = IsKeyDown(VK_MBUTTON);
    return s;
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    // Leaves the parent's list so that painting and mouse routing never reach a destroyed control.
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    // The parent_ link is set and cleared by InsertControl and RemoveControl, not here.
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become zero. Example: SetBounds(10, 5, -4, 20) gives {10, 5, 10, 25}.
    RECT r{left, top, left + std::max(width, 0), top + std::max(height, 0)};
    if (EqualRect(&r, &bounds_)) return;
    // For a windowless control the parent repaints the old area before the move and the new area
    // after it.
    if (!IsWindowed() && parent_) parent_->Invalidate();
    bounds_ = r;
    BoundsChanged();
    if (!IsWindowed()) Invalidate();
    // Aligned controls are laid out again; Realign's guard stops this from recursing when
    // AlignControls itself calls SetBounds.
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    VisibleChanged();
    // The whole parent repaints, as the area the control covered or now covers must be redrawn.
    if (parent_) {
        parent_->Invalidate();
        if (align_ != TAlign::alNone) parent_->Realign();
    }
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Invalidate();
}

void TControl::SetCaption(const std::wstring& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Invalidate();
}

void TControl::Invalidate() {
    // A windowless control paints inside the parent's window, so the dirty area is its bounds in
    // the parent's client coordinates; nothing happens without a parent window or while hidden.
    if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
    RECT r = bounds_;
    InvalidateRect(parent_->WindowHandle(), &r, FALSE);
}

POINT TControl::ClientToScreen(POINT p) const {
    // Offsets are added up the parent chain until a windowed control with a handle maps them.
    // Example: a control at (10, 5) in a window whose client origin is on screen at (300, 200)
    // maps (2, 3) to (312, 208).
    if (!parent_) return p;
    p.x += Left();
    p.y += Top();
    return parent_->ClientToScreen(p);
}

POINT TControl::ScreenToClient(POINT p) const {
    // The control's screen origin, subtracted from p.
    POINT origin = ClientToScreen(POINT{0, 0});
    return POINT{p.x - origin.x, p.y - origin.y};
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

// ------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Marked first so that the RemoveControl calls below skip Realign and Invalidate on a dying
    // control.
    MarkDestroying();
    // Owned components go before the children are unparented and the window is destroyed.
    DestroyComponents();
    // Iterates over a copy, since SetParent(nullptr) reaches RemoveControl, which erases from
    // controls_.
    for (TControl* c : std::vector<TControl*>(controls_)) c->SetParent(nullptr);
    DestroyWnd();
}

TWinControl* TWinControl::FromHandle(HWND wnd) { return wnd ? WindowObjects::Find(wnd) : nullptr; }

HWND TWinControl::Handle() {
    // handle_ can stay null after this when CreateWnd finds no parent window.
    if (!handle_) CreateWnd();
    return handle_;
}

void TWinControl::CreateParams(ui::CreateParams& params) {
    params.caption = caption_;
    params.bounds = bounds_;
    // The window height comes from WindowHeight, which a control can make taller than Height, as
    // TColorBox does for its open list.
    params.bounds.bottom = params.bounds.top + WindowHeight();
    // Asking the parent for its handle creates the parent's window first, recursively up the
    // chain.
    if (parent_) params.parent = parent_->Handle();
    if (visible_) params.style |= WS_VISIBLE;
    if (!enabled_) params.style |= WS_DISABLED;
    if (TabStop) params.style |= WS_TABSTOP;
}

void TWinControl::CreateWnd() {
    ui::CreateParams params;
    CreateParams(params);
    // The control stays without a handle; InsertControl or the parent's CreateChildWindows creates
    // it once a parent window exists.
    if ((params.style & WS_CHILD) && !params.parent) return;  // no parent window yet
    const bool ownClass = params.className == nullptr;
    const wchar_t* cls = ownClass ? ToolkitWindowClass(params.ownClassName) : params.className;
    const RECT& b = params.bounds;
    // Set before creation, because creation messages already pass through WndProc, where
    // HandleOwnPaint and RouteMouse read it.
    ownClass_ = ownClass;
    // Own-class windows attach to this object on their first message, so
    // that the size and position messages of creation already reach it.
    HWND wnd =
        CreateWindowExW(params.exStyle, cls, params.caption.c_str(), params.style, b.left, b.top, b.right - b.left,
                        b.bottom - b.top, params.parent, nullptr, GetModuleHandleW(nullptr), ownClass ? this : nullptr);
    // AttachingWndProc may have stored the window during a creation that then failed.
    if (!wnd) {
        handle_ = nullptr;
        return;
    }
    if (!ownClass) {
        handle_ = wnd;
        WindowObjects::Attach(wnd, this);
        // A platform-class window misses its creation messages; it joins the table and the
        // subclass only after it exists, and the subclass then forwards to SubclassedMessage.
        subclass_.Attach(wnd, [this](UINT msg, WPARAM wp, LPARAM lp) { return SubclassedMessage(msg, wp, lp); });
    }
    // Order: font, then the control's own setup, then child windows, which need this window as
    // parent, then layout once they all exist.
    ApplyFont();
    HandleCreated();
    CreateChildWindows();
    Realign();
}

void TWinControl::CreateChildWindows() {
    // Iterates over a copy, since creating a child window can reach code that changes controls_.
    for (TControl* c : std::vector<TControl*>(controls_))
        if (c->IsWindowed()) static_cast<TWinControl*>(c)->HandleNeeded();
}

void TWinControl::DestroyWnd() {
    if (!handle_) return;
    HWND wnd = handle_;
    // handle_ is cleared and the table entry removed before DestroyWindow, so StaticWndProc no
    // longer matches the window to this object during its destruction messages.
    handle_ = nullptr;
    WindowObjects::Detach(wnd);
    subclass_.Detach();
    // Toolkit windows are moved to the default procedure, so no destruction message reaches the
    // object.
    if (ownClass_) SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    DestroyWindow(wnd);
}

void TWinControl::ApplyFont() {
    // FALSE sets the font without forcing a redraw.
    if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    control->parent_ = this;
    // When this window exists, a child window that already exists is moved under it; otherwise the
    // child window is created now.
    if (HandleAllocated() && control->IsWindowed()) {
        auto* wc = static_cast<TWinControl*>(control);
        if (wc->HandleAllocated()) ::SetParent(wc->WindowHandle(), handle_);
        else wc->HandleNeeded();
    }
    if (control->Align() != TAlign::alNone) Realign();
    Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(controls_, control);
    // The hover and press targets are cleared so mouse routing never touches a removed control.
    if (mouseControl_ == control) mouseControl_ = nullptr;
    if (pressedControl_ == control) pressedControl_ = nullptr;
    control->parent_ = nullptr;
    // A windowed child's window is destroyed with the link; InsertControl creates it again when
    // the control is next inserted under a parent that has a window.
    if (control->IsWindowed()) static_cast<TWinControl*>(control)->DestroyWnd();
    // During destruction there is no layout or repaint left to do.
    if (!IsDestroying()) {
        Realign();
        Invalidate();
    }
}

TControl* TWinControl::ControlAtPos(POINT p) const {
    // Searched from the end, because PaintGraphicChildren paints later controls over earlier ones,
    // so the topmost hit wins; windowed children are skipped because their own windows take their
    // input.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (c->IsWindowed() || !c->Visible()) continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p)) return c;
    }
    return nullptr;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    RECT r{left, top, left + std::max(width, 0), top + std::max(height, 0)};
    if (EqualRect(&r, &bounds_)) return;
    bounds_ = r;
    if (handle_) {
        // The window's move and size messages then reach TrackBounds, which rereads bounds_ and
        // realigns; without a window the realign happens through BoundsChanged.
        SetWindowPos(handle_, nullptr, left, top, Width(), WindowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        BoundsChanged();
    }
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

RECT TWinControl::ClientRect() const {
    RECT r{0, 0, Width(), Height()};
    // Before a window exists, the client area is taken as the full bounds size.
    if (handle_) GetClientRect(handle_, &r);
    return r;
}

void TWinControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // SW_SHOWNA shows the window without activating it.
    if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
    VisibleChanged();
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TWinControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (handle_) EnableWindow(handle_, enabled);
    Invalidate();
}

// A window knows where it really is: its frame and caption are not in the
// bounds the controls are placed by.
POINT TWinControl::ClientToScreen(POINT p) const {
    if (!handle_) return TControl::ClientToScreen(p);
    ::ClientToScreen(handle_, &p);
    return p;
}

void TWinControl::SetCaption(const std::wstring& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    if (handle_) SetWindowTextW(handle_, caption_.c_str());
    Invalidate();
}

void TWinControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Invalidate();
}

void TWinControl::Invalidate() {
    // Whole client area, without erasing; own-class windows suppress the erase anyway and repaint
    // everything.
    if (handle_) InvalidateRect(handle_, nullptr, FALSE);
}

void TWinControl::Repaint() {
    if (!handle_) return;
    InvalidateRect(handle_, nullptr, FALSE);
    // UpdateWindow paints at once instead of waiting for the message loop.
    UpdateWindow(handle_);
}

void TWinControl::Realign() {
    // AlignControls moves children, and their SetBounds calls Realign again; the flag turns those
    // calls into no-ops.
    if (realigning_) return;
    realigning_ = true;
    RECT area = ClientRect();
    AlignControls(area);
    realigning_ = false;
}

// Example: a 200x100 client area with an alTop child 20 high, an alLeft child 50 wide and an
// alClient child gives {0,0,200,20}, then {0,20,50,100}, then {50,20,200,100}.
void TWinControl::AlignControls(RECT& area) {
    std::vector<TControl*> aligned;
    for (TControl* c : controls_)
        if (c->Align() != TAlign::alNone && c->Visible()) aligned.push_back(c);
    // Within one alignment the laid-out position decides the order, as a
    // designer would expect when dropping panels side by side.
    std::stable_sort(aligned.begin(), aligned.end(), [](TControl* a, TControl* b) {
        int oa = AlignOrder(a->Align()), ob = AlignOrder(b->Align());
        if (oa != ob) return oa < ob;
        switch (a->Align()) {
        case TAlign::alTop: return a->Top() < b->Top();
        // Bottom and right bands sort by their far edge, largest first, so the control lying
        // lowest or furthest right ends up outermost.
        case TAlign::alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case TAlign::alLeft: return a->Left() < b->Left();
        case TAlign::alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
        }
    });
    for (TControl* c : aligned) {
        const int w = c->Width(), h = c->Height();
        // Widths and heights clamp at zero once earlier bands have used up the area.
        const int aw = std::max<int>(area.right - area.left, 0), ah = std::max<int>(area.bottom - area.top, 0);
        switch (c->Align()) {
        case TAlign::alTop:
            c->SetBounds(area.left, area.top, aw, h);
            area.top += h;
            break;
        case TAlign::alBottom:
            c->SetBounds(area.left, area.bottom - h, aw, h);
            area.bottom -= h;
            break;
        case TAlign::alLeft:
            c->SetBounds(area.left, area.top, w, ah);
            area.left += w;
            break;
        case TAlign::alRight:
            c->SetBounds(area.right - w, area.top, w, ah);
            area.right -= w;
            break;
        case TAlign::alClient: c->SetBounds(area.left, area.top, aw, ah); break;
        default: break;
        }
    }
}

void TWinControl::BoundsChanged() { Realign(); }

void TWinControl::VisibleChanged() {}

void TWinControl::Resized() {
    if (OnResize) OnResize(this);
}

void TWinControl::SetFocus() {
    // Handle creates the window first if needed; focus is set only when a window results.
    if (HWND h = Handle()) ::SetFocus(h);
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

bool TWinControl::CanFocus() const {
    // Walks up the parent chain; any hidden or disabled control on the way blocks focus.
    for (const TWinControl* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

bool TWinControl::DoKeyDown(WORD& key) {
    if (OnKeyDown) OnKeyDown(this, key, TShiftState::FromKeyboard());
    // A handler consumes the key by setting it to 0, and true then tells HandleKey to stop the
    // message.
    return key == 0;
}

bool TWinControl::DoKeyUp(WORD& key) {
    if (OnKeyUp) OnKeyUp(this, key, TShiftState::FromKeyboard());
    return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
    return key == 0;
}

void TWinControl::PaintWindow(HDC dc) {
    RECT r;
    GetClientRect(handle_, &r);
    platform::UniqueBrush brush(CreateSolidBrush(ColorToRGB(color_)));
    FillRect(dc, &r, brush.get());
    PaintGraphicChildren(dc);
}

void TWinControl::PaintGraphicChildren(HDC dc) {
    for (TControl* c : controls_) {
        if (c->IsWindowed() || !c->Visible()) continue;
        // SaveDC and RestoreDC undo the clip and origin change, so each child starts from the
        // parent's state. Example: a child with bounds {20, 10, 70, 35} paints from (0, 0) to (50,
        // 25) in its own coordinates, clipped to that box.
        int saved = SaveDC(dc);
        RECT b = c->BoundsRect();
        IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
        POINT old;
        OffsetViewportOrgEx(dc, b.left, b.top, &old);
        c->Paint(dc);
        RestoreDC(dc, saved);
    }
}

bool TWinControl::RouteMouseToGraphic(UINT msg, WPARAM wp, LPARAM lp) {
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // While the left button is held, the control it went down on gets every mouse message, even
    // with the pointer outside it.
    TControl* target = pressedControl_ ? pressedControl_ : ControlAtPos(p);
    // A change of control under the pointer raises leave on the old one and enter on the new one.
    if (msg == WM_MOUSEMOVE && target != mouseControl_) {
        if (mouseControl_) mouseControl_->MouseLeave();
        mouseControl_ = target;
        if (mouseControl_) mouseControl_->MouseEnter();
    }
    // With no target, or a disabled one, the message goes to the window itself through RouteMouse.
    if (!target || !target->Enabled()) return false;
    const TShiftState shift = ShiftFromMouseKeys(wp);
    // Coordinates become relative to the target: the point (25, 12) over a child at left 20, top
    // 10 becomes (5, 2).
    const int x = p.x - target->Left(), y = p.y - target->Top();
    switch (msg) {
    case WM_MOUSEMOVE: target->MouseMove(shift, x, y); return true;
    case WM_LBUTTONDOWN:
        pressedControl_ = target;
        // Capture keeps the button-up coming here even when the pointer is released outside the
        // window.
        SetCapture(handle_);
        target->MouseDown(TMouseButton::mbLeft, shift, x, y);
        return true;
    case WM_LBUTTONDBLCLK: target->DblClick(); return true;
    case WM_RBUTTONDOWN: target->MouseDown(TMouseButton::mbRight, shift, x, y); return true;
    case WM_RBUTTONUP: target->MouseUp(TMouseButton::mbRight, shift, x, y); return true;
    case WM_LBUTTONUP: {
        const bool wasPressed = pressedControl_ == target;
        pressedControl_ = nullptr;
        ReleaseCapture();
        target->MouseUp(TMouseButton::mbLeft, shift, x, y);
        RECT r = target->BoundsRect();
        // A click needs both the press and the release on the same control, with the release
        // inside its bounds.
        if (wasPressed && PtInRect(&r, p)) target->Click();
        return true;
    }
    default: return false;
    }
}

void TWinControl::TrackLeave() {
    // Armed once per stay; WM_MOUSELEAVE clears trackingLeave_, so the next move arms it again and
    // raises MouseEnter again.
    if (trackingLeave_) return;
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, handle_, 0};
    trackingLeave_ = TrackMouseEvent(&tme) != FALSE;
    MouseEnter();
}

void TWinControl::RouteMouse(UINT msg, WPARAM wp, LPARAM lp) {
    const TShiftState shift = ShiftFromMouseKeys(wp);
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    switch (msg) {
    case WM_MOUSEMOVE: MouseMove(shift, x, y); break;
    case WM_LBUTTONDOWN:
        // Records a left press in this window; Click on release requires it.
        mouseCaptured_ = true;
        MouseDown(TMouseButton::mbLeft, shift, x, y);
        break;
    case WM_RBUTTONDOWN: MouseDown(TMouseButton::mbRight, shift, x, y); break;
    case WM_RBUTTONUP: MouseUp(TMouseButton::mbRight, shift, x, y); break;
    case WM_LBUTTONDBLCLK:
        // Platform-class controls produce their own clicks and double clicks, so only own-class
        // windows raise them here.
        if (ownClass_) DblClick();
        break;
    case WM_LBUTTONUP: {
        const bool wasDown = mouseCaptured_;
        mouseCaptured_ = false;
        MouseUp(TMouseButton::mbLeft, shift, x, y);
        RECT r = ClientRect();
        // A click needs a press in this window and a release inside its client area.
        if (wasDown && ownClass_ && PtInRect(&r, POINT{x, y})) Click();
        break;
    }
    default: break;
    }
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    // Owner-drawn popup menu messages go to the menus first; the ones they do not claim fall
    // through to reflection below.
    if ((msg == WM_MEASUREITEM || msg == WM_DRAWITEM || msg == WM_MENUCHAR) &&
        TPopupMenu::HandleOwnerMessage(msg, wp, lp, result))
        return result;
    switch (msg) {
    case WM_ERASEBKGND:
    case WM_PAINT:
        if (HandleOwnPaint(msg, result)) return result;
        break;
    case WM_SIZE:
    case WM_MOVE: TrackBounds(msg, wp); break;
    case WM_SETCURSOR:
        // TRUE tells the platform the cursor has been set.
        if (HandleSetCursor(lp)) return TRUE;
        break;
    case WM_CONTEXTMENU:
        if (HandleContextMenu(lp)) return 0;
        break;
    case WM_MOUSELEAVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    // Mouse messages then still reach the default handler, since this case breaks rather than
    // returns.
    case WM_RBUTTONUP: HandleMouse(msg, wp, lp); break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        if (HandleKey(msg, wp)) return 0;
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSCROLLBAR:
        if (ReflectToChild(msg, wp, lp, result)) return result;
        break;
    default: break;
    }
    return DefaultHandler(msg, wp, lp);
}

bool TWinControl::HandleOwnPaint(UINT msg, LRESULT& result) {
    if (!ownClass_) return false;
    // Returning 1 for WM_ERASEBKGND reports the background as erased; PaintWindow covers the whole
    // client area anyway.
    result = msg == WM_ERASEBKGND ? 1 : 0;
    if (msg == WM_ERASEBKGND) return true;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle_, &ps);
    RECT r;
    GetClientRect(handle_, &r);
    // Painting off screen first keeps the controls from flickering.
    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    // At least one pixel each way, so an empty client area still gets a bitmap.
    platform::UniqueBitmap bmp(CreateCompatibleBitmap(dc, std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1)));
    {
        // The inner scope deselects the bitmap before bmp and mem are released.
        platform::ScopedSelect sel(mem.get(), bmp.get());
        PaintWindow(mem.get());
        BitBlt(dc, 0, 0, r.right, r.bottom, mem.get(), 0, 0, SRCCOPY);
    }
    EndPaint(handle_, &ps);
    return true;
}

void TWinControl::TrackBounds(UINT msg, WPARAM wp) {
    RECT wr;
    // The window rect comes in screen coordinates; a child window maps it into the parent's client
    // coordinates, which bounds_ uses, while a top-level window keeps screen coordinates.
    GetWindowRect(handle_, &wr);
    if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&wr), 2);
    // A minimised window keeps its last bounds and skips the realign below.
    if (!IsIconic(handle_)) bounds_ = wr;
    if (msg == WM_SIZE && wp != SIZE_MINIMIZED) {
        Realign();
        Resized();
    }
}

bool TWinControl::HandleSetCursor(LPARAM lp) {
    // Only the client area is handled; the frame keeps its own sizing cursors.
    if (LOWORD(lp) != HTCLIENT) return false;
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(handle_, &p);
    TControl* c = ControlAtPos(p);
    // A windowless child's cursor wins over this control's; with neither, the default handler sets
    // the cursor.
    HCURSOR cur = c && c->Cursor() ? c->Cursor() : cursor_;
    if (!cur) return false;
    ::SetCursor(cur);
    return true;
}

bool TWinControl::HandleContextMenu(LPARAM lp) {
    if (!PopupMenu) return false;
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // (-1, -1) marks a context menu asked for from the keyboard; the menu then opens at this
    // control's client origin.
    if (p.x == -1 && p.y == -1) p = ClientToScreen(POINT{0, 0});
    // The first control to show the menu becomes its owner window unless one was given.
    if (!PopupMenu->OwnerWindow) PopupMenu->OwnerWindow = handle_;
    PopupMenu->Popup(p.x, p.y);
    return true;
}

void TWinControl::HandleMouse(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_MOUSELEAVE) {
        trackingLeave_ = false;
        if (mouseControl_) {
            mouseControl_->MouseLeave();
            mouseControl_ = nullptr;
        }
        MouseLeave();
        return;
    }
    // Also when the pointer comes in over a windowless child: that child
    // hears of the pointer leaving only through this window's leave.
    if (msg == WM_MOUSEMOVE) TrackLeave();
    // Windowless children get the message first; the control itself handles what none of them
    // takes.
    if (!RouteMouseToGraphic(msg, wp, lp)) RouteMouse(msg, wp, lp);
}

// The key handlers may change the key or character the window's own
// procedure then sees.
bool TWinControl::HandleKey(UINT msg, WPARAM& wp) {
    if (msg == WM_CHAR) {
        wchar_t ch = static_cast<wchar_t>(wp);
        if (DoKeyPress(ch)) return true;
        // A changed character or key is written back into wp, which WndProc then hands to the
        // default handler.
        wp = ch;
        return false;
    }
    WORD key = static_cast<WORD>(wp);
    if (msg == WM_KEYDOWN ? DoKeyDown(key) : DoKeyUp(key)) return true;
    wp = key;
    return false;
}

bool TWinControl::ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    HWND child = nullptr;
    // Each message names the child its own way: WM_NOTIFY and WM_DRAWITEM in their structures,
    // WM_MEASUREITEM only by control id in wp, and the rest by the child window in lp.
    if (msg == WM_NOTIFY) child = reinterpret_cast<NMHDR*>(lp)->hwndFrom;
    else if (msg == WM_DRAWITEM) child = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
    else if (msg == WM_MEASUREITEM) child = GetDlgItem(handle_, static_cast<int>(wp));
    else child = reinterpret_cast<HWND>(lp);
    TWinControl* target = FromHandle(child);
    // A window that is no toolkit control, or is this window itself, leaves the message to the
    // default handler.
    return target && target != this && target->HandleReflected(msg, wp, lp, result);
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
    // Subclassed platform windows pass on to their class procedure; toolkit windows go to the
    // default one.
    if (subclass_.Attached()) return subclass_.CallNext(msg, wp, lp);
    return DefWindowProcW(handle_, msg, wp, lp);
}

LRESULT TWinControl::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    // Exceptions never cross the platform's frames: the application shows
    // them and the message counts as handled.
    try {
        return WndProc(msg, wp, lp);
    } catch (...) {
        // Without an application object the exception is dropped and the message still counts as
        // handled.
        if (Application) Application->HandleException(std::current_exception());
        return 0;
    }
}

LRESULT CALLBACK TWinControl::AttachingWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Messages before WM_NCCREATE, and windows of the class created without an object, get the
    // default procedure.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        auto* self = static_cast<TWinControl*>(cs->lpCreateParams);
        if (self) {
            self->handle_ = wnd;
            WindowObjects::Attach(wnd, self);
            // Later messages go straight to StaticWndProc and skip this creation check.
            SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StaticWndProc));
            return self->Dispatch(msg, wp, lp);
        }
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

LRESULT CALLBACK TWinControl::StaticWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    TWinControl* self = FromHandle(wnd);
    // After DestroyWnd, or for a window the table does not tie to this object, messages get the
    // default procedure.
    if (!self || self->handle_ != wnd) return DefWindowProcW(wnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message: default handling runs first, then the object
        // lets go of the handle.
        LRESULT r = DefWindowProcW(wnd, msg, wp, lp);
        WindowObjects::Detach(wnd);
        self->handle_ = nullptr;
        return r;
    }
    return self->Dispatch(msg, wp, lp);
}

LRESULT TWinControl::SubclassedMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_NCDESTROY) return Dispatch(msg, wp, lp);
    // The window goes without DestroyWnd: the control lets go of it.
    WindowObjects::Detach(handle_);
    handle_ = nullptr;
    return subclass_.CallNext(msg, wp, lp);
}

}  // namespace ui
