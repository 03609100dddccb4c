/*
 * Runs the skinned scroll bar as its own window while a skin is active. Mouse, keyboard and the
 * repeat timer choose a scroll code in code_ and a step, and MoveTo clamps the tracked value and
 * sends WM_HSCROLL or WM_VSCROLL to the bar itself. WndProc passes that reflected notification to
 * the toolkit's scroll-bar handling, and answers the SBM_ scroll-info messages from range_. Part
 * states in states_ drive painting: 2 marks a held press and 1 comes from hover. SetPartState and
 * RestoreTrackHalves only set needsRepaint_, which RepaintIfNeeded then flushes, while
 * PostRecreate defers switching window kinds to a posted message.
 */
#include "skin/controls/sScrollBar.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/AppServices.h"

namespace zz::skin {
namespace {

// Milliseconds before the first auto-repeat step of a held arrow or track press; after that
// RepeatTick re-arms the timer at kRepeatInterval.
constexpr int kRepeatDelay = 500;
constexpr int kRepeatInterval = 50;

// FirstArrow through Slider map to slots 0 to 4 of states_; PartState filters out None (-1), and
// every other caller must keep it away.
int Index(TsScrollPart part) { return static_cast<int>(part); }

// Only these codes carry a position in the notification's high word and update TrackPos.
bool IsThumbCode(int code) { return code == SB_THUMBTRACK || code == SB_THUMBPOSITION; }

// Sets a flag for the lifetime of a scope and restores the old value.
class ScopedFlag {
public:
    // Used around SendScroll so RepeatTick can tell that a change handler is still running; a
    // nested use restores the outer value rather than clearing it.
    explicit ScopedFlag(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = old_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

// Calling SetTimer again with the same window and id replaces the running timer, which is how
// RepeatTick switches from the delay to the interval. A null window is ignored, and a different
// window first stops the old timer.
void TsWindowTimer::Start(HWND wnd, UINT milliseconds) {
    if (!wnd) return;
    if (wnd_ && wnd_ != wnd) Stop();
    wnd_ = wnd;
    SetTimer(wnd_, id_, milliseconds, nullptr);
}

void TsWindowTimer::Stop() {
    // The IsWindow check skips KillTimer once the window is gone; wnd_ is cleared either way, so
    // Running() turns false.
    if (wnd_ && IsWindow(wnd_)) KillTimer(wnd_, id_);
    wnd_ = nullptr;
}

TsScrollBar::TsScrollBar(ui::TComponent* owner) : ui::TScrollBar(owner), data_(this, true, kControlTypeCode) {}

TsScrollBar::~TsScrollBar() {
    // The timer stops while the window still exists, so its KillTimer finds a live window.
    repeat_.Stop();
    MarkDestroying();
    DestroyWnd();
}

void TsScrollBar::SetSkinManager(TsSkinManager* manager) {
    data_.SetSkinManager(manager);
    // The swap is posted rather than done here, so the window kind changes when the message is
    // handled.
    PostRecreate();
}

bool TsScrollBar::SkinActive() const {
    const TsSkinManager* m = data_.SkinManager();
    // Skinning counts as active only with a manager that is not being destroyed, is active, and
    // has active skin data; RecreateIfNeeded compares this with ownClass_.
    return m && !m->IsDestroying() && m->Active() && m->Skin().SkinData.Active;
}

// ------------------------------------------------------------ window kind

void TsScrollBar::CreateParams(ui::CreateParams& params) {
    ui::TScrollBar::CreateParams(params);
    // Without an active skin the base parameters stand, which gives the platform's scroll bar.
    if (!SkinActive()) return;
    // A plain window of the toolkit's own class: all drawing and input are ours.
    params.className = nullptr;
    params.ownClassName = L"TsScrollBar";
    // SBS_VERT belongs to the platform's scroll bar class; the own window takes its orientation
    // from Kind instead.
    params.style &= ~DWORD(SBS_VERT);
}

void TsScrollBar::PostRecreate() {
    // Without a window there is nothing to swap; the next creation reads SkinActive itself.
    if (handle_) PostMessageW(handle_, kRecreateMessage, 0, 0);
}

// A skin that comes or goes swaps the platform's scroll bar and our own
// window; the toolkit keeps the position and sends it to the new window.
void TsScrollBar::RecreateIfNeeded() {
    // ownClass_ tells which kind the current window is, so equality with SkinActive means no swap.
    // Tracking ends first so no capture or timer is left on the dying window, and range_ returns
    // to the not-set state (Max below Min) until the toolkit sends the position to the new window.
    if (!handle_ || SkinActive() == ownClass_) return;
    CancelTracking();
    DestroyWnd();
    range_ = TsScrollRange{};
    HandleNeeded();
}

// --------------------------------------------------------------- geometry

TsScrollGeometry TsScrollBar::Geometry() const {
    // A snapshot in axis terms: a horizontal bar uses its width as length, a vertical one its
    // height. The arrow size comes from the platform's metric, not from the skin.
    const bool horizontal = Kind == ui::TScrollBarKind::sbHorizontal;
    TsScrollGeometry g;
    g.Length = horizontal ? Width() : Height();
    g.Thickness = horizontal ? Height() : Width();
    g.ArrowSize = GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
    g.Enabled = Enabled();
    g.Range = range_;
    g.Tracked = tracked_;
    return g;
}

// AlongOf and AcrossOf map client coordinates onto the bar's axis and the direction across it.
int TsScrollBar::AlongOf(int x, int y) const { return Kind == ui::TScrollBarKind::sbHorizontal ? x : y; }

int TsScrollBar::AcrossOf(int x, int y) const { return Kind == ui::TScrollBarKind::sbHorizontal ? y : x; }

TsRect TsScrollBar::ToWindowRect(const TsRect& span) const {
    // Geometry spans are in axis terms, and a vertical bar swaps the coordinates. E.g. the span
    // {10,0,30,16} becomes {0,10,16,30}, that is, Top 10 and Bottom 30.
    if (Kind == ui::TScrollBarKind::sbHorizontal) return span;
    return {span.Top, span.Left, span.Bottom, span.Right};
}

int TsScrollBar::PartState(TsScrollPart part) const {
    // None has no slot and reads as 0.
    return part == TsScrollPart::None ? 0 : states_[size_t(Index(part))];
}

// ------------------------------------------------------------ part states

void TsScrollBar::SetPartState(TsScrollPart part, int state) {
    // A repaint is marked only on a real change, so repeated hover moves do not redraw.
    auto set = [this](TsScrollPart p, int s) {
        int& current = states_[size_t(Index(p))];
        if (current == s) return;
        current = s;
        needsRepaint_ = true;
    };
    set(part, state);
    // Clearing a part touches nothing else. A non-zero state makes the part the only lit one: the
    // other arrow and the slider drop to 0, and the track halves show 1 (for a track half, the
    // opposite half shows 1).
    if (state == 0) return;
    switch (part) {
    case TsScrollPart::FirstArrow:
    case TsScrollPart::SecondArrow:
        set(part == TsScrollPart::FirstArrow ? TsScrollPart::SecondArrow : TsScrollPart::FirstArrow, 0);
        set(TsScrollPart::Slider, 0);
        set(TsScrollPart::TrackBefore, 1);
        set(TsScrollPart::TrackAfter, 1);
        break;
    case TsScrollPart::TrackBefore:
    case TsScrollPart::TrackAfter:
        set(TsScrollPart::FirstArrow, 0);
        set(TsScrollPart::SecondArrow, 0);
        set(TsScrollPart::Slider, 0);
        set(part == TsScrollPart::TrackBefore ? TsScrollPart::TrackAfter : TsScrollPart::TrackBefore, 1);
        break;
    case TsScrollPart::Slider:
        set(TsScrollPart::FirstArrow, 0);
        set(TsScrollPart::SecondArrow, 0);
        set(TsScrollPart::TrackBefore, 1);
        set(TsScrollPart::TrackAfter, 1);
        break;
    default: break;
    }
}

void TsScrollBar::RestoreTrackHalves() {
    // Both halves return to the idle look, overriding a pressed half: 1 while the pointer is over
    // the bar, otherwise 0.
    const int state = mouseOver_ ? 1 : 0;
    for (TsScrollPart half : {TsScrollPart::TrackBefore, TsScrollPart::TrackAfter}) {
        int& current = states_[size_t(Index(half))];
        if (current != state) needsRepaint_ = true;
        current = state;
    }
}

// ------------------------------------------------------------ notifications

// The single path of every user change: the tracked value moves, the
// toolkit hears the platform's scroll notification and sets Position.
void TsScrollBar::MoveTo(int value) {
    // The upper bound is LastPosition, which leaves room for the page, and std::max keeps the
    // bounds ordered when no range is set. E.g. with Min 0, Max 99 and Page 10, LastPosition is
    // 90, so 95 becomes 90.
    value = std::clamp(value, range_.Min, std::max(range_.Min, range_.LastPosition()));
    // While dragging, an unchanged value sends nothing, except on the first move of a drag, so the
    // press itself reports SB_THUMBTRACK once.
    if (code_ == SB_THUMBTRACK) {
        if (value == range_.TrackPos && !firstMove_) return;
        firstMove_ = false;
    }
    // TrackPos is what SBM_GETSCROLLINFO reports as nTrackPos.
    if (IsThumbCode(code_)) range_.TrackPos = value;
    tracked_ = value;
    SendScroll(code_, value);
    needsRepaint_ = true;
    // UpdateWindow paints synchronously, so the slider follows the value at once.
    RepaintIfNeeded();
}

void TsScrollBar::SendScroll(int code, int value) {
    // The message goes to the bar itself with its own handle as lParam, which is how WndProc
    // recognises it as reflected. notifying_ stays set for the whole synchronous handler.
    if (!handle_) return;
    ScopedFlag notifying(notifying_);
    const UINT msg = Kind == ui::TScrollBarKind::sbHorizontal ? WM_HSCROLL : WM_VSCROLL;
    const WORD high = IsThumbCode(code) ? WORD(value) : 0;
    SendMessageW(handle_, msg, MAKEWPARAM(code, high), reinterpret_cast<LPARAM>(handle_));
}

void TsScrollBar::RepaintIfNeeded() {
    if (!needsRepaint_ || !handle_) return;
    // The flag is cleared before painting, and UpdateWindow paints without waiting for the message
    // queue.
    needsRepaint_ = false;
    InvalidateRect(handle_, nullptr, FALSE);
    UpdateWindow(handle_);
}

// ------------------------------------------------------------------ mouse

void TsScrollBar::PressAt(int x, int y) {
    // A disabled bar, or one without a window, ignores presses.
    if (!Enabled() || !handle_) return;
    ui::app_services::CancelHint();
    if (CanFocus() && !Focused()) SetFocus();
    const TsScrollGeometry g = Geometry();
    const int along = AlongOf(x, y);
    const TsScrollPart part = g.HitTest(along, AcrossOf(x, y));
    // The page is at least 1, so a zero page still steps.
    const int page = std::max(range_.Page, 1);
    // Capture and timer come before the first step: a change handler that
    // opens a modal box takes the capture away, and that must end the press
    // for good instead of starting a repeat afterwards.
    auto startPress = [this](TPress press) {
        SetCapture(handle_);
        press_ = press;
        repeatStarted_ = false;
        if (press != TPress::Drag) repeat_.Start(handle_, kRepeatDelay);
    };
    switch (part) {
    case TsScrollPart::FirstArrow:
    case TsScrollPart::SecondArrow: {
        // A second press on an arrow already shown pressed is ignored.
        if (PartState(part) == 2) break;
        const bool first = part == TsScrollPart::FirstArrow;
        code_ = first ? SB_LINEUP : SB_LINEDOWN;
        SetPartState(part, 2);
        startPress(TPress::Arrow);
        MoveBy(first ? -1 : 1);
        break;
    }
    case TsScrollPart::Slider:
        // The code is set before the pressed check, so a press on a slider already held still
        // leaves SB_THUMBTRACK for later moves.
        code_ = SB_THUMBTRACK;
        if (PartState(part) == 2) break;
        // The grab offset, in positions, makes dragging move the slider by the pointer's change
        // instead of jumping it. E.g. with Min 0, PositionAt 40 and tracked_ 35 the offset is 5,
        // so a later point at 50 yields 45.
        dragOffset_ = range_.Min + g.PositionAt(along) - tracked_;
        SetPartState(part, 2);
        // This lets the MoveBy(0) below send SB_THUMBTRACK even though the value is unchanged.
        firstMove_ = true;
        startPress(TPress::Drag);
        MoveBy(0);
        break;
    // Every other hit counts as track, and None falls to the after half.
    default: {
        const bool before = part == TsScrollPart::TrackBefore;
        const TsScrollPart other = before ? TsScrollPart::TrackAfter : TsScrollPart::TrackBefore;
        code_ = before ? SB_PAGEUP : SB_PAGEDOWN;
        SetPartState(before ? TsScrollPart::TrackBefore : TsScrollPart::TrackAfter, 2);
        // Off the bar, the other half shows idle instead of the hot look SetPartState just gave
        // it.
        if (!mouseOver_) states_[size_t(Index(other))] = 0;
        startPress(TPress::Track);
        MoveBy(before ? -page : page);
        break;
    }
    }
    RepaintIfNeeded();
}

void TsScrollBar::FollowMouse(int x, int y) {
    const TsScrollGeometry g = Geometry();
    const int along = AlongOf(x, y);
    const TsScrollPart part = g.HitTest(along, AcrossOf(x, y));
    // While dragging, the value under the pointer minus the grab offset drives MoveTo; otherwise
    // the hit part only updates hover states.
    if (press_ == TPress::Drag) {
        const int value = range_.Min + g.PositionAt(along) - dragOffset_;
        if (value != tracked_) MoveTo(value);
    } else if (part == TsScrollPart::Slider) {
        SetPartState(part, 1);
    } else if ((part == TsScrollPart::FirstArrow || part == TsScrollPart::SecondArrow) && PartState(part) != 2) {
        SetPartState(part, 1);
    } else if (part != TsScrollPart::FirstArrow && part != TsScrollPart::SecondArrow) {
        SetPartState(TsScrollPart::Slider, 0);
        SetPartState(TsScrollPart::FirstArrow, 0);
        SetPartState(TsScrollPart::SecondArrow, 0);
    }
    RepaintIfNeeded();
}

void TsScrollBar::ReleaseAt(int x, int y) {
    repeat_.Stop();
    // The press ends first, so the steps below no longer count as a drag.
    press_ = TPress::None;
    const TsScrollPart part = Geometry().HitTest(AlongOf(x, y), AcrossOf(x, y));
    const bool sliderPressed = PartState(TsScrollPart::Slider) == 2;
    // A release over the slider, or after a slider press, is a thumb release, but only a pressed
    // slider sends SB_THUMBPOSITION with the final tracked value.
    if (part == TsScrollPart::Slider || sliderPressed) {
        code_ = SB_THUMBPOSITION;
        RestoreTrackHalves();
        if (sliderPressed) {
            MoveBy(0);
            SetPartState(TsScrollPart::Slider, part == TsScrollPart::Slider ? 1 : 0);
        }
    } else {
        for (TsScrollPart arrow : {TsScrollPart::FirstArrow, TsScrollPart::SecondArrow})
            if (PartState(arrow) == 2) SetPartState(arrow, part == arrow ? 1 : 0);
        if (PartState(TsScrollPart::TrackBefore) == 2 || PartState(TsScrollPart::TrackAfter) == 2) RestoreTrackHalves();
    }
    RepaintIfNeeded();
    // Capture is released last, so the WM_CAPTURECHANGED that follows finds press_ already None
    // and CancelTracking only stops the timer.
    if (handle_ && GetCapture() == handle_) ReleaseCapture();
}

// Losing the capture (a modal box, another window taking the mouse) ends
// the press: the release will never reach us.
void TsScrollBar::CancelTracking() {
    repeat_.Stop();
    // The timer always stops; the rest runs only while a press is held, so nothing else happens
    // after a normal release.
    if (press_ == TPress::None) return;
    press_ = TPress::None;
    // Every part drops to 0 and the halves take their idle look; code_ becomes SB_ENDSCROLL, but
    // no notification is sent here.
    for (int& state : states_) state = 0;
    RestoreTrackHalves();
    code_ = SB_ENDSCROLL;
    needsRepaint_ = true;
    if (handle_ && GetCapture() == handle_) ReleaseCapture();
    RepaintIfNeeded();
}

void TsScrollBar::RepeatTick() {
    // A change handler still running (a modal box inside it) must not see
    // a second step.
    if (notifying_) return;
    // A tick without capture ends the press instead of stepping.
    if (!handle_ || GetCapture() != handle_) return CancelTracking();
    // The first tick arrives after kRepeatDelay and re-arms the same timer at kRepeatInterval for
    // the ticks that follow.
    if (!repeatStarted_) {
        repeatStarted_ = true;
        repeat_.Start(handle_, kRepeatInterval);
    }
    const int page = std::max(range_.Page, 1);
    if (press_ == TPress::Arrow) {
        if (PartState(TsScrollPart::FirstArrow) == 2) return MoveBy(-1);
        if (PartState(TsScrollPart::SecondArrow) == 2) return MoveBy(1);
    } else if (press_ == TPress::Track) {
        POINT p{};
        GetCursorPos(&p);
        ::ScreenToClient(handle_, &p);
        // The track repeats only until the slider reaches the pointer: under is the position below
        // the cursor, and stepping stops once tracked_ passes it in the pressed direction.
        const int under = range_.Min + Geometry().PositionAt(AlongOf(p.x, p.y));
        if (PartState(TsScrollPart::TrackBefore) == 2 && under < tracked_) return MoveBy(-page);
        if (PartState(TsScrollPart::TrackAfter) == 2 && under > tracked_) return MoveBy(page);
    }
    // With nothing left to step, the timer stops.
    repeat_.Stop();
}

void TsScrollBar::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    // Only the left button presses the own window's parts; the base handler runs in every case.
    if (ownClass_ && button == ui::TMouseButton::mbLeft) PressAt(x, y);
    ui::TScrollBar::MouseDown(button, shift, x, y);
}

void TsScrollBar::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    if (!ownClass_ || button != ui::TMouseButton::mbLeft) return ui::TScrollBar::MouseUp(button, shift, x, y);
    ReleaseAt(x, y);
    ui::TScrollBar::MouseUp(button, shift, x, y);
    // After the toolkit's mouse-up, SB_ENDSCROLL is sent through MoveBy(0).
    code_ = SB_ENDSCROLL;
    MoveBy(0);
}

void TsScrollBar::MouseMove(ui::TShiftState shift, int x, int y) {
    if (ownClass_ && Enabled()) FollowMouse(x, y);
    ui::TScrollBar::MouseMove(shift, x, y);
}

void TsScrollBar::MouseEnter() {
    mouseOver_ = true;
    data_.MouseOver = true;
    // The pointer may first be seen while a press is already held.
    if (!ownClass_ || press_ != TPress::None) return;
    RestoreTrackHalves();
    RepaintIfNeeded();
}

void TsScrollBar::MouseLeave() {
    mouseOver_ = false;
    data_.MouseOver = false;
    if (!ownClass_) return;
    SetPartState(TsScrollPart::FirstArrow, 0);
    SetPartState(TsScrollPart::SecondArrow, 0);
    // During a drag the slider keeps its pressed look and the halves stay as they are.
    if (press_ != TPress::Drag) {
        SetPartState(TsScrollPart::Slider, 0);
        RestoreTrackHalves();
    }
    RepaintIfNeeded();
}

// --------------------------------------------------------------- keyboard

bool TsScrollBar::DoKeyDown(WORD& key) {
    // When the base handled the key, or the bar is not skinned or disabled, the key counts as
    // handled only if it was cleared to 0. Otherwise each navigation key sets its scroll code and
    // moves, and Home and End jump to the range ends.
    if (ui::TScrollBar::DoKeyDown(key) || !ownClass_ || !Enabled()) return key == 0;
    const int page = std::max(range_.Page, 1);
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        code_ = SB_LINEUP;
        MoveBy(-1);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        code_ = SB_LINEDOWN;
        MoveBy(1);
        return true;
    case VK_PRIOR:
        code_ = SB_PAGEUP;
        MoveBy(-page);
        return true;
    case VK_NEXT:
        code_ = SB_PAGEDOWN;
        MoveBy(page);
        return true;
    case VK_HOME:
        code_ = SB_TOP;
        MoveTo(range_.Min);
        return true;
    case VK_END:
        code_ = SB_BOTTOM;
        // End goes to LastPosition, not Max, so the page still fits.
        MoveTo(range_.LastPosition());
        return true;
    default: return false;
    }
}

bool TsScrollBar::DoKeyUp(WORD& key) {
    // Releasing any navigation key sends SB_ENDSCROLL through MoveBy(0), as MouseUp does.
    if (ui::TScrollBar::DoKeyUp(key) || !ownClass_) return key == 0;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        code_ = SB_ENDSCROLL;
        MoveBy(0);
        return true;
    default: return false;
    }
}

