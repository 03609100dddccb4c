/*
 * Converts placement values to and from text: position lists of four integers, the extra quoting
 * for values written through the profile functions, and the resolution suffix. Parsing never
 * fails; anything it cannot read becomes 0.
 */
#include "placement/PlacementText.h"

#include <climits>
#include <vector>

namespace placement {

namespace {

bool IsSeparator(wchar_t c) { return c == L',' || c == L' '; }

std::vector<std::wstring> SplitWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        // Only non-empty runs become words: ",,5, ,7" gives two words, and a text of only
        // separators gives none.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Optional sign and decimal digits within the 32-bit range; anything else is 0.
int WordToInt(const std::wstring& word) {
    size_t i = 0;
    bool negative = false;
    // A sign is taken only as the first character; a bare sign leaves nothing after it and reads
    // as 0.
    if (i < word.size() && (word[i] == L'-' || word[i] == L'+')) negative = word[i++] == L'-';
    if (i == word.size()) return 0;
    long long value = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < L'0' || word[i] > L'9') return 0;
        value = value * 10 + (word[i] - L'0');
        // Stopping past INT_MAX + 1, the magnitude of INT_MIN, keeps the long long from
        // overflowing and still lets -2147483648 through to the range check.
        if (value > static_cast<long long>(INT_MAX) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

bool WrappedIn(const std::wstring& value, wchar_t quote) {
    return !value.empty() && value.front() == quote && value.back() == quote;
}

}  // namespace

std::wstring FormatPositionList(const std::array<int, 4>& values) {
    return std::to_wstring(values[0]) + L"," + std::to_wstring(values[1]) + L"," + std::to_wstring(values[2]) + L"," +
           std::to_wstring(values[3]);
}

std::array<int, 4> ParsePositionList(const std::wstring& text) {
    std::array<int, 4> values{0, 0, 0, 0};
    const std::vector<std::wstring> words = SplitWords(text);
    // Missing words keep their 0: "10,20" gives 10,20,0,0, and words after the fourth are ignored.
    for (size_t n = 0; n < values.size() && n < words.size(); ++n) values[n] = WordToInt(words[n]);
    return values;
}

std::wstring QuoteForProfile(const std::wstring& value) {
    // A value wrapped in single or double quotes gets one more pair of double quotes, which the
    // profile reading strips, leaving the value as written.
    if (WrappedIn(value, L'"') || WrappedIn(value, L'\'')) return L"\"" + value + L"\"";
    return value;
}

std::wstring ResolutionSuffix(int width, int height) {
    return L"(" + std::to_wstring(width) + L"x" + std::to_wstring(height) + L")";
}

}  // namespace placement
