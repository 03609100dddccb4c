#include "platform/IniFile.h"

#include <windows.h>

#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace platform {

namespace {
constexpr DWORD kReadLimit = 2048;  // 2,047 characters and the terminator
}

TIniFile::TIniFile(std::wstring fileName) : fileName_(std::move(fileName)), ansiFileName_(WideToAnsi(fileName_)) {}

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& defaultValue) const {
    char buffer[kReadLimit];
    const std::string s = WideToAnsi(section), k = WideToAnsi(key), d = WideToAnsi(defaultValue);
    DWORD n = GetPrivateProfileStringA(s.c_str(), k.c_str(), d.c_str(), buffer, kReadLimit, ansiFileName_.c_str());
    return AnsiToWide(std::string_view(buffer, n));
}

int TIniFile::ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) const {
    std::wstring text = ReadString(section, key, L"");
    int value = defaultValue;
    if (!text.empty() && text.size() > 2 && (text[0] == L'0') && (text[1] == L'x' || text[1] == L'X')) {
        wchar_t* end = nullptr;
        unsigned long v = wcstoul(text.c_str() + 2, &end, 16);
        return end && *end == 0 ? static_cast<int>(v) : defaultValue;
    }
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TIniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
    for (const auto& [k, v] : ReadSectionPairs(section))
        if (_stricmp(k.c_str(), WideToAnsi(key).c_str()) == 0) return true;
    return false;
}

void TIniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    const std::string s = WideToAnsi(section), k = WideToAnsi(key), v = WideToAnsi(value);
    if (!WritePrivateProfileStringA(s.c_str(), k.c_str(), v.c_str(), ansiFileName_.c_str())) RaiseWriteError();
}

void TIniFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) {
    WriteString(section, key, IntToStr(value));
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionPairs(const std::wstring& section) const {
    const std::string s = WideToAnsi(section);
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD n = GetPrivateProfileSectionA(s.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                            ansiFileName_.c_str());
        if (n + 2 < buffer.size()) break;
        buffer.resize(buffer.size() * 4);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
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
    if (!WritePrivateProfileSectionA(s.c_str(), block.c_str(), ansiFileName_.c_str())) RaiseWriteError();
}

void TIniFile::Flush() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, ansiFileName_.c_str()); }

void TIniFile::RaiseWriteError() const { throw EIniFileException(L"Unable to write to " + fileName_); }

}  // namespace platform
