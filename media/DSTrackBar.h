#pragma once
// A track bar that follows the playing position of a linked graph once per
// timer interval and seeks the graph when the user releases its thumb with
// the left mouse button.
#include "media/DirectShowApi.h"

#include <functional>

#include "media/GraphLinks.h"
#include "media/MessageWindow.h"
#include "ui/ComCtrls.h"
#include "platform/ComPtr.h"

namespace media {

class TFilterGraph;

// Positions in milliseconds; StopPos is the duration.
using TTimerEvent = std::function<void(ui::TComponent* sender, DWORD CurrentPos, DWORD StopPos)>;

class TDSTrackBar : public ui::TTrackBar, public IGraphObserver {
public:
    explicit TDSTrackBar(ui::TComponent* owner);
    ~TDSTrackBar() override;

    TFilterGraph* FilterGraph() const { return filterGraph_; }
    void SetFilterGraph(TFilterGraph* graph);
    // Timer period in milliseconds and the length of one step of the bar;
    // 0 stops the timer.
    DWORD TimerInterval() const { return timerInterval_; }
    void SetTimerInterval(DWORD interval);
    const TTimerEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TTimerEvent handler);

    void ObserveGraphEvent(long event, LONG_PTR param1, LONG_PTR param2) override;
    void ObserveControl(TGraphControl code, int param) override;

    bool Tracking() const { return tracking_; }
    // Reads the position and moves the thumb; runs on every timer tick.
    virtual void TimerTick();

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;

private:
    void SetTracking(bool value);
    void RestartTimer();
    bool HandleTimerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    TFilterGraph* filterGraph_ = nullptr;
    DWORD timerInterval_ = 1000;
    TTimerEvent onTimer_;
    platform::ComPtr<IMediaSeeking> mediaSeeking_;
    bool tracking_ = false;
    bool mouseHeld_ = false;
    bool clockChosen_ = false;  // the graph's first clock came since activation
    MessageWindow timerWindow_;
};

}  // namespace media
