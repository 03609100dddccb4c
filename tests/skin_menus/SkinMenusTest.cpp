// Skinned popup menus on real windows: sizes, the popup's outline, the
// caption kinds, the keyboard, and giving the menus back to the toolkit.
#include <algorithm>
#include <cmath>

#include "MenuTestSupport.h"
#include "platform/Handles.h"
#include "skin/manager/sWindowAdoption.h"

namespace zz::skin::test {
namespace {

// The leftmost column where two pictures of the same size differ, -1 if none.
int FirstDifferingColumn(const TsBitmap& a, const TsBitmap& b) {
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y)
            if (a.ColorAt(x, y) != b.ColorAt(x, y)) return x;
    return -1;
}

int LastDifferingColumn(const TsBitmap& a, const TsBitmap& b) {
    for (int x = a.Width() - 1; x >= 0; --x)
        for (int y = 0; y < a.Height(); ++y)
            if (a.ColorAt(x, y) != b.ColorAt(x, y)) return x;
    return -1;
}

class SkinMenus : public MenuTest {};

// The standard 8-point menu font is 13 pixels high; Wine's stand-in for it
// is 14. Worked by hand: max(round(1.25 x h), 16) + 2 x 2.
int ExpectedItemHeight(int textHeight) {
    switch (textHeight) {
    case 13: return 20;  // 16.25 -> 16
    case 14: return 22;  // 17.5 -> 18 (tie, even)
    default: ADD_FAILURE() << "no worked example for text height " << textHeight; return 0;
    }
}

TEST_F(SkinMenus, ItemHeightFollowsTheMenuFontAndTheIcon) {
    const int expected = ExpectedItemHeight(MenuFontTextHeight());
    std::vector<RECT> painted;
    for (const wchar_t* caption : {L"재생 (&A)", L"추가 (&B)", L"비우기 (&C)"}) {
        ui::TMenuItem* item = AddItem(caption, 0);
        item->OnDrawItem = [&painted](ui::TMenuItem*, HDC, const RECT& r, bool) { painted.push_back(r); };
    }
    Reskin();
    ASSERT_TRUE(menu->OwnerDraw);
    ASSERT_TRUE(RunWhileOpen(*menu, [](HWND) {}));
    ASSERT_GE(painted.size(), 3u);
    for (const RECT& r : painted) EXPECT_EQ(r.bottom - r.top, expected);
}

TEST_F(SkinMenus, CaptionStartsTwentySixPixelsRightOfTheItemEdge) {
    ui::TMenuItem* item = AddItem(L"W", -1);
    ui::TMenuItem* blank = AddItem(L"", -1);
    Reskin();
    const TsBitmap withText = DrawAlone(*item, {120, 20});
    const TsBitmap without = DrawAlone(*blank, {120, 20});
    // "W" has no left bearing in the menu font: its first ink column is the
    // text's start, 10 pixels of margin in the test bitmap plus 16 + 4 + 6.
    EXPECT_EQ(FirstDifferingColumn(withText, without), 10 + 26);
}

// An item is as wide as its caption in the menu font plus, beside it, two
// icon widths, three margins and the spacing: 2 x 16 + 3 x 2 + 6 = 44. A
// separator and an empty caption have no text: 44 alone.
TEST_F(SkinMenus, ItemWidthIsItsCaptionBesideTheIconColumnAndMargins) {
    ui::TMenuItem* text = AddItem(L"Open file", 0);
    ui::TMenuItem* separator = AddItem(L"-", -1);
    ui::TMenuItem* blank = AddItem(L"", -1);
    Reskin();
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    platform::UniqueFont font(CreateFontIndirectW(&metrics.lfMenuFont));
    platform::WindowDc dc(nullptr);
    SIZE caption{};
    {
        platform::ScopedSelect select(dc.get(), font.get());
        GetTextExtentPoint32W(dc.get(), L"Open file", 9, &caption);
    }
    ASSERT_GT(caption.cx, 0);
    struct Case {
        const char* name;
        ui::TMenuItem* item;
        int width;
    } cases[] = {{"caption", text, 44 + int(caption.cx)}, {"separator", separator, 44}, {"empty caption", blank, 44}};
    for (const Case& c : cases) {
        int width = 0, height = 0;
        Menus().MeasureItem(c.item, dc.get(), width, height);
        EXPECT_EQ(width, c.width) << c.name;
    }
}

TEST_F(SkinMenus, PopupWindowTakesTheSkinsRoundedOutline) {
    AddItem(L"재생 (&A)", 0);
    AddItem(L"추가 (&B)", 1);
    Reskin();
    int regionKind = ERROR;
    bool cornerIn = true, centreIn = false;
    ASSERT_TRUE(RunWhileOpen(*menu, [&](HWND popup) {
        platform::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
        regionKind = GetWindowRgn(popup, region.get());
        RECT r;
        GetWindowRect(popup, &r);
        cornerIn = PtInRegion(region.get(), 0, 0);
        centreIn = PtInRegion(region.get(), (r.right - r.left) / 2, (r.bottom - r.top) / 2);
    }));
    EXPECT_EQ(regionKind, COMPLEXREGION);
    EXPECT_FALSE(cornerIn);
    EXPECT_TRUE(centreIn);
}

TEST_F(SkinMenus, KeyboardStillChoosesItems) {
    struct Case {
        const char* name;
        std::function<void(HWND)> keys;
        int chosen;  // -1: none
    };
    const Case cases[] = {
        {"arrows and Enter",
         [](HWND p) {
             PressMenuKey(p, VK_DOWN);
             PressMenuKey(p, VK_DOWN);
             PressMenuKey(p, VK_RETURN);
         },
         1},
        {"accelerator", [](HWND p) { TypeMenuChar(p, L'c'); }, 2},
        {"Escape", [](HWND p) { PressMenuKey(p, VK_ESCAPE); }, -1},
    };
    int clicked = -1;
    const wchar_t* captions[] = {L"재생 (&A)", L"추가 (&B)", L"비우기 (&C)"};
    for (int i = 0; i < 3; ++i) AddItem(captions[i], i)->OnClick = [&clicked, i](ui::TComponent*) { clicked = i; };
    Reskin();
    ASSERT_TRUE(menu->OwnerDraw);
    for (const Case& c : cases) {
        clicked = -1;
        ASSERT_TRUE(RunWhileOpen(*menu, c.keys)) << c.name;
        EXPECT_EQ(clicked, c.chosen) << c.name;
    }
}

TEST_F(SkinMenus, TitleItemShowsItsWordAloneCentred) {
    ui::TMenuItem* title = AddItem(L"-Tools-", -1);
    Reskin();
    const TsBitmap drawn = DrawAlone(*title, {120, 20});
    title->Caption = L"--";  // a title with no word: the band alone
    const TsBitmap band = DrawAlone(*title, {120, 20});
    // The ink of "Tools" (no dashes) is centred in the 120-pixel item, in
    // the caption font.
    platform::WindowDc screen(nullptr);
    platform::ScopedSelect font(screen.get(), Menus().CaptionFont.Handle());
    SIZE word{};
    GetTextExtentPoint32W(screen.get(), L"Tools", 5, &word);
    const int start = 10 + (120 - word.cx) / 2;
    EXPECT_NEAR(FirstDifferingColumn(drawn, band), start, 1);
    EXPECT_NEAR(LastDifferingColumn(drawn, band), start + word.cx - 1, 2);
}

// A disabled item's pixels are 0.4 x the item as drawn enabled + 0.6 x the
// popup's background under it. The skin is changed so that the background
// is one known colour under the item: "MAINMENU" without its texture (its
// COLOR 14547711 = 0xDDFAFF, red 255, green 250, blue 221) and no icon
// column section. Many items make the popup larger than the item drawn at
// (10, 10), so the item lies inside the menu's border image.
class PlainMenuBackground : public MenuTest {
protected:
    TacBytes Package() override {
        return PackageWithOptions(
            {{"PATTERN=~0133~0068~0145~0071~00\r\nIMAGEPERCENT=100\r\n", ""}, {"[ICOLINE]", "[ICOLINEGONE]"}});
    }
};

TEST_F(PlainMenuBackground, DisabledItemIsMixedWithThePopupBackground) {
    ui::TMenuItem* item = AddItem(L"\uC7AC\uC0DD (&A)", -1);
    AddItem(L"A long caption that widens the popup well past the item", -1);
    for (int i = 0; i < 6; ++i) AddItem(L"more", -1);
    Reskin();
    const TsBitmap enabled = DrawAlone(*item, {80, 20});
    item->Enabled = false;
    const TsBitmap disabled = DrawAlone(*item, {80, 20});
    const int back[3] = {221, 250, 255};  // blue, green, red
    int differing = 0, faded = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 90; ++x) {
            const uint8_t* e = enabled.Pixel(x, y);
            const uint8_t* d = disabled.Pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                const int expected = int(std::nearbyint(0.4 * e[c] + 0.6 * back[c]));
                differing += d[c] != expected;
                faded += d[c] != e[c];
            }
        }
    EXPECT_GT(faded, 0) << "the caption's ink at least changes";
    EXPECT_EQ(differing, 0);
}

