#pragma once
// A stand-in for a file whose opening never returns: a source filter,
// registered in the tests' own Wine prefix for files that begin with the
// bytes of kSignature, whose Load waits until the named release event is set.
// The filter has no pins, so the file never plays. Wine's stream parser waits
// like this on some damaged files; the stand-in does it every time. (Wine
// reads a source filter mapped to a file's extension but still opens the file
// with its own reader, so the mapping goes by the file's first bytes.)
#include <windows.h>

#include <string>

namespace standin {

// {6E0A3C59-9B3F-4D1E-A4B1-5C0D2F7E81A4}
inline constexpr GUID CLSID_BlockingSource = {
    0x6E0A3C59, 0x9B3F, 0x4D1E, {0xA4, 0xB1, 0x5C, 0x0D, 0x2F, 0x7E, 0x81, 0xA4}};
inline constexpr wchar_t kClassKey[] = L"CLSID\\{6E0A3C59-9B3F-4D1E-A4B1-5C0D2F7E81A4}";
inline constexpr wchar_t kSignatureKey[] =
    L"Media Type\\{E436EB83-524F-11CE-9F53-0020AF0BA770}\\{6E0A3C59-9B3F-4D1E-A4B1-5C0D2F7E81A4}";
inline constexpr char kSignature[] = "ZZHANG!!";
inline constexpr wchar_t kReleaseEvent[] = L"ZiduzuzBlockingSourceRelease";

// A file the stand-in opens: the signature, then filler.
inline std::string FileBytes() { return std::string(kSignature) + std::string(4088, '\x5A'); }

// Objects of the stand-in still alive in this process (filters and
// factories); exported by the library.
using ObjectCountFn = LONG(WINAPI*)();

// The library next to the test suites, found from the running exe.
inline std::wstring LibraryPath() {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path = exe;
    path.resize(path.find_last_of(L'\\'));
    path.resize(path.find_last_of(L'\\'));
    return path + L"\\standin\\blocking_source.dll";
}

// Maps files that begin with the signature to the stand-in for the platform's
// graph builder, and takes the mapping out again on destruction.
class Registration {
public:
    Registration() {
        const std::wstring dll = LibraryPath();
        const wchar_t* both = L"Both";
        const std::wstring clsid = L"{6E0A3C59-9B3F-4D1E-A4B1-5C0D2F7E81A4}";
        ok_ = SetValue(std::wstring(kClassKey) + L"\\InprocServer32", nullptr, dll) &&
              SetValue(std::wstring(kClassKey) + L"\\InprocServer32", L"ThreadingModel", both) &&
              SetValue(kSignatureKey, L"0", L"0,8,,5A5A48414E472121") &&
              SetValue(kSignatureKey, L"Source Filter", clsid);
    }
    ~Registration() {
        DeleteKey(kClassKey);
        DeleteKey(kSignatureKey);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    bool Ok() const { return ok_; }

private:
    // Wine deletes nothing when the tree is named from the root.
    static void DeleteKey(const wchar_t* key) {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS) return;
        RegDeleteTreeW(handle, nullptr);
        RegCloseKey(handle);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, key);
    }
    static bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
        HKEY handle = nullptr;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
            ERROR_SUCCESS)
            return false;
        const LSTATUS status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
        return status == ERROR_SUCCESS;
    }
    bool ok_ = false;
};

}  // namespace standin
