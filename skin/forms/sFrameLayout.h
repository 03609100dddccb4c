#pragma once
// Where the parts of a skinned window frame go: the title band, the caption
// buttons from the right, the application icon and the caption text. The
// frame keeps the platform's non-client extents for the window's style, so
// adopting a window never changes its client area (layouts, placements and
// dialog templates stay valid); the skin decides the look and the buttons'
// places inside it. Portable: window styles arrive as plain flags.
#include <array>
#include <vector>

#include "skin/data/sSectionData.h"
#include "skin/paint/sButtonLayout.h"
#include "skin/pixels/sGeometry.h"

namespace zz::skin {

enum class TacTitleButton { Close = 0, Maximize = 1, Minimize = 2, Help = 3, None = 4 };
constexpr int kTitleButtonCount = 4;

struct TacFrameInput {
    int Width = 0;  // the whole window
    int Height = 0;
    // The non-client extents: left, top (caption included), right, bottom.
    TsRect Extents;
    // The buttons the window's system menu offers, with their image sizes
    // (a zero size leaves a button out).
    std::array<TsSize, kTitleButtonCount> Buttons{};
    TsSize Icon;  // zero: no application icon
    // The form's own title buttons, all of the "TITLEBUTTON" image's size,
    // left of the caption buttons in their order.
    int UserButtons = 0;
    TsSize UserButton;
    // A maximised window's top border lies beyond the screen: its caption
    // band is the last MAXHEIGHT rows above the client area.
    bool Zoomed = false;
};

struct TacFrameLayout {
    TsRect Title;                                     // the title band, full width, down to the client area
    TsRect Client;                                    // in window coordinates
    std::array<TsRect, kTitleButtonCount> Buttons{};  // empty when absent
    std::vector<TsRect> UserButtons;                  // the form's own title buttons, left to right
    TsRect ButtonBar;                                 // around every button; empty without buttons
    TsRect Icon;
    TsRect Text;  // between the icon and the leftmost button
};

// GLOBALINFO decides the buttons' places: BIRIGHT from the right border,
// BISPACE between buttons, BIVALIGN 1 puts their tops at BITOP (else they
// are centred in the caption band below the top border), BORDERMODE 1
// moves buttons and caption down by CENTEROFFSET.
TacFrameLayout LayOutFrame(const TacFrameInput& input, const TsSkinData& metrics);

TacTitleButton TitleButtonAt(const TacFrameLayout& layout, TsPoint point);
// The index of the form's own title button under the point; -1 for none.
int UserButtonAt(const TacFrameLayout& layout, TsPoint point);

}  // namespace zz::skin