TEST_F(SkinMenus, CharacterEightCaptionIsRightAligned) {
    ui::TMenuItem* item = AddItem(L"\bW", -1);
    ui::TMenuItem* blank = AddItem(L"", -1);
    Reskin();
    const TsBitmap drawn = DrawAlone(*item, {160, 20});
    const TsBitmap without = DrawAlone(*blank, {160, 20});
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    platform::UniqueFont menuFont(CreateFontIndirectW(&metrics.lfMenuFont));
    platform::WindowDc screen(nullptr);
    platform::ScopedSelect font(screen.get(), menuFont.get());
    SIZE spaces{}, w{};
    GetTextExtentPoint32W(screen.get(), L"      ", 6, &spaces);
    GetTextExtentPoint32W(screen.get(), L"W", 1, &w);
    // "W" then six spaces end at the item's right edge (10 + 160).
    const int textLeft = 10 + 160 - spaces.cx - w.cx;
    EXPECT_EQ(FirstDifferingColumn(drawn, without), textLeft);
}

TEST_F(SkinMenus, SwitchingOffGivesTheMenusBackAndKeepsTheApplicationsHandlers) {
    ui::TMenuItem* plain = AddItem(L"재생 (&A)", 0);
    ui::TMenuItem* own = AddItem(L"추가 (&B)", 1);
    int ownDrawn = 0;
    own->OnAdvancedDrawItem = [&ownDrawn](ui::TMenuItem*, HDC, const RECT&, const ui::TOwnerDrawState&) { ++ownDrawn; };
    Reskin();
    EXPECT_TRUE(menu->OwnerDraw);
    EXPECT_TRUE(plain->OnMeasureItem && plain->OnAdvancedDrawItem);
    EXPECT_TRUE(own->OnMeasureItem) << "the skin measures where the application does not";
    Menus().SwitchSkinning(false);
    EXPECT_FALSE(menu->OwnerDraw);
    EXPECT_FALSE(plain->OnMeasureItem || plain->OnAdvancedDrawItem);
    EXPECT_FALSE(own->OnMeasureItem);
    ASSERT_TRUE(own->OnAdvancedDrawItem);
    own->OnAdvancedDrawItem(own, nullptr, RECT{}, {});
    EXPECT_EQ(ownDrawn, 1);
    // The toolkit's own menu opens and runs its items again.
    bool chosen = false;
    plain->OnClick = [&chosen](ui::TComponent*) { chosen = true; };
    ASSERT_TRUE(RunWhileOpen(*menu, [](HWND p) {
        PressMenuKey(p, VK_DOWN);
        PressMenuKey(p, VK_RETURN);
    }));
    EXPECT_TRUE(chosen);
}

