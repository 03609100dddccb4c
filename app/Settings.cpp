#include "app/Settings.h"

#include <windows.h>

#include "ui/Text.h"

namespace app {

std::wstring FullPathKey(int n) { return L"MyFull" + std::to_wstring(n); }
std::wstring FileNameKey(int n) { return L"MyFile" + std::to_wstring(n); }

std::wstring AppDir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return ui::IncludeTrailingBackslash(ui::ExtractFilePath(path));
}

namespace {

std::vector<std::pair<std::string, std::string>> EmptyKeys(const char* prefix) {
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(kPlaylistKeyCount);
    for (int n = 0; n < kPlaylistKeyCount; ++n) keys.emplace_back(prefix + std::to_string(n), std::string());
    return keys;
}

}  // namespace

void WriteFirstRunDefaults(ui::TIniFile& ini) {
    ini.WriteString(L"Color", L"MyColor", L"0");
    ini.WriteString(L"Volume", L"MyVolume", L"5");
    ini.WriteString(L"Balance", L"MyBalance", L"0");
    ini.WriteString(L"WinSize", L"MyWinSize", L"true");
    ini.WriteString(L"rChkBox", L"MyrChkBox", L"true");
    // A fresh file has neither section, so each arrives whole at the end of
    // the file, exactly where key-by-key writes would have put it.
    ini.WriteSectionPairs(L"Full", EmptyKeys("MyFull"));
    ini.WriteSectionPairs(L"File", EmptyKeys("MyFile"));
}

}  // namespace app
