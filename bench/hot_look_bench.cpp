// How long after the mouse comes onto a strip button its hot look is on the
// screen, in the running player: the button's pixels are read back from the
// screen until they differ from its idle look. The goal is one frame at
// 60 Hz (16 ms).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "ScreenText.h"
#include "StripButtonTimes.h"

using namespace e2e;
using namespace bench;

namespace {

RECT ClientOf(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

// Milliseconds from the move onto the button to its changed pixels on the
// screen; -1 when nothing changed within a second. The idle look is read
// with the mouse far from the strip.
double OneHotLook(const PlayerProcess&, HWND button) {
    MoveMouseTo({0, 0});
    Sleep(300);
    const std::vector<COLORREF> idle = ScreenPixels(button, ClientOf(button));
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
    const std::vector<double> delays = StripButtonTimes(21, OneHotLook);
    if (delays.empty()) {
        std::printf("hot look: the player did not start or no button changed its look under the mouse\n");
        return 1;
    }
    std::printf(
        "hot look on the screen %.1f ms (median of %zu; fastest %.1f, slowest %.1f) after the mouse came onto a strip "
        "button; goal 16 ms\n",
        delays[delays.size() / 2], delays.size(), delays.front(), delays.back());
    return 0;
}
