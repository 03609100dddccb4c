#pragma once
// Drawing 32-bit images with straight alpha onto 24-bit targets: the button
// glyph path of the alpha image list, with blend, grey tint and reflection.
#include <optional>

#include "skin/pixels/sBitmap.h"

namespace zz::skin {

struct TsAlphaDrawOptions {
    bool Reflected = false;
    int BlendPercent = 0;             // 0..100; 100 - percent of the alpha is kept
    std::optional<TColor> GreyColor;  // tint: grey value scaled by this colour
};

// Opacity of a pixel of alpha `alpha` at blend percent B.
inline int BlendedOpacity(int alpha, int blendPercent) {
    return blendPercent == 0 ? alpha : (100 - blendPercent) * alpha / 100;
}

// Draws srcRect of `image` (32-bit) at `dst` of `target` (24- or 32-bit; only
// the colour bytes change). Pixels whose value is exactly 0x00FF00FF are left
// out.
void DrawAlphaImage(TsBitmap& target, TsPoint dst, const TsBitmap& image, TsRect srcRect,
                    const TsAlphaDrawOptions& options);

// One frame of a strip: `frames` frames side by side in a cell of
// cellWidth x cellHeight at the image's top-left; frame min(frameIndex,
// frames - 1) is drawn with its top-left at `dst`.
void DrawImageFrame(TsBitmap& target, TsPoint dst, const TsBitmap& image, int cellWidth, int cellHeight, int frames,
                    int frameIndex, const TsAlphaDrawOptions& options);

}  // namespace zz::skin
