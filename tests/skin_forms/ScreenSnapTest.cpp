// Where a moved window snaps: a 100 x 50 window against the work area
// (0, 0)-(800, 600) with a buffer of 10, worked out edge by edge.
#include <gtest/gtest.h>

#include "skin/forms/sScreenSnap.h"

using namespace zz::skin;

TEST(ScreenSnap, EdgesWithinTheBufferLandOnTheWorkArea) {
    const TsRect work{0, 0, 800, 600};
    struct Case {
        const char* name;
        TsPoint asked;
        int buffer;
        TsPoint expected;
    };
    const Case cases[] = {
        {"far from every edge", {300, 200}, 10, {300, 200}},
        {"left and top within", {10, -10}, 10, {0, 0}},
        {"left and top one beyond", {11, 11}, 10, {11, 11}},
        {"right edge: 705 + 100 is 5 past 800", {705, 200}, 10, {700, 200}},
        {"bottom edge: 545 + 50 is 5 short of 600", {300, 545}, 10, {300, 550}},
        {"no buffer, no snap", {3, 3}, 0, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TsPoint p = SnappedPosition(RectOfSize(c.asked.X, c.asked.Y, 100, 50), work, c.buffer);
        EXPECT_EQ(p.X, c.expected.X);
        EXPECT_EQ(p.Y, c.expected.Y);
    }
    // A window wider than the area within the buffer of both sides: the
    // near (left) edge wins.
    const TsPoint wide = SnappedPosition(RectOfSize(5, 300, 800, 50), work, 10);
    EXPECT_EQ(wide.X, 0);
}
