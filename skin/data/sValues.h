#pragma once
// Value encodings of the options text: integers (decimal, "0x" or "$"
// hexadecimal), colours, booleans, reals and gradient data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zz::skin {

// Only ASCII letters change: the text is in the system's ANSI code page and
// multi-byte lead and trail bytes must stay as they are.
std::string UpperAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Whether the text holds the (upper-case) needle, ASCII letter case ignored.
bool ContainsNoCase(std::string_view text, std::string_view upperNeedle);
// Drops leading and trailing blanks and control characters.
std::string_view Trim(std::string_view text);

// Integer encoding; nullopt when the text is not a number or does not fit in
// 32 bits (values up to 0xFFFFFFFF wrap to negative, as colours do).
std::optional<int32_t> ParseInteger(std::string_view text);
int32_t ParseIntegerOr(std::string_view text, int32_t fallback);
// For values read digit by digit: a non-number raises a conversion error.
int32_t StrictInteger(std::string_view text);

bool ParseBoolean(std::string_view text);
// "." is the decimal separator whatever the locale; nullopt when not a number.
std::optional<double> ParseReal(std::string_view text);

std::vector<std::string_view> Split(std::string_view text, char separator);

struct TsGradientStep {
    int32_t StartColor = 0;
    int32_t EndColor = 0;
    uint8_t Percent = 0;
    int32_t Mode = 0;
};
using TsGradArray = std::vector<TsGradientStep>;

// Groups of five numbers; a word of a complete group that is not a number
// raises a conversion error, trailing words of an incomplete group are
// ignored.
TsGradArray ParseGradient(std::string_view text);

}  // namespace zz::skin
