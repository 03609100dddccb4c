// The alpha image list over the real platform image list (under Wine), fed
// with the player's 13 pictures as the main window stores them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "skin/pixels/acIcon.h"
#include "skin/pixels/acImageConvert.h"
#include "skin/pixels/acPNG.h"
#include "skin/pixels/acResample.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sBlend.h"

using namespace zz::skin;

namespace {

std::vector<uint8_t> ReadResource(const std::string& name) {
    std::ifstream f(std::string(ZZ_RESOURCES_DIR) + "/icons/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<TsImgListItem> PlayerItems() {
    const char* files[] = {"00-open.ico",     "01-play.ico",       "02-pause.ico",    "03-resume.ico", "04-stop.png",
                           "05-previous.ico", "06-next.ico",       "07-snapshot.ico", "08-player.ico", "09-add.ico",
                           "10-remove.ico",   "11-remove-all.ico", "12-exit.ico"};
    std::vector<TsImgListItem> items;
    for (const char* f : files) {
        const bool png = std::string(f).ends_with(".png");
        items.push_back({png ? TsImageFormat::ifPNG : TsImageFormat::ifICO, TPixelFormat::pf32bit, ReadResource(f)});
        EXPECT_FALSE(items.back().ImgData.empty()) << f;
    }
    return items;
}

class AlphaImageListTest : public ::testing::Test {
protected:
    TsAlphaImageList list{nullptr};
    void SetUp() override { list.SetItems(PlayerItems()); }
};

TEST_F(AlphaImageListTest, GeneratesOnePlatformImagePerItemAndKeepsTheItems) {
    EXPECT_EQ(list.Count(), 13);
    EXPECT_TRUE(list.ListGenerated());
    EXPECT_EQ(list.Items().size(), 13u);
    EXPECT_EQ(list.Items()[4].ImgData, ReadResource("04-stop.png"));  // byte for byte
}

TEST_F(AlphaImageListTest, FetchesPngItemsFromTheirDataAndIconsFromThePlatformList) {
    for (int index : {1, 4, 8}) {
        TsBitmap image;
        ASSERT_TRUE(list.FetchImage32(index, image)) << index;
        EXPECT_EQ(image.Width(), 16);
        EXPECT_EQ(image.Height(), 16);
        EXPECT_EQ(image.BitsPerPixel(), 32);
        EXPECT_EQ(image.Pixel(0, 0)[3], 0) << index;    // every design leaves the corner clear
        EXPECT_GT(image.Pixel(8, 8)[3], 200) << index;  // and covers the middle
    }
}

// Every pixel as its raw 32-bit value, top row first.
std::vector<uint32_t> Values32(const TsBitmap& bmp) {
    std::vector<uint32_t> values;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) values.push_back(bmp.Value32At(x, y));
    return values;
}

// What a fetch answered before the list kept its pixels: an icon item's image
// taken back out of the platform list as an icon, the PNG item decoded from
// its data and resampled to the cell.
TsBitmap ThroughThePlatformList(TsAlphaImageList& list, int index) {
    TsBitmap image;
    if (index == 4) return ResampleMitchell(ToBitmapKeepingAlpha(LoadPng(ReadResource("04-stop.png"))), 16, 16);
    platform::UniqueIcon icon(ImageList_GetIcon(list.Handle(), index, ILD_NORMAL));
    EXPECT_TRUE(IconToBitmap32(icon.get(), image)) << index;
    return image;
}

TEST_F(AlphaImageListTest, FetchedPixelsAreThoseThePlatformListGivesBack) {
    for (int index = 0; index < 13; ++index) {
        TsBitmap fetched;
        ASSERT_TRUE(list.FetchImage32(index, fetched)) << index;
        const TsBitmap expected = ThroughThePlatformList(list, index);
        ASSERT_EQ(expected.Width(), 16) << index;
        EXPECT_EQ(Values32(fetched), Values32(expected)) << index;
    }
}

TEST_F(AlphaImageListTest, GlyphDrawnFromTheListIsTheFetchedImageBlended) {
    // The glyph path draws without fetching a copy; it must match drawing
    // the fetched image.
    for (int index : {0, 4, 9}) {
        TsBitmap viaList(25, 27, 24), viaFetch(25, 27, 24);
        FillRectColor(viaList, viaList.Bounds(), RGBColor(90, 60, 30));
        FillRectColor(viaFetch, viaFetch.Bounds(), RGBColor(90, 60, 30));
        list.DrawImageFrame(viaList, 4, 5, true, 1, 0, RGBColor(200, 180, 0), 30, index);
        TsBitmap image = ThroughThePlatformList(list, index);
        DrawImageFrame(viaFetch, {4, 5}, image, 16, 16, 1, 0,
                       {.Reflected = true, .BlendPercent = 30, .GreyColor = RGBColor(200, 180, 0)});
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 25; ++x)
                ASSERT_EQ(viaList.ColorAt(x, y), viaFetch.ColorAt(x, y)) << index << " " << x << "," << y;
    }
}

