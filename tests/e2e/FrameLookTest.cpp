// The frames of the running player's windows read from the screen, against
// the section painters run offline at each window's size from the same skin
// package: the main window ("FORM"), the refusal box and the open dialog
// ("DIALOG"), all under "FORMTITLE"; the box's and the dialog's push buttons
// ("BUTTON" over the "DIALOG" ground). The caption buttons answer the real
// mouse: the box's close button ends it, the main window's minimise button
// sends the player to the tray. The same run writes the review sheet of the
// frames (frames.png in the working folder, kept as resources/review/frames.png).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ConfigText.h"
#include "Desktops.h"
#include "FrameTwin.h"
#include "PlayerInput.h"
#include "PlayerPictures.h"
#include "PlayerProcess.h"
#include "ScreenPixels.h"
#include "TempDir.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/pixels/sBlend.h"
#include "tools/skinsheet/SheetPng.h"
#include "ui/Application.h"

using namespace e2e;
using namespace zz::skin;
using namespace zz::skin::test;

namespace {

const std::wstring kAppTitle = L"Ziduzuz v1.1.31";
const std::wstring kOpenTitle = L"\uC5F4\uAE30";  // "열기"

// The caption buttons the window's style asks for.
int CaptionButtons(HWND wnd) {
    const LONG style = GetWindowLongW(wnd, GWL_STYLE), exStyle = GetWindowLongW(wnd, GWL_EXSTYLE);
    return 1 + ((style & WS_MAXIMIZEBOX) ? 1 : 0) + ((style & WS_MINIMIZEBOX) ? 1 : 0) +
           ((exStyle & WS_EX_CONTEXTHELP) ? 1 : 0);
}

// The frame shows the skin within the time; the first difference otherwise.
std::string ShowsSkinFrame(HWND wnd, const TsSkinManager& manager, const char* section, const std::wstring& caption) {
    std::string difference;
    WaitUntil(
        [&] {
            difference = FrameDifference(wnd, manager, section, CaptionButtons(wnd), caption);
            return difference.empty();
        },
        5000);
    return difference;
}

// The push button shows the skin within the time; the first difference
// otherwise.
std::string ShowsSkinButton(HWND dialog, HWND button, const TsSkinManager& manager, int state) {
    if (!button) return "no such button";
    std::string difference;
    WaitUntil(
        [&] {
            difference = ButtonEdgeDifference(dialog, button, manager, state);
            return difference.empty();
        },
        5000);
    return difference;
}

void MouseTo(POINT screen, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(INPUT));
    Sleep(60);
}

void ClickFramePoint(HWND wnd, TsRect part) {
    RECT r;
    GetWindowRect(wnd, &r);
    const POINT at{r.left + (part.Left + part.Right) / 2, r.top + (part.Top + part.Bottom) / 2};
    MouseTo(at, 0);
    MouseTo(at, MOUSEEVENTF_LEFTDOWN);
    MouseTo(at, MOUSEEVENTF_LEFTUP);
}

class FrameLookTest : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        WriteAllBytes(dir.Path() + L"\\Config.ini", FirstRunConfig());
        player = std::make_unique<PlayerProcess>(dir.Path(), L"", GetParam());
        main = player->MainWindow();
        ASSERT_TRUE(main);
        app.Initialize();
        twin = TwinManager();
        ASSERT_TRUE(twin->Skin().SkinData.Active);
    }
    void TearDown() override {
        if (player) {
            ExpectDesktopAsked(*player, GetParam());
            PostMessageW(main, WM_CLOSE, 0, 0);
            player->WaitForExit(20000);
        }
    }

    TempDir dir;
    std::unique_ptr<PlayerProcess> player;
    HWND main = nullptr;
    ui::TApplication app;
    std::unique_ptr<TsSkinManager> twin;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Desktops, FrameLookTest, BothDesktops(), DesktopName);

TEST_P(FrameLookTest, MainWindowMessageBoxAndOpenDialogWearTheSkinsFrames) {
    std::vector<TsBitmap> sheet;
    SetForegroundWindow(main);
    EXPECT_EQ(ShowsSkinFrame(main, *twin, "FORM", kAppTitle), "") << "main window";
    sheet.push_back(WindowOnScreen(main));

    // F7 while nothing plays: the refusal box, closed by its caption button.
    PressKey(main, VK_F7);
    HWND box = player->WaitForMessageBox(10000);
    ASSERT_TRUE(box);
    EXPECT_EQ(ShowsSkinFrame(box, *twin, "DIALOG", kAppTitle), "") << "message box";
    // The default button looks hot.
    EXPECT_EQ(ShowsSkinButton(box, FindWindowExW(box, nullptr, L"Button", nullptr), *twin, 1), "")
        << "the box's \"\uD655\uC778\" button";
    sheet.push_back(WindowOnScreen(box));
    ClickFramePoint(box, PartsOf(box, CaptionButtons(box), kAppTitle).close);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000)) << "the close button ends the box";

    // F1: the open dialog, its preview pane still in place; cancelled.
    PressKey(main, VK_F1);
    HWND open = player->WaitForWindow(L"#32770", kOpenTitle, 20000);
    ASSERT_TRUE(open);
    EXPECT_EQ(ShowsSkinFrame(open, *twin, "DIALOG", kOpenTitle), "") << "open dialog";
    EXPECT_TRUE(FindWindowExW(FindWindowExW(open, nullptr, L"#32770", nullptr), nullptr, L"Static", nullptr))
        << "the preview pane's dialog and its controls";
    EXPECT_EQ(ShowsSkinButton(open, GetDlgItem(open, IDCANCEL), *twin, 0), "")
        << "the open dialog's \"\uCDE8\uC18C\" button";
    sheet.push_back(WindowOnScreen(open));
    PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(open); }, 10000));
    EXPECT_TRUE(WritePng24(SheetName("frames", GetParam()), StackedSheet(sheet)));

    // The main window's minimise button sends the player to the tray.
    SetForegroundWindow(main);
    Sleep(300);
    const TsRect close = PartsOf(main, CaptionButtons(main), kAppTitle).close;
    const int minimiseSlot = (GetWindowLongW(main, GWL_STYLE) & WS_MAXIMIZEBOX) ? 2 : 1;
    ClickFramePoint(main, close.Offset(-minimiseSlot * kButtonSize, 0));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, 5000));
    EXPECT_FALSE(IsWindowVisible(player->ApplicationWindow()));
}
