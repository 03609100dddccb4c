// The common skin data on real windows under Wine: section names, the skin
// message's answers, background requests between parents and children.
#include <gtest/gtest.h>

#include "SkinnedTestControls.h"
#include "skin/controlbase/sControlPaint.h"
#include "skin/pixels/sBlend.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

// Each test gets a fresh manager loaded with the internal skin and a 400 x 200 form in a plain
// colour; the form itself is not skinned, and every panel made by Panel has the form as its owner.
class CommonDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = test::InternalSkinManager();
        form = std::make_unique<ui::TForm>(nullptr);
        form->SetBounds(0, 0, 400, 200);
        form->SetColor(RGBColor(100, 150, 250));
    }
    // The form, and with it the controls it owns, is freed before the manager they were skinned
    // by.
    void TearDown() override {
        form.reset();
        manager.reset();
    }
    // The RECT holds edges, not a size: {10, 10, 85, 35} becomes a 75 x 25 control at (10, 10).
    // Calling Handle() makes the window exist now, so skin messages sent to the panel have a
    // window to reach.
    test::TTestPanel* Panel(ui::TWinControl* parent, const std::string& section, RECT r) {
        auto* p = new test::TTestPanel(form.get(), section);
        p->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        p->SetParent(parent);
        p->Handle();
        return p;
    }
    std::unique_ptr<TsSkinManager> manager;
    std::unique_ptr<ui::TForm> form;
};

TEST_F(CommonDataTest, SectionNamesAreStoredUpperCaseAndEmptyBecomesUnknown) {
    ASSERT_TRUE(manager->Skin().SkinData.Active);
    test::TTestPanel* panel = Panel(form.get(), "tabbottom", {0, 0, 50, 20});
    EXPECT_EQ(panel->SkinData()->SkinSection(), "TABBOTTOM");
    EXPECT_EQ(panel->SkinData()->SectionIndex, manager->FindSection("TABBOTTOM"));
    panel->SkinData()->SetSkinSection("");
    EXPECT_EQ(panel->SkinData()->SkinSection(), "UNKNOWN");
    EXPECT_EQ(panel->SkinData()->SectionIndex, -1);
}

