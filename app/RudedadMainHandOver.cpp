// Files handed to the main window from outside: the player's own command
// line, and later starts with files, which send them over and end.

#include "app/HandOver.h"
#include "app/HandOverBatch.h"
#include "app/RudedadMain.h"
#include "app/RunningPlayer.h"

namespace app {

void TRudedadMainForm::TakeHandOvers(const std::vector<std::wstring>& ownFiles) {
    handOvers_ = std::make_unique<THandOverBatch>([] { return static_cast<std::int64_t>(GetTickCount64()); },
                                                  [this] { return OtherStartsRunning(handOverSenders_); });
    // This start's files open the batch: the starts Explorer made beside it,
    // which waited for this window, join them in the order they were made.
    HandOverArrived(ownFiles, ProcessStartTime(GetCurrentProcessId()));
    MarkPlayerWindow(Handle());
}

void TRudedadMainForm::StopHandOvers() {
    if (!handOvers_) return;
    UnmarkPlayerWindow(Handle());
    KillTimer(Handle(), kHandOverTimer);
    handOvers_.reset();
}

void TRudedadMainForm::HandOverArrived(std::vector<std::wstring> files, std::uint64_t started) {
    if (files.empty()) return;
    handOvers_->Add(std::move(files), static_cast<std::int64_t>(started / 10000));  // 100-ns units to ms
    // Not handled here: the sender waits for this message's answer, and
    // opening a file may take seconds.
    const std::int64_t due = handOvers_->DueIn();
    if (due == 0) PostMessageW(Handle(), kHandOverDueMessage, 0, 0);
    else SetTimer(Handle(), kHandOverTimer, static_cast<UINT>(due), nullptr);
}

// Any program may send this message: only the player's own mark with a
// well-formed payload counts, and the answer tells the sender whether its
// files were taken. The sender's process id comes as the message's first
// parameter and orders the starts.
bool TRudedadMainForm::CopyDataArrived(WPARAM sender, const COPYDATASTRUCT* data) {
    if (!handOvers_ || data == nullptr || data->dwData != kHandOverMark) return false;
    const auto units = DecodeHandOver(static_cast<const std::uint8_t*>(data->lpData), data->cbData);
    if (!units) return false;
    std::vector<std::wstring> files;
    files.reserve(units->size());
    for (const std::u16string& file : *units) files.emplace_back(file.begin(), file.end());
    // The sender waits for this answer and ends after it: a start still
    // running that has already sent is no start under way.
    handOverSenders_.push_back(static_cast<DWORD>(sender));
    HandOverArrived(std::move(files), ProcessStartTime(static_cast<DWORD>(sender)));
    // While the sender waits for the answer it may still give this process
    // the foreground.
    if (IsWindowVisible(Handle())) SetForegroundWindow(Handle());
    else RestoreFromTray();
    return true;
}

void TRudedadMainForm::HandOverDue() {
    const std::int64_t left = handOvers_ ? handOvers_->DueIn() : -1;
    if (left > 0) {
        SetTimer(Handle(), kHandOverTimer, static_cast<UINT>(left), nullptr);
        return;
    }
    KillTimer(Handle(), kHandOverTimer);
    if (left < 0) return;
    const THandOverBatch::TBatch batch = handOvers_->TakeDue();
    handOverSenders_.clear();
    TakeListSelection();
    LoadStoredPlaylistLate();
    if (batch.Plays) controller_->AppendAndPlay(batch.Files);
    else controller_->AppendFiles(batch.Files);
}

}  // namespace app
