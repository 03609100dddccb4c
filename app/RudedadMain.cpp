#include "app/RudedadMain.h"

#include "app/MainLayoutTable.h"

#include <windows.h>
#include <shellapi.h>

#include <utility>

#include "app/About.h"
#include "app/GraphPlayback.h"
#include "app/HandOverBatch.h"
#include "app/Settings.h"
#include "app/SettingsFileStore.h"
#include "app/StartupPhases.h"
#include "app/TrayIcon.h"
#include "media/DSTrackBar.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "placement/Placemnt.h"
#include "ui/Dialogs.h"
#include "platform/Exceptions.h"
#include "ui/Application.h"
#include "platform/Text.h"

namespace app {

using namespace ui;
using namespace platform;

namespace {

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TRudedadMainForm::TRudedadMainForm(TComponent* owner) : TForm(owner) {
    CreateLayout();
    playback_ = std::make_unique<TGraphPlayback>(*tvGraph, *Prograss);
    settings_ = std::make_unique<TSettingsFileStore>();
    IPlayerView& view = *this;
    controller_ = std::make_unique<TPlayerController>(*playback_, view, *settings_, &FileExists);
    WireEvents();
    layoutReady_ = true;
}

TRudedadMainForm::~TRudedadMainForm() = default;

void TRudedadMainForm::WireEvents() {
    using namespace std::placeholders;
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnActivate = [this](TComponent* s) { FormActivate(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TComponent* s) { FormResize(s); };
    VolumeBar->OnChange = [this](TComponent* s) { VolumeBarChange(s); };
    BalanceBar->OnChange = [this](TComponent* s) { BalanceBarChange(s); };
    ColorBox->OnChange = [this](TComponent* s) { ColorBoxChange(s); };
    tvImage->OnClick = [this](TComponent* s) { tvImageClick(s); };
    tvGraph->OnGraphComplete = [this](TComponent* s, HRESULT r, IBaseFilter* f) { tvGraphGraphComplete(s, r, f); };
    WireCommands();
}

HICON TRudedadMainForm::AppIcon() const {
    static HICON icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    return icon;
}

void TRudedadMainForm::FormCreate(TComponent*) {
    startup::Mark(L"layout and window creation");
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    SetBounds((screenW - Width()) / 2, (screenH - Height()) / 2 - 14, Width(), Height());
    settingsFolder_ = SettingsFolder(AppDir(), UserDataFolder());
    TIniFile::RemoveLeftScratch(settingsFolder_ + kPlacementFileName);
    FormPct->SetIniFileName(settingsFolder_ + kPlacementFileName);
    FormPct->SetActive(true);

    Render();
    Application->ShowMainForm = false;
    startup::Mark(L"placement and title");
    tray_ = std::make_unique<TTrayIcon>(Handle(), AppIcon());
    tray_->Add(Application->Title());
    startup::Mark(L"tray");
    Application->OnMinimize = [this](TComponent* s) { HideApplicationWindow(s); };

    Show();
    SetForegroundWindow(Handle());
    DragAcceptFiles(Handle(), TRUE);
    FirstActivation = true;
    // Showing has already handled its activation, and the next one may come
    // only mid-playback; so the first-activation work also runs as soon as
    // start-up is through (even when a step below raises), unless an
    // activation during start-up took it first.
    PostMessageW(Handle(), kStartupDoneMessage, 0, 0);
    startup::Mark(L"show");

    if (settings_->Open(settingsFolder_ + kConfigFileName)) tvOpenDialog->InitialDir = AppDir();
    controller_->ReadSettings();
    if (settings_->WasRead()) LoadPlaylist();
    else controller_->SetPlaylistLoaded(!settings_->FileExists());  // no file: no stored list to keep
    settings_->EndStartup();
    ListBox->SetHint(
        L"최대: 1,000파일\r더블클릭(엔터): 재생\r[Ins]: 추가\r[Del]: 비우기\r[Ctrl+Del]: 전체비우기\r마우스(R): 메뉴로 선택");
    ListBox->SetShowHint(true);
    sButton1->SetFocus();
    startup::Mark(L"settings and playlist");
}

// A box opened while a scroll bar tracks the mouse takes the button's
// release from it, and the bar then runs on by itself, one refused write and
// one more box at every step. So while the bar holds the mouse the message
// waits, and one box stands for every write refused until it is closed.
// Outside tracking (start-up, keys) the write raises as any other.
void TRudedadMainForm::WriteBarSetting(TScrollBar* bar, const std::function<void()>& command) {
    try {
        command();
    } catch (const EIniFileException& e) {
        if (!deferredWriteError_.empty()) return;
        if (!bar->HandleAllocated() || GetCapture() != bar->WindowHandle()) throw;
        deferredWriteError_ = e.Message();
        SetTimer(Handle(), kDeferredWriteErrorTimer, 50, nullptr);
    }
}

void TRudedadMainForm::ShowDeferredWriteError() {
    if (GetCapture()) return;  // still tracking: look again at the next tick
    KillTimer(Handle(), kDeferredWriteErrorTimer);
    Application->HandleException(std::make_exception_ptr(EIniFileException(deferredWriteError_)));
    deferredWriteError_.clear();
}

// A selection the user made before this ran (the window takes input as soon
// as it shows) is kept.
void TRudedadMainForm::FirstActivationWork() {
    if (!FirstActivation) return;
    FirstActivation = false;
    TakeListSelection();
    controller_->SelectFirstIfNone();
    if (auto* about = AboutForm()) about->SetBounds(Left() + 6, Top() + 32, about->Width(), about->Height());
}

void TRudedadMainForm::FormActivate(TComponent*) {
    FirstActivationWork();
    controller_->ResetElapsed();
    TimeLabel->Invalidate();
}

void TRudedadMainForm::tvImageClick(TComponent*) {
    if (auto* about = AboutForm()) about->ShowAbout();
}

void TRudedadMainForm::FormClose(TComponent*, TCloseAction&) {
    // A selection set from outside told nothing; it is the one stored.
    controller_->SetColorIndex(ColorBox->ItemIndex());
    // A refused write (a read-only or locked file) is shown once and the
    // close goes on: otherwise the player could not be closed at all.
    try {
        controller_->Closing();
    } catch (const EIniFileException&) {
        Application->HandleException(std::current_exception());
    }
    StopHandOvers();
    settings_->Close();
    tvGraph->SetActive(false);
    if (tray_) tray_->Delete();
}

void TRudedadMainForm::FormResize(TComponent*) {
    if (!layoutReady_) return;
    const int listWidth = MainLayoutOf(L"ListBox").Width;
    const int leastWidth = ListBox->Width() + MainLayoutOf(L"MainPanel").Width + kWindowFrameWidth;
    if (Height() < kMinimumWindowHeight) SetHeight(kMinimumWindowHeight);
    if (Width() < leastWidth) SetWidth(leastWidth);
    const bool listShown = Model().ListShown;
    for (const TControlLayout& row : MainWindowLayout()) {
        if (row.Rule == TResizeRule::None) continue;
        auto* control = dynamic_cast<TControl*>(FindComponent(std::wstring(row.Name)));
        const int listEdge = MainPanel->Width();
        switch (row.Rule) {
        case TResizeRule::None: break;
        case TResizeRule::FillsWindowLeftOfList:
            control->SetWidth(Width() - kWindowFrameWidth - (listShown ? listWidth : 0));
            break;
        case TResizeRule::LeftAtListEdge: control->SetLeft(listEdge + row.Offset); break;
        case TResizeRule::LeftFromParentRight: control->SetLeft(control->Parent()->Width() - row.Offset); break;
        case TResizeRule::WidthToListEdge: control->SetWidth(listEdge - row.Offset); break;
        }
    }
}

void TRudedadMainForm::HideApplicationWindow(TComponent*) { ShowWindow(Application->Handle(), SW_HIDE); }

void TRudedadMainForm::RestoreFromTray() {
    ShowWindow(Application->Handle(), SW_SHOWNORMAL);
    Show();
    SetForegroundWindow(Handle());
}

void TRudedadMainForm::TrayCallback(LPARAM mouseMessage) {
    switch (mouseMessage) {
    case WM_LBUTTONDBLCLK: RestoreFromTray(); break;
    case WM_RBUTTONDOWN: {
        POINT p;
        GetCursorPos(&p);
        SetForegroundWindow(Handle());
        TrayPopup->OwnerWindow = Handle();
        TrayPopup->Popup(p.x, p.y);
        break;
    }
    default: break;
    }
}

LRESULT TRudedadMainForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kTrayCallbackMessage) TrayCallback(lp);
    if (tray_ && tray_->HandleMessage(msg, wp)) return 0;
    if (msg == kStartupDoneMessage) {
        FirstActivationWork();
        return 0;
    }
    if (msg == kMediaEndedMessage) {
        TakeListSelection();
        controller_->MediaEnded();
        return 0;
    }
    if (msg == WM_TIMER && wp == kDeferredWriteErrorTimer) {
        ShowDeferredWriteError();
        return 0;
    }
    if (msg == WM_COPYDATA) return CopyDataArrived(wp, reinterpret_cast<const COPYDATASTRUCT*>(lp));
    if ((msg == WM_TIMER && wp == kHandOverTimer) || msg == kHandOverDueMessage) {
        HandOverDue();
        return 0;
    }
    if (msg == WM_DROPFILES) {
        FilesDropped(reinterpret_cast<HDROP>(wp));
        return 0;
    }
    return TForm::WndProc(msg, wp, lp);
}

// The list's place follows the model; the window grows or shrinks by the
// list's width.
void TRudedadMainForm::ListShownChanged() {
    const bool shown = Model().ListShown;
    const int listWidth = shown ? MainLayoutOf(L"ListBox").Width : 0;
    ListBox->SetAlign(shown ? TAlign::alLeft : TAlign::alNone);
    ListBox->SetWidth(listWidth);
    SetWidth(MainPanel->Width() + listWidth + kWindowFrameWidth);
    sButton8->SetVisible(!shown);
    sButton9->SetVisible(shown);
}

void TRudedadMainForm::VolumeBarChange(TComponent*) {
    WriteBarSetting(VolumeBar, [this] { controller_->SetVolume(VolumeBar->Position()); });
}

void TRudedadMainForm::BalanceBarChange(TComponent*) {
    WriteBarSetting(BalanceBar, [this] { controller_->SetBalance(BalanceBar->Position()); });
}

void TRudedadMainForm::ColorBoxChange(TComponent*) { controller_->SetColorIndex(ColorBox->ItemIndex()); }

void TRudedadMainForm::rChkBoxClick(TComponent*) { controller_->SetContinuousPlay(rChkBox->Checked()); }

}  // namespace app
