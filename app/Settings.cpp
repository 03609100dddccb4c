/*
 * Finds where the settings files live and reads and writes their values. SettingsFolder picks a
 * folder by actually creating a probe file in it, and seeds a new user folder from the copies
 * beside the exe. WaitUntilReadable then polls the chosen file until it opens or the time runs
 * out, and returns a cause the user can read. Each setting is a fixed section and key pair, read
 * through small helpers that turn stored text into integers and flags, and TPlayerSettings offers
 * each pair as a typed getter and setter over its ini file.
 */
#include "app/Settings.h"

#include <windows.h>

#include "platform/Text.h"

namespace app {

// Entry n of the playlist is stored under these keys: 7 gives "MyFull7" and "MyFile7".
// WriteFirstRunDefaults seeds the same names for 0 to 999.
std::wstring FullPathKey(int n) { return L"MyFull" + std::to_wstring(n); }
std::wstring FileNameKey(int n) { return L"MyFile" + std::to_wstring(n); }

std::wstring AppDir() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the buffer size when it truncates, so the buffer doubles until
    // the length fits below it. A 300-character path reads as 260, then as 300 in a 520 buffer.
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

std::wstring UserDataFolder() {
    // The first call, with no buffer, returns the size needed including the terminating null. The
    // second returns the length without it, so the resize drops the null, and a variable gone in
    // between leaves the string empty.
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (n == 0) return {};
    std::wstring folder(n, L'\0');
    folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), n));
    return folder.empty() ? folder : platform::IncludeTrailingBackslash(folder);
}

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Tried by making a file there: the folder's attributes say nothing of
// what the user may do in it.
bool TakesFiles(const std::wstring& folder) {
    // The process id keeps two starts probing one folder from colliding on a name. CREATE_NEW
    // fails rather than reuse a file, and delete-on-close removes the probe at CloseHandle.
    const std::wstring probe = folder + L"Ziduzuz-" + std::to_wstring(GetCurrentProcessId()) + L".probe";
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

// A file found beside the exe is where the user's folder starts from; an
// installer may have left it read-only.
void StartFrom(const std::wstring& from, const std::wstring& to) {
    // An existing target is never overwritten, so settings already in the user's folder win over
    // the exe's copies.
    if (Exists(to) || !Exists(from)) return;
    if (!CopyFileW(from.c_str(), to.c_str(), TRUE)) return;
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        const DWORD writable = attributes & ~FILE_ATTRIBUTE_READONLY;
        // When read-only was the only attribute, clearing it leaves zero, so FILE_ATTRIBUTE_NORMAL
        // is passed instead.
        SetFileAttributesW(to.c_str(), writable ? writable : FILE_ATTRIBUTE_NORMAL);
    }
}

std::wstring SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Without a system text, the code itself is shown, as "error 32" for code 32. System texts end
    // in a line break, which is trimmed so the text can sit mid-sentence.
    std::wstring message = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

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

}  // namespace

std::wstring SettingsFolder(const std::wstring& exeFolder, const std::wstring& userData) {
    // The exe's folder wins whenever it can be written to, or when there is no user folder to fall
    // back to.
    if (TakesFiles(exeFolder) || userData.empty()) return exeFolder;
    const std::wstring folder = userData + L"Ziduzuz\\";
    // A failure here, as for a folder that already exists, is not checked: the probe below
    // decides.
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!TakesFiles(folder)) return exeFolder;
    for (const wchar_t* name : {kConfigFileName, kPlacementFileName}) StartFrom(exeFolder + name, folder + name);
    return folder;
}

FileAccess WaitUntilReadable(const std::wstring& path, unsigned waitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        // All sharing modes are granted, so only a holder that refuses to share reading makes this
        // open fail.
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return {true, true, {}};
        }
        const DWORD error = GetLastError();
        // A missing file or folder ends the wait at once with no cause: a first run is not an
        // error here.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {false, false, {}};
        // Any other failure is retried every 100 ms until the wait is over; with waitMs 0 the
        // first failure ends it. The unsigned subtraction stays right across the tick count's
        // wrap.
        if (GetTickCount() - start >= waitMs) {
            // Only a sharing or lock violation is described as the file being in use; every other
            // error uses the system's text.
            const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
            return {false, true,
                    L"Unable to read " + path + L": " +
                        (held ? std::wstring(L"the file is in use by another program") : SystemMessage(error)) +
                        L". The playlist is not saved until the file can be read."};
        }
        Sleep(100);
    }
}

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
int TPlayerSettings::Volume() const { return ReadInteger(ini_, kVolumeKey); }
void TPlayerSettings::WriteVolume(int position) { WriteInteger(ini_, kVolumeKey, position); }
int TPlayerSettings::Balance() const { return ReadInteger(ini_, kBalanceKey); }
void TPlayerSettings::WriteBalance(int position) { WriteInteger(ini_, kBalanceKey, position); }
bool TPlayerSettings::PlaylistShown() const { return ReadFlag(ini_, kPlaylistShownKey); }
void TPlayerSettings::WritePlaylistShown(bool shown) { WriteFlag(ini_, kPlaylistShownKey, shown); }
bool TPlayerSettings::ContinuousPlay() const { return ReadFlag(ini_, kContinuousPlayKey); }
void TPlayerSettings::WriteContinuousPlay(bool on) { WriteFlag(ini_, kContinuousPlayKey, on); }

}  // namespace app
