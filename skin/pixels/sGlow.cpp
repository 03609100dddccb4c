/*
 * Blurs the grey glow work image with a truncated, normalised Gaussian and composes it into a
 * target bitmap. GlowKernel builds the weights. BlurGlowWork runs BlurLine over every row, then
 * over every column of the row-blurred image, which together make a two-dimensional blur.
 * ComposeGlow then reads each blurred grey as how much of its own colour a target pixel keeps.
 */
#include "skin/pixels/sGlow.h"

#include <cmath>

namespace zz::skin {

std::vector<double> GlowKernel(int glowSize) {
    // Negative sizes use their magnitude, and 0 counts as 1.
    const double s = std::max(1, std::abs(glowSize));
    std::vector<double> w(201, 0.0);
    double sum = 0;
    for (int k = -100; k <= 100; ++k) sum += w[size_t(k + 100)] = std::exp(-(k / s) * (k / s) / 2);
    for (double& v : w) v /= sum;
    // Drop the tails that together weigh less than half a grey step.
    int j = 100;
    double tail = 0;
    while (tail < 1.0 / 510 && j > 1) tail += 2 * w[size_t(j + 100)], --j;
    std::vector<double> kernel(w.begin() + (100 - j), w.begin() + (100 + j) + 1);
    double kernelSum = 0;
    for (double v : kernel) kernelSum += v;
    for (double& v : kernel) v /= kernelSum;
    return kernel;
}

namespace {

template <typename Get, typename Put>
void BlurLine(int length, const std::vector<double>& kernel, Get get, Put put) {
    const int r = int(kernel.size() / 2);
    // The line is copied first so that values written by put never feed the sums of later
    // positions.
    std::vector<uint8_t> line(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) line[size_t(i)] = get(i);
    for (int i = 0; i < length; ++i) {
        double sum = 0;
        for (int k = -r; k <= r; ++k) sum += kernel[size_t(k + r)] * line[size_t(std::clamp(i - k, 0, length - 1))];
        const int v = int(sum);  // truncated
        put(i, uint8_t(std::clamp(v, 0, 255)));
    }
}

}  // namespace

void BlurGlowWork(TsGreyImage& work, int glowSize) {
    const auto kernel = GlowKernel(glowSize);
    for (int y = 0; y < work.Height; ++y)
        BlurLine(
            work.Width, kernel, [&](int i) { return work.At(i, y); }, [&](int i, uint8_t v) { work.At(i, y) = v; });
    for (int x = 0; x < work.Width; ++x)
        BlurLine(
            work.Height, kernel, [&](int i) { return work.At(x, i); }, [&](int i, uint8_t v) { work.At(x, i) = v; });
}

void ComposeGlow(TsBitmap& target, const TsGreyImage& work, TsPoint origin, TColor glowColor) {
    const int g[3] = {BlueOf(glowColor), GreenOf(glowColor), RedOf(glowColor)};
    const int bpp = target.BytesPerPixel();
    for (int y = 0; y < work.Height; ++y) {
        const int ty = origin.Y + y;
        if (ty < 0 || ty >= target.Height()) continue;
        for (int x = 0; x < work.Width; ++x) {
            const int tx = origin.X + x, v = work.At(x, y);
            if (v >= 255 || tx < 0 || tx >= target.Width()) continue;
            uint8_t* px = target.Row(ty) + size_t(tx) * bpp;
            // v = 0 gives the glow colour and v near 255 keeps the pixel. For example, c = 200, g
            // = 0 and v = 128 give 200 * 128 / 255 = 100.
            for (int c = 0; c < 3; ++c) px[c] = uint8_t((px[c] - g[c]) * v / 255 + g[c]);
            if (bpp == 4) px[3] = uint8_t(std::max(0, px[3] + v - 255));
        }
    }
}

}  // namespace zz::skin
