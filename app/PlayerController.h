#pragma once
// The player's controller: it owns the player model and runs every command
// of keys, buttons and menus against the playback, then tells the view to
// show the model. It knows no window and no graph, so it runs natively in
// tests over a fake playback.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Playback.h"
#include "app/PlayerModel.h"
#include "app/StoredSettings.h"

namespace app {

// What the controller tells the window.
class IPlayerView {
public:
    virtual ~IPlayerView() = default;
    // The model changed: show it.
    virtual void Render() = 0;
    // The list was shown or folded away: the window's width follows.
    virtual void ListShownChanged() = 0;
    // A command left the player idle: the open button takes the focus.
    virtual void StoppedByCommand() = 0;
};

// Where what outlives the session is kept (the settings file). A refused
// write raises, and what the user changed stays changed in the model.
class IPlayerStore {
public:
    virtual ~IPlayerStore() = default;
    // Empty when the store could not be read at all: then the first-run
    // values stand in, and the stored colour is not written over at close.
    virtual std::optional<TStoredSettings> ReadSettings() = 0;
    virtual void SavePlaylist(const std::vector<TPlayListItem>& entries) = 0;
    virtual void SaveColorIndex(int index) = 0;
    virtual void SaveVolume(int position) = 0;
    virtual void SaveBalance(int position) = 0;
    virtual void SaveContinuousPlay(bool on) = 0;
    virtual void SaveListShown(bool shown) = 0;
};

using TFileExists = bool (*)(const std::wstring& path);

class TPlayerController {
public:
    // All three are borrowed and outlive the controller.
    TPlayerController(IPlayback& playback, IPlayerView& view, IPlayerStore& store, TFileExists fileExists)
        : playback_(playback), view_(view), store_(store), fileExists_(fileExists) {}

    const TPlayerModel& Model() const { return model_; }

    // The entry the user picked in the list; -1 for none.
    void Select(int index);

    // The transport.
    void Play();
    void PauseResume();
    void Stop();
    void Previous();
    void Next();
    // The end of the media, once the graph's own event delivery has returned.
    void MediaEnded();
    // A progress tick: the elapsed time follows the playback.
    void Tick();
    // The time label starts again from zero (as at every activation).
    void ResetElapsed();

    // The playlist. Files come as full paths.
    void ReplacePlaylist(const std::vector<std::wstring>& paths);
    // Adds without interrupting: the first new entry plays only when nothing
    // played and nothing was selected before.
    void AppendFiles(const std::vector<std::wstring>& paths);
    // Adds and plays the first of the new entries (files handed to the
    // player from outside).
    void AppendAndPlay(const std::vector<std::wstring>& paths);
    void Remove();
    void RemoveAll();
    // The stored list as start-up read it.
    void LoadPlaylist(std::vector<TPlayListItem> entries);
    // The stored list that start-up could not read: its entries go before
    // those of this session, and the selection stays on its entry.
    void MergeStoredPlaylist(std::vector<TPlayListItem> stored);

    // Start-up: the stored settings, read once; a value that cannot be read
    // takes its first-run value, and the bars' values are held to their ranges.
    void ReadSettings();
    // Settings the window shows. Each is written at once, except the colour,
    // which is written when the window closes.
    void SetColorIndex(int index);
    void SetVolume(int position);
    void SetBalance(int position);
    void SetContinuousPlay(bool on);
    void SetListShown(bool shown);
    // The window closes: the colour is stored, if the settings were read.
    void Closing();
    // Whether the playlist may be saved though none was read (there was no
    // stored list to keep).
    void SetPlaylistLoaded(bool loaded) { model_.PlaylistLoaded = loaded; }
    // The first activation: with nothing selected, the first entry is.
    void SelectFirstIfNone();

private:
    // Tears down what plays and, with `start`, plays the selected entry.
    void ResetPlayback(bool start);
    void PlaySelected();
    void SetCurrent(int index);
    void AddEntries(const std::vector<std::wstring>& paths);
    void SavePlaylist();
    void SetPlayState(PlayState state, const std::wstring& currentName = {});

    TPlayerModel model_;
    // Whether start-up read the stored settings; a colour never read is not
    // the user's, and is not written over the stored one.
    bool settingsRead_ = false;
    IPlayback& playback_;
    IPlayerView& view_;
    IPlayerStore& store_;
    TFileExists fileExists_;
};

}  // namespace app
