#pragma once
// The playlist's entries and their place in the settings file: section
// "Full" holds the paths, section "File" the shown names, key number n of
// both belongs to entry n.
#include <string>
#include <vector>

#include "platform/IniFile.h"

namespace app {

// One entry of the player's playlist.
struct TPlayListItem {
    std::wstring FullPath;
    std::wstring FileName;
};

// A load stops here; a save writes every entry however many there are.
inline constexpr int kPlaylistLoadLimit = 1000;

// The name part of a path: the text after the last folder separator.
inline std::wstring NamePart(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The file system's short (8.3) form of a path; empty where it has none
// (volumes without short names, missing files).
using TShortPathOf = std::wstring (*)(const std::wstring& path);
std::wstring SystemShortPath(const std::wstring& path);

// Entries from key 0 on, up to the first empty path or the load limit.
std::vector<TPlayListItem> ReadPlaylist(const platform::TIniFile& ini);

// Leaves the file exactly as blanking keys 0 to 999 of both sections and
// then writing every entry's two keys, one profile write at a time, would
// leave it, but with a handful of writes: the sections are rebuilt in a
// copy beside the file that then replaces it. A refused write raises
// "Unable to write to <file>" and leaves the file as it was.
//
// The keys hold the code page's bytes. A path or name the code page cannot
// hold is stored by its short form where it has one, else as the code page
// renders it (never empty, so that a reader stopping at the first empty path
// still sees every entry after it); its exact text then also goes, in ASCII,
// into section "Unicode", which ReadPlaylist prefers while the key still
// holds what was stored beside it.
void WritePlaylist(platform::TIniFile& ini, const std::vector<TPlayListItem>& entries,
                   TShortPathOf shortPathOf = SystemShortPath);

}  // namespace app
