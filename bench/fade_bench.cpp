// Cross-fades as the player runs them: a 75 x 25 "BUTTON" push button of the
// internal skin (20 iterations, 10-millisecond timer) on a "PANEL", hovered
// in and out. Prints the process's CPU time per fade against the same wall
// time spent idle in the same message loop, and the time between one drawn
// step and the next (median and worst) against the 10-millisecond schedule.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "BenchSkin.h"
#include "BenchSupport.h"
#include "skin/anim/sFade.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sPanel.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace bench;

namespace {

// Notes the moment each blended step is offered to the button.
class TimedButton : public TsButton {
public:
    using TsButton::TsButton;
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override {
        if (SkinCommandOf(wp) == scmPaintFadeStep) Steps.push_back(NowMs());
        return TsButton::SkinCommand(wp, lp);
    }
    std::vector<double> Steps;
};

double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) { return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

// Handles messages until `done`; waiting costs no CPU time between them.
template <typename F>
void PumpUntil(F done) {
    while (!done()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Hover in (even runs) or out (odd runs): one whole 20-step fade. The way
// out is the system's own leave notice once the cursor has gone, as in the
// player; the first step shows that it came.
void RunFade(TimedButton& button, int run) {
    const HWND wnd = button.WindowHandle();
    if (run % 2 == 0) {
        POINT p{30, 12};
        ClientToScreen(wnd, &p);
        SetCursorPos(p.x, p.y);
        SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(30, 12));
    } else {
        SetCursorPos(1000, 700);
        const double start = NowMs();
        PumpUntil([&] { return !button.Steps.empty() || NowMs() - start > 2000; });
    }
    PumpUntil([] { return LiveAnimationTimers() == 0; });
}

}  // namespace

int main() {
    ui::TApplication app;
    app.Initialize();
    auto manager = InternalSkin();
    if (!manager->Skin().SkinData.Active) {
        std::printf("fades: the internal skin did not load\n");
        return 1;
    }
    auto* form = app.CreateForm<ui::TForm>();
    form->SetBounds(0, 0, 420, 120);
    auto* panel = new TsPanel(form);
    panel->SetBounds(0, 40, 357, 35);
    panel->SetParent(form);
    auto* button = new TimedButton(form);
    button->SkinData()->SetSkinSection("BUTTON");
    button->SetBounds(200, 5, 75, 25);
    button->SetCaption(L"저장");
    button->SetParent(panel);
    form->Show();
    const double settle = NowMs();
    PumpUntil([&] { return NowMs() - settle > 300; });

    const int fades = 20;
    std::vector<double> gaps;
    size_t stepsSeen = 0;
    const double wallStart = NowMs(), cpuStart = ProcessCpuMs();
    for (int run = 0; run < fades; ++run) {
        button->Steps.clear();
        RunFade(*button, run);
        stepsSeen += button->Steps.size();
        for (size_t i = 1; i < button->Steps.size(); ++i) gaps.push_back(button->Steps[i] - button->Steps[i - 1]);
    }
    const double fadeWall = NowMs() - wallStart, fadeCpu = ProcessCpuMs() - cpuStart;

    const double idleStart = NowMs(), idleCpuStart = ProcessCpuMs();
    PumpUntil([&] { return NowMs() - idleStart >= fadeWall; });
    const double idleCpu = ProcessCpuMs() - idleCpuStart;

    if (gaps.empty()) {
        std::printf("fades: no fade step was drawn\n");
        return 1;
    }
    const double worst = *std::max_element(gaps.begin(), gaps.end());
    std::printf("fades: %d hover fades (in and out) of a 75 x 25 BUTTON, %zu steps drawn (%.1f per fade)\n", fades,
                stepsSeen, double(stepsSeen) / fades);
    std::printf("  wall time               %8.1f ms (%.1f ms per fade)\n", fadeWall, fadeWall / fades);
    std::printf("  CPU time fading         %8.1f ms (%.1f%% of the wall time, %.2f ms per fade)\n", fadeCpu,
                100.0 * fadeCpu / fadeWall, fadeCpu / fades);
    std::printf("  CPU time idle, same time%8.1f ms (%.1f%%)\n", idleCpu, 100.0 * idleCpu / fadeWall);
    std::printf("  time between steps      median %.2f ms, worst %.2f ms (schedule 10 ms; goal: median within 2 ms)\n",
                Median(gaps), worst);
    return 0;
}
