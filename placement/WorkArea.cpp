#include "placement/WorkArea.h"

namespace placement {

RECT PlacementRectFromScreen(const RECT& screen, const RECT& monitor, const RECT& workArea, bool toolWindow) {
    if (toolWindow) return screen;
    // Only the bars at the top and left move the origin; the monitor itself
    // may lie anywhere on the desktop.
    const LONG dx = workArea.left - monitor.left, dy = workArea.top - monitor.top;
    return RECT{screen.left - dx, screen.top - dy, screen.right - dx, screen.bottom - dy};
}

RECT PlacementRectFromScreen(HWND wnd, const RECT& screen) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &info)) return screen;
    const bool toolWindow = (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    return PlacementRectFromScreen(screen, info.rcMonitor, info.rcWork, toolWindow);
}

}  // namespace placement
