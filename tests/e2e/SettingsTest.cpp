#include <gtest/gtest.h>

#include <windows.h>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "TempDir.h"

using namespace e2e;

namespace {

struct Started {
    std::unique_ptr<PlayerProcess> player;
    HWND main = nullptr;
};

class SettingsTest : public ::testing::Test {
protected:
    std::wstring ConfigPath() const { return dir.Path() + L"\\Config.ini"; }
    std::string Config() const { return ReadAllBytes(ConfigPath()); }
    // Start-up writes after the window is shown: wait for the line to appear.
    bool ConfigGets(const std::string& line) const {
        return WaitUntil([&] { return Config().find(line) != std::string::npos; }, 10000);
    }

    // Starts the player over the given settings text.
    Started StartWith(const std::string& config) {
        WriteAllBytes(ConfigPath(), config);
        Started s;
        s.player = std::make_unique<PlayerProcess>(dir.Path());
        s.main = s.player->MainWindow();
        return s;
    }

    // The settings file, opened by another program that shares it with no one.
    HANDLE HeldByAnotherProgram(const std::string& config) {
        WriteAllBytes(ConfigPath(), config);
        return CreateFileW(ConfigPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }

    // The error box of a start-up that stopped, dismissed after reading.
    std::wstring ErrorBoxText(PlayerProcess& player) {
        HWND box = player.WaitForMessageBox(20000);
        if (!box) return L"(no message box)";
        std::wstring text = MessageBoxText(box);
        DismissMessageBox(box);
        WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
        return text;
    }

    TempDir dir;
};

int ScrollPos(HWND main, int index) { return GetScrollPos(FindChild(main, L"TsScrollBar", index), SB_CTL); }

}  // namespace

// Two stored entries and a cleared check box after the numbers: both must
// survive a bad number before them.
std::string WithTwoEntries(std::string config) {
    config = WithValue(WithValue(config, "MyFull0", "C:\\none\\a.avi"), "MyFile0", "a.avi");
    config = WithValue(WithValue(config, "MyFull1", "C:\\none\\b.avi"), "MyFile1", "b.avi");
    return WithValue(config, "MyrChkBox", "false");
}

// A number that cannot be read is told, stands at its first-run value, and
// the rest of the start-up goes on: later settings and the stored playlist
// load, and the playlist is still in the file after the next change.
TEST_F(SettingsTest, BadIntegerIsToldAndTakenAsItsFirstRunValue) {
    struct Case {
        const char* name;
        std::string config;
        const wchar_t* message;
        int volume, balance;  // bar positions expected afterwards
    };
    const std::string base = WithValue(WithValue(WithTwoEntries(FirstRunConfig()), "MyVolume", "7"), "MyBalance", "-3");
    const Case cases[] = {
        {"empty colour", WithValue(base, "MyColor", ""), L"'' is not a valid integer value", 7, -3},
        {"word for colour", WithValue(base, "MyColor", "x"), L"'x' is not a valid integer value", 7, -3},
        {"volume beyond an integer", WithValue(base, "MyVolume", "99999999999"),
         L"'99999999999' is not a valid integer value", 5, -3},
        {"empty balance", WithValue(base, "MyBalance", ""), L"'' is not a valid integer value", 7, 0},
        {"absent balance", WithoutKey(base, "MyBalance"), L"'' is not a valid integer value", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started s = StartWith(c.config);
        EXPECT_EQ(ErrorBoxText(*s.player), c.message);
        ASSERT_TRUE(s.player->MainWindow());
        HWND main = s.player->MainWindow();
        EXPECT_TRUE(WaitUntil([&] { return ListCount(main) == 2; }, 10000)) << ListCount(main) << " entries";
        EXPECT_EQ(ScrollPos(main, 0), c.volume);
        EXPECT_EQ(ScrollPos(main, 1), c.balance);
        EXPECT_EQ(SendMessageW(FindChild(main, L"TsCheckBox"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // A removal saves the list: the other entry is still there.
        SelectListLine(main, 0);
        PressKey(main, VK_DELETE);
        EXPECT_TRUE(ConfigGets("MyFull0=C:\\none\\b.avi\r\n"));
        EXPECT_TRUE(s.player->CloseNormally());
    }
}

// Another program holds the file for a moment at start-up: the player looks
// again and reads it all.
TEST_F(SettingsTest, FileHeldForAMomentAtStartUpIsReadOnceFree) {
    const std::string config = WithValue(WithTwoEntries(FirstRunConfig()), "MyVolume", "7");
    HANDLE lock = HeldByAnotherProgram(config);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    PlayerProcess player(dir.Path());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    Sleep(700);
    CloseHandle(lock);
    EXPECT_TRUE(WaitUntil([&] { return ListCount(main) == 2; }, 10000)) << ListCount(main) << " entries";
    EXPECT_EQ(ScrollPos(main, 0), 7);
    EXPECT_FALSE(player.WaitForMessageBox(1000)) << "a box for a file that came free";
    EXPECT_TRUE(player.CloseNormally());
    EXPECT_NE(Config().find("MyFull1=C:\\none\\b.avi\r\n"), std::string::npos);
}

// Held for longer, the file is given up on: the box names the real cause, and
// no change of the list made before the file comes free overwrites the
// stored list. The first change after it comes free brings the stored
// entries back into the list, ahead of the ones added meanwhile.
TEST_F(SettingsTest, FileHeldAtStartUpIsToldAndItsPlaylistIsNeverSavedOver) {
    const std::string config = WithTwoEntries(FirstRunConfig());
    HANDLE lock = HeldByAnotherProgram(config);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    PlayerProcess player(dir.Path());
    const std::wstring text = ErrorBoxText(player);
    EXPECT_EQ(text, L"Unable to read " + ConfigPath() +
                        L": the file is in use by another program. The playlist is not saved until the file can be "
                        L"read.");
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(ListCount(main), 0);
    // Removing all while the file is held: nothing reaches the file.
    PressKey(main, VK_DELETE, {.ctrl = true});
    Sleep(500);
    CloseHandle(lock);
    EXPECT_FALSE(player.WaitForMessageBox(500)) << "only the one box";
    EXPECT_TRUE(Config() == config);
    // Free now: an added file follows the stored entries, and all are saved.
    const std::wstring added = dir.Path() + L"\\c.avi";
    WriteAllBytes(added, "x");
    ASSERT_TRUE(DropFiles(player, main, {added}));
    EXPECT_TRUE(WaitUntil([&] { return ListCount(main) == 3; }, 10000)) << ListCount(main) << " entries";
    EXPECT_EQ(ListLine(main, 0), L"a.avi");
    EXPECT_EQ(ListLine(main, 2), L"c.avi");
    EXPECT_TRUE(ConfigGets("MyFull2=" + Narrow(added) + "\r\n"));
    EXPECT_NE(Config().find("MyFull0=C:\\none\\a.avi\r\n"), std::string::npos);
    EXPECT_TRUE(player.CloseNormally());
}

// Once free, the first removal shows the stored list instead of removing
// entries the user has never seen.
TEST_F(SettingsTest, RemovalAfterAHeldStartShowsTheStoredListFirst) {
    const std::string config = WithTwoEntries(FirstRunConfig());
    HANDLE lock = HeldByAnotherProgram(config);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    PlayerProcess player(dir.Path());
    ErrorBoxText(player);
    CloseHandle(lock);
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    PressKey(main, VK_DELETE, {.ctrl = true});
    EXPECT_TRUE(WaitUntil([&] { return ListCount(main) == 2; }, 10000)) << ListCount(main) << " entries";
    EXPECT_TRUE(player.CloseNormally());
    EXPECT_NE(Config().find("MyFull1=C:\\none\\b.avi\r\n"), std::string::npos);
}

// A file the user made read-only: everything in it is read, and the refused
// writes of the start-up are told once.
TEST_F(SettingsTest, ReadOnlyFileIsReadWholeAndItsRefusalToldOnce) {
    const std::string config =
        WithValue(WithValue(WithTwoEntries(FirstRunConfig()), "MyBalance", "-3"), "MyVolume", "7");
    WriteAllBytes(ConfigPath(), config);
    ASSERT_TRUE(SetFileAttributesW(ConfigPath().c_str(), FILE_ATTRIBUTE_READONLY));
    PlayerProcess player(dir.Path());
    EXPECT_EQ(ErrorBoxText(player), L"Unable to write to " + ConfigPath());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    EXPECT_FALSE(player.WaitForMessageBox(1500)) << "a second box at start-up";
    EXPECT_EQ(ListCount(main), 2);
    EXPECT_EQ(ScrollPos(main, 1), -3);
    EXPECT_EQ(ScrollPos(main, 0), 7);
    EXPECT_EQ(SendMessageW(FindChild(main, L"TsCheckBox"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    PostMessageW(main, WM_CLOSE, 0, 0);
    ErrorBoxText(player);  // the colour at close
    EXPECT_TRUE(player.WaitForExit(20000));
    EXPECT_TRUE(Config() == config);
    EXPECT_EQ(GetFileAttributesW(ConfigPath().c_str()) & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));
}

// A copy left behind by a player ended in the middle of a write goes at the
// next start, and the file itself is read as it stands.
TEST_F(SettingsTest, LeftScratchCopiesAreRemovedAtStart) {
    const std::string config = WithTwoEntries(FirstRunConfig());
    WriteAllBytes(ConfigPath() + L".saving", "[Color]\r\nMyCol");
    WriteAllBytes(dir.Path() + L"\\tvFormPct.ini.saving", "[TRudedadMainForm]\r\nFlags=");
    Started s = StartWith(config);
    ASSERT_TRUE(s.main);
    EXPECT_TRUE(WaitUntil([&] { return ListCount(s.main) == 2; }, 10000));
    EXPECT_EQ(GetFileAttributesW((ConfigPath() + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((dir.Path() + L"\\tvFormPct.ini.saving").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(s.player->CloseNormally());
}

// Settings writes rewrite the whole file; a player ended at any moment of
// them leaves either the old file or the new one, never a cut one. The
// file is large, so that each write takes long enough to be caught in it.
TEST_F(SettingsTest, PlayerEndedDuringSettingsWritesNeverLeavesACutFile) {
    std::string full, names;
    for (int n = 0; n < 1000; ++n) {
        const std::string name = std::to_string(n) + ".mp3";
        full += "MyFull" + std::to_string(n) + "=C:\\music\\" + std::string(900, 'p') + "\\" + name + "\r\n";
        names += "MyFile" + std::to_string(n) + "=" + name + "\r\n";
    }
    const std::string settings = FirstRunConfig().substr(0, FirstRunConfig().find("[Full]"));
    const std::string config = settings + "[Full]\r\n" + full + "[File]\r\n" + names;
    auto intact = [&](const std::string& text) {
        for (int volume = 0; volume <= 10; ++volume)
            if (text == WithValue(config, "MyVolume", std::to_string(volume))) return true;
        return false;
    };
    int cut = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        Started s = StartWith(config);
        ASSERT_TRUE(s.main);
        ASSERT_TRUE(WaitUntil([&] { return ListCount(s.main) == 1000; }, 20000));
        HWND volume = FindChild(s.main, L"TsScrollBar", 0);
        // Steps up and down queued at once keep the player writing; it is
        // ended after a time that varies from try to try.
        for (int step = 0; step < 400; ++step)
            PostMessageW(volume, WM_HSCROLL, step % 2 ? SB_LINELEFT : SB_LINERIGHT, reinterpret_cast<LPARAM>(volume));
        Sleep(250 + 130 * attempt);
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, s.player->Id());
        ASSERT_TRUE(process);
        TerminateProcess(process, 9);
        CloseHandle(process);
        ASSERT_TRUE(s.player->WaitForExit(10000));
        if (!intact(Config())) ++cut;
        DeleteFileW((ConfigPath() + L".saving").c_str());
    }
    EXPECT_EQ(cut, 0) << "of 6 ended players";
}

TEST_F(SettingsTest, EmptyColourIsRepairedByTheNextClose) {
    Started s = StartWith(WithValue(FirstRunConfig(), "MyColor", ""));
    ErrorBoxText(*s.player);
    ASSERT_TRUE(s.player->CloseNormally());
    EXPECT_TRUE(ConfigGets("MyColor=0\r\n"));
}

TEST_F(SettingsTest, VolumeAboveTheRangeIsClampedAndWrittenBack) {
    Started s = StartWith(WithValue(FirstRunConfig(), "MyVolume", "15"));
    ASSERT_TRUE(s.main);
    EXPECT_TRUE(ConfigGets("MyVolume=10\r\n"));
    EXPECT_EQ(ScrollPos(s.main, 0), 10);
}

TEST_F(SettingsTest, ValuesEqualToTheLayoutLeaveTheFileUntouched) {
    // Volume and balance at the bars' laid-out position 1: nothing changes,
    // nothing is written while starting.
    std::string config = WithValue(WithValue(FirstRunConfig(), "MyVolume", "1"), "MyBalance", "1");
    Started s = StartWith(config);
    ASSERT_TRUE(s.main);
    ASSERT_TRUE(s.player->CloseNormally());
    // Closing writes the colour again, with the same value.
    EXPECT_TRUE(Config() == config);
}

TEST_F(SettingsTest, FlagsAreCaseSensitive) {
    Started s = StartWith(WithValue(WithValue(FirstRunConfig(), "MyWinSize", "True"), "MyrChkBox", "TRUE"));
    ASSERT_TRUE(s.main);
    EXPECT_TRUE(ConfigGets("MyWinSize=false\r\n"));
    RECT client;
    GetClientRect(s.main, &client);
    EXPECT_EQ(client.right, 357);  // the list is hidden: only the video pane
    EXPECT_EQ(SendMessageW(FindChild(s.main, L"TsCheckBox"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(SettingsTest, ColourOutsideTheListSelectsNothingAndIsWrittenBackAtClose) {
    Started s = StartWith(WithValue(FirstRunConfig(), "MyColor", "99"));
    ASSERT_TRUE(s.main);
    EXPECT_EQ(SendMessageW(FindChild(s.main, L"ComboBox"), CB_GETCURSEL, 0, 0), CB_ERR);
    ASSERT_TRUE(s.player->CloseNormally());
    EXPECT_TRUE(ConfigGets("MyColor=-1\r\n"));
}

TEST_F(SettingsTest, RefusedWriteShowsUnableToWriteAndKeepsTheFile) {
    const std::string config = WithValue(FirstRunConfig(), "MyVolume", "7");
    WriteAllBytes(ConfigPath(), config);
    // Another program holds the file open for reading only.
    HANDLE lock = CreateFileW(ConfigPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    PlayerProcess player(dir.Path());
    EXPECT_EQ(ErrorBoxText(player), L"Unable to write to " + ConfigPath());
    CloseHandle(lock);
    EXPECT_TRUE(Config() == config);
}

// The colour written at close is refused: the user is told once and the
// player closes all the same, leaving the file as it was.
TEST_F(SettingsTest, LockedFileAtCloseShowsOneMessageAndThePlayerStillCloses) {
    // Colour 3 so that the close would change the file; one playlist entry
    // whose appearance in the list marks the end of start-up's writes.
    const std::string config = WithValue(WithValue(FirstRunConfig(), "MyColor", "3"), "MyFull0", "C:\\none\\a.avi");
    Started s = StartWith(config);
    ASSERT_TRUE(s.main);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(FindChild(s.main, L"ListBox"), LB_GETCOUNT, 0, 0) == 1; }, 10000));
    SendMessageW(FindChild(s.main, L"ComboBox"), CB_SETCURSEL, 5, 0);
    // Another program holds the file open for reading only.
    HANDLE lock = CreateFileW(ConfigPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    PostMessageW(s.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(ErrorBoxText(*s.player), L"Unable to write to " + ConfigPath());
    EXPECT_TRUE(s.player->WaitForExit(20000)) << "the close was abandoned";
    CloseHandle(lock);
    EXPECT_TRUE(Config() == config);
    EXPECT_EQ(GetFileAttributesW((ConfigPath() + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
}

// One click on the volume bar's arrow while the file is locked: the bar moves
// one step and one box tells of the refused write. A box opened while the bar
// still tracks the mouse would swallow the button's release, and the bar
// would run on by itself, stacking a box at every step.
TEST_F(SettingsTest, RefusedWriteFromOneArrowClickMovesOneStepAndShowsOneBox) {
    const std::string config = WithValue(FirstRunConfig(), "MyFull0", "C:\\none\\a.avi");
    Started s = StartWith(config);
    ASSERT_TRUE(s.main);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(FindChild(s.main, L"ListBox"), LB_GETCOUNT, 0, 0) == 1; }, 10000));
    HWND volume = FindChild(s.main, L"TsScrollBar", 0);
    ASSERT_EQ(ScrollPos(s.main, 0), 5);
    auto boxes = [&] {
        int n = 0;
        for (const TopWindow& w : s.player->Windows())
            if (w.className == L"#32770" && w.visible) ++n;
        return n;
    };
    HANDLE lock = CreateFileW(ConfigPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    RECT bar;
    GetClientRect(volume, &bar);
    ClickAt(volume, {bar.right - 5, bar.bottom / 2});
    HWND box = s.player->WaitForMessageBox(10000);
    EXPECT_TRUE(box);
    if (box) {
        EXPECT_EQ(MessageBoxText(box), L"Unable to write to " + ConfigPath());
    }
    Sleep(1500);  // time for a bar left tracking to run on and stack boxes
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(ScrollPos(s.main, 0), 6);
    while (HWND open = s.player->WaitForMessageBox(0)) {
        DismissMessageBox(open);
        Sleep(200);
    }
    Sleep(500);
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(ScrollPos(s.main, 0), 6);
    CloseHandle(lock);
    EXPECT_TRUE(Config() == config);
    EXPECT_TRUE(s.player->CloseNormally());
}
