#include "app/PlayerController.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace app {

namespace {

int HeldTo(SettingRange range, int value) { return std::clamp(value, range.min, range.max); }

// An index outside the colour box's lines selects none.
int ColorLine(int index) { return index >= 0 && index < kColorCount ? index : -1; }

}  // namespace

void TPlayerController::SetCurrent(int index) { model_.Current = index >= 0 && index < model_.Count() ? index : -1; }

void TPlayerController::Select(int index) { SetCurrent(index); }

void TPlayerController::SelectFirstIfNone() {
    if (model_.Current == -1) SetCurrent(0);
    view_.Render();
}

void TPlayerController::SetPlayState(PlayState state, const std::wstring& currentName) {
    model_.State = state;
    model_.CurrentName = currentName;
}

void TPlayerController::Play() { ResetPlayback(!model_.Playlist.empty()); }

void TPlayerController::Stop() { ResetPlayback(false); }

// The toggle does not look at the playback: used while stopped it flips, and
// the stopped graph ignores the request.
void TPlayerController::PauseResume() {
    const bool pausing = model_.Pause == PauseState::Running;
    model_.Pause = pausing ? PauseState::Paused : PauseState::Running;
    view_.Render();
    if (pausing) playback_.Pause();
    else playback_.Play();
}

void TPlayerController::Previous() {
    SetCurrent(model_.Current <= 0 ? model_.Count() - 1 : model_.Current - 1);
    ResetPlayback(true);
}

void TPlayerController::Next() {
    SetCurrent(model_.Current < model_.Count() - 1 ? model_.Current + 1 : 0);
    ResetPlayback(true);
}

// Every play, stop, previous and next tears the old playback down first.
void TPlayerController::ResetPlayback(bool start) {
    model_.TotalTime.reset();
    model_.Elapsed = 0;
    model_.Pause = PauseState::Running;
    SetPlayState(PlayState::Idle);
    view_.Render();
    playback_.Close();
    if (!start) view_.StoppedByCommand();
    else if (!model_.Playlist.empty()) PlaySelected();
    view_.Render();
}

void TPlayerController::PlaySelected() {
    if (model_.Current == -1) SetCurrent(0);
    const TPlayListItem item = model_.Playlist.at(model_.Current);
    if (!fileExists_(item.FullPath)) {
        SetPlayState(PlayState::FileMissing);
        return;
    }
    SetPlayState(PlayState::Playing, item.FileName);
    // The caption names the file while the platform opens it, and stays so
    // when it refuses (its error leaves here for the central handler).
    view_.Render();
    if (playback_.Open(item.FullPath) == TOpenResult::GaveUp) {
        // Nothing plays, as for a file that is gone.
        SetPlayState(PlayState::FileMissing);
        return;
    }
    model_.TotalTime = playback_.Length();
    try {
        playback_.Play();
    } catch (const std::exception&) {
        // Running refused: stopped, and nothing to tell.
        playback_.Stop();
    }
}

void TPlayerController::MediaEnded() {
    if (model_.ContinuousPlay) {
        Next();
        return;
    }
    // The graph stays active and the selection where it is.
    model_.TotalTime.reset();
    model_.Elapsed = 0;
    SetPlayState(PlayState::Idle);
    view_.Render();
    playback_.Stop();
}

void TPlayerController::Tick() {
    const std::optional<std::int64_t> position = playback_.Position();
    if (!position) return;
    model_.Elapsed = *position;
    view_.Render();
}

void TPlayerController::ResetElapsed() {
    model_.Elapsed = 0;
    view_.Render();
}

void TPlayerController::AddEntries(const std::vector<std::wstring>& paths) {
    for (const std::wstring& path : paths) model_.Playlist.push_back({path, NamePart(path)});
}

// The list shows the change before the file is written: a refused write
// raises from here and leaves the rest of the command undone.
void TPlayerController::SavePlaylist() {
    view_.Render();
    if (model_.PlaylistLoaded) store_.SavePlaylist(model_.Playlist);
}

void TPlayerController::ReplacePlaylist(const std::vector<std::wstring>& paths) {
    model_.Playlist.clear();
    model_.Current = -1;
    AddEntries(paths);
    SavePlaylist();
    SetCurrent(0);
    ResetPlayback(true);
}

