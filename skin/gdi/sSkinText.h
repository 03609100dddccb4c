#pragma once
// Captions in the colours of a skin section: outline passes, the disabled
// colour, and the blurred glow around the text.
#include <windows.h>

#include <optional>
#include <string>

#include "skin/data/sSkinTables.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// A blurred halo of `text` in glowColor painted into bmp around rect (in
// bmp's coordinates); `directions` bits 1, 2, 4, 8 add the text shifted one
// pixel left, up, right and down to the halo's shape.
void DrawTextGlow(TsBitmap& bmp, HFONT font, const std::wstring& text, RECT rect, TColor glowColor, int glowSize,
                  unsigned directions, UINT format);

struct TsSkinTextArgs {
    const TsSkinTables* Skin = nullptr;  // none: nothing is drawn
    int TextSection = -1;                // invalid: one plain pass in the canvas font
    std::string OwnSectionName;          // "WEBBUTTON" underlines its hot caption
    HFONT Font = nullptr;
    bool Enabled = true;
    bool Hot = false;
    std::optional<TColor> CustomFontColor;  // CustomFont: one pass in this colour
    TColor SkinBackgroundColor = 0;         // mixed into the disabled colour
    TsBitmap* GlowTarget = nullptr;         // the control's cache, for the glow
};

// Draws into `dc`, which may be the DC of GlowTarget's DIB section.
void DrawSkinText(HDC dc, const std::wstring& text, RECT rect, UINT format, const TsSkinTextArgs& args);

}  // namespace zz::skin
