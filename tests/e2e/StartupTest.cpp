#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstddef>
#include <vector>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "TempDir.h"

using namespace e2e;

namespace {

// What the minimise box of the caption sends; true once the player is gone
// from the screen.
bool MinimiseToTray(HWND main) {
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return WaitUntil([&] { return !IsWindowVisible(main); }, 10000);
}

int CountVisibleMainWindows(const PlayerProcess& p) {
    int n = 0;
    for (const TopWindow& w : p.Windows())
        if (w.className == L"ZiduzuzWindow" && w.visible && w.caption == L"Ziduzuz v1.1.31") ++n;
    return n;
}

// Whether the process has loaded a module of that file name.
bool HasModule(DWORD process, const wchar_t* name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    MODULEENTRY32W entry{sizeof(entry)};
    bool found = false;
    for (BOOL more = Module32FirstW(snapshot, &entry); more && !found; more = Module32NextW(snapshot, &entry))
        found = _wcsicmp(entry.szModule, name) == 0;
    CloseHandle(snapshot);
    return found;
}

}  // namespace

// The skin's triangle gradients are drawn by msimg32, which nothing but the
// installation of the painters loads: a player that skipped it would paint
// its skin without them and with fixed instead of system colours.
TEST(Startup, InstallsThePlatformPaintersBeforeTheWindowsShow) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    ASSERT_TRUE(player.MainWindow());
    EXPECT_TRUE(HasModule(player.Id(), L"msimg32.dll"));
    EXPECT_FALSE(HasModule(player.Id(), L"no-such-module.dll")) << "the probe itself finds what is not there";
    EXPECT_TRUE(player.CloseNormally());
}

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
    auto outerHeight = [&] {
        GetWindowRect(main, &outer);
        return outer.bottom - outer.top;
    };
    EXPECT_TRUE(WaitUntil([&] { return outerHeight() == 300; }, 5000)) << "height " << outerHeight();
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 557);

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

// The refused copy's box may stay open for as long as the user likes; it
// must not keep later starts out once the running player has ended.
TEST(Startup, OpenRefusalBoxDoesNotRefuseTheNextStart) {
    TempDir dir;
    PlayerProcess first(dir.Path());
    ASSERT_TRUE(first.MainWindow());
    PlayerProcess refused(dir.Path());
    HWND box = refused.WaitForMessageBox(20000);
    ASSERT_TRUE(box);
    ASSERT_TRUE(first.CloseNormally());

    PlayerProcess next(dir.Path());
    EXPECT_TRUE(next.MainWindow(10000)) << "refused although no player runs";
    EXPECT_EQ(next.WaitForMessageBox(0), nullptr);
    EXPECT_TRUE(refused.Running()) << "the refusal box is still open";
    DismissMessageBox(box);
    EXPECT_TRUE(refused.WaitForExit(10000));
    EXPECT_TRUE(next.CloseNormally());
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
    ASSERT_TRUE(MinimiseToTray(main));
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONDOWN);
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONUP);
    Sleep(500);
    EXPECT_FALSE(IsWindowVisible(main));
}

TEST(Startup, CloseStoresThePlacementAndTheNextStartReopensThere) {
    TempDir dir;
    RECT moved{};
    {
        PlayerProcess player(dir.Path());
        HWND main = player.MainWindow();
        ASSERT_TRUE(main);
        SetWindowPos(main, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(WaitUntil(
            [&] {
                RECT r;
                GetWindowRect(main, &r);
                return r.left == 40;
            },
            5000));
        GetWindowRect(main, &moved);
        ASSERT_TRUE(player.CloseNormally());
    }
    const std::string ini = ReadAllBytes(dir.Path() + L"\\tvFormPct.ini");
    EXPECT_EQ(ini.rfind("[TRudedadMainForm]\r\n", 0), 0u) << ini;
    EXPECT_NE(ini.find("\r\nVisible=0\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("\r\nShowCmd=1\r\n"), std::string::npos) << ini;

    PlayerProcess again(dir.Path());
    HWND main = again.MainWindow();
    ASSERT_TRUE(main);
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, moved.left);
    EXPECT_EQ(r.top, moved.top);
    EXPECT_EQ(r.right - r.left, moved.right - moved.left);
}

TEST(Startup, ExitWhileMinimisedStartsTheNextRunInTheTray) {
    TempDir dir;
    {
        PlayerProcess player(dir.Path());
        HWND main = player.MainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(MinimiseToTray(main));
        ASSERT_TRUE(player.CloseNormally());
    }
    EXPECT_NE(ReadAllBytes(dir.Path() + L"\\tvFormPct.ini").find("\r\nShowCmd=2\r\n"), std::string::npos);

    PlayerProcess again(dir.Path());
    HWND main = again.WaitForWindow(L"ZiduzuzWindow", L"Ziduzuz v1.1.31", 20000, false);
    ASSERT_TRUE(main);
    HWND app = again.ApplicationWindow();
    // Hidden alone proves nothing yet: the window is hidden before it first
    // shows too. The application window turns iconic once the player has
    // really gone to the tray.
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(app) && !IsWindowVisible(main) && !IsWindowVisible(app); }, 10000));
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main); }, 10000));
}

