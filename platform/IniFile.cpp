/*
 * Reads and writes INI entries through the ANSI profile functions, converting each section, key
 * and value between UTF-16 and the ANSI code page at the call. Reads go straight to the file.
 * Every write goes through Edit, which runs it on this object in place or, for ByReplacement, on a
 * TIniFile over a scratch copy that is then moved over the file, with brief retries while another
 * program holds the file. Any refused write ends in EIniFileException naming the real file.
 */
#include "platform/IniFile.h"

#include <windows.h>

#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace platform {

namespace {
constexpr DWORD kReadLimit = 2048;  // 2,047 characters and the terminator
}

// fileName_ is declared before ansiFileName_, so the ANSI name is converted from the moved-in
// member, not from the emptied parameter.
TIniFile::TIniFile(std::wstring fileName, TIniWrites writes)
    : fileName_(std::move(fileName)), ansiFileName_(WideToAnsi(fileName_)), writes_(writes) {}

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& defaultValue) const {
    char buffer[kReadLimit];
    const std::string s = WideToAnsi(section), k = WideToAnsi(key), d = WideToAnsi(defaultValue);
    // The count excludes the terminator, so the view holds exactly the copied text; a missing key
    // copies the converted default.
    DWORD n = GetPrivateProfileStringA(s.c_str(), k.c_str(), d.c_str(), buffer, kReadLimit, ansiFileName_.c_str());
    return AnsiToWide(std::string_view(buffer, n));
}

int TIniFile::ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) const {
    std::wstring text = ReadString(section, key, L"");
    int value = defaultValue;
    // Only a 0x or 0X prefix followed by more characters takes the hex path: "0x1F" reads as 31,
    // "0xFFFFFFFF" as -1, and "0x1G" as the default because wcstoul stops before the end.
    // Everything else, "0x" alone included, goes to the strict decimal parse.
    if (!text.empty() && text.size() > 2 && (text[0] == L'0') && (text[1] == L'x' || text[1] == L'X')) {
        wchar_t* end = nullptr;
        unsigned long v = wcstoul(text.c_str() + 2, &end, 16);
        return end && *end == 0 ? static_cast<int>(v) : defaultValue;
    }
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TIniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
    // The whole section is read and keys compare without regard to case, so a key with an empty
    // value, or a line with no '=', still counts as present.
    for (const auto& [k, v] : ReadSectionPairs(section))
        if (_stricmp(k.c_str(), WideToAnsi(key).c_str()) == 0) return true;
    return false;
}

void TIniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    const std::string s = WideToAnsi(section), k = WideToAnsi(key), v = WideToAnsi(value);
    Edit([&](TIniFile& file) { file.WriteInPlace(s, k, v); });
}

void TIniFile::WriteInPlace(const std::string& section, const std::string& key, const std::string& value) {
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), ansiFileName_.c_str()))
        RaiseWriteError();
}

void TIniFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) {
    WriteString(section, key, IntToStr(value));
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionPairs(const std::wstring& section) const {
    const std::string s = WideToAnsi(section);
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // When the section does not fit, the call returns the buffer size minus two, so the buffer
        // grows fourfold until the count leaves room: 65,534 from 65,536 bytes means cut short,
        // and the call is retried with 262,144.
        DWORD n = GetPrivateProfileSectionA(s.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                            ansiFileName_.c_str());
        if (n + 2 < buffer.size()) break;
        buffer.resize(buffer.size() * 4);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // The buffer holds null-terminated lines ending at an empty one; only the first '=' splits, so
    // "a=b=c" gives key "a" and value "b=c".
    for (const char* p = buffer.data(); *p; p += strlen(p) + 1) {
        std::string line(p);
        size_t eq = line.find('=');
        if (eq == std::string::npos) pairs.emplace_back(line, std::string());
        else pairs.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return pairs;
}

void TIniFile::WriteSectionPairs(const std::wstring& section,
                                 const std::vector<std::pair<std::string, std::string>>& pairs) {
    // The block takes the form "a=1\0b=2\0\0"; with no pairs it is two nulls, leaving the section
    // without keys.
    std::string block;
    for (const auto& [k, v] : pairs) {
        block += k;
        block += '=';
        block += v;
        block += '\0';
    }
    block += '\0';
    if (pairs.empty()) block += '\0';
    const std::string s = WideToAnsi(section);
    Edit([&](TIniFile& file) {
        if (!WritePrivateProfileSectionA(s.c_str(), block.c_str(), file.ansiFileName_.c_str())) file.RaiseWriteError();
    });
}

void TIniFile::EraseSection(const std::wstring& section) {
    const std::string s = WideToAnsi(section);
    Edit([&](TIniFile& file) {
        if (!WritePrivateProfileStringA(s.c_str(), nullptr, nullptr, file.ansiFileName_.c_str()))
            file.RaiseWriteError();
    });
}

void TIniFile::Flush() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, ansiFileName_.c_str()); }

void TIniFile::Edit(const std::function<void(TIniFile& file)>& edit) {
    if (writes_ == TIniWrites::InPlace) edit(*this);
    else EditByReplacement(edit);
}

namespace {

// Another program (a virus scanner, an indexer, a backup, an editor reading
// the file) may hold the file for a moment without letting it be replaced:
// the replacement is tried again for half a second before it counts as
// refused. A file held longer is refused as before.
constexpr int kReplaceAttempts = 11;
constexpr DWORD kReplacePauseMs = 50;

bool ReplaceFileWith(const std::wstring& scratchName, const std::wstring& fileName) {
    // Eleven attempts with ten 50 ms pauses make the half second; any error other than a sharing
    // violation or denied access ends the loop at once.
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(scratchName.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if (attempt == kReplaceAttempts || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
            return false;
        Sleep(kReplacePauseMs);
    }
}

}  // namespace

void TIniFile::EditByReplacement(const std::function<void(TIniFile& file)>& edit) {
    const std::wstring scratchName = ScratchFileName(fileName_);
    try {
        // Without this, a missing file would skip the copy and the edit would start from whatever
        // an earlier scratch copy held.
        RemoveLeftScratch(fileName_);
        const DWORD attributes = GetFileAttributesW(fileName_.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // A read-only file is one the user keeps from changing; replacing
            // it would go around that.
            if (attributes & FILE_ATTRIBUTE_READONLY) RaiseWriteError();
            // What the platform may still hold for the file must be in the copy.
            Flush();
            if (!CopyFileW(fileName_.c_str(), scratchName.c_str(), FALSE)) RaiseWriteError();
        }
        // The scratch object writes in place, so the edit's writes do not start another
        // replacement.
        TIniFile scratch(scratchName);
        edit(scratch);
        // The scratch file's cached writes must reach the disk before the move, or the file would
        // take an incomplete copy.
        scratch.Flush();
        if (!ReplaceFileWith(scratchName, fileName_)) RaiseWriteError();
    } catch (const EIniFileException&) {
        RemoveLeftScratch(fileName_);
        RaiseWriteError();  // named by the file, not by its copy
    }
    // Whatever the platform still holds for the replaced file is stale.
    Flush();
}

void TIniFile::RemoveLeftScratch(const std::wstring& fileName) {
    const std::wstring scratchName = ScratchFileName(fileName);
    if (GetFileAttributesW(scratchName.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesW(scratchName.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(scratchName.c_str());
}

void TIniFile::RaiseWriteError() const { throw EIniFileException(L"Unable to write to " + fileName_); }

}  // namespace platform
