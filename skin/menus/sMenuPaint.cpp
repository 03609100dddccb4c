/*
 * Paints the parts of skinned popup menus that need no text, on portable 24-bit bitmaps drawn from
 * the skin tables. MenuSectionsOf looks up the section and border-image indices once.
 * PaintPopupBackground builds the whole popup's background and the outline rectangles to cut from
 * its window. The item, divider and title painters each start by copying their rectangle of that
 * background into the item's face and then layer a section over it. CopyPixels is the clipped copy
 * they all share.
 */
#include "skin/menus/sMenuPaint.h"

#include <algorithm>
#include <cstring>

#include "skin/paint/sBorderImage.h"
#include "skin/paint/sSectionPaint.h"

namespace zz::skin {
namespace {

// Section references carry the section's normal texture index ("PATTERN") and its hot texture
// index ("HOTPATTERN") for the painting helpers.
TsSectionRef RefOf(const TsSkinTables& skin, int section, const std::string& name) {
    TsSectionRef ref;
    ref.Skin = &skin;
    ref.SectionIndex = section;
    ref.SectionName = name;
    ref.TextureIndex = skin.FindTexture(section, name, "PATTERN");
    ref.HotTextureIndex = skin.FindTexture(section, name, "HOTPATTERN");
    return ref;
}

int BorderOf(const TsSkinTables& skin, int section, const std::string& name) {
    const int mask = skin.FindMask(section, name, "BORDERSMASK");
    const TsMaskData* data = skin.Mask(mask);
    // A mask without images counts as no border image, so callers only have to test for -1.
    return data && data->ImageCount > 0 ? mask : -1;
}

}  // namespace

TsMenuSections MenuSectionsOf(const TsSkinTables& skin, const std::string& icoLineSkin) {
    TsMenuSections s;
    s.MainMenu = skin.FindSection("MAINMENU");
    s.MainMenuBorder = BorderOf(skin, s.MainMenu, "MAINMENU");
    s.IcoLineName = icoLineSkin;
    // An empty icon-line name means there is no icon column, and no lookup is made.
    s.IcoLine = icoLineSkin.empty() ? -1 : skin.FindSection(icoLineSkin);
    s.MenuItem = skin.FindSection("MENUITEM");
    // The divider's border image is looked up inside the "DIVIDERV" section itself.
    s.DividerBorder = BorderOf(skin, skin.FindSection("DIVIDERV"), "DIVIDERV");
    s.Toolbar = skin.FindSection("TOOLBAR");
    s.GlobalInfo = skin.FindSection("GLOBALINFO");
    return s;
}

int SkinBorderWidth(const TsSkinTables& skin, const TsMenuSections& sections) {
    const TsMaskData* border = skin.Mask(sections.MainMenuBorder);
    return SkinBorderWidthOf(border != nullptr, border ? border->BorderWidth : 0);
}

// Does nothing when the two bitmaps have different pixel formats.
void CopyPixels(TsBitmap& dst, TsPoint at, const TsBitmap& src, TsRect srcRect) {
    if (dst.BitsPerPixel() != src.BitsPerPixel()) return;
    const int dx = at.X - srcRect.Left, dy = at.Y - srcRect.Top;
    // Clips the source rectangle to the source bitmap and to the destination bitmap moved back
    // into source coordinates. With at (5, 5), srcRect (10, 10, 30, 30) and a 20x20 destination,
    // dx is -5, so the destination becomes (5, 5, 25, 25) in source terms. The result is (10, 10,
    // 25, 25): 15 rows of 15 pixels land at 5..20.
    const TsRect from = srcRect.Intersect(src.Bounds()).Intersect(dst.Bounds().Offset(-dx, -dy));
    if (from.IsEmpty()) return;
    // Each row is one memcpy of the clipped width times the bytes per pixel.
    const size_t bytes = size_t(from.Width()) * size_t(src.BytesPerPixel());
    for (int y = from.Top; y < from.Bottom; ++y)
        std::memcpy(dst.Pixel(from.Left + dx, y + dy), src.Pixel(from.Left, y), bytes);
}

TsPopupBackground PaintPopupBackground(const TsSkinTables& skin, const TsMenuSections& sections, int width, int height,
                                       int iconColumnWidth, int skinBorderWidth, int extraLineWidth) {
    // The bitmap is at least 1x1, so later bounds and pixel access never meet an empty bitmap.
    TsPopupBackground result{NewBitmap24(std::max(width, 1), std::max(height, 1)), {}};
    TsBitmap& bg = result.Pixels;
    if (sections.MainMenu >= 0)
        PaintSectionBackground(RefOf(skin, sections.MainMenu, "MAINMENU"), {}, bg, {0, 0}, bg.Bounds(), 0);
    // The column lies inside the border on top and bottom. A height of 5 with a border of 3 gives
    // -1, and then no column is painted.
    const int columnHeight = height - 2 * skinBorderWidth;
    if (sections.IcoLine >= 0 && iconColumnWidth > 0 && columnHeight > 0) {
        const TsPoint at{extraLineWidth + skinBorderWidth, skinBorderWidth};
        TsBitmap column = NewBitmap24(iconColumnWidth, columnHeight);
        // The column is painted into its own bitmap, with the background as its parent at the
        // column's offset, and then copied back into place.
        PaintSectionLayers(RefOf(skin, sections.IcoLine, sections.IcoLineName), TsParentCacheInfo::Over(bg), column, at,
                           column.Bounds(), 0, {});
        CopyPixels(bg, at, column, column.Bounds());
    }
    // The border image is painted last, over the section and the column. Without one, OuterRects
    // stays empty.
    if (sections.MainMenuBorder >= 0) result.OuterRects = PaintBorderMask(bg, 0, skin, sections.MainMenuBorder);
    return result;
}

void PaintMenuItemFace(const TsSkinTables& skin, const TsMenuSections& sections, const TsBitmap& background,
                       TsRect itemRect, int state, TsBitmap& face) {
    // The face always starts as the background under the item, so without a "MENUITEM" section it
    // stays exactly that.
    CopyPixels(face, {0, 0}, background, itemRect);
    if (sections.MenuItem < 0) return;
    PaintSectionLayers(RefOf(skin, sections.MenuItem, "MENUITEM"), TsParentCacheInfo::Over(background), face,
                       {itemRect.Left, itemRect.Top}, face.Bounds(), state, {});
}

bool PaintMenuDivider(const TsSkinTables& skin, const TsMenuSections& sections, const TsBitmap& background,
                      TsRect itemRect, int left, int right, TsBitmap& face) {
    // Returns before touching the face, so the caller must fill the face itself.
    if (sections.DividerBorder < 0) return false;
    CopyPixels(face, {0, 0}, background, itemRect);
    const TsRect line{left, 0, right, face.Height()};
    // An empty line still counts as drawn, and the face then holds just the background.
    if (line.IsEmpty()) return true;
    PaintBorderImage(face, line, true, false, 0, skin, sections.DividerBorder,
                     TsParentCacheInfo::Over(background, itemRect.Left + left, itemRect.Top));
    return true;
}

void PaintMenuTitleBand(const TsSkinTables& skin, const TsMenuSections& sections, const TsBitmap& background,
                        TsRect itemRect, int extraLineWidth, TsBitmap& face) {
    CopyPixels(face, {0, 0}, background, itemRect);
    if (sections.Toolbar < 0) return;
    // The band starts after the extra line and stops one pixel short of the face's right edge.
    const TsRect band{extraLineWidth, 0, face.Width() - 1, face.Height()};
    if (band.IsEmpty()) return;
    PaintSectionLayers(RefOf(skin, sections.Toolbar, "TOOLBAR"), TsParentCacheInfo::Over(background), face,
                       {itemRect.Left + band.Left, itemRect.Top}, band, 0, {});
}

// Reads the background at the item's position in the popup. Face pixels whose background pixel
// lies outside the background bitmap are left unchanged.
void FadeDisabledItem(TsBitmap& face, const TsBitmap& background, TsPoint itemOrigin) {
    for (int y = 0; y < face.Height(); ++y) {
        const int by = y + itemOrigin.Y;
        if (by < 0 || by >= background.Height()) continue;
        for (int x = 0; x < face.Width(); ++x) {
            const int bx = x + itemOrigin.X;
            if (bx < 0 || bx >= background.Width()) continue;
            const uint8_t* b = background.Pixel(bx, by);
            // The background pixel is tested byte by byte, and such a pixel leaves the face pixel
            // as it is.
            if (b[0] == 0xFF && b[1] == 0 && b[2] == 0xFF) continue;
            uint8_t* p = face.Pixel(x, y);
            // 0.4 p + 0.6 b = (2p + 3b) / 5; a fifth never ends in a half,
            // so adding two fifths before the division rounds to nearest.
            for (int c = 0; c < 3; ++c) p[c] = uint8_t((2 * p[c] + 3 * b[c] + 2) / 5);
        }
    }
}

}  // namespace zz::skin
