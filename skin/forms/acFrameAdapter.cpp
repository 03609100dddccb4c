/*
 * Draws a top-level window's whole non-client frame from two skin sections, Frame and Title, in
 * place of the platform's, with caption buttons, optional user buttons and a resize grip. The
 * constructor subclasses the window, so every message passes through Handle. Skin commands and the
 * end-session and position callbacks are served even while unskinned; otherwise paint, activation
 * and size messages repaint the frame, hit testing maps the skin's layout to hit codes, and
 * presses are followed with the mouse captured until release. Each paint lays out the frame
 * afresh, fills a 24-bit section and copies it to the window with the client area clipped out.
 * alive_ is copied before each nested call and cleared by the destructor, so a handler whose call
 * freed the adapter stops before touching it.
 */
#include "skin/forms/acFrameAdapter.h"

#include <commctrl.h>
#include <windowsx.h>

#include "skin/imagelist/acDibSection.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"

namespace zz::skin {
namespace {

// Indexed by TacTitleButton: ButtonOfHitCode and HitTest convert between a button and its hit code
// by its position in this table.
constexpr LRESULT kHitCodes[kTitleButtonCount] = {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTHELP};
// The window's own title buttons answer a code the platform gives no
// behaviour of its own, so that a press on them neither moves nor sizes.
constexpr LRESULT kUserButtonHit = HTOBJECT;

// Any code that is not a title button's, such as HTCAPTION, gives None.
TacTitleButton ButtonOfHitCode(WPARAM code) {
    for (int i = 0; i < kTitleButtonCount; ++i)
        if (WPARAM(kHitCodes[i]) == code) return TacTitleButton(i);
    return TacTitleButton::None;
}

// Codes the platform answers for its own caption parts, which the skinned
// caption draws elsewhere or not at all: there the caption is just caption.
bool IsPlatformCaptionPart(LRESULT code) {
    return code == HTCLOSE || code == HTMAXBUTTON || code == HTMINBUTTON || code == HTHELP || code == HTSYSMENU;
}

// An empty handle when the metrics can't be read.
platform::UniqueFont CaptionFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return {};
    return platform::UniqueFont(CreateFontIndirectW(&metrics.lfCaptionFont));
}

std::wstring WindowText(HWND wnd) {
    // The buffer has room for the terminator, and is then cut to the count actually copied, which
    // is shorter if the text shrank between the two calls.
    std::wstring text(size_t(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(wnd, text.data(), int(text.size()))));
    return text;
}

// A negative mask, meaning no image, has an empty size.
TsSize ImageSize(const TsSkinTables& skin, int mask) {
    if (mask < 0) return {};
    return {skin.StateImageWidth(mask), skin.StateImageHeight(mask)};
}

// The extents of the frame as the platform made them.
TsRect FrameExtents(HWND wnd) {
    RECT window, client;
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    // Both client corners go to screen coordinates, so each side's extent is a plain difference: a
    // window left edge at 100 with the client left at 108 gives a left extent of 8.
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {int(client.left - window.left), int(client.top - window.top), int(window.right - client.right),
            int(window.bottom - client.bottom)};
}

// The system command a caption button stands for.
WPARAM CommandOf(TacTitleButton button, HWND wnd) {
    switch (button) {
    case TacTitleButton::Close: return SC_CLOSE;
    // Read at release time, so a zoomed window restores and any other maximizes.
    case TacTitleButton::Maximize: return IsZoomed(wnd) ? SC_RESTORE : SC_MAXIMIZE;
    case TacTitleButton::Minimize: return SC_MINIMIZE;
    case TacTitleButton::Help: return SC_CONTEXTHELP;
    default: return 0;
    }
}

}  // namespace

TacFrameAdapter::TacFrameAdapter(HWND window, TsSkinManager& manager, TacFrameSections sections)
    : window_(window), manager_(manager), sections_(std::move(sections)), captionFont_(CaptionFont()) {
    // The active look starts from the current active window, and WM_NCACTIVATE keeps it up to date
    // afterwards.
    active_ = GetActiveWindow() == window_;
    subclass_.Attach(window_, [this](UINT msg, WPARAM wp, LPARAM lp) { return Handle(msg, wp, lp); });
    UpdateRegion();
    if (IsWindowVisible(window_)) RepaintFrame();
}

