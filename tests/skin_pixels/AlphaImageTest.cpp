// The image list's alpha drawing, alpha repair, resampling and PNG item fetch.
#include <gtest/gtest.h>

#include "skin/pixels/acAlphaDraw.h"
#include "skin/pixels/acImageConvert.h"
#include "skin/pixels/acImgListItem.h"
#include "skin/pixels/acResample.h"
#include "skin/pixels/sBlend.h"
#include "TestFiles.h"

using namespace zz::skin;

namespace {

TsBitmap Image32(int w, int h, TColor c, int alpha) {
    TsBitmap b(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = b.Pixel(x, y);
            p[0] = uint8_t(BlueOf(c)), p[1] = uint8_t(GreenOf(c)), p[2] = uint8_t(RedOf(c));
            p[3] = uint8_t(alpha);
        }
    return b;
}

TsBitmap Black24(int w, int h) { return TsBitmap(w, h, 24); }

TEST(AlphaDraw, BlendFiftyOnAnOpaquePixelGivesOpacity127) {
    // BlendedOpacity scales the pixel's alpha by what is left of the blend percent and truncates:
    // 255 * (100 - 50) / 100 = 127.5 gives 127, 255 at 0 % stays whole, and 200 * 20 / 100 = 40.
    EXPECT_EQ(BlendedOpacity(255, 50), 127);
    EXPECT_EQ(BlendedOpacity(255, 0), 255);
    EXPECT_EQ(BlendedOpacity(200, 80), 40);
    TsBitmap target = Black24(1, 1);
    DrawAlphaImage(target, {0, 0}, Image32(1, 1, 0xFFFFFF, 255), {0, 0, 1, 1}, {.BlendPercent = 50});
    // White at opacity 127 over black moves each channel 127/256 of the way up, which truncates to
    // 126 rather than half of 255.
    EXPECT_EQ(target.ColorAt(0, 0), RGBColor(126, 126, 126));  // (255 * 127) >> 8
}

TEST(AlphaDraw, ChannelsMoveTowardTheSourceByOpacityOver256) {
    TsBitmap target(1, 1, 24);
    FillRectColor(target, target.Bounds(), RGBColor(200, 100, 0));
    // The formula below traced: red (0 - 200) * 128 + 200 * 256 = 25600, blue 200 * 128 + 0 =
    // 25600, both shifted right by 8 give 100, and green starts equal so it stays 100.
    DrawAlphaImage(target, {0, 0}, Image32(1, 1, RGBColor(0, 100, 200), 128), {0, 0, 1, 1}, {});
    // ((s - t) * a + t * 256) >> 8
    EXPECT_EQ(target.ColorAt(0, 0), RGBColor(100, 100, 100));
}

TEST(AlphaDraw, MagentaWithZeroAlphaIsSkipped) {
    TsBitmap target(1, 1, 24);
    FillRectColor(target, target.Bounds(), RGBColor(1, 2, 3));
    // The key colour at alpha 0 is dropped before any tinting, so even a white grey colour leaves
    // the target pixel untouched.
    DrawAlphaImage(target, {0, 0}, Image32(1, 1, clKeyColor, 0), {0, 0, 1, 1}, {.GreyColor = 0xFFFFFF});
    EXPECT_EQ(target.ColorAt(0, 0), RGBColor(1, 2, 3));
}

TEST(AlphaDraw, GreyColourTintsTheAverage) {
    TsBitmap target = Black24(1, 1);
    // The average of 30, 60 and 90 is 60, and each channel of the grey colour scales it: red 255
    // keeps 60, green 128 gives 30, blue 0 gives 0.
    DrawAlphaImage(target, {0, 0}, Image32(1, 1, RGBColor(30, 60, 90), 255), {0, 0, 1, 1},
                   {.GreyColor = RGBColor(255, 128, 0)});
    // v = 60; green round(60 * 128 / 255) = 30; then blended at opacity 255:
    // (30 * 255) >> 8 = 29.
    EXPECT_EQ(target.ColorAt(0, 0), RGBColor((60 * 255) >> 8, (30 * 255) >> 8, 0));
}

TEST(AlphaDraw, ClipsAtEveryEdge) {
    TsBitmap target = Black24(3, 3);
    // Placed at (-1, 2), source column 0 falls off the left and only source row 0 fits, so target
    // columns 0 and 1 of row 2 get white at (255 * 255) >> 8 = 254, while column 2 and row 1 stay
    // black.
    DrawAlphaImage(target, {-1, 2}, Image32(3, 3, 0xFFFFFF, 255), {0, 0, 3, 3}, {});
    EXPECT_EQ(target.ColorAt(0, 2), RGBColor(254, 254, 254));
    EXPECT_EQ(target.ColorAt(1, 2), RGBColor(254, 254, 254));
    EXPECT_EQ(target.ColorAt(2, 2), 0);
    EXPECT_EQ(target.ColorAt(0, 1), 0);
}

TEST(AlphaDraw, ReflectionFadesBelowTheImage) {
    TsBitmap target = Black24(4, 8);
    // The 4-pixel image fills rows 0 to 3 and the reflection starts at row 4, where k = 0.
    DrawAlphaImage(target, {0, 0}, Image32(4, 4, 0xFFFFFF, 255), {0, 0, 4, 4}, {.Reflected = true});
    // Row k: f = 255 - k * (255 / 2); opacity f * (255 / 3) / 255.
    EXPECT_EQ(RedOf(target.ColorAt(1, 4)), (255 * 85) >> 8);
    EXPECT_EQ(RedOf(target.ColorAt(1, 5)), (255 * (128 * 85 / 255)) >> 8);
    // At k = 2, f = 255 - 254 = 1 and the opacity 1 * 85 / 255 truncates to 0, so the third
    // reflected row stays black.
    EXPECT_EQ(target.ColorAt(1, 6), 0);
}

TEST(AlphaDraw, ReflectionWithBlendUsesAThirdOfTheBlendedAlpha) {
    TsBitmap target = Black24(4, 8);
    DrawAlphaImage(target, {0, 0}, Image32(4, 4, 0xFFFFFF, 255), {0, 0, 4, 4}, {.Reflected = true, .BlendPercent = 50});
    // Blend 50 first halves the alpha to 127, a third of that is 42, and (255 * 42) >> 8 gives 41
    // in the first reflected row.
    EXPECT_EQ(RedOf(target.ColorAt(0, 4)), (255 * (50 * 255 / 300 * 255 / 255)) >> 8);
}

TEST(ImageFrame, FrameIndexBeyondTheLastDrawsTheLast) {
    TsBitmap strip = Image32(32, 16, RGBColor(255, 0, 0), 255);
    // Clearing the red byte and setting green turns the right half of the strip into a second,
    // green 16 x 16 frame next to the red one.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) strip.Pixel(x, y)[1] = 255, strip.Pixel(x, y)[2] = 0;
    TsBitmap target = Black24(20, 20);
    // The strip holds two frames; asking for frame 5 draws the green one, which covers target
    // columns and rows 2 to 17 only.
    DrawImageFrame(target, {2, 2}, strip, 32, 16, 2, 5, {});
    EXPECT_EQ(target.ColorAt(2, 2), RGBColor(0, 254, 0));
    EXPECT_EQ(target.ColorAt(17, 17), RGBColor(0, 254, 0));
    EXPECT_EQ(target.ColorAt(18, 2), 0);  // only one frame wide
}

TEST(ImageFrame, ZeroFramesDrawsTheWholeCell) {
    TsBitmap target = Black24(4, 4);
    // With a frame count of 0 the whole 4 x 4 cell is drawn rather than a slice of it.
    DrawImageFrame(target, {0, 0}, Image32(4, 4, 0xFFFFFF, 255), 4, 4, 0, 0, {});
    EXPECT_EQ(target.ColorAt(3, 3), RGBColor(254, 254, 254));
}

TEST(AlphaRepair, WithoutAnyAlphaTheBottomLeftColourBecomesTransparent) {
    TsBitmap b = Image32(3, 3, RGBColor(9, 9, 9), 0);
    b.Pixel(1, 1)[0] = 200;
    // Every alpha is 0, so the colour at the bottom-left pixel (0, 2) is taken as transparent:
    // pixels of that colour get alpha 0 and the one changed pixel gets 255.
    RepairAlpha(b);
    EXPECT_EQ(b.Pixel(1, 1)[3], 255);
    EXPECT_EQ(b.Pixel(0, 0)[3], 0);
    EXPECT_EQ(b.Pixel(0, 2)[3], 0);
}

TEST(AlphaRepair, AnyAlphaLeavesTheBitmapAlone) {
    TsBitmap b = Image32(3, 3, RGBColor(9, 9, 9), 0);
    // One nonzero alpha anywhere means the bitmap already carries alpha, so nothing is rewritten,
    // not even the differing pixel.
    b.Pixel(2, 0)[3] = 1;
    b.Pixel(1, 1)[0] = 200;
    RepairAlpha(b);
    EXPECT_EQ(b.Pixel(1, 1)[3], 0);
    EXPECT_EQ(b.Pixel(2, 0)[3], 1);
}

TEST(Mitchell, FilterValuesAtItsKnots) {
    // The expected values are the cubic pieces evaluated by hand: the inner piece at 0 and 1, the
    // outer piece at |x| = 1.5 where the cube is 3.375, and zero from 2 outward.
    EXPECT_NEAR(MitchellFilter(0), 8.0 / 9, 1e-12);
    EXPECT_NEAR(MitchellFilter(1), 1.0 / 18, 1e-12);
    EXPECT_NEAR(MitchellFilter(-1.5), -(7.0 / 18) * 3.375 + 4.5 - 5 + 16.0 / 9, 1e-12);
    EXPECT_EQ(MitchellFilter(2), 0);
}

TEST(Mitchell, FlatPicturesStayFlatBothWays) {
    // Shrinking and enlarging, with a 2-pixel source and a 1-pixel result among them, a flat
    // picture must come back exactly, alpha 77 included, so the weights must add up to one.
    for (auto [from, to] : {std::pair{128, 16}, std::pair{16, 128}, std::pair{2, 16}, std::pair{30, 1}}) {
        const TsBitmap src = Image32(from, from, RGBColor(10, 128, 250), 77);
        const TsBitmap out = ResampleMitchell(src, to, to);
        ASSERT_EQ(out.Width(), to);
        for (int y = 0; y < to; ++y)
            for (int x = 0; x < to; ++x) ASSERT_EQ(out.Value32At(x, y), src.Value32At(0, 0)) << from << "->" << to;
    }
}

TEST(Mitchell, SharpEdgeOvershootsAndIsClamped) {
    TsBitmap src(8, 2, 24);
    FillRectColor(src, {4, 0, 8, 2}, 0xFFFFFF);
    // A black-to-white step undershoots and overshoots under this filter; the extremes must clamp
    // to exactly 0 and 255, and both ends keep their colours.
    const TsBitmap out = ResampleMitchell(src, 32, 2);
    int lowest = 255, highest = 0;
    for (int x = 0; x < 32; ++x)
        lowest = std::min(lowest, RedOf(out.ColorAt(x, 0))), highest = std::max(highest, RedOf(out.ColorAt(x, 0)));
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 255);
    EXPECT_EQ(out.ColorAt(0, 0), 0);
    EXPECT_EQ(out.ColorAt(31, 1), 0xFFFFFF);
}

