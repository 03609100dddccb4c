#include <gtest/gtest.h>

#include <windows.h>

#include "ConfigText.h"
#include "PlayerProcess.h"
#include "TempDir.h"

using namespace e2e;

namespace {

int CountVisibleMainWindows(const PlayerProcess& p) {
    int n = 0;
    for (const TopWindow& w : p.Windows())
        if (w.className == L"ZiduzuzWindow" && w.visible && w.caption == L"Ziduzuz v1.1.31") ++n;
    return n;
}

}  // namespace

TEST(Startup, FirstRunShowsTheIdleTitleAndWritesTheDefaults) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(WindowText(main), L"Ziduzuz v1.1.31");
    EXPECT_EQ(WindowText(player.ApplicationWindow()), L"Ziduzuz v1.1.31");

    // The layout's client area is 557 x 266; the resize rule then raises
    // the outer height to its minimum of 300.
    RECT client, outer;
    GetClientRect(main, &client);
    GetWindowRect(main, &outer);
    EXPECT_EQ(client.right, 557);
    EXPECT_EQ(outer.bottom - outer.top, 300);

    const std::wstring config = dir.Path() + L"\\Config.ini";
    EXPECT_TRUE(WaitUntil([&] { return ReadAllBytes(config) == FirstRunConfig(); }, 10000))
        << "Config.ini differs from the first-run content; size " << ReadAllBytes(config).size() << " instead of "
        << FirstRunConfig().size();
    EXPECT_TRUE(player.CloseNormally());
    EXPECT_EQ(player.ExitCode(), 0u);
}

TEST(Startup, FirstRunPlacesTheWindowCentredAndFourteenPixelsHigh) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    // Centred by the laid-out outer size, before the resize rule grows it.
    RECT laidOut{0, 0, 557, 266};
    AdjustWindowRectEx(&laidOut, GetWindowLongW(main, GWL_STYLE), FALSE, GetWindowLongW(main, GWL_EXSTYLE));
    const int w = laidOut.right - laidOut.left, h = laidOut.bottom - laidOut.top;
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - w) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - h) / 2 - 14);
}

TEST(Startup, SecondCopyIsRefusedAndLeavesOneWindow) {
    TempDir dir;
    PlayerProcess first(dir.Path());
    ASSERT_TRUE(first.MainWindow());

    PlayerProcess second(dir.Path());
    HWND box = second.WaitForMessageBox(20000);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowText(box), L"Ziduzuz");
    EXPECT_EQ(MessageBoxText(box), L"프로그램이 이미 실행중입니다.");
    EXPECT_EQ(CountVisibleMainWindows(first), 1);
    EXPECT_EQ(CountVisibleMainWindows(second), 0);

    DismissMessageBox(box);
    EXPECT_TRUE(second.WaitForExit(10000));
    EXPECT_TRUE(first.Running());
}

TEST(Startup, MinimiseLeavesOnlyTheTrayIconAndDoubleClickRestores) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    HWND app = player.ApplicationWindow();
    ASSERT_TRUE(app);

    // What the minimise box of the caption sends.
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main) && !IsWindowVisible(app); }, 10000));

    // What the shell sends for a double click on the tray icon.
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && IsWindowVisible(app); }, 10000));
    EXPECT_FALSE(IsIconic(main));
}

TEST(Startup, SingleLeftClickOnTheTrayIconDoesNothing) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, 10000));
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONDOWN);
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONUP);
    Sleep(500);
    EXPECT_FALSE(IsWindowVisible(main));
}
