// Sections of the internal skin painted on our bitmaps, checked pixel by
// pixel against the rules: gradient, mask rows, tiling, parent corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PaintTestSkin.h"
#include "skin/paint/sBorderImage.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

using test::Rgb;
using test::Tideglaze;

// Channel i of a step spread over `span` rows: start + i * (end - start) / span, rounded.
uint32_t GradientRow(TColor start, TColor end, int span, int i) {
    auto ch = [&](int a, int b) { return int(std::nearbyint(a + i * double(b - a) / span)); };
    return uint32_t(
        RGBColor(ch(RedOf(start), RedOf(end)), ch(GreenOf(start), GreenOf(end)), ch(BlueOf(start), BlueOf(end))));
}

// The mask rule for one channel.
int Masked(int background, int image, int mask) { return (background * mask + image * (256 - mask)) / 256; }

uint32_t MaskedColor(uint32_t bg, uint32_t img, uint32_t mask) {
    auto ch = [&](int shift) {
        return uint32_t(Masked((bg >> shift) & 255, (img >> shift) & 255, (mask >> shift) & 255)) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

// Master-bitmap pixel of a state image and of its mask row.
uint32_t ImagePixel(int maskIndex, int state, int x, int y) {
    const TsMaskData& m = *Tideglaze().Mask(maskIndex);
    return Tideglaze().MasterBitmap.Pixel(m.R.Left + state * StateImageWidth(m) + x, m.R.Top + y);
}
uint32_t MaskPixel(int maskIndex, int state, int x, int y) {
    return ImagePixel(maskIndex, state, x, y + StateImageHeight(*Tideglaze().Mask(maskIndex)));
}

TEST(PanelSection, GradientRowsUnderTheMaskedBorderOf357By35) {
    TsBitmap bmp = NewBitmap24(357, 35);
    const TsSectionRef panel = test::SectionRef("PANEL");
    PaintSectionLayers(panel, {}, bmp, {0, 0}, bmp.Bounds(), 0, {});
    const int border = test::BorderMaskOf("PANEL");
    ASSERT_EQ(StateImageWidth(*Tideglaze().Mask(border)), 24);
    // Row 3 lies in the first step (rows 0 to 5), row 20 in the second (5 to 34);
    // both are under the tiled top edge or centre, whose pixels x = 8..15 of
    // the image repeat every 8 columns.
    struct Case {
        int x, y;
        uint32_t background;
        int ix, iy;
    };
    const Case cases[] = {
        {100, 3, GradientRow(15457477, 11572070, 5, 3), 8 + 100 % 8 - 8 * 0, 3},
        {100, 20, GradientRow(11572070, 14138252, 29, 15), 8 + (100 - 8) % 8, 8 + (20 - 8) % 8},
        {2, 0, GradientRow(15457477, 11572070, 5, 0), 2, 0},
        {356, 34, GradientRow(11572070, 14138252, 29, 29), 23, 23},
    };
    for (const Case& c : cases) {
        const int ix = c.x < 8 ? c.x : c.x >= 349 ? c.x - 357 + 24 : 8 + (c.x - 8) % 8;
        const int iy = c.y < 8 ? c.y : c.y >= 27 ? c.y - 35 + 24 : 8 + (c.y - 8) % 8;
        EXPECT_EQ(Rgb(bmp, c.x, c.y),
                  MaskedColor(c.background, ImagePixel(border, 0, ix, iy), MaskPixel(border, 0, ix, iy)))
            << c.x << "," << c.y;
    }
    // The first rows of the gradient in the plain background.
    TsBitmap plain = NewBitmap24(357, 35);
    PaintSectionBackground(panel, {}, plain, {0, 0}, plain.Bounds(), 0);
    for (int y = 0; y <= 5; ++y) EXPECT_EQ(Rgb(plain, 100, y), GradientRow(15457477, 11572070, 5, y)) << y;
    EXPECT_EQ(Rgb(plain, 100, 34), uint32_t(14138252));
}

// A parent whose every pixel is different, so a copied pixel shows its origin.
TsBitmap PatternedParent(int w, int h) {
    TsBitmap parent = NewBitmap24(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = parent.Pixel(x, y);
            px[0] = uint8_t(x), px[1] = uint8_t(y), px[2] = uint8_t(x ^ y);
        }
    return parent;
}

TEST(ButtonSection, HotBorderOn75By25ShowsTheParentInItsCorners) {
    const TsBitmap parent = PatternedParent(200, 100);
    const TsParentCacheInfo info = TsParentCacheInfo::Over(parent);
    const TsSectionRef button = test::SectionRef("BUTTON");
    TsBitmap bmp = NewBitmap24(75, 25), background = NewBitmap24(75, 25);
    PaintSectionLayers(button, info, bmp, {40, 30}, bmp.Bounds(), 1, {true, true, false});
    PaintSectionBackground(button, info, background, {40, 30}, background.Bounds(), 1);
    const int border = test::BorderMaskOf("BUTTON");
    // Key-colour corner pixels of the hot image take the parent's pixel.
    ASSERT_EQ(ImagePixel(border, 1, 0, 0), uint32_t(clKeyColor));
    EXPECT_EQ(Rgb(bmp, 0, 0), Rgb(parent, 40, 30));
    EXPECT_EQ(Rgb(bmp, 74, 24), Rgb(parent, 40 + 74, 30 + 24));
    // Edges and centre: 6 x 6 middle pieces of the hot image, tiled.
    for (int x : {6, 11, 12, 40, 68}) {
        const int ix = 6 + (x - 6) % 6;
        EXPECT_EQ(Rgb(bmp, x, 1),
                  MaskedColor(Rgb(background, x, 1), ImagePixel(border, 1, ix, 1), MaskPixel(border, 1, ix, 1)))
            << x;
        EXPECT_EQ(Rgb(bmp, x, 12), MaskedColor(Rgb(background, x, 12), ImagePixel(border, 1, ix, 6 + 6 % 6),
                                               MaskPixel(border, 1, ix, 6)))
            << x;
    }
    // The normal state paints another image.
    TsBitmap normal = NewBitmap24(75, 25);
    PaintSectionLayers(button, info, normal, {40, 30}, normal.Bounds(), 0, {true, true, false});
    EXPECT_NE(Rgb(normal, 1, 1), Rgb(bmp, 1, 1));
}

TEST(BorderWidths, FiveWideRectangleGivesThreeAndTwo) {
    const TsMaskData& button = *Tideglaze().Mask(test::BorderMaskOf("BUTTON"));
    const TsBorderWidths w = FittedBorderWidths(button, 5, 25);
    EXPECT_EQ(w.Left, 3);
    EXPECT_EQ(w.Right, 2);
    EXPECT_EQ(w.Top, 6);
    EXPECT_EQ(w.Bottom, 6);
    // Height 3 against 6 + 6: each loses 4, the bottom one more.
    const TsBorderWidths low = FittedBorderWidths(button, 12, 3);
    EXPECT_EQ(low.Left + low.Right, 12);
    EXPECT_EQ(low.Top, 2);
    EXPECT_EQ(low.Bottom, 1);
}

TEST(BorderWidths, EachSideLosesHalfTheExcessTheFarOneMoreForAnOddLength) {
    // first, second, length -> fitted first, second. Excess = first + second -
    // length; each loses excess div 2, the far one one more when the length is
    // odd (whatever the excess); below 0 counts as 0.
    struct Case {
        int First, Second, Length, FittedFirst, FittedSecond;
    };
    const Case cases[] = {
        {1, 10, 3, 0, 5},   // excess 8: 1 - 4 is below 0; 10 - 4 - 1
        {10, 1, 3, 6, 0},   // excess 8: 10 - 4; 1 - 4 - 1 is below 0
        {0, 20, 3, 0, 11},  // excess 17: 0 - 8 is below 0; 20 - 8 - 1
        {6, 7, 10, 5, 6},   // excess 3, even length: 6 - 1; 7 - 1
        {6, 7, 9, 4, 4},    // excess 4, odd length: 6 - 2; 7 - 2 - 1
        {6, 6, 5, 3, 2},    // excess 7, odd length: 6 - 3; 6 - 3 - 1
        {6, 6, 4, 2, 2},    // excess 8, even length
        {4, 4, 8, 4, 4},    // fits exactly
        {4, 5, 20, 4, 5},   // room to spare
    };
    for (const Case& c : cases) {
        TsMaskData across;
        across.WL = c.First, across.WR = c.Second, across.WT = 1, across.WB = 1;
        const TsBorderWidths w = FittedBorderWidths(across, c.Length, 40);
        EXPECT_EQ(w.Left, c.FittedFirst) << c.First << " + " << c.Second << " in " << c.Length;
        EXPECT_EQ(w.Right, c.FittedSecond) << c.First << " + " << c.Second << " in " << c.Length;
        EXPECT_EQ(w.Top, 1);
        EXPECT_EQ(w.Bottom, 1);
        TsMaskData down;
        down.WT = c.First, down.WB = c.Second, down.WL = 2, down.WR = 2;
        const TsBorderWidths h = FittedBorderWidths(down, 40, c.Length);
        EXPECT_EQ(h.Top, c.FittedFirst) << c.First << " + " << c.Second << " in " << c.Length;
        EXPECT_EQ(h.Bottom, c.FittedSecond) << c.First << " + " << c.Second << " in " << c.Length;
        EXPECT_EQ(h.Left, 2);
        EXPECT_EQ(h.Right, 2);
    }
}

TEST(BorderImage, StateBeyondTheLastImageDrawsTheLast) {
    const int border = test::BorderMaskOf("BUTTON");
    auto paint = [&](int state) {
        TsBitmap bmp = NewBitmap24(40, 20);
        PaintBorderImage(bmp, bmp.Bounds(), true, false, state, Tideglaze(), border, {});
        return bmp;
    };
    const TsBitmap third = paint(2), fifth = paint(5), second = paint(1);
    EXPECT_EQ(0, std::memcmp(third.Bits(), fifth.Bits(), third.ByteSize()));
    EXPECT_NE(0, std::memcmp(third.Bits(), second.Bits(), third.ByteSize()));
}

TEST(SectionBackground, TransparencyThirtyOverAParentBitmap) {
    // BUTTON's normal state has transparency 30 over its gradient.
    const TsSectionRef button = test::SectionRef("BUTTON");
    ASSERT_EQ(button.Section()->Transparency, 30);
    const TsBitmap parent = PatternedParent(120, 60);
    TsBitmap bmp = NewBitmap24(75, 25), own = NewBitmap24(75, 25);
    PaintSectionBackground(button, TsParentCacheInfo::Over(parent), bmp, {20, 10}, bmp.Bounds(), 0);
    PaintOwnBackground(button, LookOf(*button.Section(), 0), {}, clKeyColor, {}, own, own.Bounds());
    for (auto [x, y] : {std::pair{0, 0}, {37, 12}, {74, 24}}) {
        const uint8_t* p = parent.Pixel(20 + x, 10 + y);
        const uint8_t* o = own.Pixel(x, y);
        const uint8_t* d = bmp.Pixel(x, y);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(d[c], (p[c] * 76 + o[c] * 179 + 127) / 256) << x << "," << y;
    }
}

TEST(SectionBackground, FullyTransparentSectionCopiesTheParent) {
    const TsSectionRef web = test::SectionRef("WEBBUTTON");
    const TsBitmap parent = PatternedParent(50, 50);
    TsBitmap bmp = NewBitmap24(10, 10);
    PaintSectionBackground(web, TsParentCacheInfo::Over(parent, 3, 4), bmp, {5, 6}, bmp.Bounds(), 0);
    EXPECT_EQ(Rgb(bmp, 0, 0), Rgb(parent, 8, 10));
    EXPECT_EQ(Rgb(bmp, 9, 9), Rgb(parent, 17, 19));
}

// A small hand-made skin whose border image is no wider than its borders.
TsSkinTables NarrowBorderSkin() {
    TsSkinTables t;
    t.MasterBitmap = TacPixelBuffer(8, 4, TacPixelFormat::Bgr24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) t.MasterBitmap.SetPixel(x, y, 0x0000FF);
    TsMaskData m;
    m.R = {0, 0, 8, 4};
    m.ImageCount = 1, m.MaskType = 0, m.DrawMode = 4;
    m.WL = m.WR = 4, m.WT = m.WB = 1;
    t.Masks.push_back(m);
    return t;
}

TEST(BorderImage, ZeroMiddleWidthSkipsTheTiledPiecesOnly) {
    const TsSkinTables skin = NarrowBorderSkin();
    TsBitmap bmp = NewBitmap24(30, 10);
    FillRectColor(bmp, bmp.Bounds(), 0x00FF00);
    PaintBorderImage(bmp, bmp.Bounds(), true, false, 0, skin, 0, {});
    EXPECT_EQ(Rgb(bmp, 0, 0), 0x0000FFu);   // corner
    EXPECT_EQ(Rgb(bmp, 29, 9), 0x0000FFu);  // corner
    EXPECT_EQ(Rgb(bmp, 15, 0), 0x00FF00u);  // top edge: middle width 0, skipped
    EXPECT_EQ(Rgb(bmp, 15, 5), 0x00FF00u);  // centre skipped
    EXPECT_EQ(Rgb(bmp, 0, 5), 0x0000FFu);   // left edge: 4 x 2 pieces exist
}

}  // namespace
}  // namespace zz::skin
