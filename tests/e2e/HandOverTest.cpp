// Files given to the player from outside: on its command line, and by later
// starts that hand theirs to the running copy and end.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "app/HandOver.h"
#include "app/RunningPlayer.h"
#include "platform/Handles.h"

using namespace e2e;

namespace {

const std::wstring kMissing = L"지정된 파일을 찾을수 없습니다.";

// The player's main window whatever its caption (it names the file once
// one plays): the only window of the process that asks for a taskbar
// button.
HWND PlayerMainWindow(const PlayerProcess& player, DWORD ms = 20000) {
    HWND main = nullptr;
    WaitUntil(
        [&] {
            for (const TopWindow& w : player.Windows())
                if (w.className == L"ZiduzuzWindow" && w.visible &&
                    (GetWindowLongW(w.handle, GWL_EXSTYLE) & WS_EX_APPWINDOW))
                    main = w.handle;
            return main != nullptr;
        },
        ms);
    return main;
}

// A modify that changes nothing succeeds only while the shell has the icon.
bool TrayHasIcon(HWND main) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = offsetof(NOTIFYICONDATAW, szTip) + 64 * sizeof(wchar_t);
    nid.hWnd = main;
    nid.uID = 100;
    return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

std::vector<std::wstring> ListLines(HWND main) {
    std::vector<std::wstring> lines;
    for (int i = 0, n = ListCount(main); i < n; ++i) lines.push_back(ListLine(main, i));
    return lines;
}

class HandOver : public ::testing::Test {
protected:
    std::wstring Clip(const std::wstring& name, int frames = 600) {
        const std::wstring path = dir.Path() + L"\\" + name;
        WriteAllBytes(path, testmedia::AviBytes({.frameCount = frames}));
        return path;
    }
    // The player over a settings file holding these entries, continuous play
    // off; its main window.
    HWND StartWith(const std::vector<std::wstring>& paths) {
        std::string config = WithValue(FirstRunConfig(), "MyrChkBox", "false");
        for (size_t n = 0; n < paths.size(); ++n) {
            const std::wstring name = paths[n].substr(paths[n].find_last_of(L'\\') + 1);
            config = WithValue(config, "MyFull" + std::to_string(n), Narrow(paths[n]));
            config = WithValue(config, "MyFile" + std::to_string(n), Narrow(name));
        }
        WriteAllBytes(ConfigPath(), config);
        player = std::make_unique<PlayerProcess>(dir.Path());
        return player->MainWindow();
    }
    std::wstring ConfigPath() const { return dir.Path() + L"\\Config.ini"; }

    TempDir dir;
    std::unique_ptr<PlayerProcess> player;
};

// A start that hands its files over ends without ever making a window: no
// message box, no second main window, no second tray icon.
struct HandingStart {
    std::unique_ptr<PlayerProcess> process;
    bool sawWindow = false;

    bool EndedWithoutAWindow(DWORD ms = 20000) {
        const DWORD start = GetTickCount();
        while (process->Running() && GetTickCount() - start < ms) {
            if (!process->Windows().empty()) sawWindow = true;
            Sleep(5);
        }
        return !process->Running() && !sawWindow && process->ExitCode() == 0;
    }
};

}  // namespace

TEST_F(HandOver, StartWithTwoFilesListsBothAndPlaysTheFirst) {
    Clip(L"첫째 one.avi");
    Clip(L"two.avi");
    // Relative names, as Explorer passes them from the folder it shows.
    PlayerProcess started(dir.Path(), L"\"첫째 one.avi\" two.avi");
    HWND main = PlayerMainWindow(started);
    ASSERT_TRUE(main);
    EXPECT_TRUE(WaitForCaption(main, L"첫째 one.avi"));
    EXPECT_EQ(ListLines(main), (std::vector<std::wstring>{L"첫째 one.avi", L"two.avi"}));
    EXPECT_EQ(ListSelection(main), 0);
    EXPECT_TRUE(
        WaitUntil([&] { return ReadAllBytes(ConfigPath()).find("MyFile1=two.avi\r\n") != std::string::npos; }, 5000))
        << "the list is saved";
    EXPECT_TRUE(started.CloseNormally());
}

TEST_F(HandOver, StartWithAMissingFileListsItAndSaysItIsMissing) {
    PlayerProcess started(dir.Path(), L"gone.avi");
    HWND main = PlayerMainWindow(started);
    ASSERT_TRUE(main);
    EXPECT_TRUE(WaitForCaption(main, kMissing));
    EXPECT_EQ(ListLines(main), std::vector<std::wstring>{L"gone.avi"});
    EXPECT_TRUE(started.Running());
    EXPECT_TRUE(started.CloseNormally());
}

