// The owners' live counts follow every way a handle comes and goes: taken,
// moved, handed over, replaced, closed. The leak checks of the other suites
// rest on these counts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LeakMeter.h"
#include "platform/Handles.h"

using platform::HandleKind;
using platform::LiveHandles;

namespace {

// A 1 by 1 monochrome bitmap, created without an owner, so the count moves only when an owner
// takes it.
HBITMAP NewBitmap() { return CreateBitmap(1, 1, 1, 1, nullptr); }
// GetObjectType returns 0 for a handle that no longer names a GDI object, which is how the test
// sees that an owner closed it.
bool Exists(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(HandleCounts, FollowTakingMovingHandingOverReplacingAndClosing) {
    // Counts are compared against this starting value, so owners alive elsewhere in the process do
    // not matter.
    const long base = LiveHandles(HandleKind::Bitmap);
    HBITMAP first = NewBitmap(), second = NewBitmap();
    {
        platform::UniqueBitmap a(first);
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "taken";
        platform::UniqueBitmap b(std::move(a));
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "moved into a new owner";
        EXPECT_FALSE(a);
        platform::UniqueBitmap c(second);
        // c held second. Moving b over it closes second, while first keeps the count at base plus
        // 1.
        c = std::move(b);
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "moved over another, which is closed";
        EXPECT_FALSE(Exists(second));
        // release takes first out of its owner without closing it, so the count drops to base
        // while the bitmap still exists.
        HBITMAP handedOver = c.release();
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base) << "handed over";
        EXPECT_TRUE(Exists(handedOver));
        c.reset(handedOver);
        // c first takes first back (base plus 1), then reset to a new bitmap closes first. The
        // count stays at base plus 1 because one handle left and one came.
        c.reset(NewBitmap());
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "replaced";
        EXPECT_FALSE(Exists(first));
        platform::UniqueBitmap none(nullptr);
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "an empty owner counts nothing";
    }
    EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base) << "closed";
}

TEST(HandleCounts, AGrowingListOfOwnersCountsEachOnce) {
    const long base = LiveHandles(HandleKind::Bitmap);
    {
        std::vector<platform::UniqueBitmap> owners;
        // Each reallocation of the vector moves every owner. The count stays at 50, not more,
        // because a move transfers the handle and does not count it again.
        for (int i = 0; i < 50; ++i) owners.emplace_back(NewBitmap());  // moved at every growth
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 50);
    }
    EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base);
}

TEST(HandleCounts, EachKindCountsApart) {
    // One starting count is taken for each kind, so a handle of one kind can be seen not to move
    // another kind's count.
    const long bitmaps = LiveHandles(HandleKind::Bitmap), regions = LiveHandles(HandleKind::Region),
               windowDcs = LiveHandles(HandleKind::WindowDc), memoryDcs = LiveHandles(HandleKind::MemoryDc);
    {
        platform::UniqueRegion region(CreateRectRgn(0, 0, 1, 1));
        // A window DC of the screen, taken because the owner is given no window.
        platform::WindowDc screen(nullptr);
        platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
        EXPECT_EQ(LiveHandles(HandleKind::Region), regions + 1);
        EXPECT_EQ(LiveHandles(HandleKind::WindowDc), windowDcs + 1);
        EXPECT_EQ(LiveHandles(HandleKind::MemoryDc), memoryDcs + 1);
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), bitmaps);
    }
    EXPECT_EQ(LiveHandles(HandleKind::Region), regions);
    EXPECT_EQ(LiveHandles(HandleKind::WindowDc), windowDcs);
    EXPECT_EQ(LiveHandles(HandleKind::MemoryDc), memoryDcs);
}

TEST(HandleCounts, KernelHandlesAreCountedAndClosed) {
    const long base = LiveHandles(HandleKind::Kernel);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    {
        platform::UniqueKernelHandle owner(event);
        EXPECT_EQ(LiveHandles(HandleKind::Kernel), base + 1);
        DWORD flags = 0;
        EXPECT_TRUE(GetHandleInformation(event, &flags));
        // INVALID_HANDLE_VALUE is treated as empty, like nullptr for the GDI owners, so it adds
        // nothing and is not closed.
        platform::UniqueKernelHandle invalid(INVALID_HANDLE_VALUE);
        EXPECT_EQ(LiveHandles(HandleKind::Kernel), base + 1) << "the invalid value is no handle";
    }
    EXPECT_EQ(LiveHandles(HandleKind::Kernel), base);
    DWORD flags = 0;
    // GetHandleInformation fails on the event once its owner has closed it at the end of the
    // scope.
    EXPECT_FALSE(GetHandleInformation(event, &flags)) << "closed";
}

}  // namespace

namespace {

// Readings as a system that keeps its per-process figures gives them, and
// as one that reports 0 for them.
zz::test::ResourceReading Reading(DWORD gdi, DWORD user, long bitmaps, DWORD kernel = 40) {
    zz::test::ResourceReading r;
    r.kernel = kernel;
    r.gdi = gdi;
    r.user = user;
    // Only the bitmap count is filled in; the other kinds keep whatever ResourceReading starts
    // with.
    r.owned[size_t(HandleKind::Bitmap)] = bitmaps;
    return r;
}

TEST(LeakVerdict, JudgesBothMeasuresAndRefusesReadingsThatCannotBeTrue) {
    struct Case {
        const char* name;
        zz::test::ResourceReading before, after;
        long peak;
        bool probeMoved;
        const char* fault;  // empty: nothing left
    };
    // A GDI and USER reading of 0 and 0, or a GDI reading of 0 while USER objects exist, means the
    // figures are not kept. The verdict then rests on the owned counts. A peak of 0, a probe that
    // moved nothing, or a negative count fails even when before and after match.
    const Case cases[] = {
        {"all back where they were", Reading(30, 12, 2), Reading(30, 12, 2), 5, true, ""},
        {"figures not kept, counts back", Reading(0, 0, 2), Reading(0, 0, 2), 5, true, ""},
        {"a GDI object more", Reading(30, 12, 2), Reading(31, 12, 2), 5, true, "GDI objects 30 -> 31"},
        {"a window-manager object more", Reading(30, 12, 2), Reading(30, 13, 2), 5, true, "USER objects 12 -> 13"},
        {"GDI reads 0 with windows open: figures not kept", Reading(0, 12, 2), Reading(0, 13, 2), 5, true, ""},
        {"figures not kept, a bitmap more", Reading(0, 0, 2), Reading(0, 0, 3), 5, true, "bitmap handles 2 -> 3"},
        {"a kernel handle more", Reading(30, 12, 2, 40), Reading(30, 12, 2, 41), 5, true, "process handles 40 -> 41"},
        {"a count below zero", Reading(0, 0, 0), Reading(0, 0, -1), 5, true, "bitmap count -1 cannot be true"},
        {"nothing seen held", Reading(0, 0, 0), Reading(0, 0, 0), 0, true, "no handle was seen held"},
        {"a probe that moved nothing", Reading(0, 0, 2), Reading(0, 0, 2), 5, false, "a probe bitmap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ::testing::AssertionResult verdict =
            zz::test::LeakMeter::Judge(c.before, c.after, c.peak, c.probeMoved, true);
        // The verdict passes exactly when the case names no fault.
        EXPECT_EQ(bool(verdict), std::string(c.fault).empty()) << verdict.message();
        // For a passing case the fault is empty, and find of an empty string is 0, so this check
        // holds trivially. A failing case must name the fault in its message.
        EXPECT_NE(std::string(verdict.message()).find(c.fault), std::string::npos) << verdict.message();
    }
}

}  // namespace
