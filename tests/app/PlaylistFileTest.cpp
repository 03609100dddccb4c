#include <gtest/gtest.h>

#include <windows.h>

#include "LiteralPlaylistSave.h"
#include "TempDir.h"
#include "app/Playlist.h"
#include "app/Settings.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"

using namespace app;

namespace {

class PlaylistFile : public ::testing::Test {
protected:
    std::wstring Path(const wchar_t* name) const { return dir.Path() + L"\\" + name; }
    TempDir dir;
};

std::string FirstRunFile(const std::wstring& path) {
    platform::TIniFile ini(path);
    WriteFirstRunDefaults(ini);
    ini.Flush();
    return ReadAllBytes(path);
}

}  // namespace

// Both saves start from the same bytes; their results must be the same bytes.
TEST_F(PlaylistFile, SaveLeavesTheBytesOfTheKeyByKeySequence) {
    const std::string firstRun = FirstRunFile(Path(L"base.ini"));
    std::string afterLongList;
    {
        platform::TIniFile ini(Path(L"long.ini"));
        WriteAllBytes(Path(L"long.ini"), firstRun);
        SavePlaylistKeyByKey(ini, NumberedEntries(1200, L"old"));
        ini.Flush();
        afterLongList = ReadAllBytes(Path(L"long.ini"));
    }
    // Edited by hand: a key in lower case, a duplicate, a leading zero, a
    // value with a leading blank, sections after the playlist.
    const std::string edited =
        "[Color]\r\nMyColor=3\r\n[Full]\r\nmyfull1=x\r\nMyFull1=dup\r\nMyFull07=keep\r\nMyFull5= spaced\r\nOther=1\r\n"
        "[Extra]\r\nA=b\r\n[file]\r\nMyFile2=y\r\n[Tail]\r\nZ=1\r\n";
    // Lines a whole-section write cannot give back: a comment, a blank line,
    // a word without a value.
    const std::string commented = "[Full]\r\n;note\r\n\r\nMyFull0=a\r\nword\r\n[File]\r\nMyFile0=b\r\n";
    struct Case {
        const char* start;
        std::string bytes;
        int count;
        bool exists = true;
    };
    // Every length on a first run's file; the other starting points with
    // one length each, since the key-by-key reference takes seconds a run.
    const Case cases[] = {{"first run", firstRun, 0},
                          {"first run", firstRun, 3},
                          {"first run", firstRun, 1000},
                          {"first run", firstRun, 1200},
                          {"after 1,200 entries", afterLongList, 3},
                          {"edited by hand", edited, 1200},
                          {"comments and blank lines", commented, 3},
                          {"no file", "", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + ", " + std::to_string(c.count) + " entries");
        const std::wstring literalPath = Path(L"literal.ini"), fastPath = Path(L"fast.ini");
        DeleteFileW(literalPath.c_str());
        DeleteFileW(fastPath.c_str());
        if (c.exists) {
            WriteAllBytes(literalPath, c.bytes);
            WriteAllBytes(fastPath, c.bytes);
        }
        const auto entries = NumberedEntries(c.count);
        platform::TIniFile literal(literalPath), fast(fastPath);
        SavePlaylistKeyByKey(literal, entries);
        literal.Flush();
        WritePlaylist(fast, entries);
        const std::string expected = ReadAllBytes(literalPath), actual = ReadAllBytes(fastPath);
        EXPECT_TRUE(expected == actual) << "sizes " << expected.size() << " and " << actual.size();
        EXPECT_EQ(GetFileAttributesW((fastPath + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// Files the save may rewrite itself and files it must leave to the profile
// functions, side by side: each saved both ways from the same bytes. The
// profile functions rewrite the whole file at every write (trimming blanks,
// dropping blank lines, converting through UTF-16), so every case needs the
// same bytes as the key-by-key sequence, whichever way the save took.
TEST_F(PlaylistFile, SaveOfUnusualFilesLeavesTheBytesOfTheKeyByKeySequence) {
    const auto numbered = NumberedEntries(3);
    const std::vector<TPlayListItem> blankEdges = {{L" C:\\영상\\lead.avi", L"lead.avi"},
                                                   {L"C:\\영상\\trail.avi\u3000", L"trail.avi "},
                                                   {L"C:\\영상\\\u3000mid.avi", L"\u3000mid.avi"}};
    struct Case {
        const char* what;
        std::string bytes;
        const std::vector<TPlayListItem>* entries;
    };
    const Case cases[] = {
        {"sections around the list, a section twice in two cases, an empty section, quotes, '=' and ';' in values",
         "[Color]\r\nMyColor=3\r\n[A]\r\nx=1\r\n[a]\r\nx=2\r\n[Empty]\r\n[Full]\r\nMyFull0=\"q\"\r\nMyFull1=a=b;c\r\n"
         "Odd Key=v w\r\n[Tail]\r\nz=\"q\"\r\n[File]\r\nMyFile0=\r\n",
         &numbered},
        {"the File section first and in lower case, keys in other cases, duplicates, leading zeros, keys past 999",
         "[file]\r\nMYFILE2=x\r\nmyfile2=dup\r\nMyFile02=zero\r\nMyFile1000=tail\r\n[FULL]\r\nMyFull1000=t\r\n"
         "myFull0=a\r\nMyFull+1=n\r\nMyFull-1=n\r\nMyFull999=z\r\n",
         &numbered},
        {"only the File section", "[Color]\r\nMyColor=0\r\n[File]\r\nMyFile5=x\r\n", &numbered},
        {"only the Full section", "[Full]\r\nMyFull5=x\r\n[Volume]\r\nMyVolume=5\r\n", &numbered},
        {"an empty file", "", &numbered},
        {"Korean keys and values", "[설정]\r\n키=값\r\n[Full]\r\n영상=파일\r\nMyFull0=C:\\영상\\a.avi\r\n", &numbered},
        {"ideographic spaces at the ends of a key and a value",
         "[A]\r\n\xA1\xA1key=v\r\nk=\xB0\xA1\xA1\xA1\r\n[Full]\r\nMyFull0=a\xA1\xA1\r\n", &numbered},
        {"bytes outside the code page", "[A]\r\nk=\x80\xFF\r\nl=\xB0\r\n[Full]\r\nMyFull7=\xC9\x41\r\n", &numbered},
        {"a byte-order mark", "\xEF\xBB\xBF[Full]\r\nMyFull0=a\r\n[File]\r\nMyFile0=b\r\n", &numbered},
        {"bare line feeds and no final line end", "[A]\nx=1\n[Full]\nMyFull0=a\n[File]\nMyFile0=b", &numbered},
        {"blanks, tabs, lines before the first section, blank lines, comments outside the list",
         "top=1\r\n [A] \r\nx = 1 \r\ny=\t2\r\n\r\n;note\r\n#hash\r\nword\r\n[Full]\r\nMyFull0=a\r\n", &numbered},
        {"a playlist section twice", "[Full]\r\nMyFull0=a\r\n[B]\r\nb=1\r\n[full]\r\nMyFull0=b\r\nMyFull1=c\r\n",
         &numbered},
        {"names the file would not keep as they are", "[Color]\r\nMyColor=0\r\n[Full]\r\n[File]\r\n", &blankEdges},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring suffix = std::to_wstring(number++) + L".ini";
        const std::wstring literalPath = Path((L"literal" + suffix).c_str());
        const std::wstring fastPath = Path((L"fast" + suffix).c_str());
        WriteAllBytes(literalPath, c.bytes);
        WriteAllBytes(fastPath, c.bytes);
        platform::TIniFile literal(literalPath), fast(fastPath);
        SavePlaylistKeyByKey(literal, *c.entries);
        literal.Flush();
        WritePlaylist(fast, *c.entries);
        const std::string expected = ReadAllBytes(literalPath), actual = ReadAllBytes(fastPath);
        EXPECT_TRUE(expected == actual) << "sizes " << expected.size() << " and " << actual.size();
        EXPECT_EQ(GetFileAttributesW((fastPath + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(PlaylistFile, SavedListReadsBackUpToTheLoadLimit) {
    platform::TIniFile ini(Path(L"Config.ini"));
    WriteFirstRunDefaults(ini);
    WritePlaylist(ini, NumberedEntries(1200));
    EXPECT_EQ(ReadPlaylist(ini).size(), 1000u);
    WritePlaylist(ini, NumberedEntries(3, L"new"));
    const auto back = ReadPlaylist(ini);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].FullPath, L"C:\\영상\\new2.avi");
    EXPECT_EQ(back[2].FileName, L"new2.avi");
    // Keys from 1,000 on are never blanked: they keep the long list's tail.
    EXPECT_EQ(ini.ReadString(L"File", L"MyFile1199", L""), L"clip1199.avi");
}

TEST_F(PlaylistFile, ReadStopsAtTheFirstEmptyPathAndKeepsEmptyNames) {
    const std::wstring path = Path(L"Config.ini");
    WriteAllBytes(path,
                  "[Full]\r\nMyFull0=a\r\nMyFull1=b\r\nMyFull2=c\r\nMyFull3=\r\nMyFull4=e\r\n"
                  "[File]\r\nMyFile0=A\r\nMyFile2=C\r\n");
    platform::TIniFile ini(path);
    const auto entries = ReadPlaylist(ini);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].FileName, L"");
    EXPECT_EQ(entries[2].FileName, L"C");
}

// Only the path decides where a load ends: a name stored for the same number,
// or entries stored after the gap, do not carry it on. The expected counts
// are read off the file texts.
TEST_F(PlaylistFile, ReadStopsAtAnEmptyPathWhateverTheNameKeyHolds) {
    struct Case {
        const char* what;
        const char* text;
        size_t count;
    };
    const Case cases[] = {
        {"name key holds a name",
         "[Full]\r\nMyFull0=a\r\nMyFull1=b\r\nMyFull2=\r\nMyFull3=d\r\n"
         "[File]\r\nMyFile0=A\r\nMyFile1=B\r\nMyFile2=C\r\nMyFile3=D\r\n",
         2},
        {"path key missing, name present",
         "[Full]\r\nMyFull0=a\r\nMyFull2=c\r\n"
         "[File]\r\nMyFile0=A\r\nMyFile1=B\r\nMyFile2=C\r\n",
         1},
        {"first path empty, first name set",
         "[Full]\r\nMyFull0=\r\nMyFull1=b\r\n"
         "[File]\r\nMyFile0=A\r\nMyFile1=B\r\n",
         0},
        {"no File section", "[Full]\r\nMyFull0=a\r\nMyFull1=b\r\nMyFull2=\r\n", 2},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file of its own per case: the platform may still hold the last one's content.
        const std::wstring path = Path((L"stop" + std::to_wstring(number++) + L".ini").c_str());
        WriteAllBytes(path, c.text);
        platform::TIniFile ini(path);
        const auto entries = ReadPlaylist(ini);
        EXPECT_EQ(entries.size(), c.count);
        for (const TPlayListItem& e : entries) EXPECT_FALSE(e.FullPath.empty());
    }
}

TEST_F(PlaylistFile, RefusedSaveLeavesThePreviousFile) {
    const std::wstring path = Path(L"Config.ini");
    platform::TIniFile ini(path);
    WriteFirstRunDefaults(ini);
    WritePlaylist(ini, NumberedEntries(5));
    const std::string before = ReadAllBytes(path);
    // Another program holds the file open for reading only.
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    try {
        WritePlaylist(ini, NumberedEntries(2, L"other"));
        ADD_FAILURE() << "the save went through a locked file";
    } catch (const platform::EIniFileException& e) {
        EXPECT_EQ(e.Message(), L"Unable to write to " + path);
    }
    CloseHandle(lock);
    EXPECT_TRUE(ReadAllBytes(path) == before);
    EXPECT_EQ(GetFileAttributesW((path + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadPlaylist(ini).size(), 5u) << "the settings object still reads the file on disk";
}

// The copy a save builds takes the file's attributes along; a read-only copy
// could be neither written nor deleted and would stay beside the file.
TEST_F(PlaylistFile, ReadOnlyFileLeavesNoCopyBehind) {
    for (const bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "read-only and held open by another program" : "read-only");
        const std::wstring path = Path(heldOpen ? L"held.ini" : L"Config.ini"), scratch = path + L".saving";
        platform::TIniFile ini(path);
        WriteFirstRunDefaults(ini);
        WritePlaylist(ini, NumberedEntries(5));
        const std::string before = ReadAllBytes(path);
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
        HANDLE lock = heldOpen
                          ? CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                          : INVALID_HANDLE_VALUE;
        bool refused = false;
        try {
            WritePlaylist(ini, NumberedEntries(2, L"other"));
        } catch (const platform::EIniFileException& e) {
            refused = true;
            EXPECT_EQ(e.Message(), L"Unable to write to " + path);
        }
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY) << "the file is no longer read-only";
        EXPECT_EQ(GetFileAttributesW(scratch.c_str()), INVALID_FILE_ATTRIBUTES) << "the copy was left behind";
        SetFileAttributesW(scratch.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(scratch.c_str());
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
        // A process that may write read-only files (as root under Wine) saves
        // through a file that is only read-only; the file then holds one list
        // or the other, never a mixture.
        if (heldOpen) {
            EXPECT_TRUE(refused);
        }
        if (refused) {
            EXPECT_TRUE(ReadAllBytes(path) == before);
        } else {
            const auto back = ReadPlaylist(ini);
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(back[1].FullPath, L"C:\\영상\\other1.avi");
        }
    }
}

TEST(PlaylistNames, NamePartIsTheTextAfterTheLastSeparator) {
    EXPECT_EQ(NamePart(L"C:\\a\\b\\clip.avi"), L"clip.avi");
    EXPECT_EQ(NamePart(L"clip.avi"), L"clip.avi");
    EXPECT_EQ(NamePart(L"C:\\a\\"), L"");
}

// "ŵ" and "ẁ" exist in no East Asian code page: such a name is stored by its
// short form and read back by its long one, so it still plays after a restart.
TEST_F(PlaylistFile, NamesTheCodePageCannotHoldSurviveASaveAndALoad) {
    const std::wstring folder = Path(L"ŵave");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring clip = folder + L"\\ẁalk clip.avi";
    const std::wstring plain = Path(L"plain.avi");
    for (const std::wstring& file : {clip, plain}) {
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }
    platform::TIniFile ini(Path(L"Config.ini"));
    WriteFirstRunDefaults(ini);
    WritePlaylist(ini, {{clip, L"ẁalk clip.avi"}, {plain, L"plain.avi"}, {L"C:\\gone\\ẁ.avi", L"ẁ.avi"}});

    const std::wstring storedPath = ini.ReadString(L"Full", L"MyFull0", L"");
    EXPECT_NE(storedPath.find(L'~'), std::wstring::npos) << "a short form is stored";
    EXPECT_EQ(GetFileAttributesW(storedPath.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u) << "and it names the file";

    const auto back = ReadPlaylist(ini);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].FullPath, clip);
    EXPECT_EQ(back[0].FileName, L"ẁalk clip.avi");
    EXPECT_EQ(back[1].FullPath, plain);
    EXPECT_EQ(back[1].FileName, L"plain.avi");
    // A missing file has no short form: the key holds it as the code page
    // has it, and its exact name comes back from beside the list.
    EXPECT_EQ(ini.ReadString(L"Full", L"MyFull2", L""), platform::AnsiToWide(platform::WideToAnsi(L"C:\\gone\\ẁ.avi")));
    EXPECT_EQ(back[2].FullPath, L"C:\\gone\\ẁ.avi");
    EXPECT_EQ(back[2].FileName, L"ẁ.avi");
}

namespace {

// A volume without short names (exFAT, or one made without them).
std::wstring NoShortName(const std::wstring&) { return {}; }

// What an older copy of the player makes of the file: entries up to the
// first empty path, as the code page has them.
std::vector<std::pair<std::string, std::string>> AsAnOlderCopyReadsIt(const std::wstring& path) {
    const std::string file = platform::WideToAnsi(path);
    std::vector<std::pair<std::string, std::string>> entries;
    for (int n = 0; n < 1000; ++n) {
        char full[2048], name[2048];
        GetPrivateProfileStringA("Full", ("MyFull" + std::to_string(n)).c_str(), "", full, sizeof full, file.c_str());
        GetPrivateProfileStringA("File", ("MyFile" + std::to_string(n)).c_str(), "", name, sizeof name, file.c_str());
        if (!*full) break;
        entries.emplace_back(full, name);
    }
    return entries;
}

}  // namespace

// Where the volume has no short names, a name the code page cannot hold
// still comes back exactly; names that fit keep their bytes; an older copy
// still reads every entry, and its rewrite of the list does not mix up the
// exact names.
TEST_F(PlaylistFile, NamesTheCodePageCannotHoldSurviveWithoutShortNames) {
    // "ẁ" is in no ANSI code page; Korean is in code page 949 only.
    const bool korean = GetACP() == 949;
    const std::vector<TPlayListItem> entries = {{L"C:\\영상\\노래.avi", L"노래.avi"},
                                                {L"C:\\plain\\a.avi", L"a.avi"},
                                                {L"C:\\w\\ẁalk.avi", L"ẁalk.avi"},
                                                {L"C:\\plain\\b.avi", L"b.avi"}};
    const std::wstring path = Path(L"Config.ini");
    platform::TIniFile ini(path);
    WriteFirstRunDefaults(ini);
    WritePlaylist(ini, entries, NoShortName);

    const auto back = ReadPlaylist(ini);
    ASSERT_EQ(back.size(), 4u);
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(back[n].FullPath, entries[n].FullPath) << n;
        EXPECT_EQ(back[n].FileName, entries[n].FileName) << n;
    }
    const std::string bytes = ReadAllBytes(path);
    EXPECT_NE(bytes.find("MyFull1=C:\\plain\\a.avi\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("MyFull3=C:\\plain\\b.avi\r\n"), std::string::npos);
    // The exact names in ASCII, each with the text its key held.
    EXPECT_NE(bytes.find("[Unicode]\r\nMyFull" + std::string(korean ? "2" : "0")), std::string::npos);
    EXPECT_NE(bytes.find("MyFull2=C:\\w\\%1E81alk.avi*C:\\w\\"), std::string::npos);
    if (!korean) {
        EXPECT_NE(bytes.find("MyFull0=C:\\%C601%C0C1\\%B178%B798.avi*C:\\"), std::string::npos);
    } else {
        EXPECT_NE(bytes.find("MyFull0=C:\\\xBF\xB5\xBB\xF3\\"), std::string::npos) << "the code page's bytes";
    }

    auto older = AsAnOlderCopyReadsIt(path);
    ASSERT_EQ(older.size(), 4u) << "an older copy loses entries";
    for (const auto& [full, name] : older) {
        EXPECT_FALSE(full.empty());
        EXPECT_FALSE(name.empty());
    }
    // The older copy rewrites the list as it read it: the exact names stay.
    SavePlaylistKeyByKey(ini, {{platform::AnsiToWide(older[0].first), platform::AnsiToWide(older[0].second)},
                               {platform::AnsiToWide(older[1].first), platform::AnsiToWide(older[1].second)},
                               {platform::AnsiToWide(older[2].first), platform::AnsiToWide(older[2].second)}});
    ini.Flush();
    auto reread = ReadPlaylist(ini);
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_EQ(reread[2].FullPath, entries[2].FullPath);
    // It removes the first entry: what moved into its keys is not mistaken
    // for the exact name stored beside the old one.
    SavePlaylistKeyByKey(ini, {{platform::AnsiToWide(older[1].first), platform::AnsiToWide(older[1].second)},
                               {platform::AnsiToWide(older[2].first), platform::AnsiToWide(older[2].second)}});
    ini.Flush();
    reread = ReadPlaylist(ini);
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0].FullPath, L"C:\\plain\\a.avi");
    EXPECT_EQ(reread[1].FullPath, platform::AnsiToWide(older[2].first));

    // A list whose names all fit takes the section away again.
    WritePlaylist(ini, {{L"C:\\plain\\a.avi", L"a.avi"}}, NoShortName);
    EXPECT_EQ(ReadAllBytes(path).find("[Unicode]"), std::string::npos);
}

// The code page this run expects, when its entry names one: the tests above
// must not pass under another one by chance.
TEST(PlaylistNames, RunsUnderTheExpectedCodePage) {
    char expected[16] = {};
    if (!GetEnvironmentVariableA("ZZ_EXPECT_ACP", expected, sizeof expected)) GTEST_SKIP();
    EXPECT_EQ(GetACP(), static_cast<UINT>(atoi(expected)));
}

// Exact names written by hand or cut short are not trusted: the entry keeps
// the text its key holds.
TEST_F(PlaylistFile, MalformedExactNamesLeaveTheStoredText) {
    const std::wstring path = Path(L"Config.ini");
    WriteAllBytes(path,
                  "[Full]\r\nMyFull0=C:\\?.avi\r\nMyFull1=C:\\?.avi\r\nMyFull2=C:\\?.avi\r\nMyFull3=C:\\?.avi\r\n"
                  "[File]\r\nMyFile0=?.avi\r\n"
                  "[Unicode]\r\n"
                  "MyFull0=C:\\%1E81.avi*C:\\?.avi\r\n"    // well formed
                  "MyFull1=C:\\%1G81.avi*C:\\?.avi\r\n"    // not a hex digit
                  "MyFull2=C:\\%1e81.avi*C:\\?.avi\r\n"    // lower case is not what is written
                  "MyFull3=C:\\%1E81.avi*C:\\?.avi%1\r\n"  // cut short
                  "MyFile0=%1E81.avi*?.avi\r\n");
    platform::TIniFile ini(path);
    const auto back = ReadPlaylist(ini);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].FullPath, L"C:\\ẁ.avi");
    EXPECT_EQ(back[0].FileName, L"ẁ.avi");
    for (size_t n = 1; n < 4; ++n) EXPECT_EQ(back[n].FullPath, L"C:\\?.avi") << n;
}
