// Colour mixing and fills of the pixel layer, with the rules' arithmetic in
// the expected values.
#include <gtest/gtest.h>

#include "skin/pixels/sBlend.h"

using namespace zz::skin;

namespace {

TsBitmap Filled(int w, int h, int bits, TColor c) {
    // Filled builds a bitmap of any depth that holds a single colour.
    TsBitmap b(w, h, bits);
    FillRectColor(b, b.Bounds(), c);
    return b;
}

TEST(Bitmap, RowsArePaddedToFourBytesAndStoredBottomUp) {
    TsBitmap b(5, 3, 24);
    // Five 3-byte pixels make 15 bytes, padded to 16; at 32 bits, 3 pixels make 12 bytes, which
    // needs no padding.
    EXPECT_EQ(b.Stride(), 16);  // 15 bytes padded to 16
    // Bottom-up order puts the last row, 2, at the start of the buffer and row 0 two strides
    // later.
    EXPECT_EQ(b.Row(2), b.Bits());
    EXPECT_EQ(b.Row(0), b.Bits() + 2 * 16);
    TsBitmap t(5, 3, 24, TsRowOrder::TopDown);
    EXPECT_EQ(t.Row(0), t.Bits());
    EXPECT_EQ(TsBitmap(3, 1, 32).Stride(), 12);
}

TEST(BlendColors, MixesEachChannelRoundingTiesToEven) {
    struct Case {
        TColor c1, c2;
        double p;
        TColor expected;
    };
    const Case cases[] = {
        {RGBColor(200, 100, 0), RGBColor(0, 100, 200), 0.4, RGBColor(80, 100, 120)},
        {RGBColor(1, 3, 5), RGBColor(0, 0, 0), 0.5, RGBColor(0, 2, 2)},  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
        {0x12FFFFFF, 0x00000000, 1.0, 0x12FFFFFF},                       // top byte from c1
        {RGBColor(10, 20, 30), RGBColor(110, 120, 130), 0.0, RGBColor(110, 120, 130)},
    };
    // Each channel is c1 * p + c2 * (1 - p): for the first case, red 200 * 0.4 = 80 and blue 200 *
    // 0.6 = 120.
    for (const Case& c : cases) EXPECT_EQ(BlendColors(c.c1, c.c2, c.p), c.expected);
}

TEST(BlendBitmaps, TransparencyThirtyWeighsParentBy76AndOwnBy179) {
    TsBitmap parent = Filled(4, 4, 24, RGBColor(200, 10, 255));
    const TsBitmap own = Filled(4, 4, 24, RGBColor(100, 250, 0));
    // 30 * 255 / 100 = 76 is the parent's weight, and the own bitmap gets 255 - 76 = 179; the mix
    // adds 127 before dividing by 256 to round.
    BlendBitmaps(parent, own, 30 * 255 / 100, {0, 0}, own.Bounds());
    const auto mix = [](int p, int o) { return (p * 76 + o * 179 + 127) / 256; };
    EXPECT_EQ(parent.ColorAt(3, 3), RGBColor(mix(200, 100), mix(10, 250), mix(255, 0)));
}

TEST(BlendBitmaps, NegativeDestinationShiftsTheSourceCorner) {
    TsBitmap dst = Filled(4, 4, 32, 0);
    TsBitmap src = Filled(4, 4, 32, 0);
    src.Pixel(2, 2)[0] = 255;
    // Placing the source at (-2, -2) puts source pixel (2, 2) at destination (0, 0); transparency
    // 0 gives the source full weight, (255 * 255 + 127) / 256 = 254.
    BlendBitmaps(dst, src, 0, {-2, -2}, src.Bounds());
    EXPECT_EQ(dst.Pixel(0, 0)[0], (255 * 255 + 127) / 256);
    EXPECT_EQ(dst.Pixel(1, 1)[0], 0);
}

TEST(BlendBitmaps, MixedFormatsAreLeftAlone) {
    TsBitmap dst = Filled(2, 2, 24, RGBColor(1, 2, 3));
    // A 24-bit destination with a 32-bit source is not blended at all.
    BlendBitmaps(dst, Filled(2, 2, 32, 0xFFFFFF), 0, {0, 0}, {0, 0, 2, 2});
    EXPECT_EQ(dst.ColorAt(0, 0), RGBColor(1, 2, 3));
}

TEST(BlendColorRect, IncludesTheRightAndBottomEdges) {
    TsBitmap b = Filled(5, 5, 24, RGBColor(100, 0, 255));
    // Column and row 3 are painted too, so the rectangle's right and bottom edges are inclusive;
    // 255 * 0.5 = 127.5 becomes 128.
    BlendColorRect(b, {1, 1, 3, 3}, 50, RGBColor(0, 0, 0));
    EXPECT_EQ(b.ColorAt(3, 3), RGBColor(50, 0, 128));  // 127.5 rounds to even 128
    EXPECT_EQ(b.ColorAt(1, 1), RGBColor(50, 0, 128));
    EXPECT_EQ(b.ColorAt(4, 4), RGBColor(100, 0, 255));
    EXPECT_EQ(b.ColorAt(0, 2), RGBColor(100, 0, 255));
}

TEST(Fills, FillRect32SetsOpaqueAlphaAndClipsToTheBitmap) {
    TsBitmap b(3, 3, 32);
    // Clipped to the bitmap, the fill covers columns 0 and 1 and leaves row 0 and column 2 alone,
    // writing alpha FF with each pixel.
    FillRect32(b, {-5, 1, 2, 10}, RGBColor(1, 2, 3));
    EXPECT_EQ(b.Value32At(0, 2), 0xFF010203u);
    EXPECT_EQ(b.Value32At(2, 2), 0u);
    EXPECT_EQ(b.Value32At(0, 0), 0u);
}

TEST(Fills, FrameColorPaintsFourBands) {
    TsBitmap b = Filled(6, 6, 24, 0);
    // Row 1 being white while column 3 lies in neither side band shows that the band 2 pixels
    // thick is the top one.
    FillFrameColor(b, b.Bounds(), 1, 2, 1, 1, 0xFFFFFF);
    EXPECT_EQ(b.ColorAt(0, 3), 0xFFFFFF);
    EXPECT_EQ(b.ColorAt(3, 1), 0xFFFFFF);
    EXPECT_EQ(b.ColorAt(5, 3), 0xFFFFFF);
    EXPECT_EQ(b.ColorAt(3, 5), 0xFFFFFF);
    EXPECT_EQ(b.ColorAt(3, 3), 0);
}

}  // namespace
