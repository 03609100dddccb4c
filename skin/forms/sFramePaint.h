#pragma once
// The pixels of a skinned window frame: the frame section's image over the
// whole window, the title section over the title band (state 1 while the
// window is active), the caption buttons from GLOBALINFO's images, then
// the application icon and the caption in the title section's colours.
#include <windows.h>

#include <string>
#include <vector>

#include "skin/data/sSkinTables.h"
#include "skin/forms/sFrameLayout.h"
#include "skin/paint/sButtonLayout.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// The sections a frame is painted from; empty names are not painted.
struct TacFrameSections {
    std::string Frame = "FORM";
    std::string Title = "FORMTITLE";
};

// A button's state image: 0 normal, 1 hot, 2 pressed.
using TacButtonStates = std::array<int, kTitleButtonCount>;

// The GLOBALINFO image of each caption button, -1 where the skin has none.
// closeAlone: the system menu offers neither minimise nor maximise;
// toolWindow: the small images, falling back to the big ones.
struct TacButtonImages {
    std::array<int, kTitleButtonCount> Masks{-1, -1, -1, -1};
    int UserButton = -1;  // the background of the window's own title buttons
};
// GLOBALINFO's "TITLEBUTTON"; -1 when the skin has none.
int UserButtonImage(const TsSkinTables& skin);
TacButtonImages CaptionButtonImages(const TsSkinTables& skin, bool closeAlone, bool toolWindow, bool zoomed);

// Background, frame, title band, the frame section's "TITLEBAR" image
// behind the buttons, and the buttons; nothing for a missing section.
void PaintFramePixels(TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                      const TacFrameLayout& layout, const TacButtonImages& images, const TacButtonStates& states,
                      const std::vector<int>& userStates, bool active);

// What the caption shows: the window's text in the caption font, then the
// added title in its own font and colour, placed together in the text band.
struct TacCaptionText {
    std::wstring Caption;
    HFONT Font = nullptr;  // borrowed
    TAlignment Alignment = TAlignment::taLeftJustify;
    std::wstring Added;
    HFONT AddedFont = nullptr;  // borrowed; none: the caption font
    TColor AddedColor = 0;
};

// A skin with this section shows the caption inside its image, in its
// colours and glow.
constexpr char kCaptionSection[] = "CAPTION";

// Where the caption's text starts and ends in the text band: its width
// (caption and added title) placed by the alignment, cut to the band.
struct TacCaptionSpan {
    int Left = 0, Right = 0;
};
TacCaptionSpan CaptionSpan(TsRect textBand, int textWidth, TAlignment alignment);

// Icon and caption text drawn onto the DC that holds the frame's pixels.
void PaintCaption(HDC dc, TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                  const TacFrameLayout& layout, HICON icon, const TacCaptionText& text, bool active);

}  // namespace zz::skin
