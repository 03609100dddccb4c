// The player's main window as the player builds it: a change of the skin's
// colours reaches every skinned control of the window, and going back shows
// exactly the first look again (no control keeps a stale cache).
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/RudedadMain.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinnedControl.h"
#include "ui/Application.h"

namespace app {
namespace {

using Pixels = std::vector<COLORREF>;

void Settle(ui::TApplication& application) {
    for (int i = 0; i < 30; ++i) {
        application.ProcessMessages();
        Sleep(10);
    }
}

// What the screen shows of a window's client area.
Pixels ScreenPixels(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const int w = client.right, h = client.bottom;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
    Pixels pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return pixels;
}

void CollectSkinnedWindows(ui::TControl* control, std::map<std::wstring, HWND>& out) {
    auto* windowed = dynamic_cast<ui::TWinControl*>(control);
    if (!windowed) return;
    if (dynamic_cast<zz::skin::IacSkinnedControl*>(control) && windowed->HandleAllocated() &&
        IsWindowVisible(windowed->WindowHandle()))
        out[control->Name()] = windowed->WindowHandle();
    for (ui::TControl* child : windowed->Controls()) CollectSkinnedWindows(child, out);
}

std::map<std::wstring, Pixels> Looks(const std::map<std::wstring, HWND>& windows) {
    std::map<std::wstring, Pixels> looks;
    for (const auto& [name, window] : windows) looks[name] = ScreenPixels(window);
    return looks;
}

TEST(MainWindowSkin, HueChangeRepaintsEverySkinnedControlAndGoingBackRestoresTheLook) {
    ui::TApplication application;
    application.Initialize();
    auto* form = application.CreateForm<TRudedadMainForm>();
    form->Show();
    Settle(application);
    std::map<std::wstring, HWND> windows;
    CollectSkinnedWindows(form, windows);
    // The strip, its seven buttons, the check box, both bars, the list's
    // panel and its one button shown at start.
    ASSERT_EQ(windows.size(), 13u);
    const auto before = Looks(windows);

    form->sSkinManager1->SetHueOffset(120);
    Settle(application);
    const auto shifted = Looks(windows);
    for (const auto& [name, window] : windows)
        EXPECT_NE(shifted.at(name), before.at(name)) << std::string(name.begin(), name.end());

    form->sSkinManager1->SetHueOffset(0);
    Settle(application);
    const auto back = Looks(windows);
    for (const auto& [name, window] : windows)
        EXPECT_EQ(back.at(name), before.at(name)) << std::string(name.begin(), name.end());
    form->Close();
    Settle(application);
}

}  // namespace
}  // namespace app
