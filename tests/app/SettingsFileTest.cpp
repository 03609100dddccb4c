/*
 * Tests the settings file: that the first-run defaults written in one go give the same bytes as
 * one profile write per key, how playlist keys are named, what stored texts read as through
 * TPlayerSettings, and how TSettingsFileStore reads a file and reports errors. The store tests
 * follow one order of calls: Open a path, read, save, then EndStartup. Refused writes made before
 * EndStartup reach the error sink once, at EndStartup; a refused write after it raises.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/Settings.h"
#include "app/SettingsFileStore.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "ui/ColorBox.h"

using namespace app;

namespace {

// The first run as one profile write per key.
void WriteFirstRunKeyByKey(platform::TIniFile& ini) {
    // The order of sections and keys here fixes the reference bytes that WriteFirstRunDefaults
    // must reproduce.
    ini.WriteString(L"Color", L"MyColor", L"0");
    ini.WriteString(L"Volume", L"MyVolume", L"5");
    ini.WriteString(L"Balance", L"MyBalance", L"0");
    ini.WriteString(L"WinSize", L"MyWinSize", L"true");
    ini.WriteString(L"rChkBox", L"MyrChkBox", L"true");
    // Path and name keys alternate per index, so the Full and File sections each end up with
    // kPlaylistKeyCount empty keys.
    for (int n = 0; n < kPlaylistKeyCount; ++n) {
        ini.WriteString(L"Full", FullPathKey(n), L"");
        ini.WriteString(L"File", FileNameKey(n), L"");
    }
}

}  // namespace

TEST(SettingsFile, FirstRunWritesTheSameBytesAsKeyByKeyWrites) {
    TempDir dir;
    platform::TIniFile literal(dir.Path() + L"\\literal.ini");
    platform::TIniFile fast(dir.Path() + L"\\fast.ini");
    WriteFirstRunKeyByKey(literal);
    WriteFirstRunDefaults(fast);
    literal.Flush();
    fast.Flush();
    const std::string expected = ReadAllBytes(dir.Path() + L"\\literal.ini");
    const std::string actual = ReadAllBytes(dir.Path() + L"\\fast.ini");
    // The size floor keeps two equally small or empty files from passing the equality check below.
    EXPECT_GT(expected.size(), 20000u);
    EXPECT_TRUE(expected == actual) << "sizes " << expected.size() << " and " << actual.size();
}

// A key is its prefix plus the plain decimal index; 1000 shows that the index is not held to three
// digits.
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

// What each stored text reads as: the numbers as they stand (the player
// holds them to the controls' ranges), the flags true only for the exact word.
TEST(PlayerSettings, ValuesReadAsStored) {
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* stored;
        int expected;
    };
    const Case cases[] = {
        {L"Volume", L"MyVolume", L"15", 15},     {L"Volume", L"MyVolume", L"-5", -5},
        {L"Volume", L"MyVolume", L"7", 7},       {L"Volume", L"MyVolume", L"10", 10},
        {L"Volume", L"MyVolume", L"0", 0},       {L"Balance", L"MyBalance", L"11", 11},
        {L"Balance", L"MyBalance", L"-11", -11}, {L"Balance", L"MyBalance", L"-3", -3},
        {L"Color", L"MyColor", L"-1", -1},       {L"Color", L"MyColor", L"46", 46},
        {L"Color", L"MyColor", L"99", 99},
    };
    TempDir dir;
    TPlayerSettings settings(dir.Path() + L"\\Config.ini");
    // One settings object rewrites the key in each case and reads it straight back, so each read
    // sees the latest write.
    for (const Case& c : cases) {
        settings.File().WriteString(c.section, c.key, c.stored);
        const int read = std::wstring(c.section) == L"Volume"    ? settings.Volume()
                         : std::wstring(c.section) == L"Balance" ? settings.Balance()
                                                                 : settings.ColorIndex();
        EXPECT_EQ(read, c.expected) << c.key << "=" << platform::WideToAnsi(c.stored);
    }
    // Only the lower-case word "true" reads as true; each of these texts, including "True",
    // "TRUE", "1" and the empty text, reads false.
    for (const wchar_t* text : {L"True", L"1", L"", L"false", L"TRUE"}) {
        settings.File().WriteString(L"WinSize", L"MyWinSize", text);
        settings.File().WriteString(L"rChkBox", L"MyrChkBox", text);
        EXPECT_FALSE(settings.PlaylistShown()) << platform::WideToAnsi(text);
        EXPECT_FALSE(settings.ContinuousPlay()) << platform::WideToAnsi(text);
    }
    settings.WritePlaylistShown(true);
    settings.WriteContinuousPlay(true);
    EXPECT_TRUE(settings.PlaylistShown());
    EXPECT_TRUE(settings.ContinuousPlay());
    // Writing true stores the exact word "true", so it reads back as true.
    EXPECT_EQ(settings.File().ReadString(L"WinSize", L"MyWinSize", L"?"), L"true");
}

TEST(PlayerSettings, IntegerThatIsNoNumberRaisesTheConversionError) {
    TempDir dir;
    TPlayerSettings settings(dir.Path() + L"\\Config.ini");
    // No file exists until the first-run write creates it.
    EXPECT_FALSE(settings.FileExists());
    settings.WriteFirstRunDefaults();
    EXPECT_TRUE(settings.FileExists());
    EXPECT_EQ(settings.Volume(), 5);
    // An empty colour index raises EConvertError quoting the text, instead of falling back to a
    // default.
    settings.File().WriteString(L"Color", L"MyColor", L"");
    try {
        settings.ColorIndex();
        ADD_FAILURE() << "an empty colour index was read";
    } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.Message(), L"'' is not a valid integer value");
    }
    settings.WriteColorIndex(3);
    EXPECT_EQ(settings.File().ReadString(L"Color", L"MyColor", L"?"), L"3");
}

// The player holds a stored colour index to the box's lines without the box.
TEST(PlayerSettings, ColourCountIsTheColourBoxsLineCount) {
    EXPECT_EQ(ui::StandardColorList().size(), static_cast<size_t>(kColorCount));
}

namespace {

// What the store tells the user, as texts.
struct ToldErrors {
    std::vector<std::wstring> texts;
    // The callback captures this, so the ToldErrors must outlive the store; it rethrows each error
    // and keeps the message of a platform::Exception.
    TSettingsFileStore::TTellError Sink() {
        return [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const platform::Exception& e) {
                texts.push_back(e.Message());
            }
        };
    }
};

}  // namespace

// A first run where the file cannot be made: nothing is read, and the
// refused writes of the start-up are told once, when it is through; after
// that a refused write raises.
TEST(SettingsFileStore, FirstRunThatCannotWriteTellsTheRefusalOnceWhenStartUpIsThrough) {
    TempDir dir;
    // The folder "no folder" is never created, so every write to this path is refused.
    const std::wstring path = dir.Path() + L"\\no folder\\Config.ini";
    ToldErrors told;
    TSettingsFileStore store(told.Sink());
    // Open returns true when no file is found, which marks a first run.
    EXPECT_TRUE(store.Open(path)) << "a first run";
    EXPECT_FALSE(store.WasRead());
    EXPECT_FALSE(store.FileExists());
    EXPECT_FALSE(store.ReadSettings().has_value());
    store.SaveVolume(7);
    store.SaveListShown(true);
    EXPECT_TRUE(told.texts.empty()) << "told only at the end";
    // The two refused start-up writes are told here as a single message.
    store.EndStartup();
    EXPECT_EQ(told.texts, std::vector<std::wstring>{L"Unable to write to " + path});
    // After EndStartup a refused write raises at once instead of waiting.
    EXPECT_THROW(store.SaveVolume(7), platform::EIniFileException);
}

// The stored values come as they stand; a number that is none is told and
// left unread, and the rest still reads.
TEST(SettingsFileStore, StoredValuesAreReadAndANumberThatIsNoneIsToldAndLeftUnread) {
    TempDir dir;
    const std::wstring path = dir.Path() + L"\\Config.ini";
    {
        TPlayerSettings settings(path);
        settings.WriteFirstRunDefaults();
        // "x" cannot be read as an integer, so Volume comes back empty while the other values
        // still read.
        settings.File().WriteString(L"Volume", L"MyVolume", L"x");
        settings.WriteBalance(-13);
        settings.WriteColorIndex(99);
        settings.WritePlaylistShown(false);
    }
    ToldErrors told;
    TSettingsFileStore store(told.Sink());
    EXPECT_FALSE(store.Open(path)) << "the file is there";
    ASSERT_TRUE(store.WasRead());
    const std::optional<TStoredSettings> stored = store.ReadSettings();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->ColorIndex, 99);
    EXPECT_FALSE(stored->Volume.has_value());
    EXPECT_EQ(stored->Balance, -13);
    EXPECT_FALSE(stored->ListShown);
    // ContinuousPlay was not rewritten, so it keeps its first-run value, true.
    EXPECT_TRUE(stored->ContinuousPlay);
    EXPECT_EQ(told.texts, std::vector<std::wstring>{L"'x' is not a valid integer value"});
    // This save succeeds, so EndStartup has nothing new to tell, and the next read sees 4.
    store.SaveVolume(4);
    store.EndStartup();
    EXPECT_EQ(told.texts.size(), 1u) << "no refused write to tell";
    EXPECT_EQ(store.ReadSettings()->Volume, 4);
}
