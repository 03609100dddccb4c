#include "skin/forms/sFrameLayout.h"

namespace zz::skin {
namespace {

bool Contains(const TsRect& r, TsPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// The caption band: below the top border, above the client area.
int BandTop(const TacFrameInput& input) { return input.Extents.Left; }

int CentredTop(int bandTop, int bandBottom, int height) { return bandTop + (bandBottom - bandTop - height) / 2; }

int VerticalShift(const TsSkinData& metrics) { return metrics.BorderMode == 1 ? metrics.CenterOffset : 0; }

}  // namespace

TacFrameLayout LayOutFrame(const TacFrameInput& input, const TsSkinData& metrics) {
    TacFrameLayout layout;
    const TsRect& e = input.Extents;
    layout.Title = {0, 0, input.Width, e.Top};
    layout.Client = {e.Left, e.Top, input.Width - e.Right, input.Height - e.Bottom};
    const int bandTop = BandTop(input);
    const int shift = VerticalShift(metrics);

    int right = input.Width - e.Right - metrics.BIRightMargin;
    for (int i = 0; i < kTitleButtonCount; ++i) {
        const TsSize size = input.Buttons[size_t(i)];
        if (size.Width <= 0 || size.Height <= 0) continue;
        const int top = (metrics.BIVAlign == 1 ? metrics.BITopMargin : CentredTop(bandTop, e.Top, size.Height)) + shift;
        layout.Buttons[size_t(i)] = RectOfSize(right - size.Width, top, size.Width, size.Height);
        right -= size.Width + metrics.BISpacing;
    }

    int left = e.Left + metrics.BILeftMargin;
    if (input.Icon.Width > 0 && input.Icon.Height > 0) {
        layout.Icon = RectOfSize(left, CentredTop(bandTop, e.Top, input.Icon.Height) + shift, input.Icon.Width,
                                 input.Icon.Height);
        left = layout.Icon.Right + 4;
    }
    layout.Text = {left, bandTop + shift, std::max(left, right - 2), e.Top + shift};
    return layout;
}

TacTitleButton TitleButtonAt(const TacFrameLayout& layout, TsPoint point) {
    for (int i = 0; i < kTitleButtonCount; ++i)
        if (!layout.Buttons[size_t(i)].IsEmpty() && Contains(layout.Buttons[size_t(i)], point))
            return TacTitleButton(i);
    return TacTitleButton::None;
}

}  // namespace zz::skin