TacFrameAdapter::~TacFrameAdapter() {
    *alive_ = false;
    // Capture is given back only when a title button press is still pending.
    if (GetCapture() == window_ && pressed_ != TacTitleButton::None) ReleaseCapture();
    subclass_.Detach();
    ReleaseRegion();
    // Back to the platform's own frame.
    if (IsWindow(window_)) RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

void TacFrameAdapter::SetTitleSection(const std::string& name) {
    // The same name changes nothing and paints nothing.
    if (name == sections_.Title) return;
    sections_.Title = name;
    RepaintFrame();
}

bool TacFrameAdapter::Skinned() const {
    const TsSkinTables& skin = manager_.Skin();
    // Requires an active manager, active skin data and both sections present in the skin;
    // otherwise the frame is the platform's.
    return manager_.Active() && skin.SkinData.Active && skin.FindSection(sections_.Title) >= 0 &&
           skin.FindSection(sections_.Frame) >= 0;
}

void TacFrameAdapter::UpdateRegion() {
    if (!IsWindow(window_) || !Skinned()) {
        ReleaseRegion();
        return;
    }
    RECT r;
    GetWindowRect(window_, &r);
    const SIZE size{r.right - r.left, r.bottom - r.top};
    // The region changes only with the window's size, so a zero size, or the size it already has,
    // leaves it as it is. A window of 400 by 300 gets the rectangle from 0,0 to 400,300.
    if (size.cx <= 0 || size.cy <= 0 || (size.cx == regionSize_.cx && size.cy == regionSize_.cy)) return;
    regionSize_ = size;
    // The window owns the region from here on.
    SetWindowRgn(window_, CreateRectRgn(0, 0, size.cx, size.cy), IsWindowVisible(window_));
}

void TacFrameAdapter::ReleaseRegion() {
    // A zero width in regionSize_ means no region has been set, so there is nothing to hand back.
    if (regionSize_.cx == 0 || !IsWindow(window_)) return;
    regionSize_ = {0, 0};
    SetWindowRgn(window_, nullptr, IsWindowVisible(window_));
}

void TacFrameAdapter::RepaintFrame() {
    if (!IsWindow(window_)) return;
    UpdateRegion();
    // When the skin can't draw, the frame is only invalidated and the platform paints its own.
    if (!Skinned() || IsIconic(window_) || !IsWindowVisible(window_)) {
        RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    platform::WholeWindowDc dc(window_);
    PaintFrame(dc.get());
}

TacButtonImages TacFrameAdapter::ButtonImages() const {
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window_, GWL_EXSTYLE);
    TacButtonImages images;
    images.UserButton = UserButtonImage(manager_.Skin());
    // Without a system menu the window shows no caption buttons, only the user button image.
    if (!(style & WS_SYSMENU)) return images;
    const bool minimizable = style & WS_MINIMIZEBOX, maximizable = style & WS_MAXIMIZEBOX;
    // When the window can neither minimize nor maximize, the skin's close-only set is asked for.
    // Each button the styles don't allow is then given mask -1, and Help stays only with
    // WS_EX_CONTEXTHELP.
    images.Masks = CaptionButtonImages(manager_.Skin(), !minimizable && !maximizable, exStyle & WS_EX_TOOLWINDOW,
                                       IsZoomed(window_))
                       .Masks;
    if (!maximizable) images.Masks[size_t(TacTitleButton::Maximize)] = -1;
    if (!minimizable) images.Masks[size_t(TacTitleButton::Minimize)] = -1;
    if (!(exStyle & WS_EX_CONTEXTHELP)) images.Masks[size_t(TacTitleButton::Help)] = -1;
    return images;
}

TacFrameLayout TacFrameAdapter::Layout() const {
    RECT r;
    GetWindowRect(window_, &r);
    TacFrameInput input;
    input.Width = r.right - r.left;
    input.Height = r.bottom - r.top;
    input.Extents = FrameExtents(window_);
    input.Zoomed = IsZoomed(window_) != FALSE;
    const TacButtonImages images = ButtonImages();
    for (int i = 0; i < kTitleButtonCount; ++i)
        input.Buttons[size_t(i)] = ImageSize(manager_.Skin(), images.Masks[size_t(i)]);
    // Without a UserButtonCount callback there are no user buttons.
    input.UserButtons = UserButtonCount ? UserButtonCount() : 0;
    input.UserButton = ImageSize(manager_.Skin(), images.UserButton);
    // Room for an icon is kept, at the small-icon size, only when CaptionIcon finds one.
    if (CaptionIcon()) input.Icon = {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    return LayOutFrame(input, manager_.Skin().SkinData);
}

// The window's own small icon; dialogs without one show none.
HICON TacFrameAdapter::CaptionIcon() const {
    // With ShowIcon off, without a system menu, or with a modal frame or tool window style, there
    // is no caption icon.
    if (!ShowIcon) return nullptr;
    if (!(GetWindowLongW(window_, GWL_STYLE) & WS_SYSMENU)) return nullptr;
    if (GetWindowLongW(window_, GWL_EXSTYLE) & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW)) return nullptr;
    // Tried in order: the small icon, the big one, the class's small icon, then FallbackIcon,
    // which may be null.
    if (auto icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_SMALL, 0))) return icon;
    if (auto icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_BIG, 0))) return icon;
    if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICONSM))) return icon;
    return FallbackIcon;
}

