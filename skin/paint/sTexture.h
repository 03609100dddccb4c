#pragma once
// Textures of a section: tiles of a skin image (or a large JPEG pattern)
// spread over a rectangle by the texture's draw mode.
#include <vector>

#include "skin/data/sSkinTables.h"
#include "skin/paint/sPixelPieces.h"

namespace zz::skin {

// Texture draw modes of the skin's "~" references.
enum TsTextureMode : int {
    tmTile = 0,
    tmStretch = 1,
    tmTileTop = 2,
    tmTileLeft = 3,
    tmStretchTop = 4,
    tmStretchLeft = 5,
    tmTileBottom = 6,
    tmTileRight = 7,
    tmTileWholeRows = 10,
};

// `tile` (a rectangle of `image`) over rect by `drawMode`; answers the parts
// of rect left uncovered, which the caller fills with the section colour.
std::vector<TsRect> FillTexture(TsBitmap& bmp, TsRect rect, const TsPixelView& image, TsRect tile, int drawMode);
// A texture record of the skin: its own bitmap is tiled whole, a piece of the
// master bitmap follows the record's draw mode.
std::vector<TsRect> FillTexture(TsBitmap& bmp, TsRect rect, const TsSkinTables& skin, int maskIndex);

// A texture with a mask row: tiles of one state image mixed with the
// parent's background (rect's top-left lies at parent.X, parent.Y); mode 10
// tiles whole rows only and gives the rest the parent's background.
std::vector<TsRect> FillMaskedTexture(TsBitmap& bmp, TsRect rect, const TsParentCacheInfo& parent, int drawMode,
                                      const TsSkinTables& skin, int maskIndex);

}  // namespace zz::skin
