#include "app/Settings.h"

#include <windows.h>

#include <algorithm>

#include "platform/Text.h"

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
    return platform::IncludeTrailingBackslash(platform::ExtractFilePath(path));
}

namespace {

std::vector<std::pair<std::string, std::string>> EmptyKeys(const char* prefix) {
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(kPlaylistKeyCount);
    for (int n = 0; n < kPlaylistKeyCount; ++n) keys.emplace_back(prefix + std::to_string(n), std::string());
    return keys;
}

struct SettingKey {
    const wchar_t* section;
    const wchar_t* key;
};
constexpr SettingKey kColorKey{L"Color", L"MyColor"};
constexpr SettingKey kVolumeKey{L"Volume", L"MyVolume"};
constexpr SettingKey kBalanceKey{L"Balance", L"MyBalance"};
constexpr SettingKey kPlaylistShownKey{L"WinSize", L"MyWinSize"};
constexpr SettingKey kContinuousPlayKey{L"rChkBox", L"MyrChkBox"};

std::wstring Read(const platform::TIniFile& ini, SettingKey k) { return ini.ReadString(k.section, k.key, L""); }
void Write(platform::TIniFile& ini, SettingKey k, const std::wstring& value) {
    ini.WriteString(k.section, k.key, value);
}

int ReadInteger(const platform::TIniFile& ini, SettingKey k) { return platform::StrToInt(Read(ini, k)); }
bool ReadFlag(const platform::TIniFile& ini, SettingKey k) { return Read(ini, k) == L"true"; }
void WriteInteger(platform::TIniFile& ini, SettingKey k, int value) { Write(ini, k, platform::IntToStr(value)); }
void WriteFlag(platform::TIniFile& ini, SettingKey k, bool value) { Write(ini, k, value ? L"true" : L"false"); }

int HeldTo(SettingRange range, int value) { return std::clamp(value, range.min, range.max); }

}  // namespace

void WriteFirstRunDefaults(platform::TIniFile& ini) {
    Write(ini, kColorKey, L"0");
    Write(ini, kVolumeKey, L"5");
    Write(ini, kBalanceKey, L"0");
    Write(ini, kPlaylistShownKey, L"true");
    Write(ini, kContinuousPlayKey, L"true");
    // A fresh file has neither section, so each arrives whole at the end of
    // the file, exactly where key-by-key writes would have put it.
    ini.WriteSectionPairs(L"Full", EmptyKeys("MyFull"));
    ini.WriteSectionPairs(L"File", EmptyKeys("MyFile"));
}

bool TPlayerSettings::FileExists() const {
    return GetFileAttributesW(ini_.FileName().c_str()) != INVALID_FILE_ATTRIBUTES;
}

int TPlayerSettings::ColorIndex() const { return ReadInteger(ini_, kColorKey); }
void TPlayerSettings::WriteColorIndex(int index) { WriteInteger(ini_, kColorKey, index); }
int TPlayerSettings::Volume() const { return HeldTo(kVolumeRange, ReadInteger(ini_, kVolumeKey)); }
void TPlayerSettings::WriteVolume(int position) { WriteInteger(ini_, kVolumeKey, position); }
int TPlayerSettings::Balance() const { return HeldTo(kBalanceRange, ReadInteger(ini_, kBalanceKey)); }
void TPlayerSettings::WriteBalance(int position) { WriteInteger(ini_, kBalanceKey, position); }
bool TPlayerSettings::PlaylistShown() const { return ReadFlag(ini_, kPlaylistShownKey); }
void TPlayerSettings::WritePlaylistShown(bool shown) { WriteFlag(ini_, kPlaylistShownKey, shown); }
bool TPlayerSettings::ContinuousPlay() const { return ReadFlag(ini_, kContinuousPlayKey); }
void TPlayerSettings::WriteContinuousPlay(bool on) { WriteFlag(ini_, kContinuousPlayKey, on); }

}  // namespace app