TEST_F(SkinMenus, ManagerSwitchesItsMenusWithItsSkin) {
    AddItem(L"재생 (&A)", 0);
    Reskin();
    ASSERT_TRUE(menu->OwnerDraw);
    manager->SetActive(false);
    EXPECT_FALSE(menu->OwnerDraw);
    manager->SetActive(true);
    EXPECT_TRUE(menu->OwnerDraw);
    manager->SetSkinnedPopups(false);
    EXPECT_FALSE(menu->OwnerDraw);
}

// The window-creation hook hands each popup-menu window over as it is made;
// the menus take over its window procedure then, and give it back when the
// hook goes, or forget it when the window goes first.
TEST_F(SkinMenus, PopupWindowsHandedOverAtCreationAreGivenBack) {
    AddItem(L"재생 (&A)", 0);
    Reskin();
    TacPopupMenuSeam& seam = PopupMenuSeam();
    ASSERT_TRUE(seam.AdoptMenuWindow && seam.ReleaseMenuWindows);
    auto popupWindow = [] {
        return CreateWindowExW(WS_EX_TOOLWINDOW, L"#32768", L"", WS_POPUP, 0, 0, 80, 40, nullptr, nullptr, nullptr,
                               nullptr);
    };
    HWND kept = popupWindow();
    HWND destroyed = popupWindow();
    ASSERT_TRUE(kept && destroyed);
    const LONG_PTR ownProc = GetWindowLongPtrW(kept, GWLP_WNDPROC);
    seam.AdoptMenuWindow(kept);
    seam.AdoptMenuWindow(destroyed);
    EXPECT_NE(GetWindowLongPtrW(kept, GWLP_WNDPROC), ownProc);
    DestroyWindow(destroyed);
    seam.ReleaseMenuWindows();
    EXPECT_EQ(GetWindowLongPtrW(kept, GWLP_WNDPROC), ownProc);
    DestroyWindow(kept);

    Menus().SwitchSkinning(false);
    EXPECT_FALSE(seam.AdoptMenuWindow || seam.ReleaseMenuWindows) << "a skin without menus takes no windows";
}

}  // namespace
}  // namespace zz::skin::test
