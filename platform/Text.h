#pragma once
// Conversions between the program's UTF-16 text and the ANSI code page of
// files, and the strict number conversions of the settings.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);

std::wstring IntToStr(long long value);
// Optional sign and decimal digits within the 32-bit range, nothing else;
// anything else raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const std::wstring& text);
bool TryStrToInt(const std::wstring& text, int& value);

std::wstring Trim(std::wstring_view text);
std::wstring ExtractFileName(std::wstring_view path);
std::wstring ExtractFilePath(std::wstring_view path);
std::wstring IncludeTrailingBackslash(std::wstring_view path);

// printf-style formatting into a wide string.
std::wstring FormatW(const wchar_t* format, ...);

}  // namespace platform