TEST(Mitchell, SourcesBelowTwoPixelsAreRefused) {
    try {
        // A width of 1 is below the two-pixel minimum, so the call must throw before FAIL is
        // reached.
        ResampleMitchell(TsBitmap(1, 5, 24), 4, 4);
        FAIL();
    } catch (const EResampleError& e) {
        EXPECT_STREQ(e.what(), "Source bitmap is too small");
    }
}

TEST(FetchPng, TheStopImageComesDownToTheCell) {
    const auto png = ReadTestFile(Resource("icons/04-stop.png"));
    // The icon is resampled into a 16 x 16 32-bit cell; its corner is transparent and its middle
    // opaque and red.
    const TsBitmap cell = FetchPngImage32(png, 16, 16);
    ASSERT_EQ(cell.Width(), 16);
    ASSERT_EQ(cell.BitsPerPixel(), 32);
    EXPECT_EQ(cell.Pixel(0, 0)[3], 0);
    EXPECT_EQ(cell.Pixel(8, 8)[3], 255);
    EXPECT_GT(RedOf(cell.ColorAt(8, 8)), 150);  // red
}

TEST(FetchPng, APictureWithoutAlphaIsWidenedAndRepaired) {
    // rgb-8-p.png is 13 x 11 truecolour: at its own size it is only widened.
    const TsBitmap cell = FetchPngImage32(ReadTestFile(PngCorpus("rgb-8-p.png")), 13, 11);
    // The bottom-left colour is the one alpha repair makes transparent, so every pixel of that
    // colour must have alpha 0 and every other pixel 255.
    const TColor transparent = cell.ColorAt(0, 10);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) EXPECT_EQ(cell.Pixel(x, y)[3], cell.ColorAt(x, y) == transparent ? 0 : 255);
}

