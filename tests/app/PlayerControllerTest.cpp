// The player's controller over a fake playback: no window, no application
// object, no graph. Each case drives commands and reads back the model, what
// the playback was asked to do, what the view was shown and what was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTitle.h"
#include "app/HandOverBatch.h"
#include "app/PlayerController.h"

namespace app {
namespace {

// The caption a render shows when the state is FileMissing.
const std::wstring kMissingCaption = L"지정된 파일을 찾을수 없습니다.";

// A function-local set shared by every test; FakeFileExists reports a path missing only when it is
// listed here, and the Controller fixture empties it on construction.
std::set<std::wstring>& MissingFiles() {
    static std::set<std::wstring> missing;
    return missing;
}
bool FakeFileExists(const std::wstring& path) { return !MissingFiles().contains(path); }

// Records each call as text in calls, in order, so tests compare exact call sequences. Open marks
// the file open before it checks refused, so a refused path throws with IsOpen true; a path in
// givenUp returns GaveUp without throwing. Length and Position give nothing while closed.
class FakePlayback : public IPlayback {
public:
    TOpenResult Open(const std::wstring& path) override {
        calls.push_back(L"open " + path);
        open = true;
        if (refused.contains(path)) throw std::runtime_error("the platform refused the file");
        return givenUp.contains(path) ? TOpenResult::GaveUp : TOpenResult::Opened;
    }
    void Play() override {
        calls.push_back(L"play");
        if (refuseRunning) throw std::runtime_error("running refused");
    }
    void Pause() override { calls.push_back(L"pause"); }
    void Stop() override { calls.push_back(L"stop"); }
    void Close() override {
        calls.push_back(L"close");
        open = false;
    }
    bool IsOpen() const override { return open; }
    std::optional<std::int64_t> Length() override { return open ? std::optional<std::int64_t>(length) : std::nullopt; }
    std::optional<std::int64_t> Position() override {
        return open ? std::optional<std::int64_t>(position) : std::nullopt;
    }
    // Records the number the graph gets, which the controller derives from the bar: volume 7
    // arrives as 7000, balance -4 as 4000.
    void SetVolume(int volume) override { calls.push_back(L"volume " + std::to_wstring(volume)); }
    void SetBalance(int balance) override { calls.push_back(L"balance " + std::to_wstring(balance)); }

    std::vector<std::wstring> calls;
    std::set<std::wstring> refused, givenUp;
    bool refuseRunning = false;
    bool open = false;
    std::int64_t length = 0, position = 0;
};

// Serves as both view and store. Render copies the caption and the whole model as they are at that
// moment, read through a reference to the controller's model, so shown lags behind any change not
// yet rendered. Every settings write runs Refuse first.
class FakeView : public IPlayerView, public IPlayerStore {
public:
    explicit FakeView(const TPlayerModel& model) : model_(model) {}
    void Render() override {
        captions.push_back(CaptionText(model_));
        shown = model_;
    }
    void ListShownChanged() override { ++listLayouts; }
    void StoppedByCommand() override { ++stoppedByCommand; }
    // Keeps only the full paths and replaces the previous save, so saved holds the last list
    // written.
    void SavePlaylist(const std::vector<TPlayListItem>& entries) override {
        saved.clear();
        for (const TPlayListItem& e : entries) saved.push_back(e.FullPath);
        ++playlistSaves;
    }
    std::optional<TStoredSettings> ReadSettings() override { return stored; }
    void SaveColorIndex(int index) override { Saved(L"colour " + std::to_wstring(index)); }
    void SaveVolume(int position) override { Saved(L"volume " + std::to_wstring(position)); }
    void SaveBalance(int position) override { Saved(L"balance " + std::to_wstring(position)); }
    void SaveContinuousPlay(bool on) override {
        Refuse();
        continuousSaved.push_back(on);
    }
    void SaveListShown(bool shown) override {
        Refuse();
        listShownSaved.push_back(shown);
    }

