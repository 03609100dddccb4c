#pragma once
// The pixels of skinned popup menus that need no text: the popup's
// background (menu section, icon column, border image) with the outline to
// cut from its window, the item face, the separator and the disabled look.
// Portable: the Windows side adds icons and captions.
#include <string>
#include <vector>

#include "skin/data/sSkinTables.h"
#include "skin/menus/sMenuLayout.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// The sections menus are painted from, looked up once per skin (-1: none).
struct TsMenuSections {
    int MainMenu = -1;
    int MainMenuBorder = -1;  // its border image
    int IcoLine = -1;
    std::string IcoLineName;
    int MenuItem = -1;
    int DividerBorder = -1;  // "DIVIDERV"'s border image
    int Toolbar = -1;
    int GlobalInfo = -1;
};
TsMenuSections MenuSectionsOf(const TsSkinTables& skin, const std::string& icoLineSkin);
// SkinBorderWidth of the loaded skin.
int SkinBorderWidth(const TsSkinTables& skin, const TsMenuSections& sections);

struct TsPopupBackground {
    TsBitmap Pixels;  // 24-bit, the popup window's size
    // Parts outside the border image's rounded outline, to be cut from the
    // popup window's region.
    std::vector<TsRect> OuterRects;
};
// iconColumnWidth: Margin + icon width + Spacing.
TsPopupBackground PaintPopupBackground(const TsSkinTables& skin, const TsMenuSections& sections, int width, int height,
                                       int iconColumnWidth, int skinBorderWidth, int extraLineWidth);

// Copies srcRect of src to dst at `at`, clipped to both (same pixel format).
void CopyPixels(TsBitmap& dst, TsPoint at, const TsBitmap& src, TsRect srcRect);

// The item's face: the background under itemRect, then "MENUITEM" in
// `state` over it. `face` is itemRect's size.
void PaintMenuItemFace(const TsSkinTables& skin, const TsMenuSections& sections, const TsBitmap& background,
                       TsRect itemRect, int state, TsBitmap& face);
// A separator from "DIVIDERV"'s border image between left and right of the
// item; false when the skin has no such image (the caller draws a line).
bool PaintMenuDivider(const TsSkinTables& skin, const TsMenuSections& sections, const TsBitmap& background,
                      TsRect itemRect, int left, int right, TsBitmap& face);
// A title's band: "TOOLBAR" in state 0 over the background, one pixel short
// of the right edge.
void PaintMenuTitleBand(const TsSkinTables& skin, const TsMenuSections& sections, const TsBitmap& background,
                        TsRect itemRect, int extraLineWidth, TsBitmap& face);
// A disabled item: 0.4 x item + 0.6 x background under it, rounded; pure
// magenta background pixels leave the item pixel alone.
void FadeDisabledItem(TsBitmap& face, const TsBitmap& background, TsPoint itemOrigin);

}  // namespace zz::skin
