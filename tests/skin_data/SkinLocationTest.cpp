/*
 * Covers where skins are found and how one is picked. This means resolving the configured skin
 * directory against the application directory, listing packages, folder skins and internal skins,
 * choosing a source for a name, and loading it into the tables. The fixture fills a temporary
 * directory with two copies of the bundled package, a folder skin, a hidden folder and a stray
 * file, and keeps one internal skin named Z.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "SkinTestData.h"
#include "TempDir.h"
#include "skin/data/SkinError.h"
#include "skin/data/sSkinLoading.h"
#include "skin/data/sSkinPaths.h"

namespace zz::skin {
namespace {

TEST(SkinPaths, SkinDirectoryResolution) {
    struct Case {
        const wchar_t* directory;
        const wchar_t* resolved;
        const wchar_t* package;  // of skin X
    };
    const Case cases[] = {
        {L"..\\Skins", L"C:\\A\\Skins", L"..\\Skins\\X.kvz"},
        {L"Skins", L"C:\\A\\B\\Skins", L"Skins\\X.kvz"},
        {L"D", L"C:\\A\\B\\D", L"D:\\X.kvz"},
        {L".\\Skins", L"C:\\A\\B\\Skins", L".\\Skins\\X.kvz"},
        {L"./Skins/", L"C:\\A\\B\\Skins/", L"./Skins\\X.kvz"},
        {L"c:\\Skins", L"c:\\Skins", L"c:\\Skins\\X.kvz"},
        {L"\\\\server\\skins\\", L"\\\\server\\skins\\", L"\\\\server\\skins\\X.kvz"},
        {L"", L"C:\\A\\B\\", L"X.kvz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveSkinDirectory(c.directory, L"C:\\A\\B\\"), c.resolved) << c.directory;
        EXPECT_EQ(PackageFileName(c.directory, L"X"), c.package) << c.directory;
    }
    EXPECT_EQ(SkinFolderOptionsFile(L"C:\\A\\B\\Skins", L"X"), L"C:\\A\\B\\Skins\\X\\Options.dat");
}

TEST(StoredSkins, IndexOfIsCaseSensitive) {
    TsStoredSkins skins;
    skins.Add().Name = L"Other";
    skins.Add().Name = L"Tideglaze (internal)";
    // Only an exact, case-sensitive match counts; anything else gives -1.
    EXPECT_EQ(skins.IndexOf(L"Tideglaze (internal)"), 1);
    EXPECT_EQ(skins.IndexOf(L"tideglaze (internal)"), -1);
    EXPECT_EQ(skins.IndexOf(L"Tideglaze"), -1);
}

class SkinDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string package(test::InternalPackage().begin(), test::InternalPackage().end());
        WriteAllBytes(dir.Path() + L"\\b.kvz", package);
        WriteAllBytes(dir.Path() + L"\\a.kvz", package);
        CreateDirectoryW((dir.Path() + L"\\c").c_str(), nullptr);
        WriteAllBytes(dir.Path() + L"\\c\\Options.dat", "[PANEL]\r\nCOLOR=255\r\n");
        CreateDirectoryW((dir.Path() + L"\\.hidden").c_str(), nullptr);
        WriteAllBytes(dir.Path() + L"\\.hidden\\Options.dat", "[PANEL]\r\n");
        WriteAllBytes(dir.Path() + L"\\notes.txt", "x");
        internal.Add().Name = L"Z";
    }
    TempDir dir;
    TsStoredSkins internal;
};

TEST_F(SkinDirectory, ListSkinsSortsAndReturnsTheFirstInternalSkin) {
    std::vector<std::wstring> list;
    // Returns the first internal skin's name and refills the list on each call. Disk skins come
    // sorted with internal names after them, and hidden folders and plain files are left out. Mode
    // 2 lists packages and folders, 0 only folders, and 1 with no internal skins just the
    // packages.
    EXPECT_EQ(ListSkins(list, 2, dir.Path(), internal), L"Z");
    EXPECT_EQ(list, (std::vector<std::wstring>{L"a", L"b", L"c", L"Z"}));
    ListSkins(list, 0, dir.Path(), internal);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"c", L"Z"}));
    ListSkins(list, 1, dir.Path(), TsStoredSkins());
    EXPECT_EQ(list, (std::vector<std::wstring>{L"a", L"b"}));
}

TEST_F(SkinDirectory, NamePrecedence) {
    const TsSkinLocation location{dir.Path(), L"C:\\unused\\"};
    // A package file wins for its name, and a folder with that name is a folder skin. An unknown
    // name falls back to the first internal skin, or to None when there is none.
    const TsSkinChoice package = ChooseSkinSource(L"a", location, internal);
    EXPECT_EQ(package.Kind, TsSkinSourceKind::Package);
    EXPECT_EQ(package.PackageFile, dir.Path() + L"\\a.kvz");
    EXPECT_EQ(package.SkinPath, dir.Path() + L"\\");

    const TsSkinChoice folder = ChooseSkinSource(L"c", location, internal);
    EXPECT_EQ(folder.Kind, TsSkinSourceKind::Folder);
    EXPECT_EQ(folder.SkinPath, dir.Path() + L"\\c\\");

    const TsSkinChoice fallback = ChooseSkinSource(L"nothing", location, internal);
    EXPECT_EQ(fallback.Kind, TsSkinSourceKind::Internal);
    EXPECT_EQ(fallback.Name, L"Z");

    EXPECT_EQ(ChooseSkinSource(L"nothing", location, TsStoredSkins()).Kind, TsSkinSourceKind::None);
}

TEST_F(SkinDirectory, LoadsPackageAndFolderSkins) {
    const TsSkinLocation location{dir.Path(), L"C:\\unused\\"};
    TsSkinTables tables;
    LoadSkin(ChooseSkinSource(L"a", location, internal), internal, TsLoadSettings{}, TsColorChange{}, tables);
    // The bundled package gives 65 sections; the folder skin then replaces them and leaves no
    // master bitmap.
    EXPECT_EQ(tables.Sections.size(), 65u);
    EXPECT_EQ(tables.SkinData.SkinPath, dir.Path() + L"\\");
    LoadSkin(ChooseSkinSource(L"c", location, internal), internal, TsLoadSettings{}, TsColorChange{}, tables);
    ASSERT_EQ(tables.Sections.size(), 1u);
    EXPECT_EQ(tables.Sections[0].Color, 255);
    EXPECT_TRUE(tables.MasterBitmap.Empty());
}

TEST_F(SkinDirectory, FailedLoadKeepsThePreviousTables) {
    WriteAllBytes(dir.Path() + L"\\bad.kvz", "kVzf\x01\x00\x00\x00");
    const TsSkinLocation location{dir.Path(), L"C:\\unused\\"};
    TsSkinTables tables;
    LoadSkin(ChooseSkinSource(L"a", location, internal), internal, TsLoadSettings{}, TsColorChange{}, tables);
    // The bad package must throw without touching the tables of the earlier load.
    EXPECT_THROW(
        LoadSkin(ChooseSkinSource(L"bad", location, internal), internal, TsLoadSettings{}, TsColorChange{}, tables),
        ESkinError);
    EXPECT_EQ(tables.Sections.size(), 65u);
}

}  // namespace
}  // namespace zz::skin
