#pragma once
// Cross-fades of the skinned controls: a control that changes its look shows
// a few blended frames from the old image to the new one instead of a jump.
// The fade timer is message-driven (GUI thread) and lives only while a fade
// runs; the control owns it through a TsFadeSlot.
#include <windows.h>

#include <memory>

#include "skin/controlbase/sCommonData.h"
#include "skin/imagelist/acDibSection.h"

namespace zz::skin {

class TsFadeTimer {
public:
    explicit TsFadeTimer(TsCommonData& data);
    ~TsFadeTimer();
    TsFadeTimer(const TsFadeTimer&) = delete;
    TsFadeTimer& operator=(const TsFadeTimer&) = delete;

    bool Enabled() const { return id_ != 0; }
    void SetEnabled(bool value);
    bool IsDestroying() const { return destroying_; }

    TsCommonData* Data = nullptr;  // borrowed: the owner's
    TsBitmap OldImage;             // 24-bit
    int StepCount = 0;
    int StepIndex = 1;
    int RunMode = 0;  // 0 stopped, 1 or 2 running
    // The frame last put on the screen; a fade that starts while this one
    // runs begins from it.
    std::unique_ptr<TsDibSection> Frame;
    bool FrameShown = false;

    void Tick();

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    UINT_PTR id_ = 0;
    bool destroying_ = false;
};

using TsFadeSlot = std::unique_ptr<TsFadeTimer>;

// Animation timers alive in the process (fade timers included).
int LiveAnimationTimers();
// Once on, no fade starts or advances; nothing turns it off again.
bool NoFadeSwitch();
// The end of the session: the switch goes on, every running fade is asked
// to stop, and pending messages are handled until no animation timer is
// left (or `timeoutMs` has passed, so that a control that does not answer
// cannot hold up the log-off).
void EndFadesForEndSession(DWORD timeoutMs = 2000);

bool IsFading(const TsFadeSlot& slot);
// A state change of the control whose flags are already changed and whose
// cache still holds the old look: a fade when `animated` and the section
// allows it, else an immediate repaint; then the glow follows.
void StartFadeChange(TsFadeSlot& slot, TsCommonData& data, bool halfLength, bool animated);
void StopFade(TsFadeSlot& slot);
// One blended frame onto the control's window; advances the level even when
// nothing could be drawn.
void FadeStep(TsFadeTimer& timer);

// The hook answered by scmPaintFadeStep: LParam points to the frame's
// TsDibSection. A control answers non-zero when it has shown it itself.
const TsDibSection* FadeFrameOf(LPARAM lp);

}  // namespace zz::skin
