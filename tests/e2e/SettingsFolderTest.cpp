// The player installed where the user cannot write (Program Files on
// Windows). Run by the e2e_unwritable_folder entry, which lays the exe and
// the settings a user had beside it into a folder the run truly cannot write
// and names it in ZZ_UNWRITABLE_FOLDER.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "TempDir.h"

using namespace e2e;

namespace {

std::wstring Environment(const wchar_t* name) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(name, buffer, MAX_PATH);
    return n && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

// What the entry's script put beside the exe.
std::string SettingsBesideTheExe() {
    std::string config = WithValue(WithValue(FirstRunConfig(), "MyVolume", "7"), "MyBalance", "-2");
    config = WithValue(config, "MyrChkBox", "false");
    return WithValue(WithValue(config, "MyFull0", "C:\\none\\a.avi"), "MyFile0", "a.avi");
}

int ScrollPos(HWND main, int index) { return GetScrollPos(FindChild(main, L"TsScrollBar", index), SB_CTL); }

// Dismisses every box the player shows within the time; their texts.
std::vector<std::wstring> DismissBoxes(PlayerProcess& player, DWORD ms) {
    std::vector<std::wstring> texts;
    while (HWND box = player.WaitForMessageBox(ms)) {
        texts.push_back(MessageBoxText(box));
        DismissMessageBox(box);
        WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
    }
    return texts;
}

// One arrow click on the volume bar.
void VolumeUp(HWND main) {
    HWND volume = FindChild(main, L"TsScrollBar", 0);
    RECT bar;
    GetClientRect(volume, &bar);
    ClickAt(volume, {bar.right - 5, bar.bottom / 2});
}

class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Environment(L"ZZ_UNWRITABLE_FOLDER");
        if (folder.empty()) GTEST_SKIP() << "run by the e2e_unwritable_folder entry";
        // A folder the run could write would let these tests pass for nothing.
        const std::wstring probe = folder + L"\\probe.tmp";
        HANDLE h =
            CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        ASSERT_EQ(h, INVALID_HANDLE_VALUE) << "the folder can be written: the run kept the power to write anywhere";
        ASSERT_TRUE(ReadAllBytes(folder + L"\\Config.ini") == SettingsBesideTheExe());
        savedAppData = Environment(L"APPDATA");
    }
    void TearDown() override {
        if (!savedAppData.empty()) SetEnvironmentVariableW(L"APPDATA", savedAppData.c_str());
    }
    // The player starts with this as the user's application data folder.
    void UseAppData(const std::wstring& path) { SetEnvironmentVariableW(L"APPDATA", path.c_str()); }

    std::wstring folder, savedAppData;
};

}  // namespace

// Settings and placement go to the user's folder, starting from the file
// beside the exe; no box at start, change or close; all of it is there again
// at the next start.
TEST_F(SettingsFolder, UnwritableInstallFolderKeepsEverythingInTheUserFolderWithoutABox) {
    TempDir appData;
    UseAppData(appData.Path());
    const std::wstring userConfig = appData.Path() + L"\\Ziduzuz\\Config.ini";
    {
        PlayerProcess player(folder);
        HWND main = player.MainWindow();
        ASSERT_TRUE(main);
        EXPECT_TRUE(WaitUntil([&] { return ListCount(main) == 1; }, 10000));
        EXPECT_EQ(ScrollPos(main, 0), 7);
        EXPECT_EQ(ScrollPos(main, 1), -2);
        EXPECT_TRUE(DismissBoxes(player, 1500).empty()) << "at start-up";
        // Start-up wrote the list's state again, the same as it stood.
        EXPECT_TRUE(ReadAllBytes(userConfig) == SettingsBesideTheExe());
        VolumeUp(main);
        EXPECT_TRUE(
            WaitUntil([&] { return ReadAllBytes(userConfig).find("MyVolume=8\r\n") != std::string::npos; }, 10000));
        EXPECT_TRUE(DismissBoxes(player, 1000).empty()) << "at a change";
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(DismissBoxes(player, 3000).empty()) << "at close";
        EXPECT_TRUE(player.WaitForExit(20000));
    }
    EXPECT_NE(ReadAllBytes(appData.Path() + L"\\Ziduzuz\\tvFormPct.ini").find("[TRudedadMainForm]"), std::string::npos);
    EXPECT_TRUE(ReadAllBytes(folder + L"\\Config.ini") == SettingsBesideTheExe());
    PlayerProcess again(folder);
    HWND main = again.MainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(WaitUntil([&] { return ListCount(main) == 1; }, 10000));
    EXPECT_EQ(ScrollPos(main, 0), 8);
    EXPECT_TRUE(DismissBoxes(again, 1500).empty());
    EXPECT_TRUE(again.CloseNormally());
}

// Neither the install folder nor the user's folder takes the files: the
// settings beside the exe are still read whole, and each refusal is told
// once: one box at start-up, one for a change, one for each file at close.
TEST_F(SettingsFolder, NoWritableFolderTellsEachRefusalOnce) {
    UseAppData(folder);
    const std::wstring unable = L"Unable to write to " + folder + L"\\Config.ini";
    PlayerProcess player(folder);
    EXPECT_EQ(DismissBoxes(player, 3000), std::vector<std::wstring>{unable}) << "at start-up";
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(ListCount(main), 1);
    EXPECT_EQ(ScrollPos(main, 0), 7);
    VolumeUp(main);
    EXPECT_EQ(DismissBoxes(player, 3000), std::vector<std::wstring>{unable}) << "at a change";
    PostMessageW(main, WM_CLOSE, 0, 0);
    // The window's placement and the colour.
    const std::vector<std::wstring> atClose = {L"Unable to write to " + folder + L"\\tvFormPct.ini", unable};
    EXPECT_EQ(DismissBoxes(player, 3000), atClose);
    EXPECT_TRUE(player.WaitForExit(20000));
}
