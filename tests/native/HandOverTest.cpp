// The payload a second start sends to the running player, read as the
// bytes any program may send.
#include "app/HandOver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<std::vector<std::u16string>> Decode(const Bytes& bytes) {
    return app::DecodeHandOver(bytes.data(), bytes.size());
}

TEST(HandOver, FilesComeBackAsTheyWereSent) {
    const std::vector<std::u16string> files = {u"C:\\a.avi", u"D:\\영화\\가 나.mp4", u"\\\\server\\share\\x.mkv"};
    EXPECT_EQ(Decode(app::EncodeHandOver(files)), files);
}

TEST(HandOver, TheLayoutIsCountThenLengthAndUnitsLittleEndian) {
    // Worked by hand: one file "a", then "가" (U+AC00).
    const Bytes expected = {2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 0x00, 0xAC};
    EXPECT_EQ(app::EncodeHandOver({u"a", u"가"}), expected);
}

TEST(HandOver, MalformedPayloadsAreRefusedWhole) {
    const Bytes good = {1, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0};
    ASSERT_TRUE(Decode(good));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"count cut short", {1, 0, 0}},
        {"no files", {0, 0, 0, 0}},
        {"more files than allowed", {0x01, 0x10, 0, 0}},
        {"fewer files than counted", {2, 0, 0, 0, 1, 0, 0, 0, 'a', 0}},
        {"length past the end", {1, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0}},
        // A length near 2^32 would wrap a sum of offsets on a 32-bit build.
        {"length near 2^32", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}},
        {"length just past the longest path", {1, 0, 0, 0, 0x00, 0x80, 0, 0, 'a', 0}},
        {"empty path", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"NUL inside a path", {1, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 0, 0}},
        {"odd byte after the units", {1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 'b'}},
        {"trailing bytes", {1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_FALSE(Decode(c.bytes)) << c.what;
    EXPECT_FALSE(app::DecodeHandOver(nullptr, 12));
}

TEST(HandOver, TheLimitsAreInclusive) {
    const std::u16string longest(app::kHandOverMaxPathUnits, u'x');
    EXPECT_TRUE(Decode(app::EncodeHandOver({longest})));
    EXPECT_FALSE(Decode(app::EncodeHandOver({longest + u'x'})));
    const std::vector<std::u16string> most(app::kHandOverMaxFiles, u"a");
    EXPECT_TRUE(Decode(app::EncodeHandOver(most)));
    std::vector<std::u16string> tooMany = most;
    tooMany.push_back(u"a");
    EXPECT_FALSE(Decode(app::EncodeHandOver(tooMany)));
    // 128 paths of 16383 units: within every per-file limit, past the total.
    const std::vector<std::u16string> heavy(128, std::u16string(16383, u'y'));
    EXPECT_GT(app::EncodeHandOver(heavy).size(), app::kHandOverMaxBytes);
    EXPECT_FALSE(Decode(app::EncodeHandOver(heavy)));
}

}  // namespace
