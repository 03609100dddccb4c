// The pixel side of a fade step, against numbers worked out by hand.
#include <gtest/gtest.h>

#include "skin/pixels/sFadeMix.h"

namespace zz::skin {
namespace {

// The cases follow 255 minus step * 256 / count in integer division, never going below 0. A step
// of 0 keeps the full 255, except when the count is 0, which gives 0.
TEST(FadeMixTest, OldWeightFallsToNothingAtTheLastStep) {
    struct Case {
        int step, count, weight;
    } cases[] = {
        {1, 20, 243},                            // 255 - 256 / 20 = 255 - 12
        {10, 20, 127},                           // 255 - 2560 / 20
        {19, 20, 12},                            // 255 - 4864 / 20 = 255 - 243
        {20, 20, 0},                             // 255 - 256 clamps
        {1, 10, 230},                            // a half-length fade: 255 - 25
        {10, 10, 0},   {0, 20, 255}, {0, 0, 0},  // no steps: nothing of the old image
    };
    for (const Case& c : cases) EXPECT_EQ(FadeOldWeight(c.step, c.count), c.weight) << c.step << "/" << c.count;
}

// Writes every byte of each row's w * 3 channel bytes, so all three channels of every pixel hold
// value.
TsBitmap Solid(int w, int h, uint8_t value) {
    TsBitmap bmp = NewBitmap24(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x) bmp.Row(y)[x] = value;
    return bmp;
}

TEST(FadeMixTest, ChannelsMixWithRounding) {
    struct Case {
        int weight;
        uint8_t expected;
    } cases[] = {
        {243, 195},  // (200 * 243 + 100 * 12 + 127) >> 8 = 49927 >> 8
        {127, 149},  // (25400 + 12800 + 127) >> 8 = 38327 >> 8
        {0, 100},    // (25500 + 127) >> 8
        {255, 199},  // (51000 + 127) >> 8: the old image never quite stays whole
    };
    // Each case starts from a fresh old frame of 200 mixed with a new image of 100.
    for (const Case& c : cases) {
        TsBitmap frame = Solid(3, 2, 200);
        MixFadeStep(frame, Solid(3, 2, 100), c.weight);
        // The last pixel's first channel and the first pixel's last channel are both checked, so
        // the whole frame must be mixed, not one corner.
        EXPECT_EQ(frame.Pixel(2, 1)[0], c.expected) << c.weight;
        EXPECT_EQ(frame.Pixel(0, 0)[2], c.expected) << c.weight;
    }
}

// (176 * 255 + 127) >> 8 would be 175: the last frame is the new image.
TEST(FadeMixTest, LastStepIsTheNewImageItself) {
    TsBitmap frame = Solid(3, 2, 200);
    // At weight 0 the new image must come out exactly.
    MixFadeStep(frame, Solid(3, 2, 176), 0);
    EXPECT_EQ(frame.Pixel(1, 1)[1], 176);
}

// With a width or a height of 1, the frame is left untouched even at weight 0.
TEST(FadeMixTest, ControlsBelowTwoPixelsKeepTheOldImage) {
    for (const auto& [w, h] : {std::pair{1, 5}, std::pair{5, 1}}) {
        TsBitmap frame = Solid(w, h, 200);
        MixFadeStep(frame, Solid(w, h, 100), 0);
        EXPECT_EQ(frame.Pixel(0, 0)[1], 200) << w << "x" << h;
    }
}

// The 2 x 2 new image covers only the top-left of the 4 x 4 frame. Pixels with x or y at 2 or more
// keep the old 200.
TEST(FadeMixTest, OnlyTheSharedPartMixes) {
    TsBitmap frame = Solid(4, 4, 200);
    MixFadeStep(frame, Solid(2, 2, 100), 0);
    EXPECT_EQ(frame.Pixel(1, 1)[0], 100);
    EXPECT_EQ(frame.Pixel(2, 1)[0], 200);
    EXPECT_EQ(frame.Pixel(1, 2)[0], 200);
}

}  // namespace
}  // namespace zz::skin
