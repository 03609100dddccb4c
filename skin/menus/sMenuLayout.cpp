/*
 * Classifies a menu item by its caption and derives item, column and popup sizes from measured
 * text sizes, icon sizes and TsMenuMetrics, using integer arithmetic only. MenuItemKindOf drives
 * TitleText and MenuItemHeight, and PopupSize combines the per-item sizes into columns.
 */
#include "skin/menus/sMenuLayout.h"

#include <algorithm>

namespace zz::skin {

TsMenuItemKind MenuItemKindOf(const std::wstring& caption) {
    if (caption == L"-") return TsMenuItemKind::Separator;
    // Two dashes, "--", is already a title, and TitleText turns it into an empty string.
    if (caption.size() > 1 && caption.front() == L'-' && caption.back() == L'-') return TsMenuItemKind::Title;
    return TsMenuItemKind::Normal;
}

std::wstring TitleText(const std::wstring& caption) {
    if (MenuItemKindOf(caption) != TsMenuItemKind::Title) return caption;
    return caption.substr(1, caption.size() - 2);
}

// Works in quarters of 5 x value. For 13: 65 / 4 gives 16 rest 1, so 16. For 6: 30 / 4 gives 7
// rest 2, a tie, so it goes to the even 8. For 2: 10 / 4 gives 2 rest 2, so it stays 2.
int ScaledTextHeight(int textHeight) {
    const int fifths = textHeight * 5;
    const int whole = fifths / 4;
    const int rest = fifths % 4;
    if (rest < 2) return whole;
    if (rest > 2) return whole + 1;
    return whole + (whole & 1);
}

int MenuItemHeight(TsMenuItemKind kind, int textHeight, TsIconSize icon, const TsMenuMetrics& m) {
    switch (kind) {
    // A separator's height is fixed and does not depend on the font or the icon.
    case TsMenuItemKind::Separator: return 2;
    case TsMenuItemKind::Title: return ScaledTextHeight(textHeight) + 2 * m.Margin;
    case TsMenuItemKind::Normal: break;
    }
    return std::max(ScaledTextHeight(textHeight), icon.Height) + 2 * m.Margin;
}

int MenuItemWidth(int textWidth, TsIconSize icon, const TsMenuMetrics& m, bool firstColumn) {
    // With a 16-wide icon, 100 pixels of text, Margin 2 and Spacing 6: 32 + 100 + 6 + 6 = 144.
    const int width = 2 * icon.Width + textWidth + 3 * m.Margin + m.Spacing;
    return firstColumn ? width + m.ExtraLineWidth : width;
}

int IconColumnWidth(TsIconSize icon, const TsMenuMetrics& m) { return m.Margin + icon.Width + m.Spacing; }

int CaptionOffset(TsIconSize icon, const TsMenuMetrics& m) { return icon.Width + 2 * m.Margin + m.Spacing; }

TsPoint IconPosition(int itemHeight, TsIconSize icon) {
    // The same inset is used for x and y. A 20-high item with a 16-high icon puts the icon at (2,
    // 2).
    const int inset = (itemHeight - icon.Height) / 2;
    return {inset, inset};
}

TsCaptionText CaptionForDrawing(const std::wstring& caption) {
    if (caption.empty() || caption.front() != L'\x08') return {caption, false};
    // The leading mark is dropped from the text that gets drawn.
    return {caption.substr(1) + L"      ", true};
}

// Cells of widths 100 and 80, then a cell of width 90 that starts a column: the columns are 112
// and 102 wide, 112 + 102 + 4 = 218, and the default border of 3 on each side gives 224.
TsMenuSize PopupSize(const std::vector<TsMenuCell>& cells, const TsMenuMetrics& m) {
    int width = 0, height = 0;
    int columnWidth = 0, columnHeight = 0;
    bool firstColumn = true;
    auto closeColumn = [&] {
        width += columnWidth + (firstColumn ? 0 : 4);
        height = std::max(height, columnHeight);
        columnWidth = columnHeight = 0;
        firstColumn = false;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        // A break on the first cell is ignored, because no column is open yet.
        if (cells[i].Break && i > 0) closeColumn();
        columnWidth = std::max(columnWidth, cells[i].Width + 12);
        columnHeight += cells[i].Height;
    }
    // An empty list never closes a column, so only the two borders remain.
    if (!cells.empty()) closeColumn();
    return {width + 2 * m.BorderWidth, height + 2 * m.BorderWidth};
}

int SkinBorderWidthOf(bool hasBorderImage, int borderImageWidth) {
    if (!hasBorderImage) return 0;
    return borderImageWidth > 0 ? borderImageWidth : 3;
}

}  // namespace zz::skin
