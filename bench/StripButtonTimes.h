#pragma once
// Timing something the running player does when the mouse comes onto its
// strip buttons: the player is started in a folder of its own, each run
// measures one button (taking them in turn), and the times of the runs that
// finished come back sorted. Empty when the player did not start or no run
// finished.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "TempDir.h"

namespace bench {

// `once` returns milliseconds, or a negative value for a run that failed.
template <typename Once>
std::vector<double> StripButtonTimes(int runs, Once once) {
    TempDir dir;
    e2e::PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    if (!main) return {};
    Sleep(1000);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = once(player, e2e::StripButton(main, i % 7));
        if (ms >= 0) times.push_back(ms);
    }
    player.CloseNormally();
    std::sort(times.begin(), times.end());
    return times;
}

}  // namespace bench
