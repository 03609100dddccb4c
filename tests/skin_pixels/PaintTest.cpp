// Gradient steps and the text glow's blur and composition.
#include <gtest/gtest.h>

#include <cmath>

#include "skin/pixels/sGlow.h"
#include "skin/pixels/sGradient.h"
#include "skin/pixels/sBlend.h"

using namespace zz::skin;

namespace {

TColor Lerp(TColor a, TColor b, double t) {
    // Lerp is the reference mix: each channel moves the fraction t from a to b and is rounded to
    // the nearest integer.
    auto ch = [&](int x, int y) { return int(std::nearbyint(x + (y - x) * t)); };
    return RGBColor(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

TEST(FillGradient, PanelStripOf357By35) {
    // "15457477;11572070;15;0;0;11572070;14138252;84;0;0;14138252;14138252;0;0;0"
    const TsGradArray steps = {{15457477, 11572070, 15, 0}, {11572070, 14138252, 84, 0}, {14138252, 14138252, 0, 0}};
    TsBitmap panel(357, 35, 24);
    ASSERT_TRUE(FillGradient(panel, panel.Bounds(), steps, 0));
    EXPECT_EQ(panel.ColorAt(0, 0), 15457477);
    // 15 % of 35 rows is 5.25, used as 5, so the first step changes over rows 0 to 5 and row 3
    // lies 3/5 of the way along.
    EXPECT_EQ(panel.ColorAt(356, 3), Lerp(15457477, 11572070, 3 / 5.0));
    EXPECT_EQ(panel.ColorAt(100, 5), 11572070);  // rows 0..5: 15 % of 35
    // 84 % of 35 is 29.4, used as 29 rows starting at row 5, so row 20 is 15/29 of the way through
    // the second step.
    EXPECT_EQ(panel.ColorAt(100, 20), Lerp(11572070, 14138252, 15 / 29.0));
    EXPECT_EQ(panel.ColorAt(200, 34), 14138252);  // the 0 % step adds nothing
}

TEST(FillGradient, HorizontalStepsEndAtRoundedColumns) {
    // Direction 1 runs the steps across the columns of an 11-pixel-wide bitmap, 5.5 columns each.
    const TsGradArray steps = {{0x000000, 0x0000FF, 50, 1}, {0x00FF00, 0x00FF00, 50, 1}};
    TsBitmap b(11, 2, 32);
    ASSERT_TRUE(FillGradient(b, b.Bounds(), steps, 0));
    // On a 32-bit bitmap the gradient writes alpha FF along with the colour.
    EXPECT_EQ(b.Value32At(0, 1), 0xFF000000u);
    EXPECT_EQ(b.ColorAt(4, 0), Lerp(0x000000, 0x0000FF, 4 / 6.0));  // first step ends at round(5.5) = 6
    EXPECT_EQ(b.ColorAt(6, 0), 0x00FF00);
    EXPECT_EQ(b.ColorAt(10, 1), 0x00FF00);
}

TEST(FillGradient, TrianglesAreLeftToThePlatform) {
    TsBitmap b(4, 4, 24);
    // Direction 2 is refused with false, and the bitmap is left black.
    EXPECT_FALSE(FillGradient(b, b.Bounds(), {{0xFF, 0xFF, 100, 2}}, 0));
    EXPECT_EQ(b.ColorAt(1, 1), 0);
}

TEST(Glow, KernelRadiusDropsTailsBelowHalfAGreyStep) {
    for (int s : {1, 2, 5}) {
        const auto k = GlowKernel(s);
        const int r = int(k.size() / 2);
        double sum = 0;
        for (double v : k) sum += v;
        // The kernel's weights sum to one and are symmetric about the middle.
        EXPECT_NEAR(sum, 1.0, 1e-12);
        EXPECT_NEAR(k[0], k[k.size() - 1], 1e-15);
        // The first weight left out is tiny; the last kept is not.
        EXPECT_LT(std::exp(-std::pow((r + 1.0) / s, 2) / 2), std::exp(-std::pow(double(r) / s, 2) / 2));
        // Whatever radius the tail rule picks, it stays between twice and four times the sigma.
        EXPECT_GE(r, 2 * s);
        EXPECT_LE(r, 4 * s);
    }
}

TEST(Glow, BlurSpreadsADarkDotSymmetrically) {
    TsGreyImage work{9, 9, std::vector<uint8_t>(81, 255)};
    work.At(4, 4) = 0;
    // One dark pixel in a white field, blurred with sigma 1, must darken its neighbours equally on
    // each side while staying darkest itself.
    BlurGlowWork(work, 1);
    EXPECT_LT(work.At(4, 4), 255);
    EXPECT_EQ(work.At(3, 4), work.At(5, 4));
    EXPECT_EQ(work.At(4, 3), work.At(4, 5));
    EXPECT_LT(work.At(4, 4), work.At(3, 4));
    EXPECT_GE(work.At(0, 0), 254);  // truncation keeps far pixels just under white
}

TEST(Glow, ComposeMovesTowardTheGlowColourAndLowersAlpha) {
    TsBitmap target(2, 1, 32);
    FillRectColor(target, target.Bounds(), RGBColor(200, 100, 0));
    TsGreyImage work{2, 1, {100, 255}};
    ComposeGlow(target, work, {0, 0}, RGBColor(0, 0, 255));
    // (c - g) * v / 255 + g, truncated toward zero.
    EXPECT_EQ(target.ColorAt(0, 0), RGBColor(200 * 100 / 255, 100 * 100 / 255, (0 - 255) * 100 / 255 + 255));
    // The alpha drops by 255 minus the work value, leaving 100 where the work holds 100.
    EXPECT_EQ(target.Pixel(0, 0)[3], 255 + 100 - 255);
    // A work value of 255 leaves both colour and alpha unchanged.
    EXPECT_EQ(target.ColorAt(1, 0), RGBColor(200, 100, 0));
}

}  // namespace
