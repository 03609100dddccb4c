// What a start of the player takes from its command line, against real
// folders and files.
#include "app/CommandLineFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TempDir.h"

namespace {

// Creates an empty file with CREATE_NEW, which fails when the name already exists, and closes the
// handle at once so the code under test can list or open it.
void Touch(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make a file for the test";
    CloseHandle(file);
}

// Names relative to a folder, for readable expectations.
std::vector<std::wstring> Under(const std::wstring& folder, const std::vector<std::wstring>& names) {
    // Joins each name to the folder with one backslash, so folder C:\t and name 2.mp4 give
    // C:\t\2.mp4.
    std::vector<std::wstring> paths;
    for (const std::wstring& name : names) paths.push_back(folder + L"\\" + name);
    return paths;
}

// Switches the process's current folder for one scope and restores the saved one on destruction,
// so relative names never resolve against another test's folder.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::wstring& folder) {
        GetCurrentDirectoryW(MAX_PATH, saved_);
        SetCurrentDirectoryW(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryW(saved_); }

private:
    wchar_t saved_[MAX_PATH] = {};
};

// The first argument, the program's own path, is dropped even when quoted. In the last case the
// line holds two backslashes and then a quote: the pair becomes one backslash and the quote closes
// the argument, giving C:\films\.
TEST(CommandLineFiles, ArgumentsAreSplitAsWindowsSplitsThem) {
    struct Case {
        const wchar_t* line;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L"Ziduzuz.exe", {}},
        {L"\"C:\\Program Files\\Ziduzuz\\Ziduzuz.exe\" C:\\a.avi", {L"C:\\a.avi"}},
        {L"Ziduzuz.exe \"C:\\my films\\b c.mp4\" d.mkv", {L"C:\\my films\\b c.mp4", L"d.mkv"}},
        {L"Ziduzuz.exe \"C:\\영화\\가 나.mp4\"", {L"C:\\영화\\가 나.mp4"}},
        // A backslash before a quote escapes it; a folder's trailing one then
        // needs doubling, as the shell's own callers write it.
        {L"Ziduzuz.exe \"C:\\films\\\\\"", {L"C:\\films\\"}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::CommandLineArguments(c.line), c.expected) << c.line;
}

// Only an exact match of the switch, in any letter case, is dropped; /acver2 counts as a file name
// and keeps its place among the others.
TEST(CommandLineFiles, TheSkinEnginesSwitchIsNoFile) {
    EXPECT_EQ(app::FileArguments({L"/acver", L"a.avi", L"/ACVER", L"/acver2", L"b.avi"}),
              (std::vector<std::wstring>{L"a.avi", L"/acver2", L"b.avi"}));
    EXPECT_EQ(app::FileArguments({L"/AcVer"}), std::vector<std::wstring>{});
}

// Only the text after the last dot of the last path part counts: d.e.mp3 plays, while a.mp4.part,
// folder.mp4\file, a name with no dot and an empty extension do not.
TEST(CommandLineFiles, PlayableNamesGoByTheirExtensionInAnyCase) {
    for (const wchar_t* name : {L"a.mp4", L"B.MKV", L"c.WebM", L"d.e.mp3", L"f.wmv", L"g.vob", L"h.opus"})
        EXPECT_TRUE(app::IsPlayableName(name)) << name;
    for (const wchar_t* name : {L"a.txt", L"mp4", L"a.mp4.part", L"folder.mp4\\file", L"a.", L""})
        EXPECT_FALSE(app::IsPlayableName(name)) << name;
}

TEST(CommandLineFiles, AFolderGivesItsPlayableFilesInExplorersOrder) {
    TempDir dir;
    const std::wstring folder = dir.Path() + L"\\clips";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((folder + L"\\sub.mp4").c_str(), nullptr));
    for (const wchar_t* name : {L"10.mp4", L"2.mp4", L"b.mkv", L"A.avi", L"notes.txt", L"1.wav", L"회의.mp3"})
        Touch(folder + L"\\" + name);
    EXPECT_EQ(app::PlayableFilesIn(folder),
              Under(folder, {L"1.wav", L"2.mp4", L"10.mp4", L"A.avi", L"b.mkv", L"회의.mp3"}));
}

TEST(CommandLineFiles, ArgumentsBecomeFullPathsWithFoldersExpandedInPlace) {
    TempDir dir;
    const std::wstring base = dir.Path();
    ASSERT_TRUE(CreateDirectoryW((base + L"\\season").c_str(), nullptr));
    Touch(base + L"\\season\\ep 10.mkv");
    Touch(base + L"\\season\\ep 9.mkv");
    Touch(base + L"\\first.mp4");
    // Declared after dir, so it is destroyed first and the old folder is current again before dir
    // is destroyed.
    CurrentFolder here(base);
    // Relative names resolve against the caller's folder; a missing file
    // stays, so playing it shows the missing-file caption.
    EXPECT_EQ(app::FilesFromArguments({L"first.mp4", L"season\\", L".\\gone.avi", L""}),
              (std::vector<std::wstring>{base + L"\\first.mp4", base + L"\\season\\ep 9.mkv",
                                         base + L"\\season\\ep 10.mkv", base + L"\\gone.avi"}));
}

}  // namespace
