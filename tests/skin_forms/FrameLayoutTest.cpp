// Where the skinned frame puts its title band, caption buttons, icon and
// text, for the metrics a skin's GLOBALINFO can give. Expected rectangles
// are worked out by hand from the window size and the frame's extents.
#include <gtest/gtest.h>

#include "skin/forms/sFrameLayout.h"

using namespace zz::skin;

namespace {

constexpr TsSize kButton{18, 18};
constexpr TsSize kNone{0, 0};

struct LayoutCase {
    const char* name;
    int biSpace, biVAlign, biTop, borderMode, centerOffset;
    std::array<TsSize, kTitleButtonCount> buttons;  // close, maximise, minimise, help
    TsSize icon;
    std::array<TsRect, kTitleButtonCount> expectedButtons;
    TsRect expectedIcon;
    TsRect expectedText;
};

// A 380 x 300 window, frame extents 4 (sides and bottom) and 23 (top),
// BILEFT 2, BIRIGHT 2: the rightmost button ends at 380 - 4 - 2 = 374; a
// centred 18-pixel button in the band from 4 to 23 starts at 4 + (19 - 18) / 2 = 4.
const LayoutCase kCases[] = {
    {"three buttons and an icon",
     0,
     0,
     0,
     0,
     0,
     {kButton, kButton, kButton, kNone},
     {16, 16},
     {TsRect{356, 4, 374, 22}, TsRect{338, 4, 356, 22}, TsRect{320, 4, 338, 22}, TsRect{}},
     TsRect{6, 5, 22, 21},
     TsRect{26, 4, 318, 23}},
    {"close alone, no icon",
     0,
     0,
     0,
     0,
     0,
     {kButton, kNone, kNone, kNone},
     kNone,
     {TsRect{356, 4, 374, 22}, TsRect{}, TsRect{}, TsRect{}},
     TsRect{},
     TsRect{6, 4, 354, 23}},
    {"a gap of 3 between buttons",
     3,
     0,
     0,
     0,
     0,
     {kButton, kNone, kButton, kButton},
     kNone,
     {TsRect{356, 4, 374, 22}, TsRect{}, TsRect{335, 4, 353, 22}, TsRect{314, 4, 332, 22}},
     TsRect{},
     TsRect{6, 4, 309, 23}},
    {"tops at BITOP",
     0,
     1,
     2,
     0,
     0,
     {kButton, kNone, kNone, kNone},
     kNone,
     {TsRect{356, 2, 374, 20}, TsRect{}, TsRect{}, TsRect{}},
     TsRect{},
     TsRect{6, 4, 354, 23}},
    {"border mode 1 moves everything down",
     0,
     0,
     0,
     1,
     5,
     {kButton, kNone, kNone, kNone},
     {16, 16},
     {TsRect{356, 9, 374, 27}, TsRect{}, TsRect{}, TsRect{}},
     TsRect{6, 10, 22, 26},
     TsRect{26, 9, 354, 28}},
    {"a taller button is centred upwards",
     0,
     0,
     0,
     0,
     0,
     {TsSize{20, 21}, kNone, kNone, kNone},
     kNone,
     {TsRect{354, 3, 374, 24}, TsRect{}, TsRect{}, TsRect{}},
     TsRect{},
     TsRect{6, 4, 352, 23}},
};

TacFrameInput MainWindowInput(const LayoutCase& c) {
    TacFrameInput input;
    input.Width = 380;
    input.Height = 300;
    input.Extents = {4, 23, 4, 4};
    input.Buttons = c.buttons;
    input.Icon = c.icon;
    return input;
}

TsSkinData Metrics(const LayoutCase& c) {
    TsSkinData metrics;
    metrics.BILeftMargin = 2;
    metrics.BIRightMargin = 2;
    metrics.BISpacing = int16_t(c.biSpace);
    metrics.BIVAlign = int16_t(c.biVAlign);
    metrics.BITopMargin = int16_t(c.biTop);
    metrics.BorderMode = int16_t(c.borderMode);
    metrics.CenterOffset = int16_t(c.centerOffset);
    return metrics;
}

void ExpectRect(const TsRect& actual, const TsRect& expected, const char* what) {
    EXPECT_EQ(actual, expected) << what << ": " << actual.Left << "," << actual.Top << "," << actual.Right << ","
                                << actual.Bottom;
}

}  // namespace

TEST(FrameLayout, PlacesButtonsIconAndTextByTheSkinMetrics) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const TacFrameLayout layout = LayOutFrame(MainWindowInput(c), Metrics(c));
        ExpectRect(layout.Title, {0, 0, 380, 23}, "title");
        ExpectRect(layout.Client, {4, 23, 376, 296}, "client");
        for (int i = 0; i < kTitleButtonCount; ++i)
            ExpectRect(layout.Buttons[size_t(i)], c.expectedButtons[size_t(i)], "button");
        ExpectRect(layout.Icon, c.expectedIcon, "icon");
        ExpectRect(layout.Text, c.expectedText, "text");
    }
}

