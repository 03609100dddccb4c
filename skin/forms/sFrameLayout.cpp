/*
 * Computes the skinned frame's geometry in window coordinates from the window size, its non-client
 * extents and the skin's GLOBALINFO metrics. LayOutFrame places the caption buttons right to left,
 * then the form's own buttons left of them, then the icon and text from the left. TitleButtonAt
 * and UserButtonAt then hit-test points against the resulting layout.
 */
#include "skin/forms/sFrameLayout.h"

#include <algorithm>

namespace zz::skin {
namespace {

// Half-open: the right and bottom edges are outside.
bool Contains(const TsRect& r, TsPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// The caption band: below the top border, above the client area; for a
// maximised window the skin's MAXHEIGHT rows above the client area.
int BandTop(const TacFrameInput& input, const TsSkinData& metrics) {
    if (input.Zoomed && metrics.MaxTitleHeight > 0)
        return std::clamp(input.Extents.Top - metrics.MaxTitleHeight, 0, input.Extents.Top);
    // When not maximised, the band starts as far down as the left border is wide. With extents
    // left 8 and top 31, the band is rows 8 to 31.
    return input.Extents.Left;
}

TsRect Union(const TsRect& a, const TsRect& b) {
    // An empty accumulator takes the other rectangle as is, so the union does not reach back to
    // the origin.
    if (a.IsEmpty()) return b;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// For a band from 8 to 31 and a height of 21, the top is 8 + (23 − 21) / 2 = 9.
int CentredTop(int bandTop, int bandBottom, int height) { return bandTop + (bandBottom - bandTop - height) / 2; }

int VerticalShift(const TsSkinData& metrics) { return metrics.BorderMode == 1 ? metrics.CenterOffset : 0; }

}  // namespace

TacFrameLayout LayOutFrame(const TacFrameInput& input, const TsSkinData& metrics) {
    TacFrameLayout layout;
    const TsRect& e = input.Extents;
    layout.Title = {0, 0, input.Width, e.Top};
    layout.Client = {e.Left, e.Top, input.Width - e.Right, input.Height - e.Bottom};
    const int bandTop = BandTop(input, metrics);
    const int shift = VerticalShift(metrics);

    int right = input.Width - e.Right - metrics.BIRightMargin;
    // Buttons go in enum order from the right: Close outermost, then Maximize, Minimize and Help.
    // An absent button leaves no gap.
    for (int i = 0; i < kTitleButtonCount; ++i) {
        const TsSize size = input.Buttons[size_t(i)];
        if (size.Width <= 0 || size.Height <= 0) continue;
        const int top = (metrics.BIVAlign == 1 ? metrics.BITopMargin : CentredTop(bandTop, e.Top, size.Height)) + shift;
        layout.Buttons[size_t(i)] = RectOfSize(right - size.Width, top, size.Width, size.Height);
        layout.ButtonBar = Union(layout.ButtonBar, layout.Buttons[size_t(i)]);
        right -= size.Width + metrics.BISpacing;
    }

    if (input.UserButtons > 0 && input.UserButton.Width > 0 && input.UserButton.Height > 0) {
        const TsSize size = input.UserButton;
        const int top = (metrics.BIVAlign == 1 ? metrics.BITopMargin : CentredTop(bandTop, e.Top, size.Height)) + shift;
        // A block for all the user buttons is reserved first, and they are then filled left to
        // right. If the leftmost caption button's left edge is 102 and the spacing is 2, right is
        // 100. Two 20-wide buttons then make right 56 and occupy 58–78 and 80–100.
        right -= (size.Width + metrics.BISpacing) * input.UserButtons;
        for (int i = 0; i < input.UserButtons; ++i) {
            layout.UserButtons.push_back(RectOfSize(right + metrics.BISpacing + i * (size.Width + metrics.BISpacing),
                                                    top, size.Width, size.Height));
            layout.ButtonBar = Union(layout.ButtonBar, layout.UserButtons.back());
        }
    }

    int left = e.Left + metrics.BILeftMargin;
    if (input.Icon.Width > 0 && input.Icon.Height > 0) {
        layout.Icon = RectOfSize(left, CentredTop(bandTop, e.Top, input.Icon.Height) + shift, input.Icon.Width,
                                 input.Icon.Height);
        left = layout.Icon.Right + 4;
    }
    // The right edge is kept at least at left, so a crowded caption gives an empty text rectangle
    // rather than an inverted one.
    layout.Text = {left, bandTop + shift, std::max(left, right - 2), e.Top + shift};
    return layout;
}

TacTitleButton TitleButtonAt(const TacFrameLayout& layout, TsPoint point) {
    // On overlap, the first button in enum order wins.
    for (int i = 0; i < kTitleButtonCount; ++i)
        if (!layout.Buttons[size_t(i)].IsEmpty() && Contains(layout.Buttons[size_t(i)], point))
            return TacTitleButton(i);
    return TacTitleButton::None;
}

int UserButtonAt(const TacFrameLayout& layout, TsPoint point) {
    for (size_t i = 0; i < layout.UserButtons.size(); ++i)
        if (Contains(layout.UserButtons[i], point)) return int(i);
    return -1;
}

}  // namespace zz::skin