TEST_F(AlphaImageListTest, FetchOutsideTheListFails) {
    TsBitmap image;
    EXPECT_FALSE(list.FetchImage32(13, image));
    EXPECT_FALSE(list.FetchImage32(-1, image));
}

TEST_F(AlphaImageListTest, GlyphOfTheIconButtonLandsAtFourFive) {
    // A 25 x 27 button face: glyph at ((25 - 16) / 2, (27 - 16) / 2).
    TsBitmap face(25, 27, 24);
    FillRectColor(face, face.Bounds(), RGBColor(10, 20, 30));
    list.DrawImageFrame(face, 4, 5, false, 1, 0, std::nullopt, 0, 4);
    EXPECT_EQ(face.ColorAt(4, 5), RGBColor(10, 20, 30));    // transparent corner of the stop image
    EXPECT_GT(RedOf(face.ColorAt(12, 13)), 150);            // its red middle
    EXPECT_EQ(face.ColorAt(21, 13), RGBColor(10, 20, 30));  // right of the glyph
}

TEST_F(AlphaImageListTest, DrawHookPaintsPngAndIconItemsOntoADeviceContext) {
    TsDibSection canvas(40, 20, 24);
    FillRectColor(canvas.Pixels(), canvas.Pixels().Bounds(), 0xFFFFFF);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    {
        platform::ScopedSelect sel(dc.get(), canvas.Handle());
        list.Draw(dc.get(), 2, 2, 4);   // PNG item
        list.Draw(dc.get(), 22, 2, 9);  // ICO item: the green plus
        GdiFlush();
    }
    EXPECT_GT(RedOf(canvas.Pixels().ColorAt(10, 10)), 150);
    EXPECT_LT(GreenOf(canvas.Pixels().ColorAt(10, 10)), 120);
    EXPECT_GT(GreenOf(canvas.Pixels().ColorAt(30, 10)), 100);
    EXPECT_LT(RedOf(canvas.Pixels().ColorAt(30, 10)), 150);
    EXPECT_EQ(canvas.Pixels().ColorAt(0, 0), 0xFFFFFF);
}

TEST_F(AlphaImageListTest, AssignCopiesItemsAndRegenerates) {
    TsAlphaImageList copy(nullptr);
    copy.Assign(list);
    EXPECT_EQ(copy.Count(), 13);
    EXPECT_EQ(copy.Items(), list.Items());
}

TEST_F(AlphaImageListTest, NewCellSizeRebuildsTheListFromTheItems) {
    list.SetSize(24, 24);
    ASSERT_EQ(list.Count(), 13);
    TsBitmap image;
    ASSERT_TRUE(list.FetchImage32(1, image));
    EXPECT_EQ(image.Width(), 24);
    EXPECT_GT(image.Pixel(12, 12)[3], 200);
}

// A 16 x 16 icon without alpha: red, with a magenta top-left quarter and an
// all-opaque mask, as an older program would hand the list.
platform::UniqueIcon IconWithoutAlpha() {
    TsDibSection colour(16, 16, 24);
    FillRectColor(colour.Pixels(), colour.Pixels().Bounds(), RGBColor(200, 0, 0));
    FillRectColor(colour.Pixels(), {0, 0, 8, 8}, RGBColor(255, 0, 255));
    const std::vector<uint8_t> maskBits(16 * 2, 0);
    platform::UniqueBitmap mask(CreateBitmap(16, 16, 1, 1, maskBits.data()));
    ICONINFO info{TRUE, 0, 0, mask.get(), colour.Handle()};
    return platform::UniqueIcon(CreateIconIndirect(&info));
}

TEST_F(AlphaImageListTest, IconAddedWithoutAlphaIsMadeOpaqueExceptItsKeyPixels) {
    platform::UniqueIcon icon = IconWithoutAlpha();
    ASSERT_TRUE(icon);
    ASSERT_EQ(list.AddIcon(icon.get()), 13);
    TsBitmap image;
    ASSERT_TRUE(list.FetchImage32(13, image));
    const uint8_t* middle = image.Pixel(12, 12);
    EXPECT_EQ(middle[3], 255);
    EXPECT_EQ(middle[2], 200);
    EXPECT_EQ(image.Pixel(2, 2)[3], 0);  // the magenta quarter stays clear
    TsBitmap face(16, 16, 24);
    FillRectColor(face, face.Bounds(), RGBColor(0, 0, 255));
    list.DrawImageFrame(face, 0, 0, false, 1, 0, std::nullopt, 0, 13);
    EXPECT_EQ(face.ColorAt(12, 12), RGBColor(199, 0, 0));  // t + (s - t) * 255 / 256
    EXPECT_EQ(face.ColorAt(2, 2), RGBColor(0, 0, 255));
}

TEST(AlphaImageList, DamagedPngItemRaisesTheReadersError) {
    TsAlphaImageList list(nullptr);
    EXPECT_THROW(list.SetItems({{TsImageFormat::ifPNG, TPixelFormat::pf32bit, {1, 2, 3}}}), EPNGError);
    EXPECT_THROW(list.SetItems({{TsImageFormat::ifICO, TPixelFormat::pf32bit, {1, 2, 3}}}), EInvalidGraphic);
}

}  // namespace
