#pragma once
// The pixels of a skinned window frame: the frame section's image over the
// whole window, the title section over the title band (state 1 while the
// window is active), the caption buttons from GLOBALINFO's images, then
// the application icon and the caption in the title section's colours.
#include <windows.h>

#include <string>

#include "skin/data/sSkinTables.h"
#include "skin/forms/sFrameLayout.h"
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
};
TacButtonImages CaptionButtonImages(const TsSkinTables& skin, bool closeAlone, bool toolWindow, bool zoomed);

// Background, frame, title band and buttons; nothing for a missing section.
void PaintFramePixels(TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                      const TacFrameLayout& layout, const TacButtonImages& images, const TacButtonStates& states,
                      bool active);

// Icon and caption text drawn onto the DC that holds the frame's pixels.
void PaintCaption(HDC dc, TsBitmap& bmp, const TsSkinTables& skin, const TacFrameSections& sections,
                  const TacFrameLayout& layout, HICON icon, const std::wstring& caption, HFONT font, bool active);

}  // namespace zz::skin
