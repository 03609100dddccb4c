#pragma once
// A skin section turned into pixels: background (colour, gradient, texture,
// the parent's background by transparency), border image and corner images.
#include <string>

#include "skin/data/sSkinTables.h"
#include "skin/paint/sPixelPieces.h"

namespace zz::skin {

// The section's values for one state: state 0 reads the plain keys, every
// other state the "HOT" keys.
struct TsStateLook {
    TColor Color = 0;
    int Transparency = 0;
    int ImagePercent = 0;
    int GradientPercent = 0;
    const char* TextureKey = "PATTERN";
    const TsGradArray* Gradient = nullptr;
};
// customColor clKeyColor means none; a custom colour comes with transparency 0.
TsStateLook LookOf(const TsGeneralData& section, int state, TColor customColor = clKeyColor);

// Everything a section painter needs besides the target.
struct TsSectionRef {
    const TsSkinTables* Skin = nullptr;
    int SectionIndex = -1;
    std::string SectionName;
    int TextureIndex = -1;  // from the control's common data, -1: look it up
    int HotTextureIndex = -1;
    TColor CustomColor = clKeyColor;

    const TsGeneralData* Section() const { return Skin ? Skin->Section(SectionIndex) : nullptr; }
};

// The texture chosen for a look: a mask record of the skin or a pattern.
struct TsTextureChoice {
    int MaskIndex = -1;
    int PatternIndex = -1;
    bool Any() const { return MaskIndex >= 0 || PatternIndex >= 0; }
};
TsTextureChoice ChooseTexture(const TsSectionRef& ref, const TsStateLook& look, int state);

// `position` is rect's origin inside the parent; the parent's background
// under rect starts at (parent.X + position.X, parent.Y + position.Y).
void PaintSectionBackground(const TsSectionRef& ref, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                            TsRect rect, int state);
// Colour, gradient and texture alone; `parentColor` is the flat parent colour
// used to mix a partly transparent plain colour (clKeyColor: none).
void PaintOwnBackground(const TsSectionRef& ref, const TsStateLook& look, const TsTextureChoice& texture,
                        TColor parentColor, const TsParentCacheInfo& parent, TsBitmap& bmp, TsRect rect);

// One state image of a glyph or corner image at `position`.
void DrawStateImage(TsBitmap& bmp, TsPoint position, int state, const TsParentCacheInfo& parent,
                    const TsSkinTables& skin, int maskIndex, bool opaque);

// Background, border image and the four corner images of a section.
// cornersFirst: corner images before the border image (the section variant).
struct TsImageOptions {
    bool FillCentre = true;
    bool CornerRegion = false;
    bool CornersFirst = false;
};
void PaintSectionLayers(const TsSectionRef& ref, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                        TsRect rect, int state, TsImageOptions options);
// The section variant: corner images first, then the border with cut corners.
void PaintSectionImage(const TsSectionRef& ref, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                       TsRect rect, int state, bool fillCentre);

}  // namespace zz::skin
