#pragma once
// The text forms of the placement store: position lists and the quoting that
// survives the profile functions. No platform headers, so the parsing can be
// built and fuzzed natively.
#include <array>
#include <string>

namespace placement {

// "%d,%d,%d,%d".
std::wstring FormatPositionList(const std::array<int, 4>& values);

// Splits at runs of commas and blanks; the first four words become the
// values, and a missing or malformed word reads as 0.
std::array<int, 4> ParsePositionList(const std::wstring& text);

// The profile functions strip one pair of surrounding quotes on reading, so a
// value that is itself wrapped in quotes gets one more pair of double quotes.
std::wstring QuoteForProfile(const std::wstring& value);

// "(<width>x<height>)".
std::wstring ResolutionSuffix(int width, int height);

}  // namespace placement