TEST(IconWidening, MagentaBecomesTransparent) {
    TacPngImage img;
    img.Width = 2, img.Height = 1, img.BitsPerPixel = 24, img.Stride = 8;
    // Two 3-byte pixels padded to an 8-byte stride; the first is magenta (FF, 00, FF) and the
    // second has the bytes 1, 2, 3.
    img.Pixels = {0xFF, 0x00, 0xFF, 1, 2, 3, 0, 0};
    const TsBitmap icon = WidenForIcon(img);
    // Magenta keeps its colour but gets alpha 0; any other pixel gets alpha FF, with its bytes
    // read back as 0xFF030201.
    EXPECT_EQ(icon.Value32At(0, 0), 0x00FF00FFu);
    EXPECT_EQ(icon.Value32At(1, 0), 0xFF030201u);
}

TEST(ImgListItem, ImageDataRoundTripsByteForByte) {
    TsImgListItem item{TsImageFormat::ifICO, TPixelFormat::pf32bit, ReadTestFile(Resource("icons/01-play.ico"))};
    const auto stored = WriteImgData(item);
    // The stored form is the image bytes plus a 4-byte prefix, and reading returns the number of
    // bytes consumed.
    ASSERT_EQ(stored.size(), item.ImgData.size() + 4);
    TsImgListItem back{TsImageFormat::ifICO, TPixelFormat::pf32bit, {}};
    EXPECT_EQ(ReadImgData(back, stored), stored.size());
    EXPECT_EQ(back, item);
    // A stored form cut to 10 bytes cannot be read, so 0 bytes are reported as consumed.
    EXPECT_EQ(ReadImgData(back, std::span(stored).first(10)), 0u);
    EXPECT_EQ(static_cast<int>(TPixelFormat::pf32bit), 7);
}

}  // namespace