// ----------------------------------------------------- scroll information

LRESULT TsScrollBar::SetScrollInfoMessage(const SCROLLINFO& info, bool redraw) {
    // Only the fields in fMask are applied before normalising. An inverted range collapses to
    // 0..0, Page is limited to the number of positions, and Pos to Min..LastPosition. E.g. Min 0,
    // Max 9, Page 20 and Pos 7 give Page 10, LastPosition 0 and Pos 0.
    if (info.fMask & SIF_PAGE) range_.Page = static_cast<int>(info.nPage);
    if (info.fMask & SIF_POS) range_.Pos = info.nPos;
    if (info.fMask & SIF_RANGE) {
        range_.Min = info.nMin;
        range_.Max = info.nMax;
        if (range_.Max < range_.Min) range_.Min = range_.Max = 0;
    }
    range_.Page = std::clamp(range_.Page, 0, std::max(range_.Max - range_.Min + 1, 0));
    range_.Pos = std::clamp(range_.Pos, range_.Min, std::max(range_.Min, range_.LastPosition()));
    // During a drag, outside updates leave the slider where the pointer holds it.
    if (press_ != TPress::Drag) tracked_ = range_.TrackPos = range_.Pos;
    needsRepaint_ = true;
    // Without redraw the bar is only invalidated later, by RepaintIfNeeded.
    if (redraw && handle_) InvalidateRect(handle_, nullptr, FALSE);
    return range_.Pos;
}

