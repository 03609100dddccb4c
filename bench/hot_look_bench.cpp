// How long after the mouse comes onto a strip button its hot look is on the
// screen, in the running player: the button's pixels are read back from the
// screen until they differ from its idle look. The goal is one frame at
// 60 Hz (16 ms).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "ScreenText.h"
#include "TempDir.h"

using namespace e2e;
using namespace bench;

namespace {

RECT ClientOf(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

// The mouse far from the strip, and the button back to its idle look.
bool RestAway(HWND button, const std::vector<COLORREF>& idle) {
    MoveMouseTo({0, 0});
    return WaitUntil([&] { return ScreenPixels(button, ClientOf(button)) == idle; }, 3000);
}

// Milliseconds from the move onto the button to its changed pixels on the
// screen; -1 when nothing changed within a second.
double OneHotLook(HWND button, const std::vector<COLORREF>& idle) {
    if (!RestAway(button, idle)) return -1;
    Sleep(100);
    RECT r;
    GetWindowRect(button, &r);
    const double start = NowMs();
    MoveMouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    while (ScreenPixels(button, ClientOf(button)) == idle) {
        if (NowMs() - start > 1000) return -1;
    }
    return NowMs() - start;
}

}  // namespace

int main() {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    if (!main) {
        std::printf("hot look: the player did not start\n");
        return 1;
    }
    Sleep(1000);
    MoveMouseTo({0, 0});
    Sleep(300);
    std::vector<double> delays;
    for (int i = 0; i < 21; ++i) {
        HWND button = StripButton(main, i % 7);
        const std::vector<COLORREF> idle = ScreenPixels(button, ClientOf(button));
        const double ms = OneHotLook(button, idle);
        if (ms >= 0) delays.push_back(ms);
    }
    player.CloseNormally();
    if (delays.empty()) {
        std::printf("hot look: no button changed its look under the mouse\n");
        return 1;
    }
    std::sort(delays.begin(), delays.end());
    std::printf(
        "hot look on the screen %.1f ms (median of %zu; fastest %.1f, slowest %.1f) after the mouse came onto a strip "
        "button; goal 16 ms\n",
        delays[delays.size() / 2], delays.size(), delays.front(), delays.back());
    return 0;
}
