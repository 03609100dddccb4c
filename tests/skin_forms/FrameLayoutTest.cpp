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
