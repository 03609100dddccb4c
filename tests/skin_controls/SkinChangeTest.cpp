// A new skin reaches the controls through the manager's broadcast: each
// marks its cache dirty and shows the new look on its next paint.
#include "ControlsTestSupport.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sCheckBox.h"

namespace zz::skin {
namespace {

using SkinChangeTest = test::StripTest;

// The button uses TABBOTTOM and the panel uses PANEL, and the package below rewrites one
// GRADIENTDATA entry of each, so all three caches must be rebuilt from the new sections. The
// transparent check box is expected to pick up the repainted panel underneath it.
TEST_F(SkinChangeTest, NewSkinRepaintsPanelButtonAndBoxWithTheNewSections) {
    test::AddSolidIcons(*images, {RGBColor(200, 30, 60)});
    auto* button = new TsBitBtn(form);
    button->SkinData()->SetSkinSection("TABBOTTOM");
    button->SetBounds(4, 5, 25, 27);
    button->SetImages(images);
    button->SetImageIndex(0);
    button->SetParent(panel);
    auto* box = new TsCheckBox(form);
    box->SetBounds(179, 3, 17, 15);
    box->SetParent(panel);
    // Flushing here paints everything with the old skin, so the snapshot taken next holds the old
    // look and the later inequality check has something to compare against.
    Flush();
    const TsBitmap oldPanel = test::CacheOf(*panel->SkinData());

    TsStoredSkin& changed = manager->InternalSkins().Add();
    changed.Name = L"Changed";
    // Each pair swaps one GRADIENTDATA string for another that differs only in its first colour.
    // 15457477 is PANEL's first gradient start colour, so the new skin's panel must produce
    // different pixels.
    const TacBytes package =
        test::PackageWithOptions({{"GRADIENTDATA=15457477;11572070;15;", "GRADIENTDATA=255;11572070;15;"},
                                  {"GRADIENTDATA=12689277;10255947;28;0;0;", "GRADIENTDATA=65280;10255947;28;0;0;"}});
    changed.Data.assign(package.begin(), package.end());
    // Switching the skin name starts the manager's broadcast. The second Flush lets the controls
    // repaint from their dirty caches before any pixels are read.
    manager->SetSkinName(L"Changed");
    Flush();

    const TsBitmap& panelCache = panel->SkinData()->CacheBitmap->Pixels();
    TsBitmap expectedPanel = NewBitmap24(357, 35);
    PaintSectionLayers(test::SectionRef(*manager, "PANEL"),
                       TsParentCacheInfo::Flat(TColor(manager->SkinBackgroundColor())), expectedPanel, {0, 80},
                       expectedPanel.Bounds(), 0, {true, false, false});
    EXPECT_EQ(test::FirstDifference(panelCache, expectedPanel), "");
    // Without this check, a panel cache that was never rebuilt could still match an expectation
    // painted from unchanged data.
    EXPECT_NE(test::FirstDifference(panelCache, oldPanel), "");

    TsBitmap expectedButton = NewBitmap24(25, 27);
    // {4, 5} is the button's position inside the panel from SetBounds, so the button's background
    // is cut from the panel at the same offset. The icon is then drawn on top at (4, 5), as the
    // control draws it.
    PaintSectionLayers(test::SectionRef(*manager, "TABBOTTOM"), PanelBackground(), expectedButton, {4, 5},
                       expectedButton.Bounds(), 0, {true, true, false});
    images->DrawImageFrame(expectedButton, 4, 5, false, 1, 0, std::nullopt, 0, 0);
    EXPECT_EQ(test::FirstDifference(test::CacheOf(*button->SkinData()), expectedButton), "");
    // Both the cache and the window's screen pixels are checked, so a cache that was rebuilt but
    // never drawn to the screen also fails.
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(button->WindowHandle()), expectedButton), "");

    // The box is transparent: the new panel shows through it.
    const TsBitmap boxCache = test::CacheOf(*box->SkinData());
    // The box sits at (179, 3) in the panel, so its top-left pixel must match the new panel cache
    // at that point.
    EXPECT_EQ(boxCache.ColorAt(0, 0), panelCache.ColorAt(179, 3));
}

// With the manager inactive, the button stops being skinned and paints the system button-face
// colour. (3, 3) lies inside its 25 by 27 bounds.
TEST_F(SkinChangeTest, RemovedSkinLeavesTheToolkitLook) {
    auto* button = new TsBitBtn(form);
    button->SetBounds(4, 5, 25, 27);
    button->SetParent(panel);
    Flush();
    manager->SetActive(false);
    Flush();
    EXPECT_FALSE(button->SkinData()->IsSkinned());
    EXPECT_EQ(test::ScreenPixels(button->WindowHandle()).ColorAt(3, 3), TColor(GetSysColor(COLOR_BTNFACE)));
}

}  // namespace
}  // namespace zz::skin
