#pragma once
// TacThreadedTimer: ticks counted by a worker thread, handled on the GUI
// thread. The worker hands every tick over synchronously, so OnTimer never
// runs beside other GUI code. The hide fade of windows is built on it.
#include <windows.h>

#include <atomic>
#include <memory>

#include "platform/Handles.h"
#include "skin/imagelist/acDibSection.h"
#include "ui/Component.h"

namespace zz::skin {

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

using UniqueHandOffWindow = platform::UniqueWindow;

class TacThreadedTimer : public ui::TComponent {
public:
    explicit TacThreadedTimer(ui::TComponent* owner);
    ~TacThreadedTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);
    const ui::TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(ui::TNotifyEvent handler);
    TThreadPriority ThreadPriority() const { return priority_; }
    void SetThreadPriority(TThreadPriority value);

    // The worker waits for ticks (rather than for a change of the
    // properties); false without an interval, when disabled or unhandled.
    bool Ticking() const { return ticking_; }
    HANDLE ThreadHandle() const { return thread_.get(); }

protected:
    // The tick on the GUI thread.
    virtual void Timer();

private:
    static DWORD WINAPI ThreadMain(void* self);
    static LRESULT CALLBACK HandOffProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    void Run();
    void Reevaluate();
    void StopWorker();

    bool enabled_ = false;
    std::atomic<unsigned> interval_{1000};
    std::atomic<bool> ticking_{false};
    std::atomic<bool> stopping_{false};
    ui::TNotifyEvent onTimer_;
    TThreadPriority priority_ = TThreadPriority::tpNormal;
    UniqueHandOffWindow handOff_;
    platform::UniqueKernelHandle stopEvent_;
    platform::UniqueKernelHandle changedEvent_;
    platform::UniqueKernelHandle thread_;
};

// The fade-out of a window being hidden: a topmost, layered window that
// never takes the focus shows the window's last image where it was and
// fades away; the window itself may be hidden or destroyed at once.
class TacHideFade : public TacThreadedTimer {
public:
    explicit TacHideFade(ui::TComponent* owner);
    ~TacHideFade() override;

    // `timeMs` / 10 steps; with `shrink` the image also draws in to its
    // centre. A fade still running ends at once.
    void Start(HWND wnd, int timeMs, bool shrink);
    bool Running() const { return static_cast<bool>(window_); }
    HWND FadeWindow() const { return window_.get(); }
    int Alpha() const { return alpha_; }

protected:
    void Timer() override;

private:
    void Finish();
    void Present();

    UniqueHandOffWindow window_;
    std::unique_ptr<TsDibSection> snapshot_;
    std::unique_ptr<TsDibSection> frame_;
    POINT at_{};
    int steps_ = 0;
    int step_ = 0;
    int alpha_ = 0;
    bool shrink_ = false;
};

// The application's hide fade, made on first use and freed with the
// application.
TacHideFade& HideFade();
void StartWindowHideFade(HWND wnd, int timeMs, bool shrink);

}  // namespace zz::skin
