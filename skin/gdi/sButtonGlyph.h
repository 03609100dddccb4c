#pragma once
// The glyph of a skinned bit button in its current state, from any of its
// four sources: an alpha image list, another image list, a 32-bit glyph
// bitmap with alpha, a classic glyph bitmap with a transparent colour.
#include <windows.h>

#include "skin/paint/sButtonLayout.h"
#include "skin/pixels/sBitmap.h"
#include "ui/ImageList.h"

namespace zz::skin {

class TsAlphaImageList;

struct TsButtonGlyphArgs {
    ui::TCustomImageList* Images = nullptr;  // borrowed; an alpha list when it is one
    int ImageIndex = -1;
    const TsBitmap* Glyph = nullptr;  // the Glyph bitmap (24 or 32 bits), borrowed
    int GlyphBitsPerPixel = 24;       // as loaded: 4 for a classic 16-colour strip
    int NumGlyphs = 1;
    bool Down = false;
    bool Reflected = false;
    bool Grayed = false;
    int Blend = 0;
    TsGlyphDisabledKind DisabledKind{false, true};
    int State = 0;
    bool Enabled = true;
    bool Hot = false;  // the common data's hot test
    TColor SectionColor = 0;
    TsPoint Position;  // from BitBtnGlyphPosition
};

// Draws into `target` (the button's cache, or a copy of a canvas area).
void DrawButtonGlyph(TsBitmap& target, const TsButtonGlyphArgs& args);
// Onto a device context: through a temporary copy of the area under the glyph.
void DrawButtonGlyph(HDC dc, TsSize glyphSize, const TsButtonGlyphArgs& args);

// The image of a TsButton at `position` of its cache: an alpha list draws it
// with its alpha drawing (one frame, no blend, grey or reflection); any other
// list draws it itself onto a copy of the cache area, which is copied back.
// Nothing for an index outside the list.
void DrawButtonImage(TsBitmap& target, ui::TCustomImageList* images, int index, TsPoint position);

}  // namespace zz::skin
