#pragma once
// What the tests read back from the screen, and how they say where two
// pictures differ. Another process's windows can only be read this way.
#include <windows.h>

#include <string>
#include <vector>

#include "skin/pixels/sBitmap.h"

namespace zz::skin::test {

// The whole window, frame included, as the screen shows it.
TsBitmap ScreenOfWindow(HWND window);
// The window's client area as the screen shows it.
TsBitmap ScreenOfClient(HWND window);
// Where `actual` first differs from `expected` (the sizes, or the first
// pixel in reading order); empty when they are equal.
std::string FirstDifference(const TsBitmap& actual, const TsBitmap& expected);
// The pictures one below the other on a grey sheet, for review images.
TsBitmap StackedSheet(const std::vector<TsBitmap>& pictures);

}  // namespace zz::skin::test
