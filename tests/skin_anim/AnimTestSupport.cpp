/*
 * Helpers shared by the fade tests. They provide a message pump that runs until a condition holds
 * or a time limit passes, the process's thread and handle counts for the leak checks, and a
 * reference blend and channel distance to check recorded fade frames against. PumpFor is PumpUntil
 * with the clock as its condition. Blend computes in floating point what the fade's integer mix
 * computes, so a frame can be compared with it exactly.
 */
#include "AnimTestSupport.h"

#include <cmath>
#include <cstdlib>

#include "LeakMeter.h"
#include "platform/Handles.h"

namespace zz::skin::test {

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Subtracting unsigned tick counts keeps the elapsed time right across the GetTickCount
        // wrap.
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Waits at most 5 ms for new input instead of spinning, and skips the wait when draining
        // the queue already met the condition.
        if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    // The extra second of timeout makes sure the clock condition, not the time-out, is what ends
    // the pump.
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

int ThreadCount() { return zz::test::ProcessThreads(); }

DWORD HandleCount() {
    DWORD count = 0;
    // count stays 0 if the call fails.
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

// Floating-point route, rounded half up: the same numbers as the integer
// shift for every 8-bit input.
TsBitmap Blend(const TsBitmap& oldLook, const TsBitmap& newLook, int oldWeight) {
    TsBitmap out = oldLook.Clone();
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            for (int c = 0; c < 3; ++c) {
                // Example: old 200 at weight 243 against new 100 gives (48600 + 1200 + 127) / 256
                // = 195.03, floored to 195.
                const double mixed = (oldLook.Pixel(x, y)[c] * double(oldWeight) +
                                      newLook.Pixel(x, y)[c] * double(255 - oldWeight) + 127.0) /
                                     256.0;
                out.Pixel(x, y)[c] = uint8_t(std::floor(mixed));
            }
    return out;
}

long long Distance(const TsBitmap& a, const TsBitmap& b) {
    long long sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.Pixel(x, y)[c]) - int(b.Pixel(x, y)[c]));
    return sum;
}

}  // namespace zz::skin::test