// A disabled window is drawn with the inactive look even while it is active.
bool TacFrameAdapter::ActiveLook() const { return active_ && IsWindowEnabled(window_); }

TacButtonStates TacFrameAdapter::ButtonStates() const {
    TacButtonStates states{};
    if (hot_ != TacTitleButton::None) states[size_t(hot_)] = 1;
    // 0 is normal, 1 hot and 2 pressed. A pressed button shows 2 only while the pointer is over it
    // and 1 once it has slid off, and the press overrides hot on the same button.
    if (pressed_ != TacTitleButton::None) states[size_t(pressed_)] = pressedInside_ ? 2 : 1;
    return states;
}

void TacFrameAdapter::PaintFrame(HDC windowDc) {
    const TacFrameLayout layout = Layout();
    RECT r;
    GetWindowRect(window_, &r);
    // A window with no area has nothing to draw.
    if (r.right <= r.left || r.bottom <= r.top) return;
    TsDibSection frame(r.right - r.left, r.bottom - r.top, 24);
    if (!frame.Valid()) return;
    std::vector<int> userStates(layout.UserButtons.size(), 0);
    // Indexes outside the layout's user buttons, -1 included, are ignored.
    if (userHot_ >= 0 && size_t(userHot_) < userStates.size()) userStates[size_t(userHot_)] = 1;
    if (userPressed_ >= 0 && size_t(userPressed_) < userStates.size())
        userStates[size_t(userPressed_)] = userPressedInside_ ? 2 : 1;
    PaintFramePixels(frame.Pixels(), manager_.Skin(), sections_, layout, ButtonImages(), ButtonStates(), userStates,
                     ActiveLook());
    platform::UniqueMemoryDc memory(CreateCompatibleDC(windowDc));
    platform::ScopedSelect select(memory.get(), frame.Handle());
    // Finishes pending GDI work before the caption is drawn with GDI on a section whose pixels
    // were just written directly.
    GdiFlush();
    TacCaptionText text;
    text.Caption = WindowText(window_);
    text.Font = captionFont_.get();
    // The callback may change the caption text and font before they are drawn.
    if (OnCaptionText) OnCaptionText(text);
    PaintCaption(memory.get(), frame.Pixels(), manager_.Skin(), sections_, layout, CaptionIcon(), text, ActiveLook());
    const int saved = SaveDC(windowDc);
    // The client rectangle is excluded, so the copy leaves the window's own painting untouched;
    // RestoreDC removes the exclusion.
    ExcludeClipRect(windowDc, layout.Client.Left, layout.Client.Top, layout.Client.Right, layout.Client.Bottom);
    BitBlt(windowDc, 0, 0, r.right - r.left, r.bottom - r.top, memory.get(), 0, 0, SRCCOPY);
    RestoreDC(windowDc, saved);
}