TEST_F(HandOver, SecondStartWithFilesAddsThemPlaysTheFirstAndEndsWithoutAWindow) {
    HWND main = StartWith({Clip(L"playing.avi")});
    ASSERT_TRUE(main);
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"playing.avi"));
    Clip(L"c1.avi");
    Clip(L"c2.avi");
    Clip(L"c3.avi");

    HandingStart second{std::make_unique<PlayerProcess>(dir.Path(), L"c1.avi \"c2.avi\" " + dir.Path() + L"\\c3.avi")};
    EXPECT_TRUE(second.EndedWithoutAWindow()) << "saw a window: " << second.sawWindow;
    EXPECT_TRUE(WaitForCaption(main, L"c1.avi"));
    EXPECT_EQ(ListLines(main), (std::vector<std::wstring>{L"playing.avi", L"c1.avi", L"c2.avi", L"c3.avi"}));
    EXPECT_EQ(ListSelection(main), 1);
    EXPECT_TRUE(player->Running());
    EXPECT_TRUE(TrayHasIcon(main));
    EXPECT_TRUE(
        WaitUntil([&] { return ReadAllBytes(ConfigPath()).find("MyFile3=c3.avi\r\n") != std::string::npos; }, 5000));
}

TEST_F(HandOver, SecondStartBringsThePlayerBackFromTheTray) {
    HWND main = StartWith({});
    ASSERT_TRUE(main);
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, 10000));
    Clip(L"back.avi");
    HandingStart second{std::make_unique<PlayerProcess>(dir.Path(), L"back.avi")};
    EXPECT_TRUE(second.EndedWithoutAWindow());
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 10000));
    EXPECT_TRUE(WaitForCaption(main, L"back.avi"));
    EXPECT_EQ(GetForegroundWindow(), main);
}

// Explorer opens a selection of many files as one start per file.
TEST_F(HandOver, TenQuickStartsEndAsTenEntriesInStartOrderAndTheFirstPlays) {
    HWND main = StartWith({});
    ASSERT_TRUE(main);
    std::vector<std::wstring> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back(L"q" + std::to_wstring(i) + L".avi");
        Clip(names.back(), i == 0 ? 600 : 10);
    }
    std::vector<HandingStart> starts;
    for (const std::wstring& name : names) {
        starts.push_back({std::make_unique<PlayerProcess>(dir.Path(), name)});
        Sleep(30);
    }
    for (HandingStart& start : starts) EXPECT_TRUE(start.EndedWithoutAWindow());
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 10; }, 20000)) << ListCount(main);
    EXPECT_EQ(ListLines(main), names);
    EXPECT_TRUE(WaitForCaption(main, L"q0.avi"));
    EXPECT_EQ(ListSelection(main), 0);
}

