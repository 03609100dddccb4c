#pragma once
// Reading text that the player draws without a window of its own (labels
// painted by their parent): the screen's pixels of the area are compared with
// the same text drawn here in the same font and colours.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct TextLook {
    std::wstring face;
    int height = 0;
    COLORREF color = 0;
    COLORREF background = 0;
};

// The pixels of a rectangle of the window's client area as the screen shows
// them, row by row from the top.
std::vector<COLORREF> ScreenPixels(HWND window, const RECT& client);

// `text` drawn on one line from the top-left corner of a box of this size.
std::vector<COLORREF> DrawnText(const std::wstring& text, SIZE box, const TextLook& look);

// The box that `text` fills when drawn at (left, top) in the look's font;
// read no wider, so that nothing beside a label (a picture) counts.
RECT TextBox(const std::wstring& text, int left, int top, const TextLook& look);

// Which of the candidates the area shows pixel for pixel; empty when none.
std::wstring TextShown(HWND window, const RECT& client, const std::vector<std::wstring>& candidates,
                       const TextLook& look);

}  // namespace e2e
