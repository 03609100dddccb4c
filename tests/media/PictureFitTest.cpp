#include <gtest/gtest.h>

#include <windows.h>

#include "media/PictureFit.h"

using media::TPictureRect;

namespace {

struct FitCase {
    TPictureRect Destination, Source, Expected;
};

// Expected rectangles worked out by hand: W = Dw or Sw*Dh/Sh rounded, the
// rest of the pane split evenly (truncated) on both sides.
const FitCase kLetterBox[] = {
    {{0, 0, 400, 300}, {0, 0, 16, 9}, {0, 37, 400, 262}},      // 400*9/16 = 225; (300-225)/2 = 37
    {{0, 0, 400, 200}, {0, 0, 4, 3}, {66, 0, 333, 200}},       // 4*200/3 = 266.67 -> 267; (400-267)/2 = 66
    {{0, 0, 320, 240}, {0, 0, 640, 480}, {0, 0, 320, 240}},    // same proportions: the whole pane
    {{0, 0, 357, 207}, {0, 0, 640, 360}, {0, 3, 357, 204}},    // 357*360/640 = 200.8 -> 201; (207-201)/2 = 3
    {{0, 0, 357, 207}, {0, 0, 320, 240}, {40, 0, 316, 207}},   // 320*207/240 = 276; (357-276)/2 = 40
    {{10, 20, 110, 70}, {0, 0, 1, 1}, {35, 20, 85, 70}},       // offsets count from the pane's corner
    {{0, 0, 357, 207}, {0, 0, 1, 1}, {75, 0, 282, 207}},       // 1x1 video: a square of the pane's height
    {{0, 0, 357, 207}, {0, 0, 16384, 2}, {0, 103, 357, 103}},  // 357*2/16384 = 0.04 -> 0 rows, no negatives
    {{0, 0, 357, 0}, {0, 0, 4, 3}, {0, 0, 357, 0}},            // zero-height pane: nothing to fit into
    {{0, 0, 357, 207}, {0, 0, 0, 9}, {0, 0, 357, 207}},        // no picture width: the pane unchanged
    {{0, 0, 357, 207}, {0, 0, 16, 0}, {0, 0, 357, 207}},       // no picture height: likewise
    {{0, 0, -5, 10}, {0, 0, 4, 3}, {0, 0, 0, 10}},             // a negative pane is clamped, never divided by
};

TEST(PictureFit, LetterBoxTable) {
    for (const FitCase& c : kLetterBox) {
        const TPictureRect got = media::FitRectToAspect(c.Destination, c.Source);
        EXPECT_EQ(got, c.Expected) << c.Destination.Width() << "x" << c.Destination.Height() << " with "
                                   << c.Source.Width() << "x" << c.Source.Height() << " gave " << got.Left << ","
                                   << got.Top << "," << got.Right << "," << got.Bottom;
        EXPECT_GE(got.Width(), 0);
        EXPECT_GE(got.Height(), 0);
    }
}

const FitCase kCrop[] = {
    // Field order here: pane, picture, the part of the picture shown.
    {{0, 0, 200, 100}, {0, 0, 64, 48}, {0, 8, 64, 40}},        // 64*100/200 = 32 rows of 48; (48-32)/2 = 8
    {{0, 0, 100, 200}, {0, 0, 64, 48}, {20, 0, 44, 48}},       // 100*48/200 = 24 columns of 64; (64-24)/2 = 20
    {{0, 0, 357, 207}, {0, 0, 16384, 9}, {8184, 0, 8200, 9}},  // 357*9/207 = 15.5 -> 16 columns
    {{0, 0, 357, 0}, {0, 0, 64, 48}, {0, 0, 64, 48}},          // zero-height pane: the whole picture
    {{0, 0, 357, 207}, {0, 0, 1, 1}, {0, 0, 1, 1}},            // never less than one pixel
    {{0, 0, 2000, 10}, {0, 0, 64, 48}, {0, 23, 64, 24}},       // 10*64/2000 = 0.32 -> 0, kept at 1 row; (48-1)/2 = 23
    {{0, 0, 10, 2000}, {0, 0, 64, 48}, {31, 0, 32, 48}},  // 10*48/2000 = 0.24 -> 0, kept at 1 column; (64-1)/2 = 31
};

TEST(PictureFit, CropTable) {
    for (const FitCase& c : kCrop) {
        const TPictureRect got = media::CropRectToAspect(c.Source, c.Destination);
        EXPECT_EQ(got, c.Expected) << got.Left << "," << got.Top << "," << got.Right << "," << got.Bottom;
    }
}

// The platform's own MulDiv is the independent reference for the rounding.
TEST(PictureFit, MulDivRoundsLikeThePlatform) {
    // Sizes are never negative; one negative picture edge shows the sign
    // handling.
    const int cases[][3] = {{4, 200, 3}, {9, 400, 16},    {1, 1, 2},       {3, 1, 2},          {-3, 1, 2},
                            {7, 7, 0},   {16384, 207, 9}, {2, 357, 16384}, {1000000, 3000, 7}, {0, 5, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(media::MulDivNearest(c[0], c[1], c[2]), MulDiv(c[0], c[1], c[2]))
            << c[0] << "*" << c[1] << "/" << c[2];
}

}  // namespace
