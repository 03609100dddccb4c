/*
 * Checks the H:MM:SS text FormatTime makes from media times counted in 100 ns units.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/PlaybackTime.h"

namespace {

constexpr std::int64_t kSecond = 10000000;  // media time counts 100 ns

struct TimeCase {
    std::int64_t mediaTime;
    const wchar_t* shown;
};

}  // namespace

// 59.9 s shows 59 seconds, not 60, and the hour field grows past 24 and into three digits.
TEST(FormatTime, SecondsAreTruncatedAndHoursDoNotWrap) {
    const TimeCase cases[] = {
        {0, L"0:00:00"},
        {kSecond * 599 / 10, L"0:00:59"},  // 59.9 s
        {kSecond * 60, L"0:01:00"},
        {kSecond * 3599, L"0:59:59"},
        {kSecond * 3600 * 25, L"25:00:00"},
        {kSecond * (3600 * 100 + 61), L"100:01:01"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(app::FormatTime(c.mediaTime), c.shown) << c.mediaTime;
}