TEST(Startup, PlacementWithRightNotBeyondLeftIsIgnored) {
    TempDir dir;
    const std::string res =
        std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN));
    WriteAllBytes(dir.Path() + L"\\tvFormPct.ini",
                  "[TRudedadMainForm]\r\nFormVersion=0\r\nFlags=0\r\nShowCmd=1\r\nPixelsPerInch=96\r\n"
                  "NormPos(" +
                      res + ")=300,40,300,340\r\nNormPos=300,40,300,340\r\nVisible=0\r\n");
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_NE(r.left, 300);
    EXPECT_GT(r.right - r.left, 500);
}

// The menu's items live in the player's process, out of reach of another
// process; the test works the menu with the keyboard like a user.
TEST(Startup, TrayMenuLastItemEndsTheProgram) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    HWND menu = OpenTrayMenu(player, main);
    ASSERT_TRUE(menu);
    RECT r;
    GetWindowRect(menu, &r);
    EXPECT_GT(r.bottom - r.top, 9 * 16) << "nine items with their images";
    ASSERT_TRUE(ChooseMenuItem(menu, VK_END));
    EXPECT_TRUE(player.WaitForExit(10000));
}

TEST(Startup, TrayMenuFirstItemRestoresTheMinimisedPlayer) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(MinimiseToTray(main));
    // On a busy machine the menu now and then closes on the keys without
    // running an item (neither window comes back, nothing else opens); the
    // menu is then opened and the item chosen again.
    auto restored = [&] { return IsWindowVisible(main) && IsWindowVisible(player.ApplicationWindow()); };
    for (int attempt = 0; attempt < 3 && !restored(); ++attempt) {
        HWND menu = OpenTrayMenu(player, main);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(ChooseMenuItem(menu, VK_HOME));
        WaitUntil(restored, 5000);
    }
    EXPECT_TRUE(restored());
}

TEST(Startup, SkinEngineVersionSwitchShowsItsMessageFirst) {
    TempDir dir;
    PlayerProcess player(dir.Path(), L"/ACVER");
    HWND box = player.WaitForMessageBox(20000);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), L"Ostrelkit v6.68");
    EXPECT_EQ(WindowText(box), L"Ziduzuz");  // the program's name: it has no title of its own yet
    EXPECT_EQ(CountVisibleMainWindows(player), 0);
    DismissMessageBox(box);
    EXPECT_TRUE(player.MainWindow());
}

namespace {

// Waits for the player to have exactly one taskbar button, its main window,
// under the application title; or none at all.
bool ShowsOneButtonAsTheApplication(const PlayerProcess& player, HWND main) {
    return WaitUntil(
        [&] {
            const std::vector<HWND> buttons = TaskbarButtons(player);
            return buttons.size() == 1 && buttons[0] == main &&
                   WindowText(main) == WindowText(player.ApplicationWindow()) && WindowText(main) == L"Ziduzuz v1.1.31";
        },
        10000);
}

// The buttons for a failure's message: class, caption and extended style.
std::string DescribeButtons(const PlayerProcess& player) {
    std::string out = std::to_string(TaskbarButtons(player).size()) + " button(s):";
    for (HWND w : TaskbarButtons(player)) {
        char text[256] = {}, cls[64] = {};
        GetWindowTextA(w, text, 256);
        GetClassNameA(w, cls, 64);
        out += std::string(" [") + cls + " \"" + text + "\" ex " + std::to_string(GetWindowLongW(w, GWL_EXSTYLE)) +
               (GetWindow(w, GW_OWNER) ? " owned]" : " unowned]");
    }
    return out;
}

bool ShowsNoButton(const PlayerProcess& player) {
    return WaitUntil([&] { return TaskbarButtons(player).empty(); }, 10000);
}

}  // namespace

// Every way back from the tray brings the button back, and every way into
// it takes the button away.
TEST(Startup, TaskbarButtonWhileShownAndNoneInTheTray) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(ShowsOneButtonAsTheApplication(player, main)) << "after start, " << DescribeButtons(player);

    ASSERT_TRUE(MinimiseToTray(main));
    EXPECT_TRUE(ShowsNoButton(player)) << "in the tray, " << DescribeButtons(player);
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(ShowsOneButtonAsTheApplication(player, main)) << "after the double click, " << DescribeButtons(player);

    ASSERT_TRUE(MinimiseToTray(main));
    EXPECT_TRUE(ShowsNoButton(player)) << "in the tray again, " << DescribeButtons(player);
    for (int attempt = 0; attempt < 3 && !IsWindowVisible(main); ++attempt) {
        HWND menu = OpenTrayMenu(player, main);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(ChooseMenuItem(menu, VK_HOME));
        WaitUntil([&] { return IsWindowVisible(main); }, 5000);
    }
    EXPECT_TRUE(ShowsOneButtonAsTheApplication(player, main))
        << "after the tray menu's first item, " << DescribeButtons(player);
}

