// TsPanel on a shown form: its cache against the section painted offline,
// the one-block copy to the screen, background requests and erasing.
#include "ControlsTestSupport.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sBlend.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

using PanelTest = test::StripTest;

// The PANEL section painted into a fresh 24-bit bitmap of the given size, as if placed at the
// given position in its parent.
TsBitmap OfflinePanel(const TsSkinManager& manager, int width, int height, TsPoint position) {
    TsBitmap expected = NewBitmap24(width, height);
    // The form is not skinned: the manager's background colour lies behind.
    const auto behind = TsParentCacheInfo::Flat(TColor(manager.SkinBackgroundColor()));
    PaintSectionLayers(test::SectionRef(manager, "PANEL"), behind, expected, position, expected.Bounds(), 0,
                       {true, false, false});
    return expected;
}

// The strip panel is 357 x 35 at (0, 80); its cache must equal the offline section, and the
// window's pixels must equal the cache.
TEST_F(PanelTest, CacheIsTheSectionPaintedOfflineAndTheScreenShowsTheCache) {
    TsCommonData& data = *panel->SkinData();
    EXPECT_EQ(data.SkinSection(), "PANEL");
    EXPECT_FALSE(data.CacheDirty);
    const TsBitmap cache = test::CacheOf(data);
    EXPECT_EQ(test::FirstDifference(cache, OfflinePanel(*manager, 357, 35, {0, 80})), "");
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(panel->WindowHandle()), cache), "");
}

// After the resize to 200 x 24 the cache is rebuilt at that size and position.
TEST_F(PanelTest, ResizeRebuildsTheCacheAtTheNewSize) {
    panel->SetBounds(0, 80, 200, 24);
    Flush();
    EXPECT_EQ(test::FirstDifference(test::CacheOf(*panel->SkinData()), OfflinePanel(*manager, 200, 24, {0, 80})), "");
}

// A plain erase and an erase whose lParam carries the same DC, as a child's request for the
// background.
TEST_F(PanelTest, EraseDrawsNothingAndAChildsRequestGetsTheCache) {
    TsDibSection target(357, 35, 24);
    // The odd colour shows whether anything was drawn into the target.
    FillRectColor(target.Pixels(), target.Pixels().Bounds(), RGBColor(1, 2, 3));
    platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    platform::ScopedSelect select(dc.get(), target.Handle());
    const HWND wnd = panel->WindowHandle();
    EXPECT_EQ(SendMessageW(wnd, WM_ERASEBKGND, WPARAM(dc.get()), 0), 1);
    GdiFlush();
    EXPECT_EQ(target.Pixels().ColorAt(100, 17), RGBColor(1, 2, 3));  // a plain erase leaves the pixels to the paint

    // With the DC in lParam the whole cache is copied into the target.
    EXPECT_EQ(SendMessageW(wnd, WM_ERASEBKGND, WPARAM(dc.get()), LPARAM(dc.get())), 1);
    GdiFlush();
    EXPECT_EQ(test::FirstDifference(target.Pixels(), test::CacheOf(*panel->SkinData())), "");
}

TEST_F(PanelTest, OnPaintDrawsIntoTheCacheAfterTheSection) {
    int calls = 0;
    // FillRect leaves out the right and bottom edges, so the red covers 10..19 on both axes.
    panel->OnPaint = [&](ui::TComponent* sender, HDC canvas) {
        EXPECT_EQ(sender, panel);
        ++calls;
        platform::UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
        RECT r{10, 10, 20, 20};
        FillRect(canvas, &r, red.get());
    };
    // A requested repaint then a flush calls the handler exactly once.
    panel->SkinData()->RequestRepaint();
    Flush();
    EXPECT_EQ(calls, 1);
    const TsBitmap cache = test::CacheOf(*panel->SkinData());
    const TsBitmap section = OfflinePanel(*manager, 357, 35, {0, 80});
    EXPECT_EQ(cache.ColorAt(10, 10), RGBColor(255, 0, 0));
    EXPECT_EQ(cache.ColorAt(19, 19), RGBColor(255, 0, 0));
    // Pixels just past the square, and just before it at (9, 9), keep the section's own colour.
    EXPECT_EQ(cache.ColorAt(20, 20), section.ColorAt(20, 20));
    EXPECT_EQ(cache.ColorAt(9, 9), section.ColorAt(9, 9));
}

TEST_F(PanelTest, CaptionIsDrawnInsideTheSectionAndCentred) {
    panel->SetCaption(L"재생목록");
    Flush();
    const TsBitmap cache = test::CacheOf(*panel->SkinData());
    const TsBitmap section = OfflinePanel(*manager, 357, 35, {0, 80});
    // The caption changes pixels only round the middle of the panel.
    int left = 357, right = -1;
    // left and right become the first and last columns where the caption changed any pixel.
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 357; ++x)
            if (cache.ColorAt(x, y) != section.ColorAt(x, y)) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left);
    // The middle of the changed columns must be within 2 pixels of 357 / 2 = 178.
    EXPECT_LE(std::abs((left + right) / 2 - 357 / 2), 2);
}

// "CHECKBOX" is fully transparent and has no images.
TEST_F(PanelTest, FullyTransparentSectionShowsTheParentsCache) {
    // The inner panel sits at (40, 6) in the outer panel, so each of its pixels must equal the
    // outer cache at that offset.
    auto* inner = new TsPanel(form);
    inner->SkinData()->SetSkinSection("CHECKBOX");
    inner->SetBounds(40, 6, 60, 20);
    inner->SetParent(panel);
    Flush();
    const TsBitmap cache = test::CacheOf(*inner->SkinData());
    const TsBitmap& outer = panel->SkinData()->CacheBitmap->Pixels();
    ASSERT_EQ(cache.Width(), 60);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(cache.ColorAt(x, y), outer.ColorAt(x + 40, y + 6)) << x << ", " << y;
}

TEST_F(PanelTest, ZeroAndNegativeSizesPaintNothing) {
    // Zero size, zero width and negative size.
    for (const SIZE size : {SIZE{0, 0}, SIZE{0, 35}, SIZE{-5, -3}}) {
        panel->SetBounds(0, 80, size.cx, size.cy);
        panel->SkinData()->RequestRepaint();
        Flush();
        // A print request with no DC must not fail on an empty panel.
        SendMessageW(panel->WindowHandle(), WM_PRINTCLIENT, 0, 0);
        EXPECT_FALSE(panel->SkinData()->CacheDirty);
        const TsDibSection* cache = panel->SkinData()->CacheBitmap.get();
        // After each size the cache is either absent or empty, and not marked dirty.
        EXPECT_TRUE(!cache || cache->Pixels().Empty()) << size.cx << "x" << size.cy;
    }
}

}  // namespace
}  // namespace zz::skin
