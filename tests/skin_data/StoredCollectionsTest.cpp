// A stored skin without package data: its tables come from its section,
// image and pattern collections.
#include <gtest/gtest.h>

#include "skin/data/sColorAdjust.h"
#include "skin/data/sSkinLoading.h"
#include "skin/data/sStoredSkinTables.h"

namespace zz::skin {
namespace {

// Builds one stored skin with a 60x40 all-red master bitmap and three sections, BUTTON_BIG naming
// BUTTON as its parent, plus one BUTTON border image over the whole bitmap and one pattern.
TsStoredSkins CollectionSkin() {
    TsStoredSkins skins;
    TsStoredSkin& skin = skins.Add();
    skin.Name = L"Collections";
    skin.Version = 6.25;
    skin.Author = L"Tide";
    skin.Shadow1Blur = 3;
    skin.MasterBitmap = TacPixelBuffer(60, 40, TacPixelFormat::Bgr24);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) skin.MasterBitmap.SetPixel(x, y, 0x0000FF);  // pure red
    TsSkinGeneral global;
    global.Values.ClassName = "GLOBALINFO";
    global.Values.Color = 0x123456;
    TsSkinGeneral button;
    button.Values.ClassName = "BUTTON";
    button.Values.GradientPercent = 100;
    button.Values.GradientData = "255;65280;50;0;0";
    button.FontColor = "1;2;3;4;5";
    // Text that is not a number list; the first test expects it to load as 0 followed by four -1
    // entries.
    button.HotFontColor = "not colours";
    TsSkinGeneral big;
    big.Values.ClassName = "BUTTON_BIG";
    big.Values.ParentClass = "BUTTON";
    skin.GeneralData = {global, button, big};
    TsSkinImage border;
    border.Right = 60, border.Bottom = 40;
    border.SectionName = "BUTTON", border.PropertyName = "BORDERSMASK";
    border.StretchMode = 5;
    skin.Images = {border};
    TsSkinPattern pattern;
    pattern.Image = std::make_shared<TacPixelBuffer>(300, 300, TacPixelFormat::Bgr24);
    pattern.SectionName = "panel", pattern.PropertyName = "pattern";
    skin.Patterns = {pattern};
    return skins;
}

// Picks the first stored skin as internal skin 0; `hueOffset` goes into the colour change with
// saturation 0.
TsSkinTables Load(const TsStoredSkins& skins, int hueOffset = 0) {
    TsSkinChoice choice;
    choice.Kind = TsSkinSourceKind::Internal;
    choice.Name = skins.Items(0).Name;
    choice.InternalIndex = 0;
    TsSkinTables tables;
    LoadSkin(choice, skins, TsLoadSettings{}, TsColorChange{hueOffset, 0}, tables);
    return tables;
}

TEST(StoredCollections, SectionsImagesAndPatternsBecomeTheTables) {
    const TsSkinTables t = Load(CollectionSkin());
    ASSERT_EQ(t.Sections.size(), 3u);
    // Sections keep the order of `GeneralData`, so index 1 is BUTTON.
    const TsGeneralData& button = t.Sections[1];
    EXPECT_EQ(button.FontColor, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(button.HotFontColor, (std::array<int32_t, 5>{0, -1, -1, -1, -1}));
    ASSERT_EQ(button.GradientArray.size(), 1u);
    // "255;65280;50;0;0" yields a single gradient step whose percent is the third field, 50.
    EXPECT_EQ(button.GradientArray[0].Percent, 50);

    // ImageCount 0 becomes three states with a mask row; widths by thirds.
    ASSERT_EQ(t.Masks.size(), 1u);
    const TsMaskData& m = t.Masks[0];
    EXPECT_EQ(m.R, (TacRect{0, 0, 60, 40}));
    EXPECT_EQ(m.ImageCount, 3);
    EXPECT_EQ(m.MaskType, 1);
    EXPECT_EQ(m.DrawMode, 5);
    // With three states, 60 / 9 = 6 is a third of each 20-pixel state; 40 / 6 = 6 is a third of
    // the 20-pixel half left beside the mask row.
    EXPECT_EQ(m.WL, 60 / 9);
    EXPECT_EQ(m.WT, 40 / 6);
    EXPECT_EQ(button.BorderMaskIndex, 0);
    EXPECT_EQ(t.Sections[2].BorderMaskIndex, 0);  // inherited from BUTTON
    // GLOBALINFO has no border image, hence -1.
    EXPECT_EQ(t.Sections[0].BorderMaskIndex, -1);

    ASSERT_EQ(t.Patterns.size(), 1u);
    // Section "panel" comes back upper-cased as the pattern's class name.
    EXPECT_EQ(t.Patterns[0].ClassName, "PANEL");
    EXPECT_EQ(t.MasterBitmap.Width(), 60);
    EXPECT_EQ(t.SkinData.Version, 6.25);
    EXPECT_EQ(t.SkinData.Author, "Tide");
    EXPECT_EQ(t.SkinData.Shadow1Blur, 3);
    EXPECT_EQ(t.SkinData.BorderColor, 0xFF00FF);
}

// Version 7.0 warns and 6.99 does not; the warning must arrive while no section exists yet, and
// all three are built either way.
TEST(StoredCollections, NewerVersionWarnsBeforeTheSectionsAreBuilt) {
    for (const auto& [version, warned] : {std::pair{6.99, false}, {7.0, true}}) {
        TsStoredSkins skins = CollectionSkin();
        skins.Items(0).Version = version;
        TsSkinTables tables;
        std::vector<size_t> sectionsAtWarning;
        TsLoadSettings settings;
        // Captures `tables` by reference so the count read is the one at the moment of the
        // warning.
        settings.Warn = [&](const char*) { sectionsAtWarning.push_back(tables.Sections.size()); };
        BuildStoredSkinTables(skins.Items(0), settings, tables);
        EXPECT_EQ(sectionsAtWarning, warned ? std::vector<size_t>{0} : std::vector<size_t>{}) << version;
        EXPECT_EQ(tables.Sections.size(), 3u);
    }
}

TEST(StoredCollections, ColourAdjustmentAppliesToTheCollectionsToo) {
    const TsSkinTables t = Load(CollectionSkin(), 120);
    // A hue offset of 120 turns the pure red bitmap pure green.
    EXPECT_EQ(t.MasterBitmap.Pixel(10, 10), 0x00FF00u);              // red turned green
    EXPECT_EQ(t.Sections[1].GradientArray[0].StartColor, 0x00FF00);  // red 255 turned green too
}

}  // namespace
}  // namespace zz::skin
