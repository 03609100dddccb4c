#pragma once
// The playlist save as plain key-by-key profile writes: blank keys 0 to 999
// of both sections, then write every entry's pair. The player's own save
// must leave exactly the bytes this leaves.
#include "app/Playlist.h"
#include "app/Settings.h"

inline void SavePlaylistKeyByKey(platform::TIniFile& ini, const std::vector<app::TPlayListItem>& entries) {
    for (int n = 0; n < 1000; ++n) {
        ini.WriteString(L"Full", app::FullPathKey(n), L"");
        ini.WriteString(L"File", app::FileNameKey(n), L"");
    }
    for (size_t n = 0; n < entries.size(); ++n) {
        ini.WriteString(L"Full", app::FullPathKey(static_cast<int>(n)), entries[n].FullPath);
        ini.WriteString(L"File", app::FileNameKey(static_cast<int>(n)), entries[n].FileName);
    }
}

// Entries named after their number, in a folder with a Korean name.
inline std::vector<app::TPlayListItem> NumberedEntries(int count, const wchar_t* tag = L"clip") {
    std::vector<app::TPlayListItem> entries;
    for (int i = 0; i < count; ++i) {
        std::wstring name = std::wstring(tag) + std::to_wstring(i) + L".avi";
        entries.push_back({L"C:\\영상\\" + name, name});
    }
    return entries;
}
