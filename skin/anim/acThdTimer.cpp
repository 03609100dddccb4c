/*
 * Runs a timer whose waiting happens on a worker thread while every tick runs on the thread that
 * made it, and builds a fading, optionally shrinking screen snapshot on top of it. The worker
 * sleeps on two events with the interval as timeout and, on each timeout, sends a private message
 * to a message-only window, so Timer runs inside that window's procedure. Every property setter
 * goes through Reevaluate, which recomputes ticking_ and signals the worker to restart its wait.
 * TacHideFade arms the timer only while a fade runs and releases everything in Finish.
 */
#include "skin/anim/acThdTimer.h"

#include <algorithm>
#include <cstring>

#include "skin/manager/sSkinManager.h"
#include "ui/AppServices.h"
#include "ui/Application.h"

namespace zz::skin {
namespace {

constexpr wchar_t kHandOffClass[] = L"ZzThreadedTimerHandOff";
constexpr wchar_t kHideFadeClass[] = L"ZzHideFadeWindow";
constexpr UINT kTickMessage = WM_APP + 0x31;
constexpr UINT kHideStep = 10;

// GetClassInfoW finds a class already registered in this module, so later timers and fades reuse
// it and RegisterClassW runs only the first time.
void RegisterClassOnce(const wchar_t* name, WNDPROC proc) {
    WNDCLASSW wc{};
    if (GetClassInfoW(GetModuleHandleW(nullptr), name, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

int PlatformPriority(TThreadPriority p) {
    switch (p) {
    case TThreadPriority::tpIdle: return THREAD_PRIORITY_IDLE;
    case TThreadPriority::tpLowest: return THREAD_PRIORITY_LOWEST;
    case TThreadPriority::tpLower: return THREAD_PRIORITY_BELOW_NORMAL;
    case TThreadPriority::tpNormal: return THREAD_PRIORITY_NORMAL;
    case TThreadPriority::tpHigher: return THREAD_PRIORITY_ABOVE_NORMAL;
    case TThreadPriority::tpHighest: return THREAD_PRIORITY_HIGHEST;
    case TThreadPriority::tpTimeCritical: return THREAD_PRIORITY_TIME_CRITICAL;
    }
    // Reached only for a value outside the enumerators.
    return THREAD_PRIORITY_NORMAL;
}

// Cleared by the fade's own destructor, so HideFade makes a new one after the application has
// freed it.
TacHideFade* applicationHideFade = nullptr;  // owned by the application

LRESULT CALLBACK HideFadeProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // HTTRANSPARENT sends mouse input to whatever lies under the fade window, and MA_NOACTIVATE
    // keeps a click from activating it.
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

TacThreadedTimer::TacThreadedTimer(ui::TComponent* owner) : ui::TComponent(owner) {
    // During termination no window, events or thread are made and enabled_ stays false, so the
    // timer never ticks.
    if (ui::app_services::Terminating()) return;
    enabled_ = true;
    RegisterClassOnce(kHandOffClass, &TacThreadedTimer::HandOffProc);
    // A message-only window owned by the constructing thread: the worker's SendMessageW is
    // dispatched on that thread and blocks the worker until the tick returns.
    handOff_.reset(CreateWindowExW(0, kHandOffClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    if (handOff_) SetWindowLongPtrW(handOff_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    stopEvent_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // Auto-reset, so one wake-up is consumed by the single wait it ends.
    changedEvent_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    // The thread starts suspended so that its priority and the first ticking_ value are set before
    // Run first reads them.
    thread_.reset(CreateThread(nullptr, 0, &TacThreadedTimer::ThreadMain, this, CREATE_SUSPENDED, nullptr));
    if (!thread_) return;
    ::SetThreadPriority(thread_.get(), PlatformPriority(priority_));
    Reevaluate();
    ResumeThread(thread_.get());
}

TacThreadedTimer::~TacThreadedTimer() { StopWorker(); }

// The worker may be in the middle of handing a tick over; the messages it
// sends are handled while waiting, and the tick itself does nothing once
// stopping, so the wait is short and never deadlocks.
void TacThreadedTimer::StopWorker() {
    stopping_ = true;
    if (stopEvent_) SetEvent(stopEvent_.get());
    if (thread_) {
        const HANDLE thread = thread_.get();
        // Ends when the thread handle is signalled. The other result means a message sent by the
        // worker is waiting, and the peek dispatches it so the worker's SendMessageW can return.
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
    // The events and the hand-off window outlive the thread, because the worker uses them until it
    // has returned.
    thread_.reset();
    stopEvent_.reset();
    changedEvent_.reset();
    handOff_.reset();
}

void TacThreadedTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Reevaluate();
}

void TacThreadedTimer::SetInterval(unsigned value) {
    if (value == interval_) return;
    interval_ = value;
    Reevaluate();
}

void TacThreadedTimer::SetOnTimer(ui::TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Reevaluate();
}

void TacThreadedTimer::SetThreadPriority(TThreadPriority value) {
    if (value == priority_) return;
    priority_ = value;
    if (thread_) ::SetThreadPriority(thread_.get(), PlatformPriority(priority_));
    Reevaluate();
}

// A worker without work parks in its wait instead of being suspended: a
// thread suspended in the middle of a hand-off would hold the GUI thread.
void TacThreadedTimer::Reevaluate() {
    // Example: the hide fade keeps interval 65535 with no handler, so ticking_ is false and the
    // worker waits without a timeout.
    ticking_ = interval_ != 0 && enabled_ && static_cast<bool>(onTimer_) && !stopping_;
    // Waking the worker starts a new wait, so after any change a whole interval passes before the
    // next tick.
    if (changedEvent_) SetEvent(changedEvent_.get());
}

DWORD WINAPI TacThreadedTimer::ThreadMain(void* self) {
    static_cast<TacThreadedTimer*>(self)->Run();
    return 0;
}

void TacThreadedTimer::Run() {
    const HANDLE events[2] = {stopEvent_.get(), changedEvent_.get()};
    for (;;) {
        // The interval is read again on every pass, so a new value applies from the next wait.
        const DWORD wait = ticking_ ? interval_.load() : INFINITE;
        const DWORD result = WaitForMultipleObjects(2, events, FALSE, wait);
        // The stop event is manual-reset and stays signalled, so the worker returns at once
        // whenever it is woken after a stop.
        if (result == WAIT_OBJECT_0 || result == WAIT_FAILED || stopping_) return;
        if (result == WAIT_TIMEOUT) SendMessageW(handOff_.get(), kTickMessage, 0, 0);
    }
}

LRESULT CALLBACK TacThreadedTimer::HandOffProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != kTickMessage) return DefWindowProcW(wnd, msg, wp, lp);
    auto* timer = reinterpret_cast<TacThreadedTimer*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    // Checked again on the GUI thread, because the tick may have been sent just before a stop or a
    // disable.
    if (timer && !timer->stopping_ && timer->ticking_ && !ui::app_services::Terminating()) timer->Timer();
    return 0;
}

void TacThreadedTimer::Timer() {
    if (onTimer_) onTimer_(this);
}

// A non-zero interval with no handler keeps the worker idle until Start installs one.
TacHideFade::TacHideFade(ui::TComponent* owner) : TacThreadedTimer(owner) { SetInterval(65535); }

TacHideFade::~TacHideFade() {
    if (applicationHideFade == this) applicationHideFade = nullptr;
    Finish();
}

void TacHideFade::Start(HWND wnd, int timeMs, bool shrink) {
    Finish();
    // Hidden, empty or unsupported cases return without a fade, and the earlier Finish has already
    // ended any running one.
    if (!wnd || !IsWindowVisible(wnd) || ui::app_services::Terminating() || !LayeredWindowsSupported()) return;
    RECT r;
    GetWindowRect(wnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    snapshot_ = std::make_unique<TsDibSection>(w, h, 32);
    if (!snapshot_->Valid()) return Finish();
    {
        platform::WindowDc screen(nullptr);
        platform::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
        platform::ScopedSelect select(dc.get(), snapshot_->Handle());
        // Copies what the screen shows at the window's rectangle, including anything that overlaps
        // it. GdiFlush makes the pixels complete before they are read.
        BitBlt(dc.get(), 0, 0, w, h, screen.get(), r.left, r.top, SRCCOPY);
        GdiFlush();
    }
    RegisterClassOnce(kHideFadeClass, HideFadeProc);
    window_.reset(CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kHideFadeClass,
                                  L"", WS_POPUP, r.left, r.top, w, h, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr));
    if (!window_) return Finish();
    at_ = POINT{r.left, r.top};
    // One step per 10 ms tick, at least one. Example: timeMs 200 gives 20 steps.
    steps_ = std::max(timeMs / 10, 1);
    step_ = 0;
    shrink_ = shrink;
    // The fade starts at half opacity.
    alpha_ = 255 / 2;
    Present();
    ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
    // An empty handler only makes Reevaluate report ticking; the work happens in the overridden
    // Timer.
    SetOnTimer([](ui::TComponent*) {});
    SetInterval(kHideStep);
}

void TacHideFade::Timer() {
    if (!window_) return;
    ++step_;
    // Example with 20 steps: step 1 gives 127 - 255/40 = 121, step 10 gives 64, and step 20 gives
    // 0, where Finish ends the fade before it is drawn.
    alpha_ = std::max(255 / 2 - step_ * 255 / (2 * steps_), 0);
    if (step_ >= steps_) return Finish();
    Present();
}

// The snapshot, drawn smaller in the shrinking mode, with the constant
// alpha of the step.
void TacHideFade::Present() {
    const TsBitmap& snap = snapshot_->Pixels();
    const int w = snap.Width(), h = snap.Height();
    // Each side moves in by up to an eighth of the size. Example: w 400, step 19 of 20 gives
    // 19*400/160 = 47 pixels on each side.
    const int dx = shrink_ ? step_ * w / (8 * steps_) : 0, dy = shrink_ ? step_ * h / (8 * steps_) : 0;
    if (!frame_) frame_ = std::make_unique<TsDibSection>(w, h, 32);
    if (!frame_->Valid()) return;
    TsBitmap& out = frame_->Pixels();
    // The zeroed margins left by the shrink stay fully transparent under per-pixel alpha.
    std::memset(out.Bits(), 0, out.ByteSize());
    {
        platform::UniqueMemoryDc src(CreateCompatibleDC(nullptr)), dst(CreateCompatibleDC(nullptr));
        platform::ScopedSelect s(src.get(), snapshot_->Handle()), d(dst.get(), frame_->Handle());
        SetStretchBltMode(dst.get(), HALFTONE);
        StretchBlt(dst.get(), dx, dy, w - 2 * dx, h - 2 * dy, src.get(), 0, 0, w, h, SRCCOPY);
        GdiFlush();
    }
    // GDI leaves the alpha bytes at 0; the drawn part is opaque.
    for (int y = dy; y < h - dy; ++y)
        for (int x = dx; x < w - dx; ++x) out.Pixel(x, y)[3] = 255;
    platform::WindowDc screen(nullptr);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    platform::ScopedSelect select(dc.get(), frame_->Handle());
    SIZE size{w, h};
    POINT source{0, 0};
    // The per-pixel alpha is multiplied by the constant alpha of the step, so the opaque part
    // fades as a whole.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(alpha_), AC_SRC_ALPHA};
    UpdateLayeredWindow(window_.get(), screen.get(), &at_, &size, dc.get(), &source, 0, &blend, ULW_ALPHA);
}

void TacHideFade::Finish() {
    // With the handler cleared and the interval restored, ticking_ turns false. Destroying the
    // window turns Running false.
    SetInterval(65535);
    SetOnTimer(nullptr);
    window_.reset();
    snapshot_.reset();
    frame_.reset();
    step_ = steps_ = 0;
}

TacHideFade& HideFade() {
    // Owned by the application component, which frees it. The destructor then clears this pointer.
    if (!applicationHideFade) applicationHideFade = new TacHideFade(ui::Application);
    return *applicationHideFade;
}

void StartWindowHideFade(HWND wnd, int timeMs, bool shrink) { HideFade().Start(wnd, timeMs, shrink); }

}  // namespace zz::skin
