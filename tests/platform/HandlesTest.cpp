// The owners' live counts follow every way a handle comes and goes: taken,
// moved, handed over, replaced, closed. The leak checks of the other suites
// rest on these counts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/Handles.h"

using platform::HandleKind;
using platform::LiveHandles;

namespace {

HBITMAP NewBitmap() { return CreateBitmap(1, 1, 1, 1, nullptr); }
bool Exists(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(HandleCounts, FollowTakingMovingHandingOverReplacingAndClosing) {
    const long base = LiveHandles(HandleKind::Bitmap);
    HBITMAP first = NewBitmap(), second = NewBitmap();
    {
        platform::UniqueBitmap a(first);
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "taken";
        platform::UniqueBitmap b(std::move(a));
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "moved into a new owner";
        EXPECT_FALSE(a);
        platform::UniqueBitmap c(second);
        c = std::move(b);
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 1) << "moved over another, which is closed";
        EXPECT_FALSE(Exists(second));
        HBITMAP handedOver = c.release();
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base) << "handed over";
        EXPECT_TRUE(Exists(handedOver));
        c.reset(handedOver);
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
        for (int i = 0; i < 50; ++i) owners.emplace_back(NewBitmap());  // moved at every growth
        EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base + 50);
    }
    EXPECT_EQ(LiveHandles(HandleKind::Bitmap), base);
}

TEST(HandleCounts, EachKindCountsApart) {
    const long bitmaps = LiveHandles(HandleKind::Bitmap), regions = LiveHandles(HandleKind::Region),
               windowDcs = LiveHandles(HandleKind::WindowDc), memoryDcs = LiveHandles(HandleKind::MemoryDc);
    {
        platform::UniqueRegion region(CreateRectRgn(0, 0, 1, 1));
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

}  // namespace