    std::vector<std::wstring> captions;  // the caption at every render
    std::vector<std::wstring> saved;
    int playlistSaves = 0, listLayouts = 0, stoppedByCommand = 0;
    std::vector<bool> continuousSaved, listShownSaved;
    std::vector<std::wstring> settingsSaved;  // colour, volume and balance writes
    std::optional<TStoredSettings> stored;    // what the store holds; empty: it cannot be read
    bool refuseWrites = false;
    TPlayerModel shown;  // the model as the last render showed it

private:
    // Throws before anything is recorded, so a refused write leaves the saved lists as they were.
    void Refuse() const {
        if (refuseWrites) throw std::runtime_error("Unable to write to Config.ini");
    }
    void Saved(const std::wstring& write) {
        Refuse();
        settingsSaved.push_back(write);
    }
    const TPlayerModel& model_;
};

// Members are built in declaration order: playback, then controller, handed view by reference
// before view is built, then view, bound to the controller's model.
class Controller : public ::testing::Test {
protected:
    // Empties the shared missing set so a file marked missing in one test is found in the next.
    Controller() { MissingFiles().clear(); }
    // Starts with these entries as the stored list ("C:\v\a.avi" and so on).
    void Load(std::initializer_list<const wchar_t*> names) {
        // Each entry pairs the full path C:\v\name with name as its display name.
        std::vector<TPlayListItem> entries;
        for (const wchar_t* name : names) entries.push_back({Path(name), name});
        controller.LoadPlaylist(entries);
    }
    static std::wstring Path(const std::wstring& name) { return L"C:\\v\\" + name; }
    // Searches the calls from the newest, so the most recent open wins; the marker text comes back
    // when nothing was opened.
    std::wstring LastOpened() const {
        for (auto it = playback.calls.rbegin(); it != playback.calls.rend(); ++it)
            if (it->starts_with(L"open ")) return it->substr(5 + 5);  // past "open " and "C:\v\"
        return L"(nothing opened)";
    }
    const TPlayerModel& model() const { return controller.Model(); }

