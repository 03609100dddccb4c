#pragma once
// The player's main window: video pane with its button strip, the playlist,
// the bottom bar, the tray icon and the settings they keep.
#include <memory>
#include <string>

#include "ui/Buttons.h"
#include "ui/ColorBox.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/IniFile.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace placement { class TFormPlacement; }

namespace app {

// The idle title: application title, tray tip and caption while nothing plays.
inline const std::wstring AppTitle = L"Ziduzuz v1.1.31";

class TRudedadMainForm : public ui::TForm {
public:
    explicit TRudedadMainForm(ui::TComponent* owner);
    ~TRudedadMainForm() override;

    // Layout (owned by the form through the component tree).
    ui::TPanel* MainPanel = nullptr;
    ui::TPanel* Panel1 = nullptr;
    ui::TPanel* VideoWin = nullptr;
    ui::TLabel* TimeLabel = nullptr;
    ui::TPanel* sPanel1 = nullptr;
    ui::TBitBtn* sButton1 = nullptr;
    ui::TBitBtn* sButton2 = nullptr;
    ui::TBitBtn* sButton3 = nullptr;
    ui::TBitBtn* sButton4 = nullptr;
    ui::TBitBtn* sButton5 = nullptr;
    ui::TBitBtn* sButton6 = nullptr;
    ui::TBitBtn* sButton7 = nullptr;
    ui::TCheckBox* rChkBox = nullptr;
    ui::TScrollBar* VolumeBar = nullptr;
    ui::TScrollBar* BalanceBar = nullptr;
    ui::TListBox* ListBox = nullptr;
    ui::TPanel* sPanel2 = nullptr;
    ui::TTrackBar* Prograss = nullptr;
    ui::TBitBtn* sButton8 = nullptr;
    ui::TBevel* BottomBevel = nullptr;
    ui::TBitBtn* sButton9 = nullptr;
    ui::TColorBox* ColorBox = nullptr;
    ui::TImage* tvImage = nullptr;
    ui::TCustomImageList* sAlphaImageList1 = nullptr;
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

    // Start-up, activation and close.
    void FormCreate(ui::TComponent* sender);
    void FormActivate(ui::TComponent* sender);
    void FormClose(ui::TComponent* sender, ui::TCloseAction& action);
    void FormResize(ui::TComponent* sender);
    void HideApplicationWindow(ui::TComponent* sender);
    void RestoreFromTray();

    // Playlist visibility, bars, colour and continuous play.
    void sButton8Click(ui::TComponent* sender);
    void sButton9Click(ui::TComponent* sender);
    void SetPlaylistButtons(bool listHidden);
    void VolumeBarChange(ui::TComponent* sender);
    void BalanceBarChange(ui::TComponent* sender);
    void ColorBoxChange(ui::TComponent* sender);
    void rChkBoxClick(ui::TComponent* sender);

    ui::TIniFile* ConfigIni() const { return configIni_.get(); }
    bool FirstActivation = false;
    std::wstring TotalTimeText;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void CreateLayout();
    void CreateButtonStrip();
    void CreateBottomBar();
    void CreateMenus();
    void WireEvents();
    void OpenSettings();
    void ApplySettings();
    void WriteSetting(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    void TrayCallback(LPARAM mouseMessage);
    HICON AppIcon() const;

    std::unique_ptr<ui::TIniFile> configIni_;
    bool layoutReady_ = false;
};

}  // namespace app
