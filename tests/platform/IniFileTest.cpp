#include <gtest/gtest.h>

#include <windows.h>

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
    EXPECT_NE(ReadAllBytes(dir.Path() + L"\\a.ini").find("\xB3\xEB\xB7\xA1.mp3"), std::string::npos);  // CP949 bytes
}

TEST(IniFile, ReadsAreCutAt2047Characters) {
    TempDir dir;
    TIniFile ini(dir.Path() + L"\\a.ini");
    ini.WriteString(L"S", L"K", std::wstring(3000, L'x'));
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
    fast.WriteSectionPairs(L"Full", pairs);
    slow.Flush();
    fast.Flush();
    EXPECT_EQ(ReadAllBytes(dir.Path() + L"\\slow.ini"), ReadAllBytes(dir.Path() + L"\\fast.ini"));
}
