// The arithmetic of skinned menus, worked out by hand.
#include <gtest/gtest.h>

#include "skin/menus/sMenuLayout.h"

namespace zz::skin {
namespace {

TEST(MenuLayout, ItemKindsFollowTheCaption) {
    struct Case {
        const wchar_t* caption;
        TsMenuItemKind kind;
        const wchar_t* title;
    };
    // A lone "-" is a separator; a caption that starts and ends with "-" and has at least two
    // characters is a title with the dashes stripped, so "--" gives an empty title; any other
    // caption is normal and keeps its text.
    const Case cases[] = {
        {L"-", TsMenuItemKind::Separator, L"-"},
        {L"-Tools-", TsMenuItemKind::Title, L"Tools"},
        {L"--", TsMenuItemKind::Title, L""},
        {L"-a", TsMenuItemKind::Normal, L"-a"},
        {L"a-", TsMenuItemKind::Normal, L"a-"},
        {L"", TsMenuItemKind::Normal, L""},
        {L"재생 (&A)", TsMenuItemKind::Normal, L"재생 (&A)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuItemKindOf(c.caption), c.kind) << c.caption;
        EXPECT_EQ(TitleText(c.caption), c.title) << c.caption;
    }
}

TEST(MenuLayout, TextHeightIsScaledByAQuarterRoundingTiesToEven) {
    // 1.25 x h: 13 -> 16.25, 14 -> 17.5 (tie, even 18), 10 -> 12.5 (tie,
    // even 12), 6 -> 7.5 (tie, even 8), 15 -> 18.75.
    const int cases[][2] = {{13, 16}, {14, 18}, {10, 12}, {6, 8}, {15, 19}, {0, 0}};
    // A height of zero stays zero.
    for (const auto& c : cases) EXPECT_EQ(ScaledTextHeight(c[0]), c[1]) << c[0];
}

TEST(MenuLayout, ItemHeightsOfThePlayersMenus) {
    const TsMenuMetrics m;  // margin 2, spacing 6
    const TsIconSize icon{16, 16};
    // max(round(1.25 x 13), 16) + 2 x 2 = 20.
    EXPECT_EQ(MenuItemHeight(TsMenuItemKind::Normal, 13, icon, m), 20);
    // A taller font wins over the icon: round(1.25 x 16) = 20, + 4.
    EXPECT_EQ(MenuItemHeight(TsMenuItemKind::Normal, 16, icon, m), 24);
    // Titles ignore the icon: 16 + 4; separators are 2 high.
    EXPECT_EQ(MenuItemHeight(TsMenuItemKind::Title, 13, {16, 32}, m), 20);
    EXPECT_EQ(MenuItemHeight(TsMenuItemKind::Separator, 13, icon, m), 2);
}

TEST(MenuLayout, WidthsAndOffsetsOfAnItem) {
    TsMenuMetrics m;
    const TsIconSize icon{16, 16};
    // 2 x 16 + 50 + 3 x 2 + 6.
    EXPECT_EQ(MenuItemWidth(50, icon, m, true), 94);
    m.ExtraLineWidth = 32;
    // ExtraLineWidth is added only when the last argument is true: 94 + 32 = 126.
    EXPECT_EQ(MenuItemWidth(50, icon, m, true), 126);
    EXPECT_EQ(MenuItemWidth(50, icon, m, false), 94);
    m.ExtraLineWidth = 0;
    EXPECT_EQ(IconColumnWidth(icon, m), 24);  // 2 + 16 + 6
    EXPECT_EQ(CaptionOffset(icon, m), 26);    // 16 + 4 + 6
    // The icon is centred in the item height: (20 - 16) / 2 = 2, and (25 - 16) / 2 = 4.5 truncates
    // to 4; X is 2.
    EXPECT_EQ(IconPosition(20, icon).X, 2);
    EXPECT_EQ(IconPosition(20, icon).Y, 2);
    EXPECT_EQ(IconPosition(25, icon).Y, 4);
}

TEST(MenuLayout, CharacterEightRightAlignsAndAddsSixSpaces) {
    // A leading \b is removed, six spaces are appended and the text is right-aligned; a \b
    // anywhere else is left in place.
    const TsCaptionText marked = CaptionForDrawing(L"\bExit");
    EXPECT_EQ(marked.Text, L"Exit      ");
    EXPECT_TRUE(marked.RightAligned);
    const TsCaptionText plain = CaptionForDrawing(L"Exit\b");
    EXPECT_EQ(plain.Text, L"Exit\b");
    EXPECT_FALSE(plain.RightAligned);
    EXPECT_FALSE(CaptionForDrawing(L"").RightAligned);
}

TEST(MenuLayout, PopupSizeAddsColumnsAndTheBorder) {
    const TsMenuMetrics m;  // border 3
    // One column: widest 80 + 12, heights 20 + 2 + 20; border 3 each side.
    EXPECT_EQ(PopupSize({{80, 20}, {60, 2}, {70, 20}}, m).Width, 92 + 6);
    EXPECT_EQ(PopupSize({{80, 20}, {60, 2}, {70, 20}}, m).Height, 42 + 6);
    // Two columns: (80 + 12) + 4 + (50 + 12); the higher column counts.
    const TsMenuSize two = PopupSize({{80, 20}, {70, 20}, {50, 20, true}}, m);
    EXPECT_EQ(two.Width, 92 + 4 + 62 + 6);
    EXPECT_EQ(two.Height, 40 + 6);
    // With no items only the two borders remain, 3 + 3.
    EXPECT_EQ(PopupSize({}, m).Width, 6);
}

TEST(MenuLayout, SkinBorderWidthFallsBackToThree) {
    // Without a skin border the width is 0; a width of 0 or less falls back to 3.
    EXPECT_EQ(SkinBorderWidthOf(false, 5), 0);
    EXPECT_EQ(SkinBorderWidthOf(true, 5), 5);
    EXPECT_EQ(SkinBorderWidthOf(true, 0), 3);
    EXPECT_EQ(SkinBorderWidthOf(true, -2), 3);
}

}  // namespace
}  // namespace zz::skin
