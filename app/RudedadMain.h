#pragma once
// The player's main window: video pane with its button strip, the playlist,
// the bottom bar, the tray icon and the settings they keep.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/DirectShowApi.h"
#include <shellapi.h>

#include "app/AppTitle.h"
#include "app/PlayerController.h"
#include "app/PlayerModel.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sLabelFX.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBar.h"
#include "ui/Buttons.h"
#include "ui/ColorBox.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "platform/IniFile.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace placement {
class TFormPlacement;
}
namespace zz::skin {
class TsSkinManager;
}
namespace media {
class TFilterGraph;
class TDSVideoWindowEx2;
class TSampleGrabber;
class TDSTrackBar;
}  // namespace media
namespace zz::skin {
class TsAlphaImageList;
}  // namespace zz::skin
namespace ui {
class TOpenPictureDialog;
}

namespace app {

enum class PlayerCommand;
struct TControlLayout;
class TTrayIcon;
class TGraphPlayback;
class THandOverBatch;
class TSettingsFileStore;

// The window keeps the layout and the dialogs, binds input to the player's
// controller and shows its model; the controller decides.
class TRudedadMainForm : public ui::TForm, private IPlayerView {
public:
    explicit TRudedadMainForm(ui::TComponent* owner);
    ~TRudedadMainForm() override;

    // Layout (owned by the form through the component tree).
    ui::TPanel* MainPanel = nullptr;
    ui::TPanel* Panel1 = nullptr;
    media::TDSVideoWindowEx2* VideoWin = nullptr;
    zz::skin::TsLabelFX* TimeLabel = nullptr;
    zz::skin::TsPanel* sPanel1 = nullptr;
    zz::skin::TsBitBtn* sButton1 = nullptr;
    zz::skin::TsBitBtn* sButton2 = nullptr;
    zz::skin::TsBitBtn* sButton3 = nullptr;
    zz::skin::TsBitBtn* sButton4 = nullptr;
    zz::skin::TsBitBtn* sButton5 = nullptr;
    zz::skin::TsBitBtn* sButton6 = nullptr;
    zz::skin::TsBitBtn* sButton7 = nullptr;
    zz::skin::TsCheckBox* rChkBox = nullptr;
    zz::skin::TsScrollBar* VolumeBar = nullptr;
    zz::skin::TsScrollBar* BalanceBar = nullptr;
    ui::TListBox* ListBox = nullptr;
    zz::skin::TsPanel* sPanel2 = nullptr;
    media::TDSTrackBar* Prograss = nullptr;
    zz::skin::TsBitBtn* sButton8 = nullptr;
    ui::TBevel* BottomBevel = nullptr;
    zz::skin::TsBitBtn* sButton9 = nullptr;
    ui::TColorBox* ColorBox = nullptr;
    ui::TImage* tvImage = nullptr;
    zz::skin::TsAlphaImageList* sAlphaImageList1 = nullptr;
    media::TFilterGraph* tvGraph = nullptr;
    media::TSampleGrabber* tvGrabber = nullptr;
    ui::TOpenPictureDialog* tvOpenDialog = nullptr;
    ui::TPopupMenu* Popup = nullptr;
    ui::TPopupMenu* TrayPopup = nullptr;
    ui::TMenuItem* N1 = nullptr;
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* N3 = nullptr;
    ui::TMenuItem* N4 = nullptr;
    ui::TMenuItem* N5 = nullptr;
    ui::TMenuItem* N6 = nullptr;
    ui::TMenuItem* N7 = nullptr;
    ui::TMenuItem* N8 = nullptr;
    ui::TMenuItem* N9 = nullptr;
    ui::TMenuItem* N10 = nullptr;
    ui::TMenuItem* N11 = nullptr;
    ui::TMenuItem* N12 = nullptr;
    ui::TMenuItem* N13 = nullptr;
    placement::TFormPlacement* FormPct = nullptr;
    zz::skin::TsSkinManager* sSkinManager1 = nullptr;

    // Start-up, activation and close.
    void FormCreate(ui::TComponent* sender);
    void FormActivate(ui::TComponent* sender);
    void FirstActivationWork();
    void FormClose(ui::TComponent* sender, ui::TCloseAction& action);
    void FormResize(ui::TComponent* sender);
    void HideApplicationWindow(ui::TComponent* sender);
    void RestoreFromTray();

