#pragma once
// The coordinates of a window's placement record. For a top-level window
// that is not a tool window the record's normal rectangle is measured from
// the top-left corner of the work area (the monitor less the taskbar and
// other desktop bars), not from the screen's; tool windows use the screen's.
#include <windows.h>

namespace placement {

// A screen rectangle of a window on `monitor`, whose work area is
// `workArea`, in the coordinates the window's placement record uses.
RECT PlacementRectFromScreen(const RECT& screen, const RECT& monitor, const RECT& workArea, bool toolWindow);

// The same for a real window, from its monitor's current work area.
RECT PlacementRectFromScreen(HWND wnd, const RECT& screen);

}  // namespace placement
