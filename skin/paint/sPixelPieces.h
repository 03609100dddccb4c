#pragma once
// Copying pieces of skin images onto a TsBitmap: plain, skipping the key
// colour, or through a mask row (background * M + image * (256 - M)) div 256.
// Sources are either the skin's pixel buffers or our own bitmaps.
#include <cstddef>
#include <cstdint>

#include "skin/data/acPixelBuffer.h"
#include "skin/paint/sPaintTypes.h"

namespace zz::skin {

// Read-only rows of any 24- or 32-bit pixel store, top row first.
struct TsPixelView {
    const uint8_t* Origin = nullptr;
    ptrdiff_t RowStep = 0;
    int Bpp = 3;
    int Width = 0;
    int Height = 0;

    const uint8_t* At(int x, int y) const { return Origin + y * RowStep + ptrdiff_t(x) * Bpp; }
    bool Empty() const { return !Origin || Width <= 0 || Height <= 0; }
    TsRect Bounds() const { return {0, 0, Width, Height}; }
};
TsPixelView ViewOf(const TacPixelBuffer& buffer);
TsPixelView ViewOf(const TsBitmap& bmp);

inline bool IsKeyPixel(const uint8_t* px) { return px[0] == 0xFF && px[1] == 0 && px[2] == 0xFF; }

// The parent's background under each target pixel: target (x, y) lies at
// (x + Dx, y + Dy) of Bitmap; without a bitmap, the flat Fill colour.
struct TsBackdrop {
    const TsBitmap* Bitmap = nullptr;
    int Dx = 0;
    int Dy = 0;
    TColor Fill = clKeyColor;

    // `areaOrigin` is the target point that matches (info.X, info.Y).
    static TsBackdrop Of(const TsParentCacheInfo& info, TsPoint areaOrigin);
    bool Available() const { return Bitmap || Fill != clKeyColor; }
    // Writes blue, green, red of the background under target (x, y); false
    // when there is none there.
    bool Get(int x, int y, uint8_t out[3]) const;
};

enum class TsPieceRule {
    Copy,         // every pixel (32-bit sources are mixed by their alpha)
    SkipKey,      // key-colour pixels leave the target alone
    Masked,       // through the mask row at MaskAt
    HalfSkipKey,  // half target, half image; key-colour pixels left out
};

struct TsPiece {
    TsPixelView Image;
    TsPoint Src;     // top-left of the piece in Image
    TsPoint MaskAt;  // top-left of its mask (Masked only)
    int Width = 0;
    int Height = 0;
    TsPieceRule Rule = TsPieceRule::Copy;
    // Corners: key-colour image pixels take the parent's background instead.
    const TsBackdrop* KeyBackdrop = nullptr;
    // Masked pieces mix with this background instead of the target's pixels.
    const TsBackdrop* MaskBackdrop = nullptr;
};

// Draws `piece` with its top-left at `dst`, clipped to `clip` and the target.
void DrawPiece(TsBitmap& target, TsPoint dst, const TsPiece& piece, TsRect clip);
// Repeats `piece` over `area` from its top-left corner; the last tiles in a
// row or column are cut. A piece of width or height 0 draws nothing.
void TilePiece(TsBitmap& target, TsRect area, const TsPiece& piece);
// Stretches piece (plain copy) over `area`, sampling the nearest source pixel.
void StretchPiece(TsBitmap& target, TsRect area, const TsPiece& piece);
// Copies the background into `area` (clipped to the target).
void CopyBackdrop(TsBitmap& target, TsRect area, const TsBackdrop& backdrop);

}  // namespace zz::skin
