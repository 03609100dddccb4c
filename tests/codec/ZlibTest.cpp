/*
 * Tests Inflate and Crc32 using streams made by Deflate from short text or a non-repeating byte
 * pattern. Varying InflateLimits checks the returned data, InputUsed, trailing input and surplus
 * handling, and each InflateFailure kind with its exact text. FailureOf and TextOf make the same
 * call and return the failure kind or the message respectively.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/Zlib.h"

namespace zz::codec {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Pattern(size_t n) {
    Bytes out(n);
    // The i / 251 term shifts the wrapping i * 7 sequence every 251 bytes, so it never repeats
    // with period 256; for example, i = 251 gives (1757 + 1) mod 256 = 222.
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(i * 7 + i / 251);
    return out;
}

InflateFailure FailureOf(const Bytes& input, size_t size, const InflateLimits& limits = {}) {
    try {
        Inflate(input, size, limits);
    } catch (const EInflateError& e) {
        return e.Failure();
    }
    // Setup is returned only so the function yields a value once the missing error has been
    // recorded as a test failure.
    ADD_FAILURE() << "no error";
    return InflateFailure::Setup;
}

std::string TextOf(const Bytes& input, size_t size, const InflateLimits& limits = {}) {
    try {
        Inflate(input, size, limits);
    } catch (const EInflateError& e) {
        return e.what();
    }
    return "no error";
}

TEST(Inflate, DeflatedDataComesBackWhateverTheAllocation) {
    const Bytes data = Pattern(300000);  // several 64 KiB steps
    const Bytes stream = Deflate(data);
    // Whether the output is allocated up front or grown step by step, the data must match and the
    // whole stream must be consumed.
    for (const bool upFront : {false, true}) {
        InflateLimits limits;
        limits.AllocateExpectedSize = upFront;
        const InflateResult result = Inflate(stream, data.size(), limits);
        EXPECT_EQ(result.Data, data);
        EXPECT_EQ(result.InputUsed, stream.size());
    }
}

TEST(Inflate, InputUsedEndsAtTheTrailerWhenMoreFollows) {
    Bytes input = Deflate(Text("abcdef"));
    const size_t streamSize = input.size();
    input.insert(input.end(), {'n', 'e', 'x', 't'});
    InflateLimits limits;
    limits.AllowTrailingInput = true;
    const InflateResult result = Inflate(input, 6, limits);
    EXPECT_EQ(result.Data, Text("abcdef"));
    EXPECT_EQ(result.InputUsed, streamSize);
    // With default limits, the four trailing bytes are refused.
    EXPECT_EQ(FailureOf(input, 6), InflateFailure::TrailingInput) << "refused unless allowed";
}

TEST(Inflate, SurplusIsDroppedWithinItsLimitAndRefusedBeyond) {
    const Bytes stream = Deflate(Pattern(10000));
    InflateLimits limits;
    // 10000 bytes inflate against an expected 1000, a surplus of 9000: a limit of 9000 drops it
    // and keeps the first 1000, while 8999 refuses. With default limits, even a one-byte surplus
    // (9999 expected) is refused.
    limits.MaxSurplus = 9000;
    const InflateResult result = Inflate(stream, 1000, limits);
    EXPECT_EQ(result.Data, Pattern(1000));
    EXPECT_EQ(result.InputUsed, stream.size());
    limits.MaxSurplus = 8999;
    EXPECT_EQ(FailureOf(stream, 1000, limits), InflateFailure::Surplus);
    EXPECT_EQ(FailureOf(stream, 9999), InflateFailure::Surplus) << "no surplus at all by default";
}

TEST(Inflate, EachFailureHasItsKindAndText) {
    const Bytes stream = Deflate(Pattern(5000));

    EXPECT_EQ(FailureOf(stream, 5001), InflateFailure::Short);
    EXPECT_EQ(TextOf(stream, 5001),
              "Stream read error: the data inflates to 5000 bytes, fewer than its stated size 5001");

    // Dropping three bytes cuts into the four-byte Adler-32 trailer at the end of a zlib stream.
    const Bytes cut(stream.begin(), stream.end() - 3);
    EXPECT_EQ(FailureOf(cut, 5000), InflateFailure::Truncated);
    EXPECT_EQ(TextOf(cut, 5000), "the compressed data is truncated");

    const Bytes notZlib = {0x12, 0x34, 0x56, 0x78, 0x9A};
    EXPECT_EQ(FailureOf(notZlib, 10), InflateFailure::Damaged);
    // Only the message prefix is fixed; the text inside the parentheses is not checked.
    EXPECT_EQ(TextOf(notZlib, 10).rfind("damaged compressed data (", 0), 0u) << TextOf(notZlib, 10);

    InflateLimits limits;
    limits.MaxSize = 4999;
    EXPECT_EQ(FailureOf(stream, 5000, limits), InflateFailure::SizeTooLarge);
    EXPECT_EQ(TextOf(stream, 5000, limits), "unpacked size 5000 is too large");

    limits = {};
    limits.RefuseImpossibleSize = true;
    const Bytes tiny = Deflate(Text("x"));
    // The expected size is 1032 times the input length plus 65, which RefuseImpossibleSize rejects
    // before inflating.
    const size_t impossible = tiny.size() * 1032 + 65;
    EXPECT_EQ(FailureOf(tiny, impossible, limits), InflateFailure::SizeBeyondInput);
    EXPECT_EQ(TextOf(tiny, impossible, limits),
              "unpacked size " + std::to_string(impossible) + " is larger than the data can hold");
}

TEST(Crc32, MatchesTheCheckValueAndContinues) {
    // 0xCBF43926 is the standard CRC-32 check value for "123456789". Passing the CRC of "12345" as
    // the second argument continues the checksum, giving the same result.
    EXPECT_EQ(Crc32(Text("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Text("6789"), Crc32(Text("12345"))), 0xCBF43926u);
}

}  // namespace
}  // namespace zz::codec