// A scmNewSkin naming a manager other than the one in use is ignored, so the index forced to -1
// stays. The same command with the active manager looks the section up again and also fills the
// border mask index.
TEST_F(CommonDataTest, NewSkinFromAnotherManagerLeavesTheIndexesAlone) {
    test::TTestPanel* panel = Panel(form.get(), "PANEL", {0, 0, 50, 20});
    TsCommonData& data = *panel->SkinData();
    data.SectionIndex = -1;
    TsSkinManager other(nullptr);
    SendSkinCommand(panel, scmNewSkin, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(data.SectionIndex, -1);
    SendSkinCommand(panel, scmNewSkin, 0, reinterpret_cast<LPARAM>(manager.get()));
    EXPECT_EQ(data.SectionIndex, manager->FindSection("PANEL"));
    EXPECT_NE(data.BorderMaskIndex, -1);
}

// RebuildCache clears the dirty flag, so the panel starts clean. Suspending painting makes it
// report dirty, and lifting the suspension reports clean again without another rebuild.
TEST_F(CommonDataTest, IsDirtyWhileSuspendedAndCleanOnceRebuilt) {
    test::TTestPanel* panel = Panel(form.get(), "PANEL", {0, 0, 50, 20});
    panel->RebuildCache();
    EXPECT_EQ(SendSkinCommand(panel, scmIsDirty), 0);
    SendSkinCommand(panel, scmSetPaintingSuspended, 1);
    EXPECT_EQ(SendSkinCommand(panel, scmIsDirty), 1);
    SendSkinCommand(panel, scmSetPaintingSuspended, 0);
    EXPECT_EQ(SendSkinCommand(panel, scmIsDirty), 0);
    EXPECT_EQ(SendSkinCommand(panel, scmIsSkinned), 1);
    EXPECT_EQ(SendSkinCommand(panel, TacSkinCommand(99)), 0);  // unknown commands answer 0
}

TEST_F(CommonDataTest, BackgroundColourOfAPartlyTransparentSectionCountsAgainst256) {
    // BUTTON: transparency 30 over its parent; the form is not skinned and
    // answers with its own colour.
    test::TTestPanel* button = Panel(form.get(), "BUTTON", {10, 10, 85, 35});
    const TColor s = manager->Skin().Section(manager->FindSection("BUTTON"))->Color;
    const TColor p = form->Color();
    const COLORREF answer = COLORREF(SendSkinCommand(button, scmGetBGColor, 0, clKeyColor));
    // The parent's channel weighs 30 / 256 and the section's own colour the rest, with integer
    // division: 200 over 100 gives (30 * -100 + 200 * 256) / 256 = 48200 / 256, truncated to 188.
    auto expected = [](int pc, int sc) { return (30 * (pc - sc) + sc * 256) / 256; };
    EXPECT_EQ(GetRValue(answer), expected(RedOf(p), RedOf(s)));
    EXPECT_EQ(GetGValue(answer), expected(GreenOf(p), GreenOf(s)));
    EXPECT_EQ(GetBValue(answer), expected(BlueOf(p), BlueOf(s)));
    // The worked case: own channel 200 over parent channel 100 gives 188.
    EXPECT_EQ(expected(100, 200), 188);
}

// A skinned parent with a valid cache answers with that bitmap at offset (0, 0); the child adds
// its own position when it paints.
TEST_F(CommonDataTest, ChildOfAPanelReceivesThePanelsCache) {
    test::TTestPanel* panel = Panel(form.get(), "PANEL", {0, 0, 357, 35});
    panel->RebuildCache();
    test::TTestPanel* child = Panel(panel, "BUTTON", {30, 5, 105, 30});
    BackgroundInfo info;
    const TsParentCacheInfo bg = RequestParentBackground(*child->SkinData(), info);
    EXPECT_EQ(info.Kind, bgBitmap);
    ASSERT_TRUE(bg.Ready);
    EXPECT_EQ(bg.Bitmap, &panel->SkinData()->CacheBitmap->Pixels());
    EXPECT_EQ(bg.X, 0);
    EXPECT_EQ(bg.Y, 0);
}

TEST_F(CommonDataTest, TransparentMiddleLevelPassesTheRequestUpWithItsOffset) {
    test::TTestPanel* panel = Panel(form.get(), "PANEL", {0, 0, 357, 100});
    panel->RebuildCache();
    // The middle level has no background of its own, so the request climbs past it to the panel
    // and carries its position (20, 30) as the offset.
    test::TTestPanel* clear = Panel(panel, "WEBBUTTON", {20, 30, 200, 90});  // transparency 100, no border
    test::TTestPanel* child = Panel(clear, "BUTTON", {5, 7, 80, 32});
    BackgroundInfo info;
    const TsParentCacheInfo bg = RequestParentBackground(*child->SkinData(), info);
    ASSERT_TRUE(bg.Ready);
    EXPECT_EQ(bg.Bitmap, &panel->SkinData()->CacheBitmap->Pixels());
    EXPECT_EQ(bg.X, 20);
    EXPECT_EQ(bg.Y, 30);
    // The child's own position (5, 7) is added by the painter: its corner
    // pixel then shows the panel's pixel at (25, 37).
    child->RebuildCache();
    const TsBitmap& cache = child->SkinData()->CacheBitmap->Pixels();
    // The corner is offset plus the child's position: (20 + 5, 30 + 7) = (25, 37).
    EXPECT_EQ(cache.ColorAt(0, 0), panel->SkinData()->CacheBitmap->Pixels().ColorAt(25, 37));
}

// With PleaseDraw set, the background is drawn into the given DC instead of only being described.
// The 75 x 25 target is the child's size, so target pixel (x, y) maps to panel pixel (25 + x, 37 +
// y), and (74, 24) is the far corner.
TEST_F(CommonDataTest, DirectDrawingThroughATransparentLevelCopiesTheMatchingArea) {
    test::TTestPanel* panel = Panel(form.get(), "PANEL", {0, 0, 357, 100});
    panel->RebuildCache();
    test::TTestPanel* clear = Panel(panel, "WEBBUTTON", {20, 30, 200, 90});
    test::TTestPanel* child = Panel(clear, "BUTTON", {5, 7, 80, 32});
    TsDibSection target(75, 25, 24);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    {
        platform::ScopedSelect select(dc.get(), target.Handle());
        BackgroundInfo info;
        info.PleaseDraw = true;
        info.DC = dc.get();
        RequestParentBackground(*child->SkinData(), info);
        EXPECT_EQ(info.Kind, bgBitmap);
        // GDI may batch drawing, so it is flushed before the DIB's bits are read; the selection
        // ends with the block before the pixels are compared.
        GdiFlush();
    }
    // The child lies at (25, 37) of the panel: both levels' positions count.
    const TsBitmap& cache = panel->SkinData()->CacheBitmap->Pixels();
    for (auto [x, y] : {std::pair{0, 0}, {40, 12}, {74, 24}})
        EXPECT_EQ(target.Pixels().ColorAt(x, y), cache.ColorAt(25 + x, 37 + y)) << x << "," << y;
}

// The form has no skin data, so no bitmap is ready and the request falls back to a fill colour
// taken from the manager.
TEST_F(CommonDataTest, UnskinnedParentGivesTheManagersBackgroundColour) {
    test::TTestPanel* child = Panel(form.get(), "BUTTON", {5, 5, 80, 30});
    BackgroundInfo info;
    const TsParentCacheInfo bg = RequestParentBackground(*child->SkinData(), info);
    EXPECT_FALSE(bg.Ready);
    EXPECT_EQ(COLORREF(bg.FillColor), manager->SkinBackgroundColor());
}

// The graphic has no window of its own, so the command has to reach its SkinCommand by a direct
// call; starting the index at -2 shows that an answer was written.
TEST_F(CommonDataTest, GraphicChildAnswersTheSkinMessageByDirectCall) {
    auto* graphic = new test::TTestGraphic(form.get(), "SPEEDBUTTON");
    graphic->SetParent(form.get());
    int32_t index = -2;
    SendSkinCommand(graphic, scmGetSectionIndex, 0, reinterpret_cast<LPARAM>(&index));
    EXPECT_EQ(index, manager->FindSection("SPEEDBUTTON"));
}

// The windowless form has no handle, so only a direct call can reach its graphic. Both indexes are
// reset to -1 so that only the broadcast's lookup can set them.
TEST_F(CommonDataTest, BroadcastReachesControlsWithoutAWindowByDirectCall) {
    // Broadcasts go to the application's forms, with a window or not yet.
    ui::TApplication application;
    application.Initialize();
    ui::TForm* shown = application.CreateForm<ui::TForm>();
    shown->Handle();
    auto* graphic = new test::TTestGraphic(shown, "SPEEDBUTTON");
    graphic->SetParent(shown);
    graphic->SkinData()->SectionIndex = -1;
    ui::TForm* windowless = application.CreateForm<ui::TForm>();
    auto* unseen = new test::TTestGraphic(windowless, "SPEEDBUTTON");
    unseen->SetParent(windowless);
    unseen->SkinData()->SectionIndex = -1;
    ASSERT_FALSE(windowless->HandleAllocated());
    manager->BroadcastNewSkin(false);
    EXPECT_EQ(graphic->SkinData()->SectionIndex, manager->FindSection("SPEEDBUTTON"));
    EXPECT_EQ(unseen->SkinData()->SectionIndex, manager->FindSection("SPEEDBUTTON"));
}

TEST_F(CommonDataTest, NewSkinCommandClearsTheNewSkinBroadcastFlag) {
    auto* graphic = new test::TTestGraphic(form.get(), "SPEEDBUTTON");
    graphic->SetParent(form.get());
    SetNewSkinBroadcasting(true);
    SendSkinCommand(graphic, scmNewSkin, 0, reinterpret_cast<LPARAM>(manager.get()));
    EXPECT_FALSE(NewSkinBroadcasting());
}

// The child button covers x 40..60 and y 10..30 of the panel. Painting the parent cache skips that
// area, so the green prefill survives at (50, 20), while (10, 20) outside it receives the cache
// pixel.
TEST_F(CommonDataTest, ParentCacheLeavesSkinnedChildrenOut) {
    test::TTestPanel* panel = Panel(form.get(), "PANEL", {0, 0, 100, 40});
    panel->RebuildCache();
    Panel(panel, "BUTTON", {40, 10, 60, 30});
    TsDibSection target(100, 40, 24);
    FillRectColor(target.Pixels(), target.Pixels().Bounds(), 0x00FF00);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    {
        platform::ScopedSelect select(dc.get(), target.Handle());
        PaintParentCache(*panel->SkinData(), RECT{0, 0, 100, 40}, 0, 0, false, dc.get(), RECT{0, 0, 100, 40});
        GdiFlush();
    }
    const TsBitmap& cache = panel->SkinData()->CacheBitmap->Pixels();
    EXPECT_EQ(target.Pixels().ColorAt(10, 20), cache.ColorAt(10, 20));
    EXPECT_EQ(target.Pixels().ColorAt(50, 20), 0x00FF00);
}

}  // namespace
}  // namespace zz::skin