int TacFrameAdapter::GripImage() const {
    // -1 means no grip: a grip needs the WantsGrip callback to say yes, a skin, a sizing border
    // and a window that is not maximized.
    if (!WantsGrip || !WantsGrip() || !Skinned()) return -1;
    if (!(GetWindowLongW(window_, GWL_STYLE) & WS_THICKFRAME) || IsZoomed(window_)) return -1;
    const TsSkinTables& skin = manager_.Skin();
    // The image is the GRIPIMAGE mask of the skin's GLOBALINFO section.
    return skin.FindMask(skin.FindSection("GLOBALINFO"), "GLOBALINFO", "GRIPIMAGE");
}

TsRect TacFrameAdapter::GripRect() const {
    const int mask = GripImage();
    if (mask < 0) return {};
    RECT client;
    GetClientRect(window_, &client);
    const TsSize size = ImageSize(manager_.Skin(), mask);
    // Anchored to the client's bottom-right corner: a 300 by 200 client with a 12 by 12 image
    // gives a grip from 288,188 to 300,200.
    return RectOfSize(client.right - size.Width, client.bottom - size.Height, size.Width, size.Height);
}

// Drawn over what the window painted, which shows through the image's
// transparent pixels.
void TacFrameAdapter::PaintGrip() {
    const int mask = GripImage();
    const TsRect r = GripRect();
    if (mask < 0 || r.IsEmpty()) return;
    platform::WindowDc dc(window_);
    TsDibSection grip(r.Width(), r.Height(), 24);
    if (!grip.Valid()) return;
    // The window's current pixels under the grip are read first, so the image's transparent pixels
    // keep them when it is written back.
    grip.CopyFrom(dc.get(), r.Left, r.Top);
    GdiFlush();
    DrawStateImage(grip.Pixels(), {0, 0}, 0, TsParentCacheInfo::Over(grip.Pixels()), manager_.Skin(), mask, true);
    grip.CopyTo(dc.get(), r.Left, r.Top);
}

int TacFrameAdapter::UserButtonUnder(POINT screen) const {
    // No callback, or zero buttons, gives -1 without laying out the frame.
    if (!UserButtonCount || UserButtonCount() <= 0) return -1;
    RECT r;
    GetWindowRect(window_, &r);
    return UserButtonAt(Layout(), {int(screen.x - r.left), int(screen.y - r.top)});
}

void TacFrameAdapter::SetUserHot(int index) {
    if (index == userHot_) return;
    userHot_ = index;
    RepaintFrame();
}

LRESULT TacFrameAdapter::UserButtonDown(POINT screen) {
    userPressed_ = UserButtonUnder(screen);
    // A press off every user button leaves userPressed_ at -1 and takes no capture.
    userPressedInside_ = userPressed_ >= 0;
    if (userPressed_ >= 0) SetCapture(window_);
    RepaintFrame();
    return 0;
}

