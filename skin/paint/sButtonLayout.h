#pragma once
// Where the glyph, image and caption of the skinned buttons go. Pure
// arithmetic: every division truncates toward zero.
#include <algorithm>

#include "skin/pixels/sGeometry.h"

namespace zz::skin {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TsImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };

struct TsSize {
    int Width = 0;
    int Height = 0;
};

// Glyph size of a bit button: a valid list image, else the Glyph bitmap,
// each cut into NumGlyphs frames.
TsSize BitBtnGlyphSize(bool validImage, TsSize imageSize, TsSize glyphBitmap, int numGlyphs);

struct TsBitBtnLayoutInput {
    TsSize Control;  // W x H
    TsSize Glyph;    // gw x gh
    TsSize Text;     // tw x th, measured by the caller
    int Margin = -1;
    int Spacing = 4;
    bool ShowCaption = true;
    bool HasCaption = false;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    TAlignment Alignment = TAlignment::taCenter;
    bool Reflected = false;
    bool Pressed = false;
    bool RightToLeft = false;
};

// Top-left corner of the glyph (pressed and reflection adjustments included).
TsPoint BitBtnGlyphPosition(const TsBitBtnLayoutInput& in);
// Width of the box the caption is measured in.
int BitBtnCaptionBoxWidth(const TsBitBtnLayoutInput& in);
// The caption's rectangle (moved by (1, 1) when pressed).
TsRect BitBtnCaptionRect(const TsBitBtnLayoutInput& in);

struct TsButtonImageIndexes {
    int Image = -1, Disabled = -1, Pressed = -1, Selected = -1, Hot = -1;
};
enum class TsButtonFace { Normal, Hot, Pressed, Focused, Disabled };
// The list index for a face; special indexes count only when valid.
int ButtonImageIndex(const TsButtonImageIndexes& indexes, TsButtonFace face, int imageCount);

struct TsButtonLayoutInput {
    TsSize Control;
    TsSize Image;  // iw x ih; 0 x 0 when no image is shown
    bool ImageShown = false;
    TsImageAlignment Alignment = TsImageAlignment::iaLeft;
    TsRect ImageMargins;  // Left, Top, Right, Bottom margins
    TsSize Text;          // measured in a box Control.Width - 2 wide
    bool Pressed = false;
};
TsPoint ButtonImagePosition(const TsButtonLayoutInput& in);
TsRect ButtonCaptionRect(const TsButtonLayoutInput& in);

}  // namespace zz::skin

namespace zz::skin {

// How a bit button's glyph looks in a state (the grey tint and the blend).
struct TsGlyphDisabledKind {
    bool Grayed = false;   // dgGrayed
    bool Blended = false;  // dgBlended
};
struct TsGlyphLookInput {
    int State = 0;  // 0 normal, 1 hot, 2 pressed
    bool Enabled = true;
    bool Grayed = false;  // the button's Grayed property
    int Blend = 0;        // the button's Blend property
    TsGlyphDisabledKind DisabledKind{false, true};
    TColor SectionColor = 0;
};
struct TsGlyphLook {
    bool UseGrey = false;
    TColor Grey = 0;
    int Blend = 0;
};
TsGlyphLook GlyphLook(const TsGlyphLookInput& in);

// Frame of an alpha-list glyph strip: min(state + Down, NumGlyphs - 1).
int AlphaListGlyphFrame(int state, bool down, int numGlyphs);
// Frame of a classic glyph strip of n >= 2 frames.
int ClassicGlyphFrame(int state, bool enabled, bool down, int numGlyphs, bool fourBitGlyph);

}  // namespace zz::skin
