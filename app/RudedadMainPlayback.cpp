// The playback controller: between the user's commands and the filter graph.
#include "app/PlaybackTime.h"
#include "app/Playlist.h"
#include "app/RudedadMain.h"
#include "app/Snapshot.h"
#include "media/DSTrackBar.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"
#include "ui/Application.h"
#include "platform/Exceptions.h"

namespace app {

using namespace ui;
using namespace platform;

namespace {

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

// The caption and the application title follow the play state.
void TRudedadMainForm::SetPlayState(PlayState state, const std::wstring& currentName) {
    model_.State = state;
    model_.CurrentName = currentName;
    Application->SetTitle(ApplicationTitleText(model_));
    SetCaption(CaptionText(model_));
}

// The pause button's hint and image and the tray menu's pause item follow
// the pause state.
void TRudedadMainForm::SetPauseState(PauseState pause) {
    model_.Pause = pause;
    sButton3->SetHint(PauseButtonHint(pause));
    sButton3->SetImageIndex(PauseImageIndex(pause));
    N8->Caption = PauseMenuCaption(pause);
    N8->ImageIndex = PauseImageIndex(pause);
}

void TRudedadMainForm::ShowTimeLabel(const std::wstring& elapsed) {
    TimeLabel->SetCaption(elapsed + L" / " + model_.TotalTimeText());
}

void TRudedadMainForm::ShowIdleDisplay() {
    model_.TotalTime.reset();
    ShowTimeLabel(L"0:00:00");
    SetPlayState(PlayState::Idle);
}

void TRudedadMainForm::ResetPlayback(bool start) {
    ListBox->Repaint();
    ShowIdleDisplay();
    SetPauseState(PauseState::Running);
    tvGraph->Stop();
    if (tvGraph->Active()) tvGraph->SetActive(false);
    Prograss->SetPosition(0);
    if (!start) {
        sButton1->SetFocus();
    } else if (!model_.Playlist.empty()) {
        if (ListBox->ItemIndex() == -1) ListBox->SetItemIndex(0);
        const TPlayListItem item = model_.Playlist.at(ListBox->ItemIndex());
        if (FileExists(item.FullPath)) {
            SetPlayState(PlayState::Playing, item.FileName);
            tvGraph->SetActive(true);
            // A refused file raises here: the central handler shows it and
            // the graph stays as it is until the next command.
            if (tvGraph->RenderFile(item.FullPath) == VFW_E_TIMEOUT) {
                // The platform never finished opening the file and the graph
                // gave up on it: nothing plays, as for a file that is gone.
                SetPlayState(PlayState::FileMissing);
            } else {
                ReadTotalTime();
                try {
                    tvGraph->Play();
                } catch (const Exception&) {
                    tvGraph->Stop();
                }
            }
        } else {
            SetPlayState(PlayState::FileMissing);
        }
    }
    ListBox->Repaint();
}

void TRudedadMainForm::ReadTotalTime() {
    auto seeking = tvGraph->Query<IMediaSeeking>(IID_IMediaSeeking);
    if (!seeking || model_.TotalTime) return;
    LONGLONG stop = 0;
    seeking->GetStopPosition(&stop);
    model_.TotalTime = stop;
}

void TRudedadMainForm::PrograssTimer(TComponent*, DWORD, DWORD) {
    auto seeking = tvGraph->Query<IMediaSeeking>(IID_IMediaSeeking);
    if (!seeking) return;
    LONGLONG current = 0;
    seeking->GetCurrentPosition(&current);
    ShowTimeLabel(FormatTime(current));
}

void TRudedadMainForm::sButton1Click(TComponent*) { OpenFiles(true); }

void TRudedadMainForm::sButton2Click(TComponent*) { ResetPlayback(!model_.Playlist.empty()); }

void TRudedadMainForm::sButton3Click(TComponent*) {
    if (model_.Pause == PauseState::Running) {
        SetPauseState(PauseState::Paused);
        tvGraph->Pause();
    } else {
        SetPauseState(PauseState::Running);
        tvGraph->Play();
    }
}

void TRudedadMainForm::sButton4Click(TComponent*) { ResetPlayback(false); }

void TRudedadMainForm::sButton5Click(TComponent*) {
    const int index = ListBox->ItemIndex();
    const int count = static_cast<int>(model_.Playlist.size());
    ListBox->SetItemIndex(index <= 0 ? count - 1 : index - 1);
    ResetPlayback(true);
}

void TRudedadMainForm::sButton6Click(TComponent*) {
    const int index = ListBox->ItemIndex();
    const int count = static_cast<int>(model_.Playlist.size());
    ListBox->SetItemIndex(index < count - 1 ? index + 1 : 0);
    ResetPlayback(true);
}

void TRudedadMainForm::sButton7Click(TComponent*) { TakeSnapshot(); }

// Runs from the graph's own event delivery; the graph is torn down and
// rebuilt only once that delivery has returned.
void TRudedadMainForm::tvGraphGraphComplete(TComponent*, HRESULT, IBaseFilter*) {
    PostMessageW(Handle(), kMediaEndedMessage, 0, 0);
}

void TRudedadMainForm::MediaEnded() {
    if (rChkBox->Checked()) {
        sButton6Click(sButton6);
        return;
    }
    ShowIdleDisplay();
    tvGraph->Stop();
    Prograss->SetPosition(0);
}

void TRudedadMainForm::TakeSnapshot() {
    if (!tvGrabber) {
        Application->MessageBox(kNoGrabberText, Application->Title(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!tvGraph->Active()) {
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