// Any program may send the player a copy-data message: only the player's own
// mark with a well-formed payload is taken; the rest leaves the player and
// its list as they were.
TEST_F(HandOver, CopyDataThatIsNotAWellFormedHandOverIsIgnored) {
    const std::wstring kept = Clip(L"kept.avi");
    HWND main = StartWith({kept});
    ASSERT_TRUE(main);
    const std::string configBefore = ReadAllBytes(ConfigPath());
    const std::wstring arrived = Clip(L"arrived.avi");
    const std::u16string arrivedUnits(arrived.begin(), arrived.end());
    const std::vector<std::uint8_t> good = app::EncodeHandOver({arrivedUnits});
    std::vector<std::uint8_t> cut = good;
    cut.pop_back();
    std::vector<std::uint8_t> garbage(300);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = std::uint8_t(i * 37 + 11);
    // Wine carries no copy-data message as large as the total limit; a count
    // past the limit is refused the same way.
    const std::vector<std::uint8_t> oversized =
        app::EncodeHandOver(std::vector<std::u16string>(app::kHandOverMaxFiles + 1, arrivedUnits));
    struct Case {
        const char* what;
        ULONG_PTR mark;
        const std::vector<std::uint8_t>* bytes;
    };
    const std::vector<std::uint8_t> none;
    const Case cases[] = {
        {"garbage under the mark", app::kHandOverMark, &garbage},
        {"a good payload under another mark", app::kHandOverMark + 1, &good},
        {"a good payload without a mark", 0, &good},
        {"a payload cut short", app::kHandOverMark, &cut},
        {"no payload", app::kHandOverMark, &none},
        {"more files than a hand-over may carry", app::kHandOverMark, &oversized},
    };
    for (const Case& c : cases) {
        COPYDATASTRUCT data{c.mark, DWORD(c.bytes->size()), c.bytes->empty() ? nullptr : (void*)c.bytes->data()};
        DWORD_PTR answer = 1;
        EXPECT_TRUE(
            SendMessageTimeoutW(main, WM_COPYDATA, GetCurrentProcessId(), LPARAM(&data), SMTO_NORMAL, 10000, &answer))
            << c.what;
        EXPECT_EQ(answer, 0u) << c.what;
    }
    Sleep(1000);  // past the time a batch would have taken
    EXPECT_TRUE(player->Running());
    EXPECT_EQ(ListLines(main), std::vector<std::wstring>{L"kept.avi"});
    EXPECT_EQ(WindowText(main), L"Ziduzuz v1.1.31");
    EXPECT_EQ(ReadAllBytes(ConfigPath()), configBefore);

    // The same channel takes the player's own message.
    COPYDATASTRUCT data{app::kHandOverMark, DWORD(good.size()), (void*)good.data()};
    DWORD_PTR answer = 0;
    ASSERT_TRUE(
        SendMessageTimeoutW(main, WM_COPYDATA, GetCurrentProcessId(), LPARAM(&data), SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(answer, 1u);
    EXPECT_TRUE(WaitForCaption(main, L"arrived.avi"));
    EXPECT_EQ(ListLines(main), (std::vector<std::wstring>{L"kept.avi", L"arrived.avi"}));
}

// A selection opened while no player runs: the start that wins the mutex
// becomes the player, the others wait for its window and hand their files
// over; whichever won, the list is in start order and the first file plays.
TEST_F(HandOver, QuickStartsWithNoPlayerRunningEndAsOnePlayerWithAllFilesInStartOrder) {
    WriteAllBytes(ConfigPath(), WithValue(FirstRunConfig(), "MyrChkBox", "false"));
    std::vector<std::wstring> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back(L"s" + std::to_wstring(i) + L".avi");
        Clip(names.back(), i == 0 ? 600 : 10);
    }
    std::vector<std::unique_ptr<PlayerProcess>> starts;
    for (const std::wstring& name : names) {
        starts.push_back(std::make_unique<PlayerProcess>(dir.Path(), name));
        Sleep(30);
    }
    HWND main = nullptr;
    PlayerProcess* winner = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (auto& start : starts)
                if (HWND found = PlayerMainWindow(*start, 0)) main = found, winner = start.get();
            return main != nullptr;
        },
        20000));
    for (auto& start : starts) {
        if (start.get() == winner) continue;
        EXPECT_TRUE(start->WaitForExit(20000));
        EXPECT_EQ(start->ExitCode(), 0u);
    }
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 5; }, 20000)) << ListCount(main);
    EXPECT_EQ(ListLines(main), names);
    EXPECT_TRUE(WaitForCaption(main, L"s0.avi"));
    EXPECT_EQ(ListSelection(main), 0);
    EXPECT_TRUE(winner->CloseNormally());
}

// Windows refuses a normal start's message to a player run as administrator
// (its integrity is higher); Wine has no such levels, so the test stands in
// for that player: it holds the mutex and marks a window of its own that
// takes no hand-over. The start then says, as before, that a player runs.
TEST_F(HandOver, AHandOverTheRunningPlayerRefusesShowsTheRefusalBox) {
    const platform::UniqueKernelHandle mutex(CreateMutexW(nullptr, TRUE, L"Ziduzuz"));
    ASSERT_EQ(GetLastError(), 0u) << "no player may run yet";
    HWND standIn = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(standIn);
    SetPropW(standIn, app::kPlayerWindowProperty,
             reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(app::kHandOverMark)));
    Clip(L"refused.avi");
    PlayerProcess start(dir.Path(), L"refused.avi");
    HWND box = nullptr;
    // The stand-in answers (refusing) only while this thread takes messages.
    WaitUntil(
        [&] {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            box = start.WaitForMessageBox(0);
            return box != nullptr;
        },
        20000);
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), L"프로그램이 이미 실행중입니다.");
    DismissMessageBox(box);
    EXPECT_TRUE(start.WaitForExit(10000));
    EXPECT_EQ(start.ExitCode(), 0u);
    EXPECT_FALSE(PlayerMainWindow(start, 0));
    DestroyWindow(standIn);
}
