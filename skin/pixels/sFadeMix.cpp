#include "skin/pixels/sFadeMix.h"

#include <algorithm>

namespace zz::skin {

int FadeOldWeight(int step, int stepCount) {
    if (stepCount <= 0) return 0;
    return std::clamp(255 - step * 256 / stepCount, 0, 255);
}

void MixFadeStep(TsBitmap& frame, const TsBitmap& next, int oldWeight) {
    if (frame.Width() < 2 || frame.Height() < 2 || next.Width() < 2 || next.Height() < 2) return;
    if (frame.BitsPerPixel() != 24 || next.BitsPerPixel() != 24) return;
    const unsigned a = unsigned(std::clamp(oldWeight, 0, 255));
    const int width = std::min(frame.Width(), next.Width());
    const int height = std::min(frame.Height(), next.Height());
    const size_t bytes = size_t(width) * 3;
    // The rounded mix would leave bright channels one below the new image,
    // so the last frame and the paint after the fade would differ.
    if (a == 0) {
        for (int y = 0; y < height; ++y) std::copy_n(next.Row(y), bytes, frame.Row(y));
        return;
    }
    const unsigned b = 255 - a;
    for (int y = 0; y < height; ++y) {
        uint8_t* f = frame.Row(y);
        const uint8_t* n = next.Row(y);
        for (size_t i = 0; i < bytes; ++i) f[i] = uint8_t((f[i] * a + n[i] * b + 127) >> 8);
    }
}

}  // namespace zz::skin
