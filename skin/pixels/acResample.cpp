/*
 * Resizes a 24- or 32-bit bitmap with the Mitchell filter in two separable passes. The first pass
 * works horizontally into an intermediate bitmap of the target width and the source height; the
 * second works vertically into the result. Contributions lists, for each target index, the source
 * indexes and fixed-point weights that form it, with the weights summing to 65536. Clamp255 rounds
 * and clamps each channel sum.
 */
#include "skin/pixels/acResample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zz::skin {
namespace {

constexpr double kSupport = 2.0;

struct Contributor {
    int Index;
    int Weight;  // 16 fraction bits
};

int Mirror(int j, int count) {
    if (j < 0) j = -j;
    // Indexes are reflected at the edges: -1 becomes 1, and with count 5 an index of 5 becomes 4
    // and 6 becomes 3.
    if (j >= count) j = 2 * count - 1 - j;
    // Far outside a tiny image even the mirrored index can miss it.
    return std::clamp(j, 0, count - 1);
}

// For every target index, the source pixels and weights that make it.
std::vector<std::vector<Contributor>> Contributions(int srcSize, int dstSize) {
    std::vector<std::vector<Contributor>> all(static_cast<size_t>(dstSize));
    const double scale = double(dstSize) / srcSize;
    const double shrink = scale < 1 ? scale : 1.0;
    // When shrinking, the filter widens in source pixels; halving the size gives a width of 4.
    const double width = kSupport / shrink;
    for (int i = 0; i < dstSize; ++i) {
        // Target i maps to source position i * srcSize / dstSize, so shrinking 32 to 16 puts
        // target 3 at source 6.
        const double center = double(i) * srcSize / dstSize;
        const int left = int(std::floor(center - width)), right = int(std::ceil(center + width));
        auto& list = all[size_t(i)];
        int total = 0;
        for (int j = left; j <= right; ++j) {
            // Multiplying by shrink keeps the weights summing to about 1 while the filter is
            // widened. The weights are then stored with 16 fraction bits.
            const int w = int(std::lround(MitchellFilter((center - j) * shrink) * shrink * 65536.0));
            if (w == 0) continue;
            list.push_back({Mirror(j, srcSize), w});
            total += w;
        }
        // Rounded weights may miss 1.0 by a little; the largest absorbs it so
        // a flat area stays flat.
        if (!list.empty()) {
            auto biggest = std::max_element(list.begin(), list.end(), [](const Contributor& a, const Contributor& b) {
                return a.Weight < b.Weight;
            });
            biggest->Weight += 65536 - total;
        }
    }
    return all;
}

uint8_t Clamp255(int64_t fixed) {
    // Rounds half up out of 16 fraction bits. The negative lobes can push a sum below 0 and
    // overshoot can push it above 255, so the result is clamped.
    const int64_t v = (fixed + 32768) >> 16;
    return uint8_t(std::clamp<int64_t>(v, 0, 255));
}

}  // namespace

double MitchellFilter(double x) {
    x = std::fabs(x);
    if (x < 1) return (7.0 / 6.0) * x * x * x - 2.0 * x * x + 8.0 / 9.0;
    if (x < 2) return -(7.0 / 18.0) * x * x * x + 2.0 * x * x - (10.0 / 3.0) * x + 16.0 / 9.0;
    return 0;
}

TsBitmap ResampleMitchell(const TsBitmap& src, int width, int height) {
    // Both sides of the source must be at least 2 pixels.
    if (src.Width() < 2 || src.Height() < 2) throw EResampleError(kSourceTooSmall);
    const int bpp = src.BytesPerPixel();
    // A 32-bit source resamples alpha as a fourth channel, just like the colour channels.
    const int channels = bpp == 4 ? 4 : 3;
    TsBitmap wide(width, src.Height(), src.BitsPerPixel());
    const auto across = Contributions(src.Width(), width);
    for (int y = 0; y < src.Height(); ++y) {
        const uint8_t* s = src.Row(y);
        uint8_t* d = wide.Row(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                int64_t sum = 0;
                for (const Contributor& k : across[size_t(x)]) sum += int64_t(k.Weight) * s[size_t(k.Index) * bpp + c];
                d[size_t(x) * bpp + c] = Clamp255(sum);
            }
    }
    TsBitmap out(width, height, src.BitsPerPixel());
    const auto down = Contributions(src.Height(), height);
    for (int y = 0; y < height; ++y) {
        uint8_t* d = out.Row(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                int64_t sum = 0;
                for (const Contributor& k : down[size_t(y)])
                    sum += int64_t(k.Weight) * wide.Row(k.Index)[size_t(x) * bpp + c];
                d[size_t(x) * bpp + c] = Clamp255(sum);
            }
    }
    return out;
}

}  // namespace zz::skin