    FakePlayback playback;
    TPlayerController controller{playback, view, view, &FakeFileExists};
    FakeView view{controller.Model()};
};

// From 0, Previous wraps to the last entry, and from 2, Next wraps to the first; with nothing
// selected (-1) Previous plays the last and Next the first. The played name becomes both caption
// and application title.
TEST_F(Controller, PreviousAndNextWrapFromBothEndsAndWithNothingSelected) {
    struct Case {
        int selected;
        bool next;
        int expected;
        const wchar_t* plays;
    };
    const Case cases[] = {
        {0, false, 2, L"c.avi"}, {2, true, 0, L"a.avi"},  {-1, false, 2, L"c.avi"},
        {-1, true, 0, L"a.avi"}, {1, false, 0, L"a.avi"}, {1, true, 2, L"c.avi"},
    };
    Load({L"a.avi", L"b.avi", L"c.avi"});
    for (const Case& c : cases) {
        controller.Select(c.selected);
        if (c.next) controller.Next();
        else controller.Previous();
        EXPECT_EQ(model().Current, c.expected) << "from " << c.selected << (c.next ? " next" : " previous");
        EXPECT_EQ(LastOpened(), c.plays);
        EXPECT_EQ(CaptionText(model()), c.plays);
        EXPECT_EQ(ApplicationTitleText(model()), c.plays);
    }
}

// With an empty list each command only closes the playback, and the caption falls back to the
// application title.
TEST_F(Controller, PreviousAndNextOnAnEmptyListOnlyReset) {
    for (bool next : {false, true}) {
        if (next) controller.Next();
        else controller.Previous();
        EXPECT_EQ(model().Current, -1);
        EXPECT_EQ(playback.calls, std::vector<std::wstring>{L"close"});
        EXPECT_EQ(CaptionText(model()), AppTitle);
        // Cleared so the second pass checks only its own calls.
        playback.calls.clear();
    }
}

// Removing index 1 of a, b, c, d leaves c at index 1, which plays; removing the last, index 3,
// moves the selection to the new last, index 2. Each Remove saves the list left.
TEST_F(Controller, RemoveKeepsTheSelectionOnTheEntryThatTookTheRemovedOnesPlace) {
    struct Case {
        int selected;
        std::vector<std::wstring> left;
        int expected;
        const wchar_t* plays;  // nullptr: nothing
    };
    const Case cases[] = {
        {1, {Path(L"a.avi"), Path(L"c.avi"), Path(L"d.avi")}, 1, L"c.avi"},
        {0, {Path(L"b.avi"), Path(L"c.avi"), Path(L"d.avi")}, 0, L"b.avi"},
        {3, {Path(L"a.avi"), Path(L"b.avi"), Path(L"c.avi")}, 2, L"c.avi"},
        // Nothing selected: nothing goes, and the first entry plays.
        {-1, {Path(L"a.avi"), Path(L"b.avi"), Path(L"c.avi"), Path(L"d.avi")}, 0, L"a.avi"},
    };
    for (const Case& c : cases) {
        // Reloaded for each case because the previous Remove changed the list.
        Load({L"a.avi", L"b.avi", L"c.avi", L"d.avi"});
        controller.Select(c.selected);
        // Cleared so LastOpened sees only what Remove opened.
        playback.calls.clear();
        controller.Remove();
        EXPECT_EQ(view.saved, c.left) << "selected " << c.selected;
        EXPECT_EQ(model().Count(), static_cast<int>(c.left.size()));
        EXPECT_EQ(model().Current, c.expected) << "selected " << c.selected;
        EXPECT_EQ(LastOpened(), c.plays) << "selected " << c.selected;
    }
}

// The only entry is removed while playing: the playback is closed, the state goes Idle and the
// view hears StoppedByCommand once. RemoveAll does the same for a longer list and saves an empty
// one; Remove on the empty list afterwards leaves the count at 2.
TEST_F(Controller, RemovingTheLastEntryOrAllLeavesThePlayerIdleAndFocusOnOpen) {
    Load({L"a.avi"});
    controller.Select(0);
    controller.Play();
    controller.Remove();
    EXPECT_EQ(model().Count(), 0);
    EXPECT_EQ(model().Current, -1);
    EXPECT_EQ(model().State, PlayState::Idle);
    EXPECT_FALSE(playback.IsOpen());
    EXPECT_EQ(view.stoppedByCommand, 1);

    Load({L"a.avi", L"b.avi"});
    controller.Select(1);
    controller.Play();
    controller.RemoveAll();
    EXPECT_TRUE(view.saved.empty());
    EXPECT_EQ(model().Current, -1);
    EXPECT_EQ(CaptionText(model()), AppTitle);
    EXPECT_FALSE(playback.IsOpen());
    EXPECT_EQ(view.stoppedByCommand, 2);
    controller.Remove();  // on the empty list: nothing at all
    EXPECT_EQ(view.stoppedByCommand, 2);
}

// With nothing selected Play takes entry 0 and calls close, open and play in that order, the close
// coming first even though nothing was open. A length of 600,000,000 units of 100 ns is 60 s,
// shown as 0:01:00.
TEST_F(Controller, PlayPauseAndStopChangeTheStateAndAskThePlayback) {
    Load({L"a.avi", L"b.avi"});
    playback.length = 600'000'000;
    controller.Play();
    EXPECT_EQ(model().Current, 0) << "nothing selected: the first entry";
    EXPECT_EQ(playback.calls, (std::vector<std::wstring>{L"close", L"open " + Path(L"a.avi"), L"play"}));
    EXPECT_EQ(model().State, PlayState::Playing);
    EXPECT_EQ(model().TotalTimeText(), L"0:01:00");
    EXPECT_EQ(model().TimeLabelText(), L"0:00:00 / 0:01:00");

    playback.calls.clear();
    controller.PauseResume();
    EXPECT_EQ(model().Pause, PauseState::Paused);
    controller.PauseResume();
    EXPECT_EQ(model().Pause, PauseState::Running);
    EXPECT_EQ(playback.calls, (std::vector<std::wstring>{L"pause", L"play"}));

    // Paused again so the Stop below is made while paused; Stop then resets the pause flag to
    // Running and only closes the playback.
    controller.PauseResume();
    playback.calls.clear();
    controller.Stop();
    EXPECT_EQ(model().Pause, PauseState::Running) << "stop while paused";
    EXPECT_EQ(model().State, PlayState::Idle);
    EXPECT_EQ(CaptionText(model()), AppTitle);
    EXPECT_EQ(model().TimeLabelText(), L"0:00:00 / 0:00:00");
    EXPECT_EQ(playback.calls, std::vector<std::wstring>{L"close"});
    EXPECT_EQ(model().Current, 0) << "the selection stays";
}

// Hint, tray text and image index all name what the next F3 press does, so they change with the
// pause state: image 2 while running, 3 while paused.
TEST_F(Controller, PauseButtonAndTrayItemNameWhatTheNextPressDoes) {
    struct Case {
        PauseState pause;
        const wchar_t* hint;
        const wchar_t* trayText;
        int image;
    };
    const Case cases[] = {
        {PauseState::Running, L"F3: 멈춤", L"멈춤", 2},
        {PauseState::Paused, L"F3: 계속", L"계속", 3},
    };
    Load({L"a.avi"});
    controller.Play();
    for (const Case& c : cases) {
        // Toggles only when the state differs, so the cases run from Running to Paused in table
        // order.
        if (model().Pause != c.pause) controller.PauseResume();
        EXPECT_EQ(PauseButtonHint(model().Pause), c.hint);
        EXPECT_EQ(PauseMenuCaption(model().Pause), c.trayText);
        EXPECT_EQ(PauseImageIndex(model().Pause), c.image);
    }
}

// While stopped, PauseResume only flips the flag; nothing is opened or played.
TEST_F(Controller, PauseTwiceWhileStoppedFlipsBackAndPlaysNothing) {
    Load({L"a.avi"});
    controller.PauseResume();
    EXPECT_EQ(model().Pause, PauseState::Paused);
    controller.PauseResume();
    EXPECT_EQ(model().Pause, PauseState::Running);
    EXPECT_EQ(model().State, PlayState::Idle);
    EXPECT_EQ(LastOpened(), L"(nothing opened)");
}

TEST_F(Controller, PlayWithAnEmptyListOnlyResets) {
    controller.Play();
    EXPECT_EQ(playback.calls, std::vector<std::wstring>{L"close"});
    EXPECT_EQ(view.stoppedByCommand, 1);
}

// Open returning GaveUp sets FileMissing: Play is never called, the caption shows the missing-file
// text while the application title is AppTitle, and total time reads zero. The next command opens
// and plays b as usual.
TEST_F(Controller, FileGivenUpAfterItsTenSecondsPlaysNothingAndSaysTheFileIsMissing) {
    Load({L"a.avi", L"b.avi"});
    playback.givenUp.insert(Path(L"a.avi"));
    controller.Play();
    EXPECT_EQ(model().State, PlayState::FileMissing);
    EXPECT_EQ(CaptionText(model()), kMissingCaption);
    EXPECT_EQ(ApplicationTitleText(model()), AppTitle);
    EXPECT_EQ(model().TotalTimeText(), L"0:00:00");
    EXPECT_EQ(playback.calls, (std::vector<std::wstring>{L"close", L"open " + Path(L"a.avi")})) << "never run";
    // The next command plays on.
    controller.Next();
    EXPECT_EQ(CaptionText(model()), L"b.avi");
    EXPECT_EQ(playback.calls.back(), L"play");
}

// The throw from Play does not leave the controller, which stops the playback instead; the caption
// keeps the file's name.
TEST_F(Controller, RunningRefusedStopsQuietlyAndKeepsTheName) {
    Load({L"a.avi"});
    playback.refuseRunning = true;
    EXPECT_NO_THROW(controller.Play());
    EXPECT_EQ(playback.calls.back(), L"stop");
    EXPECT_EQ(CaptionText(model()), L"a.avi");
}

// Open throwing leaves Play as the same runtime_error, but a render has already shown the name,
// and total time stays at zero.
TEST_F(Controller, RefusedFileRaisesWithTheNameAlreadyInTheCaption) {
    Load({L"a.avi"});
    playback.refused.insert(Path(L"a.avi"));
    EXPECT_THROW(controller.Play(), std::runtime_error);
    ASSERT_FALSE(view.captions.empty());
    EXPECT_EQ(view.captions.back(), L"a.avi") << "shown while the refusal is told";
    EXPECT_EQ(model().TotalTimeText(), L"0:00:00");
}

// Trace: c is selected at index 2; the end moves to d, whose Open throws with d in the caption.
// The next end wraps from 3 to 0 and opens a, then b; the end after b reaches c, which
// FakeFileExists reports missing, so it is not opened: only close, state FileMissing.
TEST_F(Controller, ContinuousPlayMovesOnWrapsAndStopsAtAMissingOrFailingFile) {
    Load({L"a.avi", L"b.avi", L"c.avi", L"d.avi"});
    controller.SetContinuousPlay(true);
    MissingFiles().insert(Path(L"c.avi"));
    playback.refused.insert(Path(L"d.avi"));
    controller.Select(2);
    EXPECT_THROW(controller.MediaEnded(), std::runtime_error) << "d.avi is refused";
    EXPECT_EQ(CaptionText(model()), L"d.avi");
    controller.MediaEnded();
    EXPECT_EQ(model().Current, 0) << "after the last, the first";
    EXPECT_EQ(LastOpened(), L"a.avi");
    controller.MediaEnded();
    EXPECT_EQ(LastOpened(), L"b.avi");
    playback.calls.clear();
    controller.MediaEnded();
    EXPECT_EQ(model().Current, 2);
    EXPECT_EQ(model().State, PlayState::FileMissing);
    EXPECT_EQ(CaptionText(model()), kMissingCaption);
    EXPECT_EQ(playback.calls, std::vector<std::wstring>{L"close"}) << "a missing file is not opened";
}

// With one entry the end wraps onto the same index and reopens the file with close, open, play.
TEST_F(Controller, ContinuousPlayRepeatsASingleEntry) {
    Load({L"a.avi"});
    controller.SetContinuousPlay(true);
    controller.Play();
    playback.calls.clear();
    controller.MediaEnded();
    EXPECT_EQ(playback.calls, (std::vector<std::wstring>{L"close", L"open " + Path(L"a.avi"), L"play"}));
}

// Without continuous play the end only stops: the graph stays open and the selection stays, while
// the caption returns to the application title and total time to zero.
TEST_F(Controller, EndWithoutContinuousPlayStopsButKeepsTheGraphAndTheSelection) {
    Load({L"a.avi", L"b.avi"});
    controller.Select(1);
    controller.Play();
    playback.calls.clear();
    controller.MediaEnded();
    EXPECT_EQ(playback.calls, std::vector<std::wstring>{L"stop"});
    EXPECT_TRUE(playback.IsOpen());
    EXPECT_EQ(model().Current, 1);
    EXPECT_EQ(CaptionText(model()), AppTitle);
    EXPECT_EQ(model().TotalTimeText(), L"0:00:00");
}

// Length 36,000,000,000 units is 3600 s, shown 1:00:00; position 35,999,000,000 is 3599.9 s,
// truncated to 0:59:59. ResetElapsed zeroes only the elapsed part; after Stop, Tick with nothing
// open leaves both parts at zero.
TEST_F(Controller, TicksShowTheElapsedTimeUntilTheNextReset) {
    Load({L"a.avi"});
    playback.length = 36'000'000'000;
    controller.Play();
    playback.position = 35'999'000'000;
    controller.Tick();
    EXPECT_EQ(model().TimeLabelText(), L"0:59:59 / 1:00:00");
    controller.ResetElapsed();
    EXPECT_EQ(model().TimeLabelText(), L"0:00:00 / 1:00:00");
    controller.Stop();
    controller.Tick();  // nothing open: the label stays
    EXPECT_EQ(model().TimeLabelText(), L"0:00:00 / 0:00:00");
}

// SetPlaylistLoaded comes first so the appends are saved. The first append, to an empty list with
// nothing played, plays a; Select(1) then Next wraps to 0 and opens a again; the later append of c
// plays nothing and leaves Current at 0, so a is opened exactly twice.
TEST_F(Controller, AddedFilesPlayOnlyWhenNothingPlayedOrWasSelected) {
    controller.SetPlaylistLoaded(true);
    controller.AppendFiles({Path(L"a.avi"), Path(L"b.avi")});
    EXPECT_EQ(model().Current, 0);
    EXPECT_EQ(LastOpened(), L"a.avi");
    controller.Select(1);
    controller.Next();
    EXPECT_EQ(LastOpened(), L"a.avi");
    controller.AppendFiles({Path(L"c.avi")});
    EXPECT_EQ(model().Current, 0) << "the selection stays";
    EXPECT_EQ(view.saved, (std::vector<std::wstring>{Path(L"a.avi"), Path(L"b.avi"), Path(L"c.avi")}));
    // The display name is taken from the full path: C:\v\c.avi gives c.avi.
    EXPECT_EQ(model().Playlist.back().FileName, L"c.avi");
    EXPECT_EQ(std::count(playback.calls.begin(), playback.calls.end(), L"open " + Path(L"a.avi")), 2);
}

// The handed files go after the existing entry and the first of them, index 1, plays; an empty
// hand-in changes neither the list nor the selection.
TEST_F(Controller, FilesHandedInAreAddedAndTheFirstOfThemPlays) {
    Load({L"a.avi"});
    controller.Play();
    controller.AppendAndPlay({Path(L"x.avi"), Path(L"y.avi")});
    EXPECT_EQ(model().Count(), 3);
    EXPECT_EQ(model().Current, 1);
    EXPECT_EQ(LastOpened(), L"x.avi");
    EXPECT_EQ(view.saved.size(), 3u);
    controller.AppendAndPlay({});
    EXPECT_EQ(model().Current, 1);
}

// Explorer opens a selection as one start per file: each start's file goes
// to the running player, and the first of the selection plays, not the last.
TEST_F(Controller, QuickStartsPlayTheFirstOfTheirBatchNotTheLast) {
    Load({L"a.avi"});
    controller.Play();
    std::int64_t now = 0;
    THandOverBatch batch([&] { return now; });
    // Opens made by the earlier Play, so the count at the end measures only the batch.
    const int opensBefore = int(std::count_if(playback.calls.begin(), playback.calls.end(),
                                              [](const std::wstring& c) { return c.starts_with(L"open "); }));
    // y, x and z arrive 100 ms apart with start times 2, 1 and 3, so the batch orders them x, y,
    // z.
    for (const wchar_t* name : {L"y.avi", L"x.avi", L"z.avi"}) {
        // x was started first but reached the player second.
        batch.Add({Path(name)}, name[0] == L'x' ? 1 : name[0] == L'y' ? 2 : 3);
        now += 100;
        EXPECT_TRUE(batch.TakeDue().Files.empty());
    }
    // The quiet time passes after the last arrival, so the batch falls due and is taken as x, y, z
    // with Plays set.
    now += THandOverBatch::kQuietMs;
    const THandOverBatch::TBatch taken = batch.TakeDue();
    ASSERT_TRUE(taken.Plays);
    // The whole batch goes in one call, so only x, its first file, is opened.
    controller.AppendAndPlay(taken.Files);
    EXPECT_EQ(view.saved, (std::vector<std::wstring>{Path(L"a.avi"), Path(L"x.avi"), Path(L"y.avi"), Path(L"z.avi")}));
    EXPECT_EQ(model().Current, 1);
    EXPECT_EQ(LastOpened(), L"x.avi");
    const int opens = int(std::count_if(playback.calls.begin(), playback.calls.end(),
                                        [](const std::wstring& c) { return c.starts_with(L"open "); }));
    EXPECT_EQ(opens - opensBefore, 1) << "one file opened for the whole batch";
}

// The old list and its selection are dropped; the new list is saved and its first entry plays.
TEST_F(Controller, OpenReplacesTheListAndPlaysItsFirstEntry) {
    Load({L"a.avi", L"b.avi"});
    controller.Select(1);
    controller.ReplacePlaylist({Path(L"x.avi"), Path(L"y.avi")});
    EXPECT_EQ(view.saved, (std::vector<std::wstring>{Path(L"x.avi"), Path(L"y.avi")}));
    EXPECT_EQ(model().Current, 0);
    EXPECT_EQ(LastOpened(), L"x.avi");
}

// Without SetPlaylistLoaded the appended x is not saved. The merge puts the stored a and b ahead
// of x, moving it from index 0 to 2, and the selection follows it; the later Remove therefore
// removes x and saves only a and b.
TEST_F(Controller, AListNeverReadIsNeverSavedAndComesFirstOnceRead) {
    controller.AppendFiles({Path(L"x.avi")});
    EXPECT_EQ(view.playlistSaves, 0);
    controller.Select(0);
    controller.MergeStoredPlaylist({{Path(L"a.avi"), L"a.avi"}, {Path(L"b.avi"), L"b.avi"}});
    EXPECT_EQ(model().Current, 2) << "the selection stays on its entry";
    EXPECT_EQ(model().Playlist[2].FullPath, Path(L"x.avi"));
    controller.Remove();
    EXPECT_EQ(view.saved, (std::vector<std::wstring>{Path(L"a.avi"), Path(L"b.avi")}));
}

// Setting continuous play to the state it already holds writes nothing. ListShown starts true;
// each of the two SetListShown calls is saved and tells the view to lay out again.
TEST_F(Controller, ContinuousPlayAndTheListsPlaceAreKeptInTheModelAndSaved) {
    controller.SetContinuousPlay(true);
    controller.SetContinuousPlay(true);
    controller.SetContinuousPlay(false);
    EXPECT_EQ(view.continuousSaved, (std::vector<bool>{true, false})) << "the same state is not saved again";
    EXPECT_FALSE(model().ContinuousPlay);
    EXPECT_TRUE(model().ListShown) << "as the window is laid out";
    controller.SetListShown(false);
    EXPECT_FALSE(model().ListShown);
    controller.SetListShown(true);
    EXPECT_EQ(view.listShownSaved, (std::vector<bool>{false, true}));
    EXPECT_EQ(view.listLayouts, 2);
}

// A player of its own for each case of a table.
struct FreshPlayer {
    // Builds its own playback, controller and view in the fixture's member order; stored is set
    // before the test calls ReadSettings.
    explicit FreshPlayer(std::optional<TStoredSettings> stored) { view.stored = stored; }
    FakePlayback playback;
    TPlayerController controller{playback, view, view, &FakeFileExists};
    FakeView view{controller.Model()};
};

// Start-up reads the store once: the bars' values are held to their ranges,
// a colour index outside the box's 47 lines selects none, and a value the
// store could not read takes its first-run value. The graph hears the volume
// and balance whatever they are; the file is written only where a value
// differs from the laid-out one (both bars at 1, colour 0), and the colour
// not at all until the window closes.
TEST(ControllerSettings, StoredValuesAreHeldToTheBarsAndTheColourBoxAndUnreadOnesTakeTheFirstRunValue) {
    // Worked from the rows: volume reaches the graph as bar times 1000 and balance as minus bar
    // times 1000, so -3 sends 3000 and 10 sends -10000. Volume is held to 0..10, balance to
    // -10..10 and a colour outside 0..46 becomes -1; unread values give colour 0, volume 5,
    // balance 0.
    struct Case {
        const char* name;
        TStoredSettings stored;
        int color, volume, balance;
        std::vector<std::wstring> graphHears;
        std::vector<std::wstring> written;
    };
    const Case cases[] = {
        {"in range", {3, 7, -3}, 3, 7, -3, {L"volume 7000", L"balance 3000"}, {L"volume 7", L"balance -3"}},
        {"above the ranges",
         {99, 15, 11},
         -1,
         10,
         10,
         {L"volume 10000", L"balance -10000"},
         {L"volume 10", L"balance 10"}},
        {"below the ranges", {-5, -5, -11}, -1, 0, -10, {L"volume 0", L"balance 10000"}, {L"volume 0", L"balance -10"}},
        {"the ends", {46, 10, -10}, 46, 10, -10, {L"volume 10000", L"balance 10000"}, {L"volume 10", L"balance -10"}},
        {"one line past the box",
         {47, 0, 10},
         -1,
         0,
         10,
         {L"volume 0", L"balance -10000"},
         {L"volume 0", L"balance 10"}},
        {"as laid out", {0, 1, 1}, 0, 1, 1, {L"volume 1000", L"balance -1000"}, {}},
        {"unreadable numbers",
         {std::nullopt, std::nullopt, std::nullopt},
         0,
         5,
         0,
         {L"volume 5000", L"balance 0"},
         {L"volume 5", L"balance 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer p(c.stored);
        p.controller.ReadSettings();
        const TPlayerModel& model = p.controller.Model();
        EXPECT_EQ(model.ColorIndex, c.color);
        EXPECT_EQ(model.Volume, c.volume);
        EXPECT_EQ(model.Balance, c.balance);
        // The graph hears volume, then balance, once each.
        EXPECT_EQ(p.playback.calls, c.graphHears);
        EXPECT_EQ(p.view.settingsSaved, c.written);
        // ReadSettings renders after applying, so the view shows the held values.
        EXPECT_EQ(p.view.shown.Volume, c.volume) << "shown";
        EXPECT_EQ(p.view.shown.Balance, c.balance) << "shown";
    }
}

// The flags: the list's place is written back whatever it is (and the window
// follows it), continuous play only when it differs from the box's cleared
// state. A store that cannot be read at all gives every first-run value.
TEST(ControllerSettings, FlagsAreReadAndTheListsPlaceWrittenBack) {
    // The list's place is written once and laid out once in every case; continuous play is written
    // only when on, so the unreadable store, whose first-run value is on, writes it.
    struct Case {
        const char* name;
        std::optional<TStoredSettings> stored;
        bool listShown, continuousPlay;
        std::vector<bool> listWritten, continuousWritten;
    };
    const Case cases[] = {
        {"list hidden, continuous play on", TStoredSettings{0, 1, 1, false, true}, false, true, {false}, {true}},
        {"list shown, continuous play off", TStoredSettings{0, 1, 1, true, false}, true, false, {true}, {}},
        {"store unreadable", std::nullopt, true, true, {true}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer p(c.stored);
        p.controller.ReadSettings();
        EXPECT_EQ(p.controller.Model().ListShown, c.listShown);
        EXPECT_EQ(p.controller.Model().ContinuousPlay, c.continuousPlay);
        EXPECT_EQ(p.view.listShownSaved, c.listWritten);
        EXPECT_EQ(p.view.continuousSaved, c.continuousWritten);
        EXPECT_EQ(p.view.listLayouts, 1);
    }
}

// The colour is written only when the window closes, and only when start-up
// read the store: a colour never read is not written over the stored one.
TEST(ControllerSettings, ClosingWritesTheColourOnlyWhenTheStoreWasRead) {
    // Unread store: the first-run volume 5 and balance 0 differ from the laid-out 1 and are
    // written, but neither SetColorIndex nor Closing writes the colour.
    FreshPlayer unread(std::nullopt);
    unread.controller.ReadSettings();
    EXPECT_EQ(unread.controller.Model().ColorIndex, 0);
    EXPECT_EQ(unread.controller.Model().Volume, 5);
    EXPECT_EQ(unread.controller.Model().Balance, 0);
    unread.controller.SetColorIndex(9);
    unread.controller.Closing();
    EXPECT_EQ(unread.view.settingsSaved, (std::vector<std::wstring>{L"volume 5", L"balance 0"}));

    // Read store: the first Closing writes the read colour 4; 9 is rendered at once but not
    // written; 60 lies past the box, is held as -1 and is written by the second Closing.
    FreshPlayer read(TStoredSettings{4, 1, 1});
    read.controller.ReadSettings();
    read.controller.Closing();
    read.controller.SetColorIndex(9);
    EXPECT_EQ(read.view.shown.ColorIndex, 9);
    read.controller.SetColorIndex(60);
    read.controller.Closing();
    EXPECT_EQ(read.view.settingsSaved, (std::vector<std::wstring>{L"colour 4", L"colour -1"}));
}

// Moving the volume bar to 7 sends 7000 to the graph, shows 7 in its hint and
// stores "7"; the balance bar at -4 sends 4000 and stores "-4", at its right
// end +10 it sends -10000. A value already held is not written again.
TEST_F(Controller, EachBarWritesTheStoreAndReachesThePlayback) {
    // The second SetVolume(7) reaches the graph again although nothing is stored; SetVolume(12) is
    // held to 10, sent as 10000 and stored as 10.
    controller.SetVolume(7);
    EXPECT_EQ(model().Volume, 7);
    EXPECT_EQ(VolumeHint(view.shown.Volume), L"볼륨 [7]");
    controller.SetBalance(-4);
    EXPECT_EQ(BalanceHint(view.shown.Balance), L"밸런스 [-4]");
    controller.SetBalance(10);
    controller.SetVolume(7);
    controller.SetVolume(12);
    EXPECT_EQ(playback.calls, (std::vector<std::wstring>{L"volume 7000", L"balance 4000", L"balance -10000",
                                                         L"volume 7000", L"volume 10000"}));
    EXPECT_EQ(view.settingsSaved, (std::vector<std::wstring>{L"volume 7", L"balance -4", L"balance 10", L"volume 10"}));
    EXPECT_EQ(model().Volume, 10);
    EXPECT_EQ(model().Balance, 10);
}

// The file refuses: the error leaves for the window to tell, and what the
// user set stays set in the model, on the screen and in the playback.
TEST_F(Controller, RefusedWriteLeavesTheModelAndThePlaybackAsTheUserSetThem) {
    // Each setter applies the value to the model, the render and the playback before the write
    // throws; a listLayouts of 1 shows the refused SetListShown still laid the window out.
    view.refuseWrites = true;
    EXPECT_THROW(controller.SetVolume(3), std::runtime_error);
    EXPECT_THROW(controller.SetBalance(-2), std::runtime_error);
    EXPECT_THROW(controller.SetContinuousPlay(true), std::runtime_error);
    EXPECT_THROW(controller.SetListShown(false), std::runtime_error);
    EXPECT_EQ(playback.calls, (std::vector<std::wstring>{L"volume 3000", L"balance 2000"}));
    EXPECT_EQ(model().Volume, 3);
    EXPECT_EQ(model().Balance, -2);
    EXPECT_TRUE(model().ContinuousPlay);
    EXPECT_FALSE(model().ListShown);
    EXPECT_EQ(view.shown.Volume, 3);
    EXPECT_EQ(view.shown.Balance, -2);
    EXPECT_TRUE(view.shown.ContinuousPlay);
    EXPECT_EQ(view.listLayouts, 1);
    EXPECT_TRUE(view.settingsSaved.empty());
}

}  // namespace
}  // namespace app
