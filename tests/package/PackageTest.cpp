// The exe unpacked from the portable package, started where it lies, as a
// user does after unzipping it anywhere: no installer, nothing else needed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "PlayerProcess.h"

namespace {

std::wstring PackageFolder() {
    wchar_t buffer[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableW(L"ZZ_PACKAGE_FOLDER", buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(Package, UnpackedExeShowsItsMainWindowAndKeepsItsSettingsBesideIt) {
    const std::wstring folder = PackageFolder();
    ASSERT_FALSE(folder.empty()) << "run through check-package.sh, which unpacks the package";
    ASSERT_TRUE(FileExists(folder + L"\\Ziduzuz.exe"));
    ASSERT_FALSE(FileExists(folder + L"\\Config.ini"));
    {
        // The exe is already there, so the process starts the unpacked one.
        e2e::PlayerProcess player(folder);
        HWND main = player.MainWindow();
        ASSERT_NE(main, nullptr) << "no main window from the unpacked exe";
        EXPECT_TRUE(IsWindowVisible(main));
        ASSERT_TRUE(player.CloseNormally());
        EXPECT_EQ(player.ExitCode(), 0u);
    }
    // A folder the user can write keeps the settings beside the exe.
    EXPECT_TRUE(FileExists(folder + L"\\Config.ini"));
}

}  // namespace
