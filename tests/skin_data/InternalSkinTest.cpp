/*
 * Loads the built-in skin package and checks the tables parsed from it: the order of the section
 * names, the values that apply to the whole skin, the size, state count and mask rows of named
 * images, the layout of the master bitmap, and the section entries used for painting. Most tests
 * read one shared load through Skin(). The bitmap test parses the raw package again so it can read
 * the BMP header bytes that the tables do not keep.
 */
#include <gtest/gtest.h>

#include "SkinTestData.h"
#include "skin/data/acSkinPack.h"
#include "skin/data/sColorAdjust.h"

namespace zz::skin {
namespace {

// The function-local static loads the skin once, on first call, and every test here reads that
// same copy, so no test may change it.
const TsSkinTables& Skin() {
    static const TsSkinTables tables = test::LoadInternalSkin();
    return tables;
}

// Section indexes are positional, and GLOBALINFO at index 0 is what Sections[0] refers to
// elsewhere, so the whole order is pinned down, not just which names are present.
TEST(InternalSkin, SixtyFiveSectionsInOrder) {
    const char* order[] = {"GLOBALINFO",
                           "SPLITTER",
                           "SCROLLBAR1V",
                           "SCROLLBAR2V",
                           "SCROLLBAR1H",
                           "SCROLLBAR2H",
                           "SPEEDBUTTON_SMALL",
                           "ALPHACOMBOBOX",
                           "PROGRESSV",
                           "MENUITEM",
                           "MENULINE",
                           "TABSHEET",
                           "MAINMENU",
                           "TOOLBAR",
                           "GAUGE",
                           "PANEL",
                           "STATUSBAR",
                           "ALPHAEDIT",
                           "DIVIDER",
                           "SCROLLBTNBOTTOM",
                           "SCROLLBTNLEFT",
                           "SCROLLBTNRIGHT",
                           "SCROLLBTNTOP",
                           "SCROLLSLIDERV",
                           "SCROLLSLIDERH",
                           "FORMTITLE",
                           "EDIT",
                           "GROUPBOX",
                           "FORM",
                           "BAR",
                           "BARPANEL",
                           "PANEL_LOW",
                           "PAGECONTROLBOTTOM",
                           "PAGECONTROLLEFT",
                           "PAGECONTROLRIGHT",
                           "TABCONTROL",
                           "TABCONTROLBOTTOM",
                           "TABCONTROLLEFT",
                           "TABCONTROLRIGHT",
                           "CHECKBOX",
                           "BUTTON_BIG",
                           "BUTTON",
                           "RADIOBUTTON",
                           "WEBBUTTON",
                           "TOOLBUTTON",
                           "SPEEDBUTTON",
                           "PAGECONTROL",
                           "BARTITLE",
                           "EXTRALINE",
                           "ICOLINE",
                           "GRIPH",
                           "TABTOP",
                           "TABRIGHT",
                           "TABLEFT",
                           "TABBOTTOM",
                           "HINT",
                           "TRACKBAR",
                           "BUTTON_HUGE",
                           "COMBOBOX",
                           "COLHEADER",
                           "DIALOG",
                           "DIVIDERV",
                           "PROGRESSH",
                           "UPDOWNBTN",
                           "DRAGBAR"};
    // The size is asserted first so that the loop below never indexes past the end of Sections.
    ASSERT_EQ(Skin().Sections.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(Skin().Sections[i].ClassName, order[i]) << i;
}

TEST(InternalSkin, SkinWideValues) {
    const TsSkinData& d = Skin().SkinData;
    EXPECT_EQ(d.Version, 6.5);
    EXPECT_EQ(d.BorderColor, 10709034);
    EXPECT_EQ(d.Shadow1Color, 5061670);
    EXPECT_EQ(d.Shadow1Offset, 1);
    EXPECT_EQ(d.Shadow1Blur, 4);
    EXPECT_EQ(d.BILeftMargin, 2);
    EXPECT_EQ(d.BIRightMargin, 2);
    const TsGeneralData& global = Skin().Sections[0];
    EXPECT_EQ(global.Color, 14070917);
    // Index 3 holds -1, the marker for a font colour that is not set.
    EXPECT_EQ(global.FontColor, (std::array<int32_t, 5>{0, 16768169, 255, -1, 16711680}));
}

// width and height are the size of one state image, states is the expected ImageCount, and
// maskRows is compared with MaskType.
struct NamedImage {
    const char* section;
    const char* key;
    int width, height, states, maskRows;
};

TEST(InternalSkin, NamedImagesHaveTheirSizesAndStates) {
    const NamedImage images[] = {
        {"GLOBALINFO", "BOXCHECKED", 13, 13, 3, 0},     {"GLOBALINFO", "BOXUNCHECKED", 13, 13, 3, 0},
        {"GLOBALINFO", "BOXGRAYED", 13, 13, 3, 0},      {"GLOBALINFO", "RADIOCHECKED", 13, 13, 3, 0},
        {"GLOBALINFO", "RADIOUNCHECKED", 13, 13, 3, 0}, {"GLOBALINFO", "SMALLCHECKED", 12, 12, 3, 0},
        {"GLOBALINFO", "SMALLUNCHECKED", 12, 12, 3, 0}, {"GLOBALINFO", "SMALLGRAYED", 12, 12, 3, 0},
        {"GLOBALINFO", "CHECK", 11, 9, 1, 0},           {"GLOBALINFO", "GRIPIMAGE", 17, 17, 1, 1},
        {"GLOBALINFO", "BICONCLOSE", 18, 18, 3, 0},     {"GLOBALINFO", "BICONMAX", 18, 18, 3, 0},
        {"GLOBALINFO", "BICONNORM", 18, 18, 3, 0},      {"GLOBALINFO", "BICONMIN", 18, 18, 3, 0},
        {"GLOBALINFO", "BICONHELP", 18, 18, 3, 0},      {"GLOBALINFO", "TITLEBUTTON", 18, 19, 3, 0},
        {"PANEL", "BORDERSMASK", 24, 24, 1, 1},         {"PANEL", "PATTERN", 45, 42, 1, 0},
        {"PANEL_LOW", "BORDERSMASK", 45, 45, 1, 1},     {"TABBOTTOM", "BORDERSMASK", 9, 9, 1, 1},
        {"BUTTON", "BORDERSMASK", 18, 18, 3, 1},        {"SCROLLSLIDERH", "BORDERSMASK", 24, 24, 2, 1},
        {"SCROLLSLIDERH", "GLYPHMASK", 8, 7, 3, 1},     {"SCROLLBTNLEFT", "BORDERSMASK", 24, 24, 3, 1},
        {"SCROLLBTNLEFT", "GLYPHMASK", 6, 8, 3, 0},     {"SCROLLBTNRIGHT", "GLYPHMASK", 6, 8, 3, 0},
        {"MENUITEM", "BORDERSMASK", 24, 24, 3, 1},      {"DIVIDERV", "BORDERSMASK", 6, 6, 1, 0},
        {"MAINMENU", "PATTERN", 12, 3, 1, 0},           {"MAINMENU", "BORDERSMASK", 24, 24, 1, 1},
        {"FORM", "BORDERSMASK", 12, 12, 1, 0},          {"FORMTITLE", "BORDERSMASK", 24, 24, 1, 1},
        {"DIALOG", "BORDERSMASK", 24, 24, 1, 1},        {"BUTTON_HUGE", "BORDERSMASK", 96, 96, 3, 1},
    };
    const TsSkinTables& t = Skin();
    for (const NamedImage& n : images) {
        // FindMask returns a negative index when nothing matches, so the ASSERT stops the loop
        // before Masks is indexed with -1.
        const int index = t.FindMask(t.FindSection(n.section), n.section, n.key);
        ASSERT_GE(index, 0) << n.section << " " << n.key;
        const TsMaskData& m = t.Masks[size_t(index)];
        EXPECT_EQ(t.StateImageWidth(index), n.width) << n.section << " " << n.key;
        EXPECT_EQ(t.StateImageHeight(index), n.height) << n.section << " " << n.key;
        EXPECT_EQ(m.ImageCount, n.states) << n.section << " " << n.key;
        EXPECT_EQ(m.MaskType, n.maskRows) << n.section << " " << n.key;
        // Only masks without a bitmap of their own are checked against the master bitmap, since
        // their rectangle R must fit inside it.
        if (!m.Bmp) {
            EXPECT_LE(m.R.Right, t.MasterBitmap.Width()) << n.section << " " << n.key;
            EXPECT_LE(m.R.Bottom, t.MasterBitmap.Height()) << n.section << " " << n.key;
        }
    }
}

TEST(InternalSkin, MasterBitmapIsEightBitBottomUpWithMagentaKey) {
    auto convertor = std::make_unique<TacSkinConvertor>();
    convertor->SetBorrowedSource(test::InternalPackage());
    ParsePackage(convertor);
    // In a BMP file, offset 28 is the info header's bit count and offsets 22 to 25 hold the
    // little-endian signed height. A positive height means the rows are stored bottom-up.
    const TacBytes& bmp = convertor->FindImage("MASTER.BMP")->Data;
    EXPECT_EQ(bmp[28], 8);                                                   // bits per pixel
    EXPECT_EQ(bmp[22] | bmp[23] << 8 | bmp[24] << 16 | bmp[25] << 24, 222);  // positive: bottom-up
    // The loaded master is 24-bit BGR even though the file is 8-bit, so loading converts palette
    // pixels. The 192 by 222 size has to match the header height read above.
    const TacPixelBuffer master = Skin().MasterBitmap;
    EXPECT_EQ(master.Width(), 192);
    EXPECT_EQ(master.Height(), 222);
    EXPECT_EQ(master.Format(), TacPixelFormat::Bgr24);
    EXPECT_EQ(master.Pixel(150, 170), kKeyColor);  // an unused area
    // PANEL's BORDERSMASK is 24 pixels tall with one mask row, so each mask pixel sits 24 rows
    // below its image pixel. (45, 0) is keyed out because its mask at (45, 24) is white, while
    // (57, 0) is drawn because its mask at (57, 24) is black.
    EXPECT_EQ(master.Pixel(45, 0), kKeyColor);     // outside the panel frame's rounded corner
    EXPECT_EQ(master.Pixel(45, 24) & 0xFF, 255u);  // ...where its mask row is white
    EXPECT_NE(master.Pixel(57, 0), kKeyColor);     // the frame's top edge
    EXPECT_EQ(master.Pixel(57, 24), 0u);           // ...drawn opaque by a black mask
}

TEST(InternalSkin, SectionEntriesTheWindowsPaintWith) {
    const TsSkinTables& t = Skin();
    const TsGeneralData& tab = t.Sections[size_t(t.FindSection("TABBOTTOM"))];
    EXPECT_FALSE(tab.FadingEnabled);
    EXPECT_EQ(tab.HotFontColor[0], 16777215);
    EXPECT_EQ(tab.HotFontColor[1], 6834485);
    // TABBOTTOM has four hot gradient entries, while PANEL below has three normal ones with 84
    // percent at index 1.
    EXPECT_EQ(tab.HotGradientArray.size(), 4u);
    const TsGeneralData& button = t.Sections[size_t(t.FindSection("BUTTON"))];
    EXPECT_TRUE(button.FadingEnabled);
    EXPECT_EQ(button.FadingIterations, 20);
    EXPECT_EQ(button.Transparency, 30);
    EXPECT_EQ(button.HotTransparency, 20);
    EXPECT_TRUE(button.ShowFocus);
    const TsGeneralData& check = t.Sections[size_t(t.FindSection("CHECKBOX"))];
    EXPECT_TRUE(check.FadingEnabled);
    EXPECT_EQ(check.FadingIterations, 20);
    EXPECT_EQ(check.Transparency, 100);
    const TsGeneralData& panel = t.Sections[size_t(t.FindSection("PANEL"))];
    EXPECT_EQ(panel.Color, 15259846);
    EXPECT_EQ(panel.GradientPercent, 100);
    ASSERT_EQ(panel.GradientArray.size(), 3u);
    EXPECT_EQ(panel.GradientArray[1].Percent, 84);
    // FindSection returns -1 for a name with no section. This skin has no CAPTION section and no
    // patterns table entries, so drawing code must cope with both being absent.
    EXPECT_EQ(t.FindSection("CAPTION"), -1);
    EXPECT_EQ(t.Patterns.size(), 0u);
}

}  // namespace
}  // namespace zz::skin
