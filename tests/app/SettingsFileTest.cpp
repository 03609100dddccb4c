#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/Settings.h"
#include "ui/IniFile.h"

using namespace app;

namespace {

// The first run as one profile write per key.
void WriteFirstRunKeyByKey(ui::TIniFile& ini) {
    ini.WriteString(L"Color", L"MyColor", L"0");
    ini.WriteString(L"Volume", L"MyVolume", L"5");
    ini.WriteString(L"Balance", L"MyBalance", L"0");
    ini.WriteString(L"WinSize", L"MyWinSize", L"true");
    ini.WriteString(L"rChkBox", L"MyrChkBox", L"true");
    for (int n = 0; n < kPlaylistKeyCount; ++n) {
        ini.WriteString(L"Full", FullPathKey(n), L"");
        ini.WriteString(L"File", FileNameKey(n), L"");
    }
}

}  // namespace

TEST(SettingsFile, FirstRunWritesTheSameBytesAsKeyByKeyWrites) {
    TempDir dir;
    ui::TIniFile literal(dir.Path() + L"\\literal.ini");
    ui::TIniFile fast(dir.Path() + L"\\fast.ini");
    WriteFirstRunKeyByKey(literal);
    WriteFirstRunDefaults(fast);
    literal.Flush();
    fast.Flush();
    const std::string expected = ReadAllBytes(dir.Path() + L"\\literal.ini");
    const std::string actual = ReadAllBytes(dir.Path() + L"\\fast.ini");
    EXPECT_GT(expected.size(), 20000u);
    EXPECT_TRUE(expected == actual) << "sizes " << expected.size() << " and " << actual.size();
}

TEST(SettingsFile, PlaylistKeysHaveNoLeadingZeros) {
    EXPECT_EQ(FullPathKey(0), L"MyFull0");
    EXPECT_EQ(FileNameKey(999), L"MyFile999");
    EXPECT_EQ(FullPathKey(1000), L"MyFull1000");
}

TEST(SettingsFile, AppDirEndsWithABackslash) {
    const std::wstring dir = AppDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), L'\\');
}
