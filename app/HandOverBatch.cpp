/*
 * Gathers files from several starts, reports when the batch is due, and hands it over in start
 * order, deciding whether it plays.
 */
#include "app/HandOverBatch.h"

#include <algorithm>

namespace app {

void THandOverBatch::Add(std::vector<std::wstring> files, std::int64_t started) {
    // An empty list is ignored and does not restart the quiet time.
    if (files.empty()) return;
    arrivals_.push_back({started, std::move(files)});
    lastArrival_ = clock_();
}

std::int64_t THandOverBatch::DueIn() const {
    if (arrivals_.empty()) return -1;
    // With no other start under way, the batch is due at once.
    if (!startsUnderWay_()) return 0;
    // Example: last arrival at 1000 and now 1200 gives 1000 + 500 - 1200 = 300.
    return std::max<std::int64_t>(0, lastArrival_ + kQuietMs - clock_());
}

THandOverBatch::TBatch THandOverBatch::TakeDue() {
    TBatch batch;
    if (DueIn() != 0) return batch;
    std::stable_sort(arrivals_.begin(), arrivals_.end(),
                     [](const TArrival& a, const TArrival& b) { return a.Started < b.Started; });
    for (TArrival& arrival : arrivals_)
        batch.Files.insert(batch.Files.end(), arrival.Files.begin(), arrival.Files.end());
    // Example: a previous latest start of 2000 and an earliest start of 2300 is only 300 apart, so
    // this batch does not play.
    batch.Plays = !anyTaken_ || arrivals_.front().Started - lastTakenStart_ >= kQuietMs;
    const std::int64_t latest = arrivals_.back().Started;
    lastTakenStart_ = batch.Plays ? latest : std::max(lastTakenStart_, latest);
    anyTaken_ = true;
    arrivals_.clear();
    return batch;
}

}  // namespace app
