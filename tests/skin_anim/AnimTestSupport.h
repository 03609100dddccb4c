#pragma once
// Buttons and check boxes that keep every fade frame they are offered, the
// message pump the fades run in, and the process's thread and handle counts
// for the leak checks.
#include <windows.h>

#include <functional>
#include <vector>

#include "skin/anim/sFade.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"

namespace zz::skin::test {

// Frames recorded from scmPaintFadeStep; the control still lets the fade
// timer draw them.
struct FrameLog {
    std::vector<TsBitmap> Frames;
    void Record(WPARAM wp, LPARAM lp) {
        if (SkinCommandOf(wp) == scmPaintFadeStep && lp) Frames.push_back(FadeFrameOf(lp)->Pixels().Clone());
    }
};

class RecordingButton : public TsButton {
public:
    using TsButton::TsButton;
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override {
        Log.Record(wp, lp);
        return TsButton::SkinCommand(wp, lp);
    }
    FrameLog Log;
};

class RecordingCheckBox : public TsCheckBox {
public:
    using TsCheckBox::TsCheckBox;
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override {
        Log.Record(wp, lp);
        return TsCheckBox::SkinCommand(wp, lp);
    }
    FrameLog Log;
};

// Handles messages until `done` or `timeoutMs` has passed; false on time-out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000);
void PumpFor(DWORD ms);

int ThreadCount();
DWORD HandleCount();

// The expected frame: every channel o * a + n * (255 - a), rounded.
TsBitmap Blend(const TsBitmap& oldLook, const TsBitmap& newLook, int oldWeight);
// Sum of absolute channel differences.
long long Distance(const TsBitmap& a, const TsBitmap& b);

}  // namespace zz::skin::test
