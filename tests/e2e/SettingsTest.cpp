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

    // The error box of a start-up that stopped, dismissed after reading.
    std::wstring ErrorBoxText(PlayerProcess& player) {
        HWND box = player.WaitForMessageBox(20000);
        if (!box) return L"(no message box)";
        std::wstring text = MessageBoxText(box);
        DismissMessageBox(box);
        return text;
    }

    TempDir dir;
};

int ScrollPos(HWND main, int index) { return GetScrollPos(FindChild(main, L"TsScrollBar", index), SB_CTL); }

}  // namespace

TEST_F(SettingsTest, BadIntegersStopStartUpWithTheConversionMessage) {
    struct Case {
        const char* name;
        std::string config;
        const wchar_t* message;
    };
    const std::string base = FirstRunConfig();
    const Case cases[] = {
        {"empty colour", WithValue(base, "MyColor", ""), L"'' is not a valid integer value"},
        {"word for volume", WithValue(base, "MyVolume", "loud"), L"'loud' is not a valid integer value"},
        {"absent balance", WithoutKey(base, "MyBalance"), L"'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started s = StartWith(c.config);
        EXPECT_EQ(ErrorBoxText(*s.player), c.message);
        ASSERT_TRUE(s.player->MainWindow());
        EXPECT_EQ(SendMessageW(FindChild(s.player->MainWindow(), L"ListBox"), LB_GETCOUNT, 0, 0), 0);
        EXPECT_TRUE(s.player->CloseNormally());
    }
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
