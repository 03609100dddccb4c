// Own-class controls paint off screen first: what reaches the screen is the
// whole picture they painted, to the last row and column.
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/Application.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"

using namespace ui;

namespace {

constexpr COLORREF kFill = RGB(30, 160, 90);

class FilledPanel : public TPanel {
public:
    using TPanel::TPanel;

protected:
    void PaintWindow(HDC dc) override {
        RECT r;
        GetClientRect(WindowHandle(), &r);
        HBRUSH brush = CreateSolidBrush(kFill);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
};

COLORREF ScreenPixel(HWND wnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(wnd, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
}

}  // namespace

TEST(OwnPaint, TheWholePaintedPictureReachesTheScreen) {
    TApplication app;
    app.Initialize();
    auto* form = app.CreateForm<TForm>();
    form->SetBounds(100, 100, 300, 200);
    auto* panel = new FilledPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 120, 60);
    form->Show();
    HWND wnd = panel->WindowHandle();
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    for (int i = 0; i < 10; ++i) {
        app.ProcessMessages();
        Sleep(20);
    }
    const POINT corners[] = {{0, 0}, {119, 0}, {0, 59}, {119, 59}, {60, 30}};
    for (const POINT& p : corners) EXPECT_EQ(ScreenPixel(wnd, p.x, p.y), kFill) << p.x << ", " << p.y;
    form->Close();
}