TEST(Startup, StartInTheTrayHasNoTaskbarButtonUntilRestored) {
    TempDir dir;
    {
        PlayerProcess player(dir.Path());
        HWND main = player.MainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(MinimiseToTray(main));
        ASSERT_TRUE(player.CloseNormally());
    }
    PlayerProcess again(dir.Path());
    HWND main = again.WaitForWindow(L"ZiduzuzWindow", L"Ziduzuz v1.1.31", 20000, false);
    ASSERT_TRUE(main);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(again.ApplicationWindow()); }, 10000)) << "never went to the tray";
    EXPECT_TRUE(ShowsNoButton(again)) << DescribeButtons(again);
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(ShowsOneButtonAsTheApplication(again, main)) << DescribeButtons(again);
}

namespace {

// Wine takes a process's ANSI code page from the Unix locale it starts under
// (an environment block given to CreateProcess does not change it), so the
// copy starts through the Unix side, with the locale of a Western system:
// code page 1252, where the Korean code page's bytes read as Latin letters.
class WesternLocaleStart {
public:
    explicit WesternLocaleStart(const std::wstring& exe) {
        std::wstring command = L"/usr/bin/env LC_ALL=C.UTF-8 LANG=C.UTF-8 " + std::wstring(ZZ_SOURCE_DIR) +
                               L"/scripts/bin/wine \"" + exe + L"\"";
        STARTUPINFOW si{sizeof(si)};
        // A Unix program gets no process handle: only the call's result tells.
        started_ = CreateProcessW(L"Z:\\usr\\bin\\env", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &si, &pi_) != FALSE;
    }
    WesternLocaleStart(const WesternLocaleStart&) = delete;
    WesternLocaleStart& operator=(const WesternLocaleStart&) = delete;
    ~WesternLocaleStart() {
        if (pi_.hProcess) CloseHandle(pi_.hProcess);
        if (pi_.hThread) CloseHandle(pi_.hThread);
    }
    bool Started() const { return started_; }

private:
    PROCESS_INFORMATION pi_{};
    bool started_ = false;
};

struct BoxSearch {
    DWORD except;
    HWND found;
};

BOOL CALLBACK MatchRefusalBox(HWND wnd, LPARAM lp) {
    auto* search = reinterpret_cast<BoxSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == search->except || !IsWindowVisible(wnd) || ClassName(wnd) != L"#32770") return TRUE;
    if (WindowText(wnd) != L"Ziduzuz") return TRUE;
    search->found = wnd;
    return FALSE;
}

// A box captioned as the player's, of another process than the running one.
HWND WaitForOtherBox(const PlayerProcess& running, DWORD ms) {
    BoxSearch search{running.Id(), nullptr};
    WaitUntil(
        [&] {
            EnumWindows(&MatchRefusalBox, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        ms);
    return search.found;
}

}  // namespace

// Under a code page without Korean (the one of a Western Windows) the
// refusal still reads in Korean.
TEST(Startup, SecondCopyUnderAWesternCodePageRefusesInKorean) {
    TempDir dir;
    PlayerProcess first(dir.Path());
    ASSERT_TRUE(first.MainWindow());
    WesternLocaleStart second(dir.Path() + L"\\Ziduzuz.exe");
    ASSERT_TRUE(second.Started());
    HWND box = WaitForOtherBox(first, 20000);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), L"프로그램이 이미 실행중입니다.");
    DismissMessageBox(box);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10000));
    EXPECT_TRUE(first.Running());
}

namespace {

// The player's tray icon as the shell keys it: its main window and id 100.
NOTIFYICONDATAW PlayerIcon(HWND main) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = offsetof(NOTIFYICONDATAW, szTip) + 64 * sizeof(wchar_t);
    nid.hWnd = main;
    nid.uID = 100;
    return nid;
}

// A modify that changes nothing succeeds only while the shell has the icon.
bool TrayHasIcon(HWND main) {
    NOTIFYICONDATAW nid = PlayerIcon(main);
    return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

}  // namespace

// A restarted shell has forgotten every icon and broadcasts "TaskbarCreated";
// the player hidden in the tray must put its icon back, or it could never be
// reached again. The test plays the restarted shell: it takes the icon away
// itself, then broadcasts.
TEST(Startup, ShellRestartBringsTheTrayIconBack) {
    TempDir dir;
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(MinimiseToTray(main));
    ASSERT_TRUE(WaitUntil([&] { return TrayHasIcon(main); }, 5000)) << "no icon after start";

    for (int restart = 1; restart <= 2; ++restart) {
        NOTIFYICONDATAW nid = PlayerIcon(main);
        ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &nid));
        ASSERT_FALSE(TrayHasIcon(main));
        PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return TrayHasIcon(main); }, 10000)) << "not back after restart " << restart;
    }
    // Still the player's icon: its double click brings the player back.
    PostMessageW(main, WM_USER + 1, 100, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main); }, 10000));
}