    // The list's place, bars, colour and continuous play.
    void VolumeBarChange(ui::TComponent* sender);
    void BalanceBarChange(ui::TComponent* sender);
    void ColorBoxChange(ui::TComponent* sender);
    void rChkBoxClick(ui::TComponent* sender);
    void tvImageClick(ui::TComponent* sender);

    // The playlist's dialogs and the settings file's list.
    void OpenFiles(bool replace);
    void RemoveEntries(bool all);
    void LoadPlaylist();

    // Playback.
    void PrograssTimer(ui::TComponent* sender, DWORD currentPos, DWORD stopPos);
    void tvGraphGraphComplete(ui::TComponent* sender, HRESULT result, IBaseFilter* renderer);
    // Shows the grabbed frame in the snapshot window, or says why it cannot.
    void TakeSnapshot();
    static constexpr const wchar_t* kNoGrabberText =
        L"이 컴퓨터에는 화면을 잡는 구성 요소(qedit.dll)가 없어 스냅샷을 찍을 수 없습니다.";
    // The end of the media, handled after the graph's event has returned.
    static constexpr UINT kMediaEndedMessage = WM_APP + 0x101;
    // Start-up has run its course; the first activation's work is due.
    static constexpr UINT kStartupDoneMessage = WM_APP + 0x102;
    // Handed-over files are due now: posted rather than timed, as a timer
    // comes only once the queue is empty and never before its minimum.
    static constexpr UINT kHandOverDueMessage = WM_APP + 0x103;

    // Keys and the list's mouse; every command of keys, buttons and menus.
    void RunCommand(PlayerCommand command);
    void FormKeyUp(ui::TComponent* sender, WORD& key, ui::TShiftState shift);
    void ListBoxKeyPress(ui::TComponent* sender, wchar_t& key);
    void ListBoxDblClick(ui::TComponent* sender);

    // Files handed to the player from outside: those of its own command line
    // now, those of later starts as they come (until the window closes).
    void TakeHandOvers(const std::vector<std::wstring>& ownFiles);

    const TPlayerModel& Model() const { return controller_->Model(); }
    TPlayerController& Controller() { return *controller_; }
    bool FirstActivation = false;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void CreateLayout();
    void CreateSkinManager();
    void CreateControl(const TControlLayout& row);
    void FindLaidOutControls();
    void ConfigureControls();
    void CreateMenus();
    void WireEvents();
    void WireCommands();
    void CreateMediaComponents();
    // What the controller tells the window.
    void Render() override;
    void ListShownChanged() override;
    void StoppedByCommand() override;
    // The list box's selection as the user left it, for the command at hand.
    void TakeListSelection();
    void FilesDropped(HDROP drop);
    bool LoadStoredPlaylistLate();
    // A bar's command, whose write, refused while the bar tracks the mouse,
    // has its message wait until the bar lets go (see WriteBarSetting).
    void WriteBarSetting(ui::TScrollBar* bar, const std::function<void()>& command);
    void ShowDeferredWriteError();
    void TrayCallback(LPARAM mouseMessage);
    HICON AppIcon() const;
    // Files of a start: gathered with those of the starts around it, added
    // and played as one batch when the timer finds them due.
    void HandOverArrived(std::vector<std::wstring> files, std::uint64_t started);
    bool CopyDataArrived(WPARAM sender, const COPYDATASTRUCT* data);
    void HandOverDue();
    // The window closes: later starts no longer find it.
    void StopHandOvers();

    // A button, list menu item and tray menu item that run one command
    // (each null where it has none) and show its state.
    struct TCommandBinding {
        PlayerCommand Command;
        ui::TControl* Button;
        ui::TMenuItem* ListItem;
        ui::TMenuItem* TrayItem;
    };
    std::vector<TCommandBinding> bindings_;
    int shownCurrent_ = -1;          // the entry the list box was last told to select
    std::optional<int> shownColor_;  // the line the colour box was last told to select
    std::unique_ptr<TGraphPlayback> playback_;
    std::unique_ptr<TSettingsFileStore> settings_;
    std::unique_ptr<TPlayerController> controller_;
    std::wstring settingsFolder_;
    std::unique_ptr<TTrayIcon> tray_;
    bool layoutReady_ = false;
    std::wstring deferredWriteError_;  // empty: none waiting or shown
    static constexpr UINT_PTR kDeferredWriteErrorTimer = 0x5A31;
    std::unique_ptr<THandOverBatch> handOvers_;  // null: none taken (yet, or any more)
    std::vector<DWORD> handOverSenders_;         // the starts whose files wait in the batch
    static constexpr UINT_PTR kHandOverTimer = 0x5A33;
};

}  // namespace app
