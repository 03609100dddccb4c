#pragma once
// The player's settings file, Config.ini beside the exe: its sections, keys
// and first-run content.
#include <string>

#include "ui/IniFile.h"

namespace app {

inline constexpr int kPlaylistKeyCount = 1000;

// Keys of the playlist: "MyFull"/"MyFile" and the entry number.
std::wstring FullPathKey(int n);
std::wstring FileNameKey(int n);

// The folder of the running exe with its trailing backslash.
std::wstring AppDir();

// Writes what a first run puts into the file: the five settings, then 1,000
// empty "Full" keys and 1,000 empty "File" keys. The bytes are those of
// writing each key on its own, in far fewer writes.
void WriteFirstRunDefaults(ui::TIniFile& ini);

}  // namespace app
