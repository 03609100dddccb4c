/*
 * Converts text between UTF-16 and byte code pages using the platform's measure-then-fill calls,
 * parses and prints integers, trims blanks, splits paths and formats into a growing buffer. None
 * of the functions keeps state; StrToInt raises exactly where TryStrToInt returns false.
 */
#include "platform/Text.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>
#include <vector>

#include "platform/Exceptions.h"

namespace platform {

namespace {

std::wstring MultiByteToWide(UINT codePage, std::string_view text) {
    // A zero length would make the measuring call fail, so empty text returns early.
    if (text.empty()) return {};
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

// Every control character counts as blank, not only the space.
bool IsBlank(wchar_t c) { return c <= L' '; }

}  // namespace

std::wstring AnsiToWide(std::string_view text) { return MultiByteToWide(CP_ACP, text); }
std::wstring Utf8ToWide(std::string_view text) { return MultiByteToWide(CP_UTF8, text); }

std::string WideToAnsi(std::wstring_view text) {
    if (text.empty()) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring IntToStr(long long value) { return std::to_wstring(value); }

bool TryStrToInt(const std::wstring& text, int& value) {
    size_t i = 0;
    bool negative = false;
    // A sign alone, like empty text, fails the next check.
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    if (i == text.size()) return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return false;
        magnitude = magnitude * 10 + (text[i] - L'0');
        // The cap of 2,147,483,648 lets "-2147483648" through and keeps long digit strings from
        // overflowing; "2147483648" passes here but fails the check after the sign is applied.
        if (magnitude > 2147483648LL) return false;
    }
    long long v = negative ? -magnitude : magnitude;
    if (v > 2147483647LL) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const std::wstring& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError(L"'" + text + L"' is not a valid integer value");
    return value;
}

std::wstring Trim(std::wstring_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return std::wstring(text.substr(b, e - b));
}

std::wstring ExtractFileName(std::wstring_view path) {
    // A colon splits as well, so "C:a.ini" gives "a.ini", and ExtractFilePath gives "C:" for it,
    // separator included.
    size_t pos = path.find_last_of(L"\\/:");
    return std::wstring(pos == std::wstring_view::npos ? path : path.substr(pos + 1));
}

std::wstring ExtractFilePath(std::wstring_view path) {
    size_t pos = path.find_last_of(L"\\/:");
    return pos == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, pos + 1));
}

std::wstring IncludeTrailingBackslash(std::wstring_view path) {
    std::wstring out(path);
    // Empty text becomes a single backslash; a trailing forward slash still gets a backslash
    // added.
    if (out.empty() || out.back() != L'\\') out += L'\\';
    return out;
}

std::wstring FormatW(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        // Printing consumes the arguments, so each round gets a fresh copy. A negative count, or
        // one filling the whole buffer and leaving no room for the terminator, doubles the buffer:
        // 256, 512, 1,024.
        int n = _vsnwprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            va_end(args);
            return std::wstring(buffer.data(), n);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