TEST(FrameLayout, TextNeverRunsBackwardsOnANarrowWindow) {
    TacFrameInput input;
    input.Width = 40;
    input.Height = 40;
    input.Extents = {4, 23, 4, 4};
    input.Buttons = {kButton, kButton, kButton, kNone};
    input.Icon = {16, 16};
    const TacFrameLayout layout = LayOutFrame(input, TsSkinData{});
    EXPECT_TRUE(layout.Text.IsEmpty());
    EXPECT_GE(layout.Text.Right, layout.Text.Left);
}

TEST(FrameLayout, FindsTheButtonUnderAPointUpToItsEdges) {
    LayoutCase c = kCases[0];
    const TacFrameLayout layout = LayOutFrame(MainWindowInput(c), Metrics(c));
    struct Probe {
        TsPoint point;
        TacTitleButton expected;
    };
    const Probe probes[] = {
        {{356, 4}, TacTitleButton::Close},     {{373, 21}, TacTitleButton::Close},   {{374, 10}, TacTitleButton::None},
        {{355, 10}, TacTitleButton::Maximize}, {{320, 4}, TacTitleButton::Minimize}, {{319, 10}, TacTitleButton::None},
        {{360, 22}, TacTitleButton::None},     {{360, 3}, TacTitleButton::None},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(TitleButtonAt(layout, p.point), p.expected) << p.point.X << "," << p.point.Y;
}

// A maximised window keeps its frame extents, but its top border lies beyond
// the screen: buttons, icon and text are centred in the last MAXHEIGHT rows
// above the client area. With extents 4 and 30 and MAXHEIGHT 20 that band
// runs from 10 to 30: an 18-pixel button starts at 10 + (20 - 18) / 2 = 11,
// a 16-pixel icon at 12. A MAXHEIGHT taller than the extents is the whole
// top; a window that is not maximised keeps the band below its top border.
TEST(FrameLayout, AMaximisedWindowCentresItsCaptionInMaxHeight) {
    struct ZoomCase {
        const char* name;
        bool zoomed;
        int maxHeight;
        int buttonTop, iconTop, textTop;
    };
    const ZoomCase cases[] = {
        {"maximised", true, 20, 11, 12, 10},
        {"MAXHEIGHT beyond the top", true, 40, 6, 7, 0},
        {"not maximised", false, 20, 4 + (26 - 18) / 2, 4 + (26 - 16) / 2, 4},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        TacFrameInput input;
        input.Width = 380;
        input.Height = 300;
        input.Extents = {4, 30, 4, 4};
        input.Buttons = {kButton, kNone, kNone, kNone};
        input.Icon = {16, 16};
        input.Zoomed = c.zoomed;
        TsSkinData metrics;
        metrics.TitleHeight = 26;
        metrics.MaxTitleHeight = int16_t(c.maxHeight);
        const TacFrameLayout layout = LayOutFrame(input, metrics);
        ExpectRect(layout.Title, {0, 0, 380, 30}, "title");
        EXPECT_EQ(layout.Buttons[0].Top, c.buttonTop);
        EXPECT_EQ(layout.Icon.Top, c.iconTop);
        EXPECT_EQ(layout.Text.Top, c.textTop);
        EXPECT_EQ(layout.Text.Bottom, 30);
    }
}

// The "TITLEBAR" image goes behind the buttons: from the leftmost button's
// left edge to the close button's right edge, gaps included.
TEST(FrameLayout, TheButtonBarSpansEveryButton) {
    LayoutCase c = kCases[2];  // close, minimise and help with gaps of 3
    const TacFrameLayout layout = LayOutFrame(MainWindowInput(c), Metrics(c));
    ExpectRect(layout.ButtonBar, {314, 4, 374, 22}, "bar");
    c.buttons = {kNone, kNone, kNone, kNone};
    EXPECT_TRUE(LayOutFrame(MainWindowInput(c), Metrics(c)).ButtonBar.IsEmpty());
}

// The form's own title buttons continue leftwards from the caption buttons
// in their order: after close, maximise and minimise (the leftmost starting
// at 320) two 18 x 19 buttons take 284 to 302 and 302 to 320, centred at
// 4 + (19 - 19) / 2 = 4; the text stops 2 pixels before them.
TEST(FrameLayout, TheFormsOwnTitleButtonsComeLeftOfTheCaptionButtons) {
    LayoutCase c = kCases[0];
    TacFrameInput input = MainWindowInput(c);
    input.UserButtons = 2;
    input.UserButton = {18, 19};
    const TacFrameLayout layout = LayOutFrame(input, Metrics(c));
    ASSERT_EQ(layout.UserButtons.size(), 2u);
    ExpectRect(layout.UserButtons[0], {284, 4, 302, 23}, "first");
    ExpectRect(layout.UserButtons[1], {302, 4, 320, 23}, "second");
    ExpectRect(layout.Text, {26, 4, 282, 23}, "text");
    ExpectRect(layout.ButtonBar, {284, 4, 374, 23}, "bar");
    EXPECT_EQ(UserButtonAt(layout, {284, 10}), 0);
    EXPECT_EQ(UserButtonAt(layout, {319, 22}), 1);
    EXPECT_EQ(UserButtonAt(layout, {320, 10}), -1);
    EXPECT_EQ(UserButtonAt(layout, {283, 10}), -1);
}
