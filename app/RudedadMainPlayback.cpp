// The playback controller: between the user's commands and the filter graph.
#include "app/PlaybackTime.h"
#include "app/Playlist.h"
#include "app/RudedadMain.h"
#include "app/Snapshot.h"
#include "media/DSTrackBar.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"
#include "ui/Application.h"
#include "ui/Exceptions.h"

namespace app {

using namespace ui;

namespace {
const std::wstring kMissingFileCaption = L"지정된 파일을 찾을수 없습니다.";
const std::wstring kZeroTime = L"0:00:00";

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

void TRudedadMainForm::SetPauseState(bool paused) {
    const int image = paused ? 3 : 2;
    sButton3->SetHint(paused ? L"F3: 계속" : L"F3: 멈춤");
    sButton3->SetImageIndex(image);
    N8->Caption = paused ? L"계속" : L"멈춤";
    N8->ImageIndex = image;
}

void TRudedadMainForm::ShowIdleDisplay() {
    TotalTimeText = kZeroTime;
    TimeLabel->SetCaption(L"0:00:00 / " + TotalTimeText);
    Application->SetTitle(AppTitle);
    SetCaption(AppTitle);
}

void TRudedadMainForm::ResetPlayback(bool start) {
    ListBox->Repaint();
    ShowIdleDisplay();
    SetPauseState(false);
    tvGraph->Stop();
    if (tvGraph->Active()) tvGraph->SetActive(false);
    Prograss->SetPosition(0);
    if (!start) {
        sButton1->SetFocus();
    } else if (ListBox->Count() > 0) {
        if (ListBox->ItemIndex() == -1) ListBox->SetItemIndex(0);
        const auto* item = static_cast<TPlayListItem*>(ListBox->ItemData(ListBox->ItemIndex()));
        if (FileExists(item->FullPath)) {
            Application->SetTitle(item->FileName);
            SetCaption(item->FileName);
            tvGraph->SetActive(true);
            // A refused file raises here: the central handler shows it and
            // the graph stays as it is until the next command.
            if (tvGraph->RenderFile(item->FullPath) == VFW_E_TIMEOUT) {
                // The platform never finished opening the file and the graph
                // gave up on it: nothing plays, as for a file that is gone.
                Application->SetTitle(AppTitle);
                SetCaption(kMissingFileCaption);
            } else {
                ReadTotalTime();
                try {
                    tvGraph->Play();
                } catch (const Exception&) {
                    tvGraph->Stop();
                }
            }
        } else {
            SetCaption(kMissingFileCaption);
        }
    }
    ListBox->Repaint();
}

void TRudedadMainForm::ReadTotalTime() {
    auto seeking = tvGraph->Query<IMediaSeeking>(IID_IMediaSeeking);
    if (!seeking || TotalTimeText != kZeroTime) return;
    LONGLONG stop = 0;
    seeking->GetStopPosition(&stop);
    TotalTimeText = FormatTime(stop);
}

void TRudedadMainForm::PrograssTimer(TComponent*, DWORD, DWORD) {
    auto seeking = tvGraph->Query<IMediaSeeking>(IID_IMediaSeeking);
    if (!seeking) return;
    LONGLONG current = 0;
    seeking->GetCurrentPosition(&current);
    TimeLabel->SetCaption(FormatTime(current) + L" / " + TotalTimeText);
}

void TRudedadMainForm::sButton1Click(TComponent*) { OpenFiles(true); }

void TRudedadMainForm::sButton2Click(TComponent*) { ResetPlayback(ListBox->Count() > 0); }

// The button itself carries the state: its hint says what a press does.
void TRudedadMainForm::sButton3Click(TComponent*) {
    if (sButton3->Hint() == L"F3: 멈춤") {
        SetPauseState(true);
        tvGraph->Pause();
    } else {
        SetPauseState(false);
        tvGraph->Play();
    }
}

void TRudedadMainForm::sButton4Click(TComponent*) { ResetPlayback(false); }

void TRudedadMainForm::sButton5Click(TComponent*) {
    const int index = ListBox->ItemIndex();
    ListBox->SetItemIndex(index <= 0 ? ListBox->Count() - 1 : index - 1);
    ResetPlayback(true);
}

void TRudedadMainForm::sButton6Click(TComponent*) {
    const int index = ListBox->ItemIndex();
    ListBox->SetItemIndex(index < ListBox->Count() - 1 ? index + 1 : 0);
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
