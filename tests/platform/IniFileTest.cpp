/*
 * Exercises TIniFile both with plain writes and with TIniWrites::ByReplacement, where each write
 * goes through a copy named after the file plus ".saving". The plain tests cover round trips of
 * wide strings stored in the ANSI code page, reads cut at 2047 characters, empty values that keep
 * their key, and a refused write raising EIniFileException with "Unable to write to " and the
 * path. The replacement tests compare bytes after each step against plain writes, check that an
 * Edit whose callback throws changes nothing, and check that no ".saving" copy is ever left
 * behind. They also check that a locked or read-only file is refused under its own name, and that
 * a brief reader only delays a write.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <thread>

#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "TempDir.h"

using namespace platform;

TEST(IniFile, WritesAndReadsInTheAnsiCodePage) {
    TempDir dir;
    TIniFile ini(dir.Path() + L"\\a.ini");
    ini.WriteString(L"File", L"MyFile0", L"노래.mp3");
    ini.WriteInteger(L"Volume", L"MyVolume", -3);
    EXPECT_EQ(ini.ReadString(L"File", L"MyFile0", L""), L"노래.mp3");
    EXPECT_EQ(ini.ReadString(L"Volume", L"MyVolume", L""), L"-3");
    EXPECT_EQ(ini.ReadString(L"Volume", L"Missing", L"d"), L"d");
    // The stored bytes are compared, not the decoded string, so the check holds only where the
    // ANSI code page can encode the name.
    EXPECT_NE(ReadAllBytes(dir.Path() + L"\\a.ini").find("\xB3\xEB\xB7\xA1.mp3"), std::string::npos);  // CP949 bytes
}

TEST(IniFile, ReadsAreCutAt2047Characters) {
    TempDir dir;
    TIniFile ini(dir.Path() + L"\\a.ini");
    ini.WriteString(L"S", L"K", std::wstring(3000, L'x'));
    // 3000 characters are written, but the read returns only the first 2047.
    EXPECT_EQ(ini.ReadString(L"S", L"K", L"").size(), 2047u);
}

TEST(IniFile, EmptyValueKeepsTheKey) {
    TempDir dir;
    TIniFile ini(dir.Path() + L"\\a.ini");
    ini.WriteString(L"Full", L"MyFull0", L"");
    EXPECT_TRUE(ini.ValueExists(L"Full", L"MyFull0"));
}

TEST(IniFile, RefusedWriteRaisesUnableToWrite) {
    TempDir dir;
    const std::wstring path = dir.Path() + L"\\missing-folder\\a.ini";
    TIniFile ini(path);
    try {
        // The folder does not exist, so the write cannot create the file.
        ini.WriteString(L"S", L"K", L"v");
        FAIL() << "write into a missing folder succeeded";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), L"Unable to write to " + path);
    }
}

TEST(IniFile, SectionWriteMatchesKeyByKeyWrites) {
    TempDir dir;
    TIniFile slow(dir.Path() + L"\\slow.ini"), fast(dir.Path() + L"\\fast.ini");
    std::vector<std::pair<std::string, std::string>> pairs;
    slow.WriteString(L"Color", L"MyColor", L"0");
    fast.WriteString(L"Color", L"MyColor", L"0");
    for (int n = 0; n < 50; ++n) {
        slow.WriteString(L"Full", L"MyFull" + std::to_wstring(n), L"");
        pairs.emplace_back("MyFull" + std::to_string(n), "");
    }
    // One call writes all 50 empty keys. Both files are flushed before the comparison so that any
    // cached writes reach the disk.
    fast.WriteSectionPairs(L"Full", pairs);
    slow.Flush();
    fast.Flush();
    EXPECT_EQ(ReadAllBytes(dir.Path() + L"\\slow.ini"), ReadAllBytes(dir.Path() + L"\\fast.ini"));
}

// Writes by replacement go through a copy; the file must end up with exactly
// the bytes the same writes in place leave, whatever they change.
TEST(IniFile, WritesByReplacementLeaveTheBytesOfWritesInPlace) {
    TempDir dir;
    const std::wstring inPlacePath = dir.Path() + L"\\in-place.ini", replacedPath = dir.Path() + L"\\replaced.ini";
    TIniFile inPlace(inPlacePath), replaced(replacedPath, TIniWrites::ByReplacement);
    const std::vector<std::pair<std::string, std::string>> pairs = {{"MyFull0", "a"}, {"MyFull1", ""}};
    const std::function<void(TIniFile&)> steps[] = {
        [](TIniFile& f) { f.WriteString(L"Color", L"MyColor", L"0"); },        // a new file
        [](TIniFile& f) { f.WriteString(L"Volume", L"MyVolume", L"5"); },      // a new section
        [](TIniFile& f) { f.WriteString(L"Color", L"MyColor", L"-1"); },       // a value in place
        [](TIniFile& f) { f.WriteString(L"Color", L"Other", L""); },           // a new key, empty
        [](TIniFile& f) { f.WriteString(L"File", L"MyFile0", L"노래.mp3"); },  // the code page's bytes
        [&](TIniFile& f) { f.WriteSectionPairs(L"Full", pairs); },
        [](TIniFile& f) { f.EraseSection(L"Volume"); },
    };
    int step = 0;
    for (const auto& write : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        write(inPlace);
        write(replaced);
        // Only the in-place file is flushed; the replaced file is compared as its write left it.
        inPlace.Flush();
        EXPECT_TRUE(ReadAllBytes(inPlacePath) == ReadAllBytes(replacedPath)) << ReadAllBytes(inPlacePath) << "\n---\n"
                                                                             << ReadAllBytes(replacedPath);
        // No ".saving" copy is left after any step.
        EXPECT_EQ(GetFileAttributesW((replacedPath + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(replaced.ReadString(L"File", L"MyFile0", L""), L"노래.mp3");
}

// Several writes as one: a failure after the first leaves the file as it was
// (a process ended there leaves it so too), and nothing beside it.
TEST(IniFile, EditByReplacementFailingMidwayLeavesTheFileWhole) {
    TempDir dir;
    const std::wstring path = dir.Path() + L"\\Config.ini";
    TIniFile ini(path, TIniWrites::ByReplacement);
    ini.WriteString(L"Volume", L"MyVolume", L"5");
    const std::string before = ReadAllBytes(path);
    // The two writes inside the callback must not reach the file on their own. The throw leaves
    // Edit, and both the bytes and a later read still show 5.
    EXPECT_THROW(ini.Edit([](TIniFile& file) {
        file.WriteString(L"Volume", L"MyVolume", L"9");
        file.WriteString(L"Balance", L"MyBalance", L"3");
        throw EIniFileException(L"Unable to write to the copy");
    }),
                 EIniFileException);
    EXPECT_TRUE(ReadAllBytes(path) == before);
    EXPECT_EQ(ini.ReadString(L"Volume", L"MyVolume", L""), L"5");
    EXPECT_EQ(GetFileAttributesW((path + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A read-only file or one another program holds: refused under the file's
// own name, the file unchanged, no copy left.
TEST(IniFile, RefusedWriteByReplacementNamesTheFileAndLeavesItWhole) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "held open");
        TempDir dir;
        const std::wstring path = dir.Path() + L"\\Config.ini";
        TIniFile ini(path, TIniWrites::ByReplacement);
        ini.WriteString(L"Volume", L"MyVolume", L"5");
        const std::string before = ReadAllBytes(path);
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (readOnly) ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
        else lock = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        try {
            ini.WriteString(L"Volume", L"MyVolume", L"6");
            ADD_FAILURE() << "the write went through";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), L"Unable to write to " + path);
        }
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        EXPECT_TRUE(ReadAllBytes(path) == before);
        EXPECT_EQ(GetFileAttributesW((path + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
        // Clears the read-only flag before the directory goes out of scope.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A reader that holds the file for a moment without letting it be replaced
// (as a virus scanner does) delays the write; it does not refuse it.
TEST(IniFile, WriteByReplacementWaitsOutAReaderOfAMoment) {
    TempDir dir;
    const std::wstring path = dir.Path() + L"\\Config.ini";
    TIniFile ini(path, TIniWrites::ByReplacement);
    ini.WriteString(L"Volume", L"MyVolume", L"5");
    // This reader shares read and write but not delete, so the file cannot be replaced until the
    // thread closes it after 200 ms. The write succeeds only if it keeps trying for longer than
    // that.
    HANDLE reader =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::thread release([reader] {
        Sleep(200);
        CloseHandle(reader);
    });
    EXPECT_NO_THROW(ini.WriteString(L"Volume", L"MyVolume", L"6"));
    release.join();
    // The new value is on disk once the write returns, and no copy remains.
    EXPECT_NE(ReadAllBytes(path).find("MyVolume=6\r\n"), std::string::npos);
    EXPECT_EQ(GetFileAttributesW((path + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
}
