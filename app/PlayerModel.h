#pragma once
// What the player is doing, kept apart from what the window shows of it: the
// caption and application title, the pause button's hint and image, the tray
// menu's pause item, the time label, the list box lines and selection, the
// continuous-play box, the list's place, the volume and balance bars and the
// colour box are all derived from this model.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Playlist.h"

namespace app {

// What the caption names.
enum class PlayState {
    Idle,         // nothing is current: the caption is the player's title
    Playing,      // a file is current (its rendering may have been refused): the caption is its name
    FileMissing,  // the selected entry's file was not found: the caption says so
};

// The pause toggle of the pause button; it flips even while nothing plays.
enum class PauseState { Running, Paused };

struct TPlayerModel {
    PlayState State = PlayState::Idle;
    PauseState Pause = PauseState::Running;
    std::wstring CurrentName;  // shown name of the current entry while State is Playing
    // Length of the current file in 100-ns units, once read from the graph.
    std::optional<std::int64_t> TotalTime;
    // Where playback has got to in the current file, in 100-ns units; the
    // time label shows it until the next progress tick.
    std::int64_t Elapsed = 0;
    // The list box only shows these: line n is entry n's shown name.
    std::vector<TPlayListItem> Playlist;
    // The selected entry, which play, previous and next start from; -1 for
    // none. The list box shows it as its selection.
    int Current = -1;
    // The end of a file plays the next entry (and after the last, the first).
    bool ContinuousPlay = false;
    // Whether the playlist stands beside the video or is folded away; the
    // window is laid out with it shown.
    bool ListShown = true;
    // The colour box's line for the colour behind the video; -1 for none.
    int ColorIndex = 0;
    // The volume and balance bars' positions, within kVolumeRange and
    // kBalanceRange; both bars are laid out at 1.
    int Volume = 1;
    int Balance = 1;
    // Whether Playlist holds the stored list. Until it does (the settings
    // file could not be read at start-up), saving would put the entries of
    // this session in place of the user's stored list, so nothing is saved.
    bool PlaylistLoaded = false;

    // "0:00:00" until the length has been read.
    std::wstring TotalTimeText() const;
    // The elapsed and the total time, as the time label shows them.
    std::wstring TimeLabelText() const;
    int Count() const { return static_cast<int>(Playlist.size()); }
};

// Texts the window derives from the model.
std::wstring CaptionText(const TPlayerModel& model);
std::wstring ApplicationTitleText(const TPlayerModel& model);
std::wstring PauseButtonHint(PauseState pause);
std::wstring PauseMenuCaption(PauseState pause);
int PauseImageIndex(PauseState pause);
std::wstring VolumeHint(int volume);
std::wstring BalanceHint(int balance);

}  // namespace app