LRESULT TsScrollBar::GetScrollInfoMessage(SCROLLINFO& info) const {
    if (info.fMask & SIF_RANGE) {
        info.nMin = range_.Min;
        info.nMax = range_.Max;
    }
    if (info.fMask & SIF_PAGE) info.nPage = static_cast<UINT>(range_.Page);
    if (info.fMask & SIF_POS) info.nPos = range_.Pos;
    // nTrackPos is written only when the caller's cbSize covers the whole structure.
    if ((info.fMask & SIF_TRACKPOS) && info.cbSize >= sizeof(SCROLLINFO)) info.nTrackPos = range_.TrackPos;
    return TRUE;
}

// --------------------------------------------------------------- messages

LRESULT TsScrollBar::SkinCommand(WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    switch (SkinCommandOf(wp)) {
    case scmParentPainted:
        // The parent has finished painting, so this bar's painting resumes.
        data_.PaintingSuspended = false;
        Invalidate();
        return 0;
    case scmNewSkin:
    case scmRemoveSkin:
    case scmRefresh:
        data_.HandleSkinCommand(wp, lp, result);
        // A skin change marks the cache dirty and posts a recreate, because the window kind may
        // change.
        data_.CacheDirty = true;
        PostRecreate();
        Invalidate();
        return result;
    default: data_.HandleSkinCommand(wp, lp, result); return result;
    }
}

