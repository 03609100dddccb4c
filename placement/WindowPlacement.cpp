// Reading and writing the window's placement record: the part of the store
// that describes where the form is and how it is shown.
#include <windows.h>

#include "placement/Placemnt.h"
#include "placement/PlacementText.h"
#include "placement/WorkArea.h"
#include "ui/AppServices.h"
#include "platform/Handles.h"

namespace placement {

namespace {

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the placement record of the 32-bit platform");

using ui::TBorderStyle;
using ui::TWindowState;

WINDOWPLACEMENT CurrentPlacement(HWND wnd) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(wnd, &placement);
    // A window that has never been shown may still report the rectangle it
    // was created with; when it is neither minimised nor maximised its own
    // rectangle is the normal position, and re-applying a stale one would
    // undo every resize since creation. The record counts from the work
    // area's corner, the window rectangle from the screen's: with a taskbar
    // at the top or left, an unconverted rectangle would move the window by
    // the taskbar's size at every show.
    if (!IsIconic(wnd) && !IsZoomed(wnd) && !(GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD)) {
        RECT screen;
        GetWindowRect(wnd, &screen);
        placement.rcNormalPosition = PlacementRectFromScreen(wnd, screen);
    }
    // Applying the record shows the window with its show command; a window
    // that is not visible yet must stay hidden until the form shows it.
    if (!IsWindowVisible(wnd)) placement.showCmd = SW_HIDE;
    return placement;
}

int ScreenPixelsPerInch() {
    platform::WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

std::wstring ScreenResolutionSuffix() {
    return ResolutionSuffix(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

bool IsSizeable(TBorderStyle style) {
    return style == TBorderStyle::bsSizeable || style == TBorderStyle::bsSizeToolWin;
}

// The horizontal metric of the frame a border style draws (the vertical one
// follows it), or 0 for no frame.
int FrameMetric(TBorderStyle style) {
    switch (style) {
    case TBorderStyle::bsSingle:
    case TBorderStyle::bsToolWindow: return SM_CXBORDER;
    case TBorderStyle::bsSizeable:
    case TBorderStyle::bsSizeToolWin: return SM_CXFRAME;
    case TBorderStyle::bsDialog: return SM_CXDLGFRAME;
    case TBorderStyle::bsNone: return 0;
    }
    return 0;
}

TWindowState StateFromShowCmd(int showCmd, TWindowState fallback) {
    switch (showCmd) {
    case SW_SHOWNORMAL:
    case SW_SHOW:
    case SW_RESTORE: return TWindowState::wsNormal;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: return TWindowState::wsMinimized;
    case SW_SHOWMAXIMIZED: return TWindowState::wsMaximized;
    default: return fallback;
    }
}

// The form is, or is about to become, the application's main window.
bool HasMainWindowRole(const ui::TForm& form) {
    const ui::TForm* mainForm = ui::app_services::MainForm();
    return !mainForm || mainForm == &form;
}

}  // namespace

void TFormPlacement::WriteWindowPlacement() {
    ui::TForm* form = Form();
    if (!form) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(form->Handle(), &placement);
    // A minimised main window is hidden behind the application's minimised
    // window; its own record still says "normal".
    if (form->IsMainForm() && IsIconic(ui::app_services::TaskbarWindow())) placement.showCmd = SW_SHOWMINIMIZED;
    // The toolkit has no MDI children, whose minimised position would be
    // marked with WPF_SETMINPOSITION here.
    WriteInteger(L"Flags", static_cast<int>(placement.flags));
    WriteInteger(L"ShowCmd", static_cast<int>(placement.showCmd));
    WriteInteger(L"PixelsPerInch", ScreenPixelsPerInch());
    WritePositionText(L"MinMaxPos", FormatPositionList({placement.ptMinPosition.x, placement.ptMinPosition.y,
                                                        placement.ptMaxPosition.x, placement.ptMaxPosition.y}));
    const RECT& r = placement.rcNormalPosition;
    WritePositionText(L"NormPos", FormatPositionList({r.left, r.top, r.right, r.bottom}));
}

void TFormPlacement::ReadWindowPlacement(bool positionPart, bool statePart) {
    ui::TForm* form = Form();
    if (!form || (!positionPart && !statePart)) return;
    WINDOWPLACEMENT placement = CurrentPlacement(form->Handle());
    if (positionPart) ReadPositionPart(*form, placement);
    if (statePart && !ReadStatePart(*form)) return;
    form->Repaint();
}

void TFormPlacement::ReadPositionPart(ui::TForm& form, WINDOWPLACEMENT& placement) {
    placement.flags = static_cast<UINT>(ReadInteger(L"Flags", static_cast<int>(placement.flags)));
    const std::wstring minMax = ReadPositionText(L"MinMaxPos");
    if (!minMax.empty()) {
        const auto v = ParsePositionList(minMax);
        placement.ptMinPosition = POINT{v[0], v[1]};
        placement.ptMaxPosition = POINT{v[2], v[3]};
    }
    const std::wstring normal = ReadPositionText(L"NormPos");
    RECT rect = form.BoundsRect();
    if (!normal.empty()) {
        const auto v = ParsePositionList(normal);
        rect = RECT{v[0], v[1], v[2], v[3]};
    }
    const int pixelsPerInch = ReadInteger(L"PixelsPerInch", ScreenPixelsPerInch());
    // A placement taken at another screen density would land the form at a
    // different size and place than it was left at.
    if ((minMax.empty() && normal.empty()) || pixelsPerInch != ScreenPixelsPerInch()) return;
    if (!IsSizeable(form.BorderStyle())) {
        rect.right = rect.left + form.Width();
        rect.bottom = rect.top + form.Height();
    }
    if (rect.right <= rect.left) return;  // a hand-edited or broken record
    if (form.Position() == ui::TPosition::poScreenCenter || form.Position() == ui::TPosition::poDesktopCenter)
        form.SetPosition(ui::TPosition::poDesigned);  // no re-centring on later shows
    placement.rcNormalPosition = rect;
    SetWindowPlacement(form.Handle(), &placement);
}

bool TFormPlacement::ReadStatePart(ui::TForm& form) {
    const bool mainRole = HasMainWindowRole(form);
    const TWindowState fallback =
        mainRole && form.Position() == ui::TPosition::poDefault ? TWindowState::wsMaximized : TWindowState::wsNormal;
    const TWindowState state = StateFromShowCmd(ReadInteger(L"ShowCmd", 0), fallback);
    if (state == TWindowState::wsMinimized && mainRole) {
        // The main window minimises through the application, which hides the
        // taskbar presence with it; the form itself comes up normal.
        form.SetWindowState(TWindowState::wsNormal);
        if (HWND taskbarWindow = ui::app_services::TaskbarWindow())
            PostMessageW(taskbarWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return false;
    }
    form.SetWindowState(state);
    return true;
}

// A maximised form puts its frame just outside the screen.
void TFormPlacement::AdjustMaximizedPosition() {
    ui::TForm* form = Form();
    if (!form || !form->HandleAllocated() || IsLoading() || preventResize_ || !minMaxInfo_.DefaultMinMaxInfo()) return;
    WINDOWPLACEMENT placement = CurrentPlacement(form->WindowHandle());
    const int metric = FrameMetric(form->BorderStyle());
    placement.ptMaxPosition = metric ? POINT{-GetSystemMetrics(metric), -GetSystemMetrics(metric + 1)} : POINT{0, 0};
    SetWindowPlacement(form->WindowHandle(), &placement);
}

std::wstring TFormPlacement::ReadPositionText(const std::wstring& baseKey) {
    std::wstring text = ReadStoreString(baseKey + ScreenResolutionSuffix(), L"");
    if (text.empty()) text = ReadStoreString(baseKey, L"");
    return text;
}

void TFormPlacement::WritePositionText(const std::wstring& baseKey, const std::wstring& text) {
    WriteStoreString(baseKey + ScreenResolutionSuffix(), text);
    WriteStoreString(baseKey, text);
}

}  // namespace placement
