// Menus with bad items and a skin without the menu section: painted inside
// their rectangles, no crash, and the program goes on.
#include <string>

#include "MenuTestSupport.h"

namespace zz::skin::test {
namespace {

// Every pixel outside the item's rectangle at (10, 10) still holds the
// sentinel colour.
std::string OverflowOf(const TsBitmap& bmp, SIZE size) {
    // Scans the whole bitmap, which DrawAlone makes 20 pixels larger in each dimension than the
    // item rectangle at (10, 10), and reports the first pixel outside that rectangle that no
    // longer holds kSentinel; an empty string means nothing overflowed.
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) {
            const bool inside = x >= 10 && x < 10 + size.cx && y >= 10 && y < 10 + size.cy;
            if (!inside && bmp.ColorAt(x, y) != kSentinel)
                return "painted at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return {};
}

class MenuFaults : public MenuTest {};

TEST_F(MenuFaults, BadItemsArePaintedInsideTheirRectangles) {
    struct Case {
        const char* name;
        std::wstring caption;
        int image;
        SIZE size;
    };
    // The cases cover a missing image, an index past the list's three icons, an empty caption and
    // a 400-character one, a separator, and a 3 x 3 rectangle.
    const Case cases[] = {
        {"no image", L"재생 (&A)", -1, {120, 20}}, {"image beyond the list", L"추가 (&B)", 99, {120, 20}},
        {"empty caption", L"", 0, {120, 20}},      {"very long caption", std::wstring(400, L'가'), 1, {120, 20}},
        {"separator", L"-", -1, {120, 2}},         {"tiny rectangle", L"비우기 (&C)", 2, {3, 3}},
    };
    for (const Case& c : cases) {
        ui::TMenuItem* item = AddItem(c.caption, c.image);
        // Skinning is switched off and on after each added item, before it is drawn.
        Reskin();
        for (const bool selected : {false, true}) {
            ui::TOwnerDrawState state;
            state.Selected = selected;
            EXPECT_EQ(OverflowOf(DrawAlone(*item, c.size, state), c.size), "") << c.name;
        }
        // The disabled item is drawn with the state argument left out.
        item->Enabled = false;
        EXPECT_EQ(OverflowOf(DrawAlone(*item, c.size), c.size), "") << c.name << " disabled";
    }
}

TEST_F(MenuFaults, FortyItemsOpenPaintAndRun) {
    std::vector<RECT> painted;
    int clicked = -1;
    for (int i = 0; i < 40; ++i) {
        // Every tenth item (9, 19, 29, 39) is a separator, and i % 5 - 1 cycles the image index
        // through -1 to 3, so items with no image and with index 3, past the three icons, occur
        // too.
        ui::TMenuItem* item = AddItem(i % 10 == 9 ? L"-" : L"항목 " + std::to_wstring(i), i % 5 - 1);
        item->OnDrawItem = [&painted](ui::TMenuItem*, HDC, const RECT& r, bool) { painted.push_back(r); };
        item->OnClick = [&clicked, i](ui::TComponent*) { clicked = i; };
    }
    Reskin();
    RECT client{};
    ASSERT_TRUE(RunWhileOpen(*menu, [&](HWND popup) {
        GetClientRect(popup, &client);
        PressMenuKey(popup, VK_UP);  // wraps to the last item
        PressMenuKey(popup, VK_RETURN);
    }));
    // 38 rather than 39, because the last item, 39, is a separator and the highlight does not stop
    // on it.
    EXPECT_EQ(clicked, 38);
    ASSERT_FALSE(painted.empty());
    for (const RECT& r : painted) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        // Each painted rectangle must lie within the popup's client area at the left, top and
        // bottom.
        EXPECT_LE(r.bottom, client.bottom);
    }
}

// The internal skin with its menu section renamed away.
class NoMainMenu : public MenuTest {
protected:
    TacBytes Package() override { return PackageWithOptions({{"[MAINMENU]", "[MAINMENUGONE]"}}); }
};

TEST_F(NoMainMenu, MenusKeepTheSystemLookAndStillWork) {
    ASSERT_LT(manager->Skin().FindSection("MAINMENU"), 0);
    bool chosen = false;
    AddItem(L"재생 (&A)", 0)->OnClick = [&chosen](ui::TComponent*) { chosen = true; };
    AddItem(L"추가 (&B)", 1);
    Reskin();
    // Without MAINMENU the menu is not made owner-drawn, yet a click still reaches OnClick.
    EXPECT_FALSE(menu->OwnerDraw);
    ASSERT_TRUE(RunWhileOpen(*menu, [](HWND p) {
        PressMenuKey(p, VK_DOWN);
        PressMenuKey(p, VK_RETURN);
    }));
    EXPECT_TRUE(chosen);
}

}  // namespace
}  // namespace zz::skin::test
