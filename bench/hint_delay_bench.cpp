// How long after the mouse comes to rest on a button its hint shows, in the
// running player (the application's hint pause is 100 ms; the system's own
// default would be 500 ms).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "StripButtonTimes.h"

using namespace e2e;

using namespace bench;

namespace {

struct HintSearch {
    DWORD pid;
    bool shown;
};

BOOL CALLBACK FindShownHint(HWND wnd, LPARAM lp) {
    auto* search = reinterpret_cast<HintSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == search->pid && IsWindowVisible(wnd) && ClassName(wnd) == L"ZiduzuzHint") search->shown = true;
    return !search->shown;
}

bool HintShown(const PlayerProcess& player) {
    HintSearch search{player.Id(), false};
    EnumWindows(&FindShownHint, reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

// Milliseconds from the move onto the control to the visible hint; -1 when
// none came within two seconds.
double OneHint(const PlayerProcess& player, HWND control) {
    MoveMouseTo({0, 0});
    WaitUntil([&] { return !HintShown(player); }, 3000);
    Sleep(200);
    RECT r;
    GetWindowRect(control, &r);
    const double start = NowMs();
    MoveMouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    while (!HintShown(player)) {
        if (NowMs() - start > 2000) return -1;
        Sleep(1);
    }
    return NowMs() - start;
}

}  // namespace

int main() {
    const std::vector<double> delays = StripButtonTimes(9, OneHint);
    if (delays.empty()) {
        std::printf("hint delay: the player did not start or no hint showed\n");
        return 1;
    }
    std::printf(
        "hint shown %.0f ms (median of %zu; fastest %.0f, slowest %.0f) after the mouse came onto a button; "
        "pause set to 100 ms, the system default is 500 ms\n",
        delays[delays.size() / 2], delays.size(), delays.front(), delays.back());
    return 0;
}
