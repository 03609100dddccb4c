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
    struct Case { int mode; std::vector<TsRect> uncovered; };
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
    DrawStateImage(bmp, {3, 3}, 7, {}, skin, 1, true);   // past the last state: the third
    EXPECT_EQ(bmp.ColorAt(4, 4), 0xFF0000);
    DrawStateImage(bmp, {0, 0}, 0, {}, skin, 1, false);
    EXPECT_EQ(bmp.ColorAt(0, 0), 0x808080);              // key colour left out
    // Half and half, rounded up: (128 + 255 + 1) / 2 = 192 for red, (128 + 0 + 1) / 2 = 64 for the others.
    EXPECT_EQ(bmp.ColorAt(1, 0), RGBColor(192, 64, 64));
}

} // namespace
} // namespace zz::skin
