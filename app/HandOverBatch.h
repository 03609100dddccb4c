#pragma once
// Files handed to the running player by starts that come in quick
// succession: Explorer opens a selection of many files as one start per
// file. They are gathered until the starts have stopped arriving for a
// moment and then added as one batch whose first file plays, instead of each
// start replacing what the one before it began to play. A start made with
// the others but slow to arrive (a loaded machine) still belongs to them:
// its files follow without playing. When no other start is under way at
// all, nothing more can come and the batch is due at once: a single file
// handed over does not wait out the quiet time. Portable: the window feeds
// it and asks it on a timer; tests drive it with their own clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

class THandOverBatch {
public:
    // The quiet after the last arrival that closes a batch, and the time
    // between two starts that makes the later one a new batch of its own.
    static constexpr std::int64_t kQuietMs = 500;
    // Milliseconds from any fixed point, never going back.
    using TClock = std::function<std::int64_t()>;
    // Whether another start of the player, not yet arrived, is under way.
    using TStartsUnderWay = std::function<bool()>;

    explicit THandOverBatch(
        TClock clock, TStartsUnderWay startsUnderWay = [] { return true; })
        : clock_(std::move(clock)), startsUnderWay_(std::move(startsUnderWay)) {}

    // The files of one start. `started` is when the start was made (the
    // sending process's creation time, in milliseconds on a clock of its
    // own): arrivals of one batch are put back into the order the starts
    // were made, whichever reached the player first; starts of equal time
    // keep the order they arrived in.
    void Add(std::vector<std::wstring> files, std::int64_t started);
    // Milliseconds until the batch is due (0: due now); -1 when none waits.
    std::int64_t DueIn() const;

    struct TBatch {
        std::vector<std::wstring> Files;  // in start order
        // Whether its first file plays: false when its starts were made
        // together with those of the batch before it.
        bool Plays = false;
    };
    // The due batch, which is then gone; no files while none is due.
    TBatch TakeDue();

private:
    struct TArrival {
        std::int64_t Started;
        std::vector<std::wstring> Files;
    };
    TClock clock_;
    TStartsUnderWay startsUnderWay_;
    std::vector<TArrival> arrivals_;
    std::int64_t lastArrival_ = 0;
    bool anyTaken_ = false;
    std::int64_t lastTakenStart_ = 0;  // the latest start of the batches taken
};

}  // namespace app
