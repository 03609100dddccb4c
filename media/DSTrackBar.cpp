/*
 * Drives the track bar from a filter graph it observes. Graph control notices start and stop a
 * window timer and fetch the seeking interface; each tick maps the playing position to bar steps;
 * and a left-button release seeks to the thumb's position. The graph is tracked both as an
 * observer and through free notification, so its destruction clears the pointers held here.
 */
#include "media/DSTrackBar.h"

#include <exception>

#include "media/DSUtil.h"
#include "media/FilterGraph.h"
#include "ui/AppServices.h"

namespace media {

namespace {
constexpr UINT_PTR kTimerId = 1;
}

// Timer messages arrive at timerWindow_, whose handler forwards them to HandleTimerMessage.
TDSTrackBar::TDSTrackBar(ui::TComponent* owner)
    : ui::TTrackBar(owner), timerWindow_([this](UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
          return HandleTimerMessage(msg, wp, lp, result);
      }) {}

// Stops the timer and detaches from the graph before members go away, so no tick or graph notice
// reaches a half-destroyed object.
TDSTrackBar::~TDSTrackBar() {
    tracking_ = false;
    KillTimer(timerWindow_.Handle(), kTimerId);
    SetFilterGraph(nullptr);
    mediaSeeking_ = nullptr;
}

// Unhooks from the old graph before hooking the new one; passing the graph already set does
// nothing.
void TDSTrackBar::SetFilterGraph(TFilterGraph* graph) {
    if (graph == filterGraph_) return;
    if (filterGraph_) {
        filterGraph_->DetachObserver(this);
        RemoveFreeNotification(filterGraph_);
    }
    if (graph) {
        FreeNotification(graph);
        graph->AttachObserver(this);
    }
    filterGraph_ = graph;
}

void TDSTrackBar::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TTrackBar::Notification(component, operation);
    // The graph is being destroyed, so its pointers are dropped without calling back into it.
    if (operation == ui::TOperation::opRemove && component == filterGraph_) {
        mediaSeeking_ = nullptr;
        filterGraph_ = nullptr;
    }
}

void TDSTrackBar::SetTimerInterval(DWORD interval) {
    if (interval == timerInterval_) return;
    timerInterval_ = interval;
    RestartTimer();
}

void TDSTrackBar::SetOnTimer(TTimerEvent handler) {
    onTimer_ = std::move(handler);
    RestartTimer();
}

void TDSTrackBar::SetTracking(bool value) {
    if (value == tracking_) return;
    tracking_ = value;
    RestartTimer();
}

// Killing first makes every change of interval, handler or tracking restart the period. A zero
// interval or no tracking leaves the timer stopped.
void TDSTrackBar::RestartTimer() {
    KillTimer(timerWindow_.Handle(), kTimerId);
    if (timerInterval_ == 0 || !tracking_) return;
    if (SetTimer(timerWindow_.Handle(), kTimerId, timerInterval_, nullptr) == 0)
        throw EOutOfResources(L"Not enough timers available");
}

// Exceptions from a tick go to the application's handler instead of leaving through the window
// procedure.
bool TDSTrackBar::HandleTimerMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_TIMER) return false;
    try {
        TimerTick();
    } catch (...) {
        ui::app_services::HandleException(std::current_exception());
    }
    result = 0;
    return true;
}

void TDSTrackBar::ObserveControl(TGraphControl code, int param) {
    switch (code) {
    // Tracking starts only for an enabled bar.
    case TGraphControl::gcRun: SetTracking(Enabled()); break;
    case TGraphControl::gcPause:
    case TGraphControl::gcStop: SetTracking(false); break;
    case TGraphControl::gcActive:
        // Activation with param 1 fetches the seeking interface; any other value drops it. In both
        // cases the next clock change counts as the first.
        if (param == 1 && filterGraph_) mediaSeeking_ = filterGraph_->Query<IMediaSeeking>(IID_IMediaSeeking);
        else mediaSeeking_ = nullptr;
        clockChosen_ = false;
        break;
    default: break;
    }
}

void TDSTrackBar::ObserveGraphEvent(long event, LONG_PTR, LONG_PTR) {
    // A new reference clock restarts playback from the beginning.
    if (event != EC_CLOCK_CHANGED || !mediaSeeking_) return;
    // A new graph picks its first clock as it starts to run, where playback
    // begins anyway. Seeking in that moment leaves the platform's parser
    // wedged: the end of the stream is never reported and the next Stop
    // never returns. Only a later change of clock restarts.
    if (!clockChosen_) {
        clockChosen_ = true;
        return;
    }
    // Seeks to zero and leaves the stop position as it is.
    LONGLONG duration = 0;
    mediaSeeking_->GetDuration(&duration);
    LONGLONG current = 0;
    mediaSeeking_->SetPositions(&current, AM_SEEKING_AbsolutePositioning, &duration, AM_SEEKING_NoPositioning);
}

void TDSTrackBar::TimerTick() {
    if (!mediaSeeking_ || mouseHeld_ || timerInterval_ == 0) return;
    LONGLONG duration = 0, current = 0;
    if (FAILED(mediaSeeking_->GetDuration(&duration)) || FAILED(mediaSeeking_->GetCurrentPosition(&current))) return;
    // With a 1000 ms interval, 90500 ms into 180000 gives Max 180 and position 90. The handler
    // still gets full milliseconds.
    const auto currentMs = static_cast<DWORD>(ReferenceTimeToMs(current));
    const auto stopMs = static_cast<DWORD>(ReferenceTimeToMs(duration));
    SetMin(0);
    SetMax(static_cast<int>(stopMs / timerInterval_));
    SetPosition(static_cast<int>(currentMs / timerInterval_));
    if (onTimer_) onTimer_(this, currentMs, stopMs);
}

void TDSTrackBar::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TTrackBar::MouseDown(button, shift, x, y);
    // While the left button is held, TimerTick leaves the thumb alone, so it does not jump during
    // a drag.
    if (button == ui::TMouseButton::mbLeft) mouseHeld_ = true;
}

void TDSTrackBar::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TTrackBar::MouseUp(button, shift, x, y);
    // A bar shorter than one step has no position to seek to.
    if (button == ui::TMouseButton::mbLeft && mediaSeeking_ && Max() > 0) {
        LONGLONG stop = 0;
        mediaSeeking_->GetStopPosition(&stop);
        // Thumb steps map linearly onto the stop position: position 45 of Max 90 seeks to half of
        // stop.
        LONGLONG position = stop * Position() / Max();
        mediaSeeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, &stop, AM_SEEKING_NoPositioning);
    }
    mouseHeld_ = false;
}

}  // namespace media
