#pragma once
// A window's skinned frame as the screen shows it, against the section
// painters run offline at the window's size: the frame section over the
// whole window, "FORMTITLE" over the caption band, the close button's
// normal image. The frame's extents come from the platform's arithmetic
// for the window's style, the buttons' places from the skin's metrics,
// worked out here by hand. Shared by the unit and the end-to-end tests.
#include <windows.h>

#include <string>

#include "skin/manager/sSkinManager.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin::test {

// GLOBALINFO of the internal skin: BIRIGHT 2, caption buttons 18 x 18.
constexpr int kButtonRightMargin = 2;
constexpr int kButtonSize = 18;

TsRect ExtentsOf(HWND wnd);
// The width of `text` in the platform's caption font.
int CaptionTextWidth(const std::wstring& text);
SIZE WindowSize(HWND wnd);
// What the screen shows of the whole window, frame included.
TsBitmap WindowOnScreen(HWND wnd);
TsBitmap Region(const TsBitmap& bmp, TsRect r);

TsRect CloseButtonOf(SIZE size, TsRect extents);
TsBitmap OfflineFrame(const TsSkinManager& manager, const char* frameSection, SIZE size, TsRect extents, bool active);

// The parts of the frame that are the skin's own pixels: the caption band
// between the end of the text (after room for an icon, plus the outline's
// pixel) and the leftmost of `buttons` caption buttons; the close button;
// the left, right and bottom frame bands.
struct FrameParts {
    TsRect captionGap, close, left, right, bottom;
};
FrameParts PartsOf(HWND wnd, int buttons, const std::wstring& caption);

// Empty when every part shows the offline pixels (state 1 when the window
// is the active one), else the first part and pixel that differ.
std::string FrameDifference(HWND wnd, const TsSkinManager& manager, const char* frameSection, int buttons,
                            const std::wstring& caption);

// A push button inside an adopted dialog against "BUTTON" painted offline in
// `state` over the "DIALOG" ground at the dialog's client size: the edge
// band of the button (its border image and ground, which no caption or
// focus frame reaches). Empty when it shows the offline pixels.
std::string ButtonEdgeDifference(HWND dialog, HWND button, const TsSkinManager& manager, int state);

}  // namespace zz::skin::test
