#include <gtest/gtest.h>

#include <cstring>

#include "SkinTestData.h"
#include "skin/data/sColorAdjust.h"

namespace zz::skin {
namespace {

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

TEST(ColorAdjust, RotateHue) {
    struct Case {
        uint32_t color;
        int offset;
        uint32_t expected;
    };
    const Case cases[] = {
        {0x0000FF, 120, 0x00FF00},   // red to green
        {0x0000FF, -120, 0xFF0000},  // red to blue
        {0x0000FF, 360, 0x0000FF},
        {0x00FF00, 120, 0xFF0000},  // green to blue
        {0x808080, 77, 0x808080},   // grey has no hue
        {0x000000, 200, 0x000000},
        {0xFFFFFF, 45, 0xFFFFFF},
        // (R 200, G 100, B 50): H = 60 * 50 / 150 = 20, +100 = 120: (p, V, t) with
        // S = 0.75, f = 0: p = 50, t = 200 * (1 - 0.75) = 50.
        {Rgb(200, 100, 50), 100, Rgb(50, 200, 50)},
        // Blue largest, red below green: V = 200, D = 150, S = 0.75, p = 50,
        // H = 240 + 60 * (50 - 100) / 150 = 220.
        {Rgb(50, 100, 200), 0, Rgb(50, 100, 200)},     // i 3, f 2/3: q = 200 * (1 - 0.5) = 100, (p, q, V)
        {Rgb(50, 100, 200), 100, Rgb(200, 50, 150)},   // 320: i 5, f 1/3: q = 200 * 0.75 = 150, (V, p, q)
        {Rgb(50, 100, 200), -240, Rgb(200, 50, 100)},  // -20 is 340: i 5, f 2/3: q = 100, (V, p, q)
        // Blue largest, red above green: V = 210, D = 180, p = 30,
        // H = 240 + 60 * (150 - 30) / 180 = 280; -100 gives 180: i 3, f 0: q = V.
        {Rgb(150, 30, 210), -100, Rgb(30, 210, 210)},
        // Green largest: H = 120 + 60 * (50 - 100) / 150 = 100; +100 = 200:
        // i 3, f 1/3, p = 50, q = 200 * (1 - 0.25) = 150, (p, q, V).
        {Rgb(100, 200, 50), 100, Rgb(50, 150, 200)},
        // Red largest, green below blue: H = 60 * (50 - 100) / 150 + 360 = 340;
        // +30 = 10: i 0, f 1/6, t = 200 * (1 - 5/6 * 0.75) = 75, (V, t, p).
        {Rgb(200, 50, 100), 30, Rgb(200, 75, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RotateHue(c.color, c.offset), c.expected) << std::hex << c.color << " by " << std::dec << c.offset;
}

TEST(ColorAdjust, AdjustSaturation) {
    // grey = 150; 100 % doubles each channel's distance from grey.
    EXPECT_EQ(AdjustSaturation(Rgb(100, 150, 200), SaturationAmount(100)), Rgb(50, 150, 250));
    EXPECT_EQ(AdjustSaturation(Rgb(100, 150, 200), SaturationAmount(-100)), Rgb(150, 150, 150));
    // grey = 136.67: R 10 - 126.67 and B 250 + 113.33 are clamped, G 163.33 rounds.
    EXPECT_EQ(AdjustSaturation(Rgb(10, 150, 250), -100), Rgb(0, 163, 255));
    EXPECT_EQ(AdjustSaturation(Rgb(1, 2, 3), 0), Rgb(1, 2, 3));
    EXPECT_EQ(SaturationAmount(150), -49);
    EXPECT_EQ(SaturationAmount(-30), 30);
    EXPECT_EQ(SaturationAmount(0), 0);
}

TEST(ColorAdjust, ZeroAdjustmentLeavesEveryPixel) {
    const TsSkinTables plain = test::LoadInternalSkin();
    const TsSkinTables zero = test::LoadInternalSkin(0, 0);
    for (int y = 0; y < plain.MasterBitmap.Height(); ++y)
        ASSERT_EQ(std::memcmp(plain.MasterBitmap.Row(y), zero.MasterBitmap.Row(y), plain.MasterBitmap.Stride()), 0);
}

TEST(ColorAdjust, KeyColourAndGreySurviveHueAndSaturation) {
    const TsSkinTables plain = test::LoadInternalSkin();
    for (auto [hue, saturation] : {std::pair{90, 0}, std::pair{0, 100}, std::pair{200, -60}}) {
        const TsSkinTables changed = test::LoadInternalSkin(hue, saturation);
        int keyPixels = 0, changedPixels = 0;
        for (int y = 0; y < plain.MasterBitmap.Height(); ++y)
            for (int x = 0; x < plain.MasterBitmap.Width(); ++x) {
                const uint32_t before = plain.MasterBitmap.Pixel(x, y);
                const uint32_t after = changed.MasterBitmap.Pixel(x, y);
                const bool grey = (before & 0xFF) == ((before >> 8) & 0xFF) && (before & 0xFF) == (before >> 16);
                if (before == kKeyColor) {
                    ++keyPixels;
                    EXPECT_EQ(after, kKeyColor);
                } else if (grey) {
                    EXPECT_EQ(after, before);
                }
                changedPixels += before != after;
            }
        EXPECT_GT(keyPixels, 1000);
        EXPECT_GT(changedPixels, 1000) << hue << " " << saturation;
    }
}

TEST(ColorAdjust, SectionColoursFollowTheHue) {
    const TsSkinTables changed = test::LoadInternalSkin(120, 0);
    const TsGeneralData& global = changed.Sections[0];
    // 14070917 is (R 133, G 180, B 214): V 214, D 81, H = 240 + 60 * (133 - 180) / 81
    // = 205.19; +120 rounds to 325: i 5, f 5/12, p = 133, q = 214 - 81 * 5/12 = 180.25.
    EXPECT_EQ(global.Color, int32_t(Rgb(214, 133, 180)));
    EXPECT_EQ(global.FontColor[3], -1);  // not set stays not set
    // 10709034 is (42, 104, 163): V 163, D 121, H = 240 - 60 * 62 / 121 = 209.26;
    // +120 rounds to 329: i 5, f 29/60, p = 42, q = 163 - 121 * 29/60 = 104.52.
    EXPECT_EQ(changed.SkinData.BorderColor, int32_t(Rgb(163, 42, 105)));
    const TsGeneralData& panel = changed.Sections[size_t(changed.FindSection("PANEL"))];
    // 15457477 is (197, 220, 235): V 235, D 38, H = 240 - 60 * 23 / 38 = 203.68;
    // +120 rounds to 324: i 5, f 0.4, p = 197, q = 235 - 38 * 0.4 = 219.8.
    EXPECT_EQ(panel.GradientArray[0].StartColor, int32_t(Rgb(235, 197, 220)));
}

TEST(ColorAdjust, KeepHueProtectsCaptionIcons) {
    TsSkinTables skin = test::LoadInternalSkin();
    const TacPixelBuffer before = skin.MasterBitmap;
    skin.SkinData.BIKeepHue = 1;
    ShiftSkinHue(skin, 90);
    // BICONCLOSE, BICONMAX and BICONHELP at (45, 96)-(99, 150) keep their pixels...
    for (int y = 96; y < 150; ++y)
        for (int x = 45; x < 99; ++x) ASSERT_EQ(skin.MasterBitmap.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
    // ...while the check boxes beside them turn.
    int changed = 0;
    for (int y = 96; y < 148; ++y)
        for (int x = 99; x < 138; ++x) changed += skin.MasterBitmap.Pixel(x, y) != before.Pixel(x, y);
    EXPECT_GT(changed, 100);
}

TEST(ColorAdjust, KeepHueTwoProtectsOnlyTheCloseIcon) {
    TsSkinTables skin = test::LoadInternalSkin();
    const TacPixelBuffer before = skin.MasterBitmap;
    skin.SkinData.BIKeepHue = 2;
    ShiftSkinHue(skin, 90);
    EXPECT_EQ(skin.MasterBitmap.Pixel(72, 105), before.Pixel(72, 105));  // close, hot
    int changed = 0;
    for (int y = 132; y < 150; ++y)
        for (int x = 63; x < 99; ++x)
            changed += skin.MasterBitmap.Pixel(x, y) != before.Pixel(x, y);  // help, hot and pressed
    EXPECT_GT(changed, 50);
}

}  // namespace
}  // namespace zz::skin
