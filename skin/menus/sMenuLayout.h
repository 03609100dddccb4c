#pragma once
// The arithmetic of skinned popup menus: what kind an item is by its
// caption, how large it is, where its icon and text go, and how large the
// whole popup is. Portable: sizes of text come in as numbers.
#include <string>
#include <vector>

#include "skin/pixels/sGeometry.h"

namespace zz::skin {

enum class TsMenuItemKind { Separator, Title, Normal };

// "-" is a separator; a caption longer than one character that begins and
// ends with "-" is a title; anything else is a normal item.
TsMenuItemKind MenuItemKindOf(const std::wstring& caption);
// A title's caption without its dashes.
std::wstring TitleText(const std::wstring& caption);

// 1.25 x value rounded to the nearest integer, ties to even.
int ScaledTextHeight(int textHeight);

struct TsMenuMetrics {
    int Margin = 2;
    int Spacing = 6;
    int BorderWidth = 3;
    int ExtraLineWidth = 0;  // 0 when the popup shows no extra line
};

struct TsIconSize {
    int Width = 16;
    int Height = 16;
};

// textHeight: the height of "W" in the item's font.
int MenuItemHeight(TsMenuItemKind kind, int textHeight, TsIconSize icon, const TsMenuMetrics& m);
// textWidth: caption and shortcut measured on one line; firstColumn adds the
// extra line's width.
int MenuItemWidth(int textWidth, TsIconSize icon, const TsMenuMetrics& m, bool firstColumn);
// Width of the icon column painted under the icons.
int IconColumnWidth(TsIconSize icon, const TsMenuMetrics& m);
// Where the caption starts, counted from the item's left edge.
int CaptionOffset(TsIconSize icon, const TsMenuMetrics& m);
// The icon's top-left corner inside the item: square inset, centred in height.
TsPoint IconPosition(int itemHeight, TsIconSize icon);

// A caption that begins with character 8 is right-aligned: the mark goes
// and six spaces follow the text.
struct TsCaptionText {
    std::wstring Text;
    bool RightAligned = false;
};
TsCaptionText CaptionForDrawing(const std::wstring& caption);

struct TsMenuSize {
    int Width = 0;
    int Height = 0;
};

// One visible item as the popup's size sees it.
struct TsMenuCell {
    int Width = 0;
    int Height = 0;
    bool Break = false;  // starts a new column
};
// Columns side by side, 4 pixels apart, each as wide as its widest item
// plus 12; as high as the highest column; the border round all of it.
TsMenuSize PopupSize(const std::vector<TsMenuCell>& cells, const TsMenuMetrics& m);

// The width of the skin's popup border: the border image's own width value,
// 3 when that is not positive, 0 without a border image.
int SkinBorderWidthOf(bool hasBorderImage, int borderImageWidth);

}  // namespace zz::skin
