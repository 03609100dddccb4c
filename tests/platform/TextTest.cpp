/*
 * Checks the platform text helpers: strict parsing of decimal integers and the error message it
 * throws, ANSI and wide conversion under code page 949, and splitting of backslash paths.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/Exceptions.h"
#include "platform/Text.h"

using namespace platform;

// The table covers both ends of a 32-bit int and the first value past the top. Leading or trailing
// spaces, a hex prefix, a word and a lone sign must all be refused.
TEST(StrToInt, AcceptsOnlySignedDecimalIntegers) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {L"0", true, 0},
        {L"-3", true, -3},
        {L"+7", true, 7},
        {L"15", true, 15},
        {L"2147483647", true, 2147483647},
        {L"-2147483648", true, -2147483647 - 1},
        {L"", false, 0},
        {L"-", false, 0},
        {L"abc", false, 0},
        {L"1.5", false, 0},
        {L" 5", false, 0},
        {L"5 ", false, 0},
        {L"2147483648", false, 0},
        {L"0x10", false, 0},
        {L"true", false, 0},
    };
    for (const Case& c : cases) {
        // v starts at -99, so a success that left v unset shows up as a mismatch. On failure v is
        // not checked, so a failed parse may leave it or change it.
        int v = -99;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(StrToInt, MessageNamesTheOffendingText) {
    try {
        StrToInt(L"abc");
        // FAIL is reached only if StrToInt returns instead of throwing EConvertError.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), L"'abc' is not a valid integer value");
    }
}

TEST(Text, AnsiRoundTripKeepsHangulInCodePage949) {
    // The round trip only says something when the active ANSI code page can hold Hangul, so the
    // code page is checked first.
    EXPECT_EQ(GetACP(), 949u);
    const std::wstring hangul = L"재생목록 보이기";
    EXPECT_EQ(AnsiToWide(WideToAnsi(hangul)), hangul);
    EXPECT_EQ(WideToAnsi(L"열기").size(), 4u);  // two double-byte characters
}

TEST(Text, FileNameParts) {
    EXPECT_EQ(ExtractFileName(L"C:\\A\\B\\clip.avi"), L"clip.avi");
    EXPECT_EQ(ExtractFilePath(L"C:\\A\\B\\clip.avi"), L"C:\\A\\B\\");
    EXPECT_EQ(IncludeTrailingBackslash(L"C:\\A"), L"C:\\A\\");
    EXPECT_EQ(IncludeTrailingBackslash(L"C:\\A\\"), L"C:\\A\\");
}
