/*
 * Text helpers for skin option values: ASCII-only case folding and comparison, trimming,
 * splitting, and strict number parsing. ParseInteger accepts decimal, 0x and $ hexadecimal forms
 * with a sign, and returns a 32-bit pattern. StrictInteger and ParseGradient turn a parse failure
 * into ESkinError, while ParseIntegerOr substitutes a fallback.
 */
#include "skin/data/sValues.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "skin/data/SkinError.h"

namespace zz::skin {
namespace {

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Everything at or below space, plus DEL, counts as blank, so tabs and line breaks are trimmed
// too.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 exceeds every base used, so any other character fails the digit check.
    return 99;
}

// Digits with an optional leading "-" (no blanks). Anything beyond UINT32_MAX
// is out of range for every caller, so reading stops there instead of running
// into 64 bits.
std::optional<int64_t> ParseDigits(std::string_view digits, int base) {
    if (!digits.empty() && digits.front() == '-') {
        const auto magnitude = ParseDigits(digits.substr(1), base);
        // A lone minus or a doubled minus gives nullopt; otherwise the magnitude is negated.
        return magnitude && digits.size() > 1 && digits[1] != '-' ? std::optional<int64_t>(-*magnitude) : std::nullopt;
    }
    if (digits.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        const int digit = DigitValue(c);
        if (digit >= base) return std::nullopt;
        value = value * base + digit;
        // The check runs after each digit, so the value never gets near int64 overflow.
        if (value > int64_t(UINT32_MAX)) return std::nullopt;
    }
    return value;
}

}  // namespace

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperChar);
    return upper;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

bool ContainsNoCase(std::string_view text, std::string_view upperNeedle) {
    const auto found = std::search(text.begin(), text.end(), upperNeedle.begin(), upperNeedle.end(),
                                   [](char x, char y) { return UpperChar(x) == y; });
    // std::search finds an empty needle at the start, which equals end for empty text, hence the
    // explicit empty check. The needle must already be upper-case.
    return found != text.end() || upperNeedle.empty();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::optional<int64_t> magnitude;
    // After one sign is removed, a second sign makes every branch fail, so +-5 is rejected.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        magnitude = ParseDigits(text.substr(2), 16);
    else if (text.size() > 1 && text[0] == '$') magnitude = ParseDigits(text.substr(1), 16);
    else if (!text.empty() && text.front() != '-' && text.front() != '+') magnitude = ParseDigits(text, 10);
    if (!magnitude || *magnitude < 0 || *magnitude > int64_t(UINT32_MAX)) return std::nullopt;
    int64_t value = negative ? -*magnitude : *magnitude;
    if (value < INT32_MIN) return std::nullopt;
    // Going through uint32_t wraps magnitudes above INT32_MAX: 0xFFFFFFFF and 4294967295 both give
    // -1, while -3000000000 falls below INT32_MIN and was rejected above.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int32_t ParseIntegerOr(std::string_view text, int32_t fallback) { return ParseInteger(text).value_or(fallback); }

int32_t StrictInteger(std::string_view text) {
    if (auto value = ParseInteger(text)) return *value;
    throw ESkinError("'" + std::string(text) + "' is not a valid integer value");
}

bool ParseBoolean(std::string_view text) { return EqualsNoCase(Trim(text), "TRUE"); }

std::optional<double> ParseReal(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.size() > 64) return std::nullopt;
    // from_chars for double is missing from older runtimes; strtod in the
    // "C" locale parses with "." whatever the user's settings are.
    std::string copy(text);
    // Only digits, the point, signs and exponent letters pass, which keeps strtod from accepting
    // inf, nan or hex floats.
    for (char c : copy)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Characters left over by strtod, as in 1.2.3, reject the whole value.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// Empty pieces are kept: a;;b gives a, an empty piece, and b, and empty text gives one empty
// piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

TsGradArray ParseGradient(std::string_view text) {
    // Words are counted from the semicolons. Each step takes five words and a shorter tail is
    // ignored, so six words give one step.
    const size_t words = size_t(std::count(text.begin(), text.end(), ';')) + 1;
    TsGradArray steps;
    steps.reserve(words / 5);
    size_t start = 0;
    auto next = [&] {
        // Clamping npos to the size makes the last word run to the end of the text.
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        return word;
    };
    for (size_t i = 0; i + 5 <= words; i += 5) {
        TsGradientStep step;
        // Negative colours become 0, and Percent is held to the range 0 to 100.
        step.StartColor = std::max(0, StrictInteger(next()));
        step.EndColor = std::max(0, StrictInteger(next()));
        step.Percent = static_cast<uint8_t>(std::clamp(StrictInteger(next()), 0, 100));
        step.Mode = StrictInteger(next());
        // The fifth word must still be an integer, but its value is dropped.
        StrictInteger(next());
        steps.push_back(step);
    }
    return steps;
}

}  // namespace zz::skin
