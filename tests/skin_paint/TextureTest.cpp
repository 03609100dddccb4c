// Texture draw modes and state images on a small hand-made skin.
#include <gtest/gtest.h>

#include "skin/paint/sSectionPaint.h"
#include "skin/paint/sTexture.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

// A 4 x 4 blue tile at (0, 0) of the master bitmap; a 3-state glyph row
// (red, green, blue 2 x 2 squares with a magenta corner) at (0, 4).
TsSkinTables SmallSkin() {
    TsSkinTables t;
    t.MasterBitmap = TacPixelBuffer(8, 8, TacPixelFormat::Bgr24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.MasterBitmap.SetPixel(x, y, 0xFF0000);
    const uint32_t states[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int s = 0; s < 3; ++s)
        for (int y = 4; y < 6; ++y)
            for (int x = 0; x < 2; ++x) t.MasterBitmap.SetPixel(s * 2 + x, y, states[s]);
    t.MasterBitmap.SetPixel(0, 4, 0xFF00FF);
    TsMaskData tile;
    tile.R = {0, 0, 4, 4};
    tile.ImageCount = 1, tile.ImgType = TacImgType::itisaTexture;
    t.Masks.push_back(tile);
    TsMaskData glyph;
    glyph.R = {0, 4, 6, 6};
    glyph.ImageCount = 3, glyph.ImgType = TacImgType::itisaGlyph;
    t.Masks.push_back(glyph);
    return t;
}

TEST(Texture, ModesReportWhatTheyLeaveUncovered) {
    const TsSkinTables skin = SmallSkin();
    struct Case {
        int mode;
        std::vector<TsRect> uncovered;
    };
    const Case cases[] = {
        {tmTile, {}},
        {tmTileTop, {{0, 4, 10, 10}}},
        {tmTileLeft, {{4, 0, 10, 10}}},
        {tmTileBottom, {{0, 0, 10, 6}}},
        {tmTileRight, {{0, 0, 6, 10}}},
        {tmStretchTop, {{0, 4, 10, 10}}},
        {tmTileWholeRows, {{0, 8, 10, 10}}},
        {99, {}},
    };
    for (const Case& c : cases) {
        TsBitmap bmp = NewBitmap24(10, 10);
        const auto rest = FillTexture(bmp, bmp.Bounds(), ViewOf(skin.MasterBitmap), {0, 0, 4, 4}, c.mode);
        EXPECT_EQ(rest, c.uncovered) << c.mode;
    }
    TsBitmap tiled = NewBitmap24(10, 10);
    FillTexture(tiled, tiled.Bounds(), skin, 0);
    EXPECT_EQ(tiled.ColorAt(9, 9), 0xFF0000);
}

TEST(StateImage, OpaqueSkipsTheKeyColourAndTransparentHalvesTheImage) {
    const TsSkinTables skin = SmallSkin();
    TsBitmap bmp = NewBitmap24(6, 6);
    FillRectColor(bmp, bmp.Bounds(), 0x808080);
    DrawStateImage(bmp, {1, 1}, 1, {}, skin, 1, true);
    EXPECT_EQ(bmp.ColorAt(2, 2), 0x00FF00);
    DrawStateImage(bmp, {3, 3}, 7, {}, skin, 1, true);  // past the last state: the third
    EXPECT_EQ(bmp.ColorAt(4, 4), 0xFF0000);
    DrawStateImage(bmp, {0, 0}, 0, {}, skin, 1, false);
    EXPECT_EQ(bmp.ColorAt(0, 0), 0x808080);  // key colour left out
    // Half and half, rounded up: (128 + 255 + 1) / 2 = 192 for red, (128 + 0 + 1) / 2 = 64 for the others.
    EXPECT_EQ(bmp.ColorAt(1, 0), RGBColor(192, 64, 64));
}

// Section "PANEL" whose "PATTERN" exists both as a texture with a mask row
// (blue, mask all black so the image shows whole) and as a large green
// pattern; its "HOTPATTERN" is a plain red texture and a green pattern too.
TsSkinTables TwoKindsOfPattern() {
    TsSkinTables t;
    t.MasterBitmap = TacPixelBuffer(8, 8, TacPixelFormat::Bgr24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            t.MasterBitmap.SetPixel(x, y, 0xFF0000);
            t.MasterBitmap.SetPixel(x, y + 4, 0x000000);
            t.MasterBitmap.SetPixel(x + 4, y, 0x0000FF);
        }
    TsGeneralData panel;
    panel.ClassName = "PANEL";
    panel.ImagePercent = 100, panel.HotImagePercent = 100;
    t.Sections.push_back(panel);
    TsMaskData masked;
    masked.ClassName = "PANEL", masked.PropertyName = "PATTERN";
    masked.ImgType = TacImgType::itisaTexture, masked.ImageCount = 1, masked.MaskType = 1;
    masked.R = {0, 0, 4, 8};
    t.Masks.push_back(masked);
    TsMaskData plain;
    plain.ClassName = "PANEL", plain.PropertyName = "HOTPATTERN";
    plain.ImgType = TacImgType::itisaTexture, plain.ImageCount = 1;
    plain.R = {4, 0, 8, 4};
    t.Masks.push_back(plain);
    auto green = std::make_shared<TacPixelBuffer>(300, 300, TacPixelFormat::Bgr24);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) green->SetPixel(x, y, 0x00FF00);
    t.Patterns.push_back({green, "PANEL", "PATTERN"});
    t.Patterns.push_back({green, "PANEL", "HOTPATTERN"});
    return t;
}

TEST(TextureChoice, LookedUpMaskWinsPassedMaskedOneGivesWayToThePattern) {
    const TsSkinTables skin = TwoKindsOfPattern();
    struct Case {
        int passed, state, mask, pattern;
    };
    const Case cases[] = {
        {-1, 0, 0, -1},  // looked up: the masked texture, not the pattern
        {-1, 1, 1, -1},  // looked up: the plain texture
        {1, 0, 1, -1},   // passed plain texture
        {0, 0, -1, 0},   // passed masked texture: the pattern (the mask is drawn later)
        {7, 0, -1, 0},   // passed index of no record: the pattern
    };
    for (const Case& c : cases) {
        const TsSectionRef ref{&skin, 0, "PANEL", c.passed, c.passed};
        const TsTextureChoice choice = ChooseTexture(ref, LookOf(skin.Sections[0], c.state), c.state);
        EXPECT_EQ(choice.MaskIndex, c.mask) << c.passed << " in state " << c.state;
        EXPECT_EQ(choice.PatternIndex, c.pattern) << c.passed << " in state " << c.state;
    }
    // Without a texture record the pattern is used.
    TsSkinTables patternOnly = skin;
    patternOnly.Masks.clear();
    const TsTextureChoice choice = ChooseTexture({&patternOnly, 0, "PANEL"}, LookOf(patternOnly.Sections[0], 0), 0);
    EXPECT_EQ(choice.MaskIndex, -1);
    EXPECT_EQ(choice.PatternIndex, 0);
}

TEST(TextureChoice, LookedUpMaskedTextureIsPaintedNotThePattern) {
    const TsSkinTables skin = TwoKindsOfPattern();
    TsBitmap bmp = NewBitmap24(10, 10);
    PaintSectionBackground({&skin, 0, "PANEL"}, {}, bmp, {0, 0}, bmp.Bounds(), 0);
    EXPECT_EQ(bmp.ColorAt(0, 0), 0xFF0000);
    EXPECT_EQ(bmp.ColorAt(9, 9), 0xFF0000);
}

}  // namespace
}  // namespace zz::skin