LRESULT TsScrollBar::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Skin commands and the recreate request are handled before anything else, in both window
    // kinds.
    if (msg == SM_ALPHACMD) return SkinCommand(wp, lp);
    if (msg == kRecreateMessage) {
        RecreateIfNeeded();
        return 0;
    }
    data_.HandleStandardMessage(msg, wp, lp);
    // The platform's scroll bar keeps all of its standard behaviour.
    if (!ownClass_) return ui::TScrollBar::WndProc(msg, wp, lp);
    switch (msg) {
    // The own window answers the scroll-info messages from range_ itself.
    case SBM_SETSCROLLINFO: return SetScrollInfoMessage(*reinterpret_cast<const SCROLLINFO*>(lp), wp != 0);
    case SBM_GETSCROLLINFO: return GetScrollInfoMessage(*reinterpret_cast<SCROLLINFO*>(lp));
    case SBM_GETPOS: return range_.Pos;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Our own notification: the toolkit's scroll-bar rule applies it.
        if (reinterpret_cast<HWND>(lp) == handle_) {
            LRESULT result = 0;
            HandleReflected(msg, wp, lp, result);
            return result;
        }
        // Notifications from other windows go to the base.
        break;
    case WM_PAINT: PaintWindowMessage(); return 0;
    // Nothing is erased, so the block copy in WM_PAINT draws over the old picture without flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PRINTCLIENT:
        // The cache is painted into the DC that comes with the message.
        if (RebuildCache()) data_.CacheBitmap->CopyTo(reinterpret_cast<HDC>(wp), 0, 0);
        return 0;
    case WM_TIMER:
        // Only the repeat timer's id is handled here; other timers go to the base.
        if (wp == repeat_.Id()) {
            RepeatTick();
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lp) != handle_) CancelTracking();
        break;
    case WM_CANCELMODE: CancelTracking(); break;
    // Arrow keys stay with the bar inside dialogs.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDBLCLK:
        // The second click of a quick pair is a press like the first.
        MouseDown(ui::TMouseButton::mbLeft, ui::TShiftState{}, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Size, enabled state and focus change the picture (focus affects the hot look), so the
        // cache is rebuilt on the next paint.
        data_.CacheDirty = true;
        InvalidateRect(handle_, nullptr, FALSE);
        break;
    default: break;
    }
    return ui::TScrollBar::WndProc(msg, wp, lp);
}

}  // namespace zz::skin
