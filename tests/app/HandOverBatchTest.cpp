// Files from quick starts gathered into batches, against a clock the test
// moves by hand; the window's timer is played by Batches below.
#include "app/HandOverBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Files = std::vector<std::wstring>;

// One start reaching the batch: at is when its files are added, started is when the start was
// made; a late arrival has started well before at.
struct Arrival {
    std::int64_t at;       // ms
    std::int64_t started;  // ms: when the start was made
    Files files;
};

// A batch as taken: plays is true when it should start playback and false when its files only
// follow those of a batch already taken.
struct Taken {
    Files files;
    bool plays;
    bool operator==(const Taken&) const = default;
};

// Found by gtest through argument-dependent lookup, so a failed comparison prints each batch as
// plays or follows with its files.
void PrintTo(const Taken& t, std::ostream* out) {
    *out << (t.plays ? "plays" : "follows") << " " << ::testing::PrintToString(t.files);
}

// Delivers the arrivals at their times and takes each batch as soon as it
// is due, as the window's timer does; the batches in the order taken.
std::vector<Taken> Batches(const std::vector<Arrival>& arrivals) {
    std::int64_t now = 0;
    // The clock reads now by reference, so the batch sees every move the test makes to it.
    app::THandOverBatch batch([&] { return now; });
    std::vector<Taken> batches;
    // Takes at most one batch, and only when it falls due no later than until; the clock jumps to
    // the due moment, as a timer firing exactly then would. A DueIn of -1 means nothing waits.
    auto takeDueBefore = [&](std::int64_t until) {
        const std::int64_t due = batch.DueIn();
        if (due < 0 || now + due > until) return;
        now += due;
        app::THandOverBatch::TBatch taken = batch.TakeDue();
        batches.push_back({taken.Files, taken.Plays});
    };
    for (const Arrival& a : arrivals) {
        // The due batch is taken before the clock moves to the arrival, so a start arriving
        // exactly 500 ms after the last forms a batch of its own instead of joining.
        takeDueBefore(a.at);
        now = a.at;
        batch.Add(a.files, a.started);
    }
    takeDueBefore(INT64_MAX);
    return batches;
}

TEST(HandOverBatch, StartsWithinHalfASecondOfEachOtherEndAsOneBatchInStartOrder) {
    struct Case {
        const char* what;
        std::vector<Arrival> arrivals;
        std::vector<Taken> batches;
    };
    // In the late-start case, a plays alone at 500; b, started at 499, less than 500 ms after a's
    // start, follows; c at 998 follows b likewise; d, started at 1498, exactly 500 ms after c,
    // plays.
    const Case cases[] = {
        {"one start", {{0, 0, {L"a"}}}, {{{L"a"}, true}}},
        {"a start with several files keeps their order", {{0, 0, {L"b", L"a"}}}, {{{L"b", L"a"}, true}}},
        {"ten starts 100 ms apart span more than the quiet time",
         {{0, 0, {L"0"}},
          {100, 100, {L"1"}},
          {200, 200, {L"2"}},
          {300, 300, {L"3"}},
          {400, 400, {L"4"}},
          {500, 500, {L"5"}},
          {600, 600, {L"6"}},
          {700, 700, {L"7"}},
          {800, 800, {L"8"}},
          {900, 900, {L"9"}}},
         {{{L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}, true}}},
        {"an arrival just under the quiet time joins", {{0, 0, {L"a"}}, {499, 499, {L"b"}}}, {{{L"a", L"b"}, true}}},
        {"a start the quiet time later plays on its own",
         {{0, 0, {L"a"}}, {500, 500, {L"b"}}},
         {{{L"a"}, true}, {{L"b"}, true}}},
        {"a start made with the first but arriving late follows it without playing",
         {{0, 0, {L"a"}}, {800, 499, {L"b"}}, {1400, 998, {L"c"}}, {2000, 1498, {L"d"}}},
         {{{L"a"}, true}, {{L"b"}, false}, {{L"c"}, false}, {{L"d"}, true}}},
        {"a late start made before those taken follows them",
         {{0, 100, {L"a"}}, {900, 50, {L"b"}}},
         {{{L"a"}, true}, {{L"b"}, false}}},
        {"a later start that came first goes after the earlier one",
         {{0, 30, {L"c"}}, {40, 10, {L"a"}}, {80, 20, {L"b"}}},
         {{{L"a", L"b", L"c"}, true}}},
        {"starts of equal time keep their arrival order",
         {{0, 7, {L"x"}}, {10, 7, {L"y"}}, {20, 7, {L"z"}}},
         {{{L"x", L"y", L"z"}, true}}},
        {"order is kept within a batch only",
         {{0, 5000, {L"late"}}, {2000, 10, {L"early"}}},
         {{{L"late"}, true}, {{L"early"}, false}}},
        {"a start without files is no arrival", {{0, 0, {}}, {450, 450, {L"a"}}, {900, 900, {}}}, {{{L"a"}, true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Batches(c.arrivals), c.batches) << c.what;
}

// Due time counts from the last arrival: a at 1000 and b at 1300 make the batch due at 1800, and a
// timer firing late still reads 0, never a negative wait.
TEST(HandOverBatch, NothingIsDueBeforeTheQuietTimeHasPassed) {
    std::int64_t now = 1000;
    app::THandOverBatch batch([&] { return now; });
    EXPECT_EQ(batch.DueIn(), -1) << "nothing waits";
    EXPECT_TRUE(batch.TakeDue().Files.empty());
    batch.Add({L"a"}, 1);
    EXPECT_EQ(batch.DueIn(), 500);
    now = 1300;
    batch.Add({L"b"}, 2);
    now = 1799;
    EXPECT_EQ(batch.DueIn(), 1) << "counted from the last arrival";
    // Taking before the due time returns nothing and leaves both files waiting.
    EXPECT_TRUE(batch.TakeDue().Files.empty());
    now = 1800;
    EXPECT_EQ(batch.DueIn(), 0);
    now = 5000;  // a timer that came late
    EXPECT_EQ(batch.DueIn(), 0);
    const app::THandOverBatch::TBatch taken = batch.TakeDue();
    EXPECT_EQ(taken.Files, (Files{L"a", L"b"}));
    EXPECT_TRUE(taken.Plays);
    EXPECT_EQ(batch.DueIn(), -1) << "taken once";
    EXPECT_TRUE(batch.TakeDue().Files.empty());
}

TEST(HandOverBatch, WithNoOtherStartUnderWayTheBatchIsDueAtOnce) {
    std::int64_t now = 1000;
    bool underWay = false;
    // The second function tells whether another start is under way; when none is, waiting could
    // bring no more files, so the batch is due at once.
    app::THandOverBatch batch([&] { return now; }, [&] { return underWay; });
    EXPECT_EQ(batch.DueIn(), -1) << "nothing waits, whatever is under way";
    batch.Add({L"a"}, 1);
    EXPECT_EQ(batch.DueIn(), 0) << "nothing more can come";
    underWay = true;
    EXPECT_EQ(batch.DueIn(), 500) << "another start is still coming";
    now = 1200;
    batch.Add({L"b"}, 2);
    EXPECT_EQ(batch.DueIn(), 500);
    underWay = false;  // it arrived, and none other is coming
    // Taken although DueIn read 500 just before, since no start is under way any more.
    const app::THandOverBatch::TBatch taken = batch.TakeDue();
    EXPECT_EQ(taken.Files, (Files{L"a", L"b"}));
    EXPECT_TRUE(taken.Plays);
}

}  // namespace
