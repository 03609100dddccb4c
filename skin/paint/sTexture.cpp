/*
 * Spreads a texture tile over a rectangle and reports what stays uncovered, so the caller can
 * paint it in the section colour. FillTexture with a tile places a piece of an image by draw mode.
 * The record overload resolves a skin mask either to its own bitmap, tiled whole, or to a
 * master-bitmap rectangle drawn with the record's mode. FillMaskedTexture instead tiles state
 * image 0 of a record with its mask row, mixing it with the parent's background taken at the
 * rect's top-left.
 */
#include "skin/paint/sTexture.h"

#include "skin/paint/sBorderImage.h"

namespace zz::skin {
namespace {

// The piece covers exactly `tile` of `image`: its source origin is the tile's top-left and its
// size is the tile's size.
TsPiece TileOf(const TsPixelView& image, TsRect tile) {
    TsPiece p;
    p.Image = image;
    p.Src = {tile.Left, tile.Top};
    p.Width = tile.Width(), p.Height = tile.Height();
    return p;
}

std::vector<TsRect> NonEmpty(std::initializer_list<TsRect> rects) {
    std::vector<TsRect> out;
    for (const TsRect& r : rects)
        if (!r.IsEmpty()) out.push_back(r);
    return out;
}

}  // namespace

std::vector<TsRect> FillTexture(TsBitmap& bmp, TsRect rect, const TsPixelView& image, TsRect tile, int drawMode) {
    const TsPiece piece = TileOf(image, tile);
    // For an empty rect, an empty or inverted tile, or an empty image, nothing is painted and
    // nothing is reported uncovered.
    if (rect.IsEmpty() || piece.Width <= 0 || piece.Height <= 0 || image.Empty()) return {};
    // Edge bands are capped at rect's size: a 16x8 tile in a 10x50 rect gives a left band 10 wide,
    // which is the whole rect.
    const int tw = std::min(piece.Width, rect.Width()), th = std::min(piece.Height, rect.Height());
    const TsRect top{rect.Left, rect.Top, rect.Right, rect.Top + th};
    const TsRect left{rect.Left, rect.Top, rect.Left + tw, rect.Bottom};
    const TsRect bottom{rect.Left, rect.Bottom - th, rect.Right, rect.Bottom};
    const TsRect right{rect.Right - tw, rect.Top, rect.Right, rect.Bottom};
    switch (drawMode) {
    case tmTile: TilePiece(bmp, rect, piece); return {};
    case tmStretch: StretchPiece(bmp, rect, piece); return {};
    // Edge modes tile one band and hand back the rest. For example, a 100x50 rect with an 8-high
    // tile gets rows 0..8 tiled and rows 8..50 returned.
    case tmTileTop: TilePiece(bmp, top, piece); return NonEmpty({{rect.Left, top.Bottom, rect.Right, rect.Bottom}});
    case tmTileLeft: TilePiece(bmp, left, piece); return NonEmpty({{left.Right, rect.Top, rect.Right, rect.Bottom}});
    // Stretch modes scale the tile to the full length of one edge while keeping its natural size
    // across that edge.
    case tmStretchTop:
        StretchPiece(bmp, {rect.Left, rect.Top, rect.Right, rect.Top + piece.Height}, piece);
        return NonEmpty({{rect.Left, rect.Top + piece.Height, rect.Right, rect.Bottom}});
    case tmStretchLeft:
        StretchPiece(bmp, {rect.Left, rect.Top, rect.Left + piece.Width, rect.Bottom}, piece);
        return NonEmpty({{rect.Left + piece.Width, rect.Top, rect.Right, rect.Bottom}});
    case tmTileBottom: TilePiece(bmp, bottom, piece); return NonEmpty({{rect.Left, rect.Top, rect.Right, bottom.Top}});
    case tmTileRight: TilePiece(bmp, right, piece); return NonEmpty({{rect.Left, rect.Top, right.Left, rect.Bottom}});
    case tmTileWholeRows: {
        // Only whole tile rows are drawn. A height of 50 with an 8-high tile gives 48 tiled rows
        // and a 2-row strip returned; a rect lower than one tile gets nothing tiled and is
        // returned whole.
        const int rows = rect.Height() / piece.Height * piece.Height;
        TilePiece(bmp, {rect.Left, rect.Top, rect.Right, rect.Top + rows}, piece);
        return NonEmpty({{rect.Left, rect.Top + rows, rect.Right, rect.Bottom}});
    }
    default: TilePiece(bmp, right, piece); return {};
    }
}

std::vector<TsRect> FillTexture(TsBitmap& bmp, TsRect rect, const TsSkinTables& skin, int maskIndex) {
    const TsMaskData* mask = skin.Mask(maskIndex);
    // An unknown record leaves the whole rect uncovered, so the caller fills it with the section
    // colour.
    if (!mask) return {rect};
    if (mask->Bmp) {
        const TsPixelView own = ViewOf(*mask->Bmp);
        return FillTexture(bmp, rect, own, own.Bounds(), tmTile);
    }
    const TsRect tile{mask->R.Left, mask->R.Top, mask->R.Right, mask->R.Bottom};
    return FillTexture(bmp, rect, ViewOf(skin.MasterBitmap), tile, mask->DrawMode);
}

std::vector<TsRect> FillMaskedTexture(TsBitmap& bmp, TsRect rect, const TsParentCacheInfo& parent, int drawMode,
                                      const TsSkinTables& skin, int maskIndex) {
    const TsMaskData* mask = skin.Mask(maskIndex);
    if (!mask || rect.IsEmpty()) return {};
    // Only state 0 of the record is used, and its mask lies directly below it, Height rows down
    // from its origin.
    const TsStateImage image = StateImageOf(skin, *mask, 0);
    if (image.Image.Empty() || image.Width <= 0 || image.Height <= 0) return {};
    // The backdrop lives only inside this call. The piece points at it just while TilePiece runs,
    // and the pointer is null when the parent has no background to give.
    const TsBackdrop backdrop = TsBackdrop::Of(parent, {rect.Left, rect.Top});
    TsPiece piece;
    piece.Image = image.Image;
    piece.Src = image.Origin;
    piece.MaskAt = {image.Origin.X, image.Origin.Y + image.Height};
    piece.Width = image.Width, piece.Height = image.Height;
    piece.Rule = image.Masked ? TsPieceRule::Masked : TsPieceRule::SkipKey;
    piece.MaskBackdrop = backdrop.Available() ? &backdrop : nullptr;
    if (drawMode != tmTileWholeRows) {
        TilePiece(bmp, rect, piece);
        return {};
    }
    const int rows = rect.Height() / image.Height * image.Height;
    TilePiece(bmp, {rect.Left, rect.Top, rect.Right, rect.Top + rows}, piece);
    const TsRect rest{rect.Left, rect.Top + rows, rect.Right, rect.Bottom};
    // With a parent background, the leftover strip is filled from it and nothing is reported;
    // otherwise the strip goes back to the caller.
    if (backdrop.Available()) {
        CopyBackdrop(bmp, rest, backdrop);
        return {};
    }
    return NonEmpty({rest});
}

}  // namespace zz::skin