void TacFrameAdapter::TrackUserPressed(LPARAM clientPoint) {
    POINT p{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(window_, &p);
    const bool inside = UserButtonUnder(p) == userPressed_;
    // Repaints only when the pointer crosses the button's edge.
    if (inside == userPressedInside_) return;
    userPressedInside_ = inside;
    RepaintFrame();
}

// The handler runs last: it may close the window and free this adapter.
void TacFrameAdapter::ReleaseUserPressed(LPARAM clientPoint) {
    TrackUserPressed(clientPoint);
    const int index = userPressed_;
    const bool run = userPressedInside_;
    // The press is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it brings finds nothing
    // to cancel or repaint.
    userPressed_ = -1;
    userPressedInside_ = false;
    ReleaseCapture();
    RepaintFrame();
    if (run && OnUserButtonClick) OnUserButtonClick(index);
}

TacTitleButton TacFrameAdapter::ButtonUnder(POINT screen) const {
    RECT r;
    GetWindowRect(window_, &r);
    // The layout is in window coordinates, so the screen point is made relative to the window's
    // top-left corner.
    return TitleButtonAt(Layout(), {int(screen.x - r.left), int(screen.y - r.top)});
}

void TacFrameAdapter::SetHot(TacTitleButton button) {
    if (button == hot_) return;
    hot_ = button;
    RepaintFrame();
}

LRESULT TacFrameAdapter::HitTest(UINT msg, WPARAM wp, LPARAM lp) {
    const TacTitleButton button = ButtonUnder(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    if (button != TacTitleButton::None) return kHitCodes[int(button)];
    if (UserButtonUnder(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) >= 0) return kUserButtonHit;
    // The grip test is in client coordinates and half-open: with the grip from 288,188 to 300,200,
    // x 299 hits and x 300 does not.
    if (const TsRect grip = GripRect(); !grip.IsEmpty()) {
        POINT client{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ScreenToClient(window_, &client);
        if (client.x >= grip.Left && client.x < grip.Right && client.y >= grip.Top && client.y < grip.Bottom)
            return HTBOTTOMRIGHT;
    }
    // The platform answers only after the buttons and the grip, and its own caption parts are
    // turned into plain caption.
    const LRESULT code = Default(msg, wp, lp);
    return IsPlatformCaptionPart(code) ? HTCAPTION : code;
}

// A press on a caption button is followed with the mouse captured, so that
// letting go away from the button runs nothing, as with the platform's.
LRESULT TacFrameAdapter::ButtonDown(UINT msg, WPARAM wp, LPARAM lp) {
    const TacTitleButton button = ButtonOfHitCode(wp);
    // wp is the hit code HitTest gave; caption, border and other codes go to the platform, so
    // moving and sizing keep working.
    if (button == TacTitleButton::None) return Default(msg, wp, lp);
    pressed_ = button;
    pressedInside_ = true;
    SetCapture(window_);
    RepaintFrame();
    return 0;
}

LRESULT TacFrameAdapter::NonClientMouseMove(UINT msg, WPARAM wp, LPARAM lp) {
    // Leave tracking for the non-client area is asked for once, and asked for again after each
    // WM_NCMOUSELEAVE.
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, window_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    // The hot button follows the hit code, so moving onto the caption clears it.
    SetHot(ButtonOfHitCode(wp));
    return Default(msg, wp, lp);
}

void TacFrameAdapter::TrackPressed(LPARAM clientPoint) {
    POINT p{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(window_, &p);
    // lp is in client coordinates while the mouse is captured, so it is turned into screen
    // coordinates before the layout test.
    const bool inside = ButtonUnder(p) == pressed_;
    if (inside == pressedInside_) return;
    pressedInside_ = inside;
    RepaintFrame();
}

// The command is posted: closing runs after this handler has returned, as
// the window (and this adapter with it) may be gone by then.
void TacFrameAdapter::ReleasePressed(LPARAM clientPoint) {
    TrackPressed(clientPoint);
    const TacTitleButton button = pressed_;
    const bool run = pressedInside_;
    pressed_ = TacTitleButton::None;
    pressedInside_ = false;
    ReleaseCapture();
    RepaintFrame();
    // Nothing runs when the pointer was released off the pressed button.
    if (run) PostMessageW(window_, WM_SYSCOMMAND, CommandOf(button, window_), 0);
}

LRESULT TacFrameAdapter::Default(UINT msg, WPARAM wp, LPARAM lp) { return subclass_.CallNext(msg, wp, lp); }

LRESULT TacFrameAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == SM_ALPHACMD) {
        LRESULT answer = 0;
        // The callback answers only by returning true; otherwise the message goes on to the next
        // procedure.
        if (OnSkinCommand && OnSkinCommand(wp, lp, answer)) return answer;
        return Default(msg, wp, lp);
    }
    if (msg == WM_QUERYENDSESSION && OnQueryEndSession) {
        // The handler handles messages while it waits: this adapter may go.
        const auto next = subclass_.Next();
        const auto alive = alive_;
        OnQueryEndSession();
        if (!*alive) return next(msg, wp, lp);
    }
    // Called before the platform, so the callback can change the proposed position and size.
    if (msg == WM_WINDOWPOSCHANGING && OnPositionChanging && lp) OnPositionChanging(*reinterpret_cast<WINDOWPOS*>(lp));
    // Kept up to date even while unskinned, so the right look shows as soon as a skin arrives.
    if (msg == WM_NCACTIVATE) active_ = wp != FALSE;
    if (!Skinned()) return Default(msg, wp, lp);
    switch (msg) {
    case WM_NCPAINT:
        // A minimized window keeps the platform's painting.
        if (IsIconic(window_)) break;
        RepaintFrame();
        return 0;
    case WM_NCACTIVATE: {
        // -1 keeps the platform from painting its own caption first.
        const auto alive = alive_;
        const LRESULT result = Default(msg, wp, -1);
        if (*alive) RepaintFrame();
        return result;
    }
    case WM_SETTEXT:
    case WM_SETICON:
    case WM_ENABLE:
    case WM_STYLECHANGED:
    case WM_SYSCOMMAND: {
        // The platform repaints its caption for these; the skin's goes over
        // it. The handling may have closed the window and freed this adapter.
        const auto alive = alive_;
        const LRESULT result = Default(msg, wp, lp);
        if (*alive) RepaintFrame();
        return result;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto alive = alive_;
        const LRESULT result = Default(msg, wp, lp);
        // The region follows each size change.
        if (*alive) UpdateRegion();
        return result;
    }
    case WM_PAINT: {
        const auto alive = alive_;
        const LRESULT result = Default(msg, wp, lp);
        // The grip goes over what the window has just painted.
        if (*alive) PaintGrip();
        return result;
    }
    case WM_SIZE:
        // The grip moves with the corner: its old place is painted anew.
        if (GripImage() >= 0) InvalidateRect(window_, nullptr, TRUE);
        break;
    case WM_NCHITTEST: return HitTest(msg, wp, lp);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A double click on a title button is taken as another press, so it never reaches the
        // platform, and a press on a user button takes its own path.
        if (LRESULT(wp) == kUserButtonHit) return UserButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return ButtonDown(msg, wp, lp);
    case WM_NCMOUSEMOVE:
        // The hovered user button is looked up only when the hit code is the user-button code, and
        // is cleared anywhere else.
        SetUserHot(LRESULT(wp) == kUserButtonHit ? UserButtonUnder(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) : -1);
        return NonClientMouseMove(msg, wp, lp);
    case WM_NCMOUSELEAVE:
        // Tracking ends with this message, so the next move asks for it again; both hot states are
        // cleared.
        trackingLeave_ = false;
        SetHot(TacTitleButton::None);
        SetUserHot(-1);
        return Default(msg, wp, lp);
    case WM_MOUSEMOVE:
        // While captured, moves and the release go to the pending press, a user button's first;
        // with no press they pass through.
        if (userPressed_ >= 0) {
            TrackUserPressed(lp);
            return 0;
        }
        if (pressed_ == TacTitleButton::None) break;
        TrackPressed(lp);
        return 0;
    case WM_LBUTTONUP:
        if (userPressed_ >= 0) {
            ReleaseUserPressed(lp);
            return 0;
        }
        if (pressed_ == TacTitleButton::None) break;
        ReleasePressed(lp);
        return 0;
    case WM_CAPTURECHANGED:
        // Capture going to any other window, or to none, cancels the press without running it.
        if (userPressed_ >= 0 && reinterpret_cast<HWND>(lp) != window_) {
            userPressed_ = -1;
            RepaintFrame();
        }
        if (pressed_ != TacTitleButton::None && reinterpret_cast<HWND>(lp) != window_) {
            pressed_ = TacTitleButton::None;
            RepaintFrame();
        }
        break;
    default: break;
    }
    return Default(msg, wp, lp);
}

}  // namespace zz::skin
