#pragma once
// The player's settings file, Config.ini beside the exe: its sections, keys
// and first-run content, and the typed settings object that reads and writes
// them.
#include <string>

#include "app/StoredSettings.h"
#include "platform/IniFile.h"

namespace app {

inline constexpr int kPlaylistKeyCount = 1000;

// Keys of the playlist: "MyFull"/"MyFile" and the entry number.
std::wstring FullPathKey(int n);
std::wstring FileNameKey(int n);

// The folder of the running exe with its trailing backslash.
std::wstring AppDir();

// The folder of the settings files, with its trailing backslash: the exe's
// own when it takes files (a portable copy), else the user's application
// data folder "Ziduzuz" (created here), which then starts from the files
// found beside the exe. The exe's folder again when neither takes files.
// `userData` is the user's application data folder; empty for none.
std::wstring SettingsFolder(const std::wstring& exeFolder, const std::wstring& userData);
// The user's application data folder from the environment; empty for none.
std::wstring UserDataFolder();
inline constexpr const wchar_t* kConfigFileName = L"Config.ini";
inline constexpr const wchar_t* kPlacementFileName = L"tvFormPct.ini";

// Whether a file can be read now, and why not.
struct FileAccess {
    bool readable = false;
    bool exists = false;
    std::wstring cause;  // why it cannot be read, for the user
};
// Looks until the file can be read or `waitMs` has passed: another program
// may hold it for a moment.
FileAccess WaitUntilReadable(const std::wstring& path, unsigned waitMs);

// Writes what a first run puts into the file: the five settings, then 1,000
// empty "Full" keys and 1,000 empty "File" keys. The bytes are those of
// writing each key on its own, in far fewer writes.
void WriteFirstRunDefaults(platform::TIniFile& ini);

// The settings of Config.ini, each section and key named once. Every read
// and write goes straight to the file. The integer reads raise
// platform::EConvertError on a text that is not a decimal integer; a refused write
// raises platform::EIniFileException.
class TPlayerSettings {
public:
    explicit TPlayerSettings(const std::wstring& fileName) : ini_(fileName, platform::TIniWrites::ByReplacement) {}

    platform::TIniFile& File() { return ini_; }
    const platform::TIniFile& File() const { return ini_; }
    bool FileExists() const;
    void WriteFirstRunDefaults() {
        ini_.Edit([](platform::TIniFile& file) { app::WriteFirstRunDefaults(file); });
    }

    // The colour box's item index; not held to the box's range, an index
    // outside it selects no colour.
    int ColorIndex() const;
    void WriteColorIndex(int index);
    // The bars' positions as stored; the player holds them to the bars' ranges.
    int Volume() const;
    void WriteVolume(int position);
    int Balance() const;
    void WriteBalance(int position);
    // Flags are the exact word "true"; any other text reads as false.
    bool PlaylistShown() const;
    void WritePlaylistShown(bool shown);
    bool ContinuousPlay() const;
    void WriteContinuousPlay(bool on);

private:
    platform::TIniFile ini_;
};

}  // namespace app
