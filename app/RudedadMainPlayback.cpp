// The window's side of playback: showing the player's model, the graph's
// events and the snapshot.
#include "app/GraphPlayback.h"
#include "app/PlayerCommands.h"
#include "app/RudedadMain.h"
#include "app/Snapshot.h"
#include "media/DSTrackBar.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"
#include "ui/Application.h"

namespace app {

using namespace ui;
using namespace platform;

namespace {

// Lines the model kept are left alone, so that adding and removing entries
// keep the list's scroll position. True when a line changed.
bool ShowLines(TListBox& list, const std::vector<TPlayListItem>& entries) {
    const int lines = list.Count(), count = static_cast<int>(entries.size());
    int head = 0;
    while (head < lines && head < count && list.ItemText(head) == entries[head].FileName) ++head;
    int tail = 0;
    while (tail < lines - head && tail < count - head &&
           list.ItemText(lines - 1 - tail) == entries[count - 1 - tail].FileName)
        ++tail;
    if (head == lines && head == count) return false;
    list.BeginUpdate();
    if (head + tail == count) {
        for (int n = lines - tail - 1; n >= head; --n) list.Delete(n);
    } else if (head == lines) {
        for (int n = head; n < count; ++n) list.Add(entries[n].FileName);
    } else {
        list.Clear();
        for (const TPlayListItem& entry : entries) list.Add(entry.FileName);
    }
    list.EndUpdate();
    return true;
}

// A bar set to a new place raises its change, which finds the model
// already there.
void ShowBar(zz::skin::TsScrollBar& bar, int position, const std::wstring& hint) {
    if (bar.Position() != position) {
        bar.SetPosition(position);
        bar.Repaint();
    }
    if (bar.Hint() != hint) bar.SetHint(hint);
}

void ShowItem(TMenuItem* item, const std::wstring& caption, const TCommandState& state) {
    if (!item) return;
    item->Caption = caption;
    item->ImageIndex = state.Image;
    item->Enabled = state.Enabled;
    item->Checked = state.Checked;
}

}  // namespace

// Every widget that shows the model is set here, and only here.
void TRudedadMainForm::Render() {
    const TPlayerModel& model = controller_->Model();
    if (Application->Title() != ApplicationTitleText(model)) Application->SetTitle(ApplicationTitleText(model));
    if (Caption() != CaptionText(model)) SetCaption(CaptionText(model));
    if (TimeLabel->Caption() != model.TimeLabelText()) TimeLabel->SetCaption(model.TimeLabelText());
    // The box's own selection is left alone until the model's changes: a
    // pick not yet taken (see TakeListSelection) is not undone by a tick.
    if (ShowLines(*ListBox, model.Playlist) || shownCurrent_ != model.Current) {
        ListBox->SetItemIndex(model.Current);
        shownCurrent_ = model.Current;
    }
    rChkBox->SetChecked(model.ContinuousPlay);
    ShowBar(*VolumeBar, model.Volume, VolumeHint(model.Volume));
    ShowBar(*BalanceBar, model.Balance, BalanceHint(model.Balance));
    // As for the list, a line picked from outside stays until the model's
    // colour changes.
    if (shownColor_ != model.ColorIndex) {
        ColorBox->SetItemIndex(model.ColorIndex);
        shownColor_ = model.ColorIndex;
    }
    if (const TColor color = ColorBox->LineColor(model.ColorIndex); VideoWin->Color() != color)
        VideoWin->SetColor(color);
    for (const TCommandBinding& b : bindings_) {
        const TCommandState state = CommandState(b.Command, model);
        if (b.Button) {
            b.Button->SetHint(state.Hint);
            if (b.Button->Enabled() != state.Enabled) b.Button->SetEnabled(state.Enabled);
            if (auto* button = dynamic_cast<TBitBtn*>(b.Button); button && state.Image >= 0)
                button->SetImageIndex(state.Image);
        }
        ShowItem(b.ListItem, state.ListMenuText, state);
        ShowItem(b.TrayItem, state.Text, state);
    }
}

void TRudedadMainForm::StoppedByCommand() { sButton1->SetFocus(); }

void TRudedadMainForm::PrograssTimer(TComponent*, DWORD, DWORD) { controller_->Tick(); }

// Runs from the graph's own event delivery; the graph is torn down and
// rebuilt only once that delivery has returned.
void TRudedadMainForm::tvGraphGraphComplete(TComponent*, HRESULT, IBaseFilter*) {
    PostMessageW(Handle(), kMediaEndedMessage, 0, 0);
}

void TRudedadMainForm::TakeSnapshot() {
    if (!tvGrabber) {
        Application->MessageBox(kNoGrabberText, Application->Title(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!playback_->IsOpen()) {
        Application->MessageBox(L"재생 후 사용하십시오.", Application->Title(), MB_OK);
        return;
    }
    TSnapshotForm* snapshot = SnapshotForm();
    if (!snapshot) return;
    // Whatever the grabber holds, even after the end of the media.
    if (tvGrabber->GetBitmap(&snapshot->Image1->Picture())) snapshot->Image1->Invalidate();
    snapshot->ShowSnapshot();
}

}  // namespace app