// A message in the caption (a missing file) also holds the first entry back.
void TPlayerController::AppendFiles(const std::vector<std::wstring>& paths) {
    if (paths.empty()) return;
    AddEntries(paths);
    SavePlaylist();
    if (model_.State == PlayState::Idle && model_.Current == -1) ResetPlayback(true);
}

void TPlayerController::AppendAndPlay(const std::vector<std::wstring>& paths) {
    if (paths.empty()) return;
    const int first = model_.Count();
    AddEntries(paths);
    SavePlaylist();
    SetCurrent(first);
    ResetPlayback(true);
}

// The entry after the removed one takes its place in the selection (the one
// before, when the last went) and plays. With nothing selected nothing goes,
// and the first entry plays.
void TPlayerController::Remove() {
    if (model_.Playlist.empty()) return;
    const int index = model_.Current;
    if (index >= 0) model_.Playlist.erase(model_.Playlist.begin() + index);
    model_.Current = -1;
    SavePlaylist();
    const int count = model_.Count();
    SetCurrent(index == count ? index - 1 : index);
    ResetPlayback(count > 0);
}

void TPlayerController::RemoveAll() {
    model_.Playlist.clear();
    model_.Current = -1;
    SavePlaylist();
    ResetPlayback(false);
}

void TPlayerController::LoadPlaylist(std::vector<TPlayListItem> entries) {
    model_.Playlist = std::move(entries);
    model_.Current = -1;
    model_.PlaylistLoaded = true;
    view_.Render();
}

void TPlayerController::MergeStoredPlaylist(std::vector<TPlayListItem> stored) {
    const int selected = model_.Current;
    const int storedCount = static_cast<int>(stored.size());
    stored.insert(stored.end(), model_.Playlist.begin(), model_.Playlist.end());
    model_.Playlist = std::move(stored);
    model_.PlaylistLoaded = true;
    SetCurrent(selected >= 0 ? selected + storedCount : -1);
    view_.Render();
}

void TPlayerController::ReadSettings() {
    const std::optional<TStoredSettings> stored = store_.ReadSettings();
    settingsRead_ = stored.has_value();
    const TStoredSettings values = stored.value_or(TStoredSettings{});
    SetColorIndex(values.ColorIndex.value_or(kFirstRunColorIndex));
    SetVolume(values.Volume.value_or(kFirstRunVolume));
    SetBalance(values.Balance.value_or(kFirstRunBalance));
    SetListShown(values.ListShown);
    SetContinuousPlay(values.ContinuousPlay);
}

void TPlayerController::SetColorIndex(int index) {
    index = ColorLine(index);
    if (index == model_.ColorIndex) return;
    model_.ColorIndex = index;
    view_.Render();
}

// The playback hears the value even when the model already holds it: at
// start-up it has not heard any yet. The file is written only on a change,
// so a stored value equal to the bar's laid-out one leaves it untouched.
void TPlayerController::SetVolume(int position) {
    position = HeldTo(kVolumeRange, position);
    playback_.SetVolume(position * 1000);
    if (position == model_.Volume) return;
    model_.Volume = position;
    view_.Render();
    store_.SaveVolume(position);
}

// The graph's linear balance runs the other way round: negated, the bar's
// right end sounds on the right.
void TPlayerController::SetBalance(int position) {
    position = HeldTo(kBalanceRange, position);
    playback_.SetBalance(-(position * 1000));
    if (position == model_.Balance) return;
    model_.Balance = position;
    view_.Render();
    store_.SaveBalance(position);
}

void TPlayerController::Closing() {
    if (settingsRead_) store_.SaveColorIndex(model_.ColorIndex);
}

void TPlayerController::SetContinuousPlay(bool on) {
    if (model_.ContinuousPlay == on) return;
    model_.ContinuousPlay = on;
    view_.Render();
    store_.SaveContinuousPlay(on);
}

void TPlayerController::SetListShown(bool shown) {
    model_.ListShown = shown;
    view_.ListShownChanged();
    store_.SaveListShown(shown);
}

}  // namespace app
