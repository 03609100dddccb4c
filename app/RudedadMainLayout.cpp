// The main window's component tree: positions, sizes, alignments, hints and
// images as laid out.
#include "app/PlayerImages.h"
#include "app/RudedadMain.h"
#include "app/StartupPhases.h"
#include "media/DSTrackBar.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"
#include "placement/Placemnt.h"
#include "skin/manager/sSkinManager.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "ui/Dialogs.h"

namespace app {

using namespace ui;
using namespace platform;

namespace {

// Builds the main window in code, control by control. CreateLayout sets up the form, the skin
// manager, media components and image list, then the panels, button strip, video window, time
// label, list box, bottom bar and menus. Make creates, names, places and parents each control, and
// ShowHintOf turns its hint on. The form's 557 by 266 client area is split into a 357-wide main
// panel and a 200-wide list, above a 24-high bottom bar.
template <typename T>
T* Make(TComponent* owner, TWinControl* parent, const wchar_t* name, RECT bounds) {
    auto* c = new T(owner);
    c->SetName(name);
    // The RECT fields carry x, y, width and height, not right and bottom: {0, 207, 357, 35} ends
    // at 207 + 35 = 242.
    c->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);  // x, y, w, h
    // A null parent leaves the control without a parent.
    if (parent) c->SetParent(parent);
    return c;
}

void ShowHintOf(TControl* c, const std::wstring& hint) {
    c->SetHint(hint);
    c->SetShowHint(true);
}

}  // namespace

void TRudedadMainForm::CreateLayout() {
    SetName(L"RudedadMainForm");
    // The width is 357 for the main panel plus 200 for the list, and the height is 242 plus the 24
    // of the bottom bar.
    SetClientSize(557, 266);
    SetColor(clBtnFace);
    Font().SetName(L"MS Sans Serif");
    Font().SetHeight(-11);
    KeyPreview = true;

    startup::Mark(L"main form object");
    CreateSkinManager();
    startup::Mark(L"skin activation");
    CreateMediaComponents();
    sAlphaImageList1 = new zz::skin::TsAlphaImageList(this);
    sAlphaImageList1->SetName(L"sAlphaImageList1");
    LoadPlayerImages(*sAlphaImageList1);

    MainPanel = Make<TPanel>(this, this, L"MainPanel", {0, 0, 357, 242});
    MainPanel->SetBevelOuter(TBevelCut::bvNone);
    MainPanel->SetAlign(TAlign::alLeft);
    // Panel1 fills MainPanel; the button strip docks to its bottom and the video window takes the
    // rest.
    Panel1 = Make<TPanel>(this, MainPanel, L"Panel1", {0, 0, 357, 242});
    Panel1->SetBevelOuter(TBevelCut::bvNone);
    Panel1->SetAlign(TAlign::alClient);

    CreateButtonStrip();

    // 207 high is the 242 of Panel1 less the 35 of the button strip.
    VideoWin = Make<media::TDSVideoWindowEx2>(this, Panel1, L"VideoWin", {0, 0, 357, 207});
    VideoWin->SetAlign(TAlign::alClient);
    VideoWin->SetFilterGraph(tvGraph);
    // After the video window: rendering a file tries the filters added last
    // first, and a grabber added before the renderer is passed by, leaving
    // snapshots nothing to capture.
    tvGrabber->SetFilterGraph(tvGraph);
    VideoWin->SetAspectRatio(media::TRatioModes::rmLetterBox);
    VideoWin->SetColor(clBlack);
    ShowHintOf(VideoWin, L"Snapshot(F7): 불가능");

    // The time label sits on the video window, 3 pixels in from its top left.
    TimeLabel = Make<TLabel>(this, VideoWin, L"TimeLabel", {3, 3, 83, 13});
    TimeLabel->SetCaption(L"0:00:00 / 0:00:00");
    TimeLabel->Font().SetName(L"MS Sans Serif");
    TimeLabel->Font().SetHeight(-11);
    TimeLabel->Font().SetColor(clBlack);

    // At x 357 and aligned left, the list lies to the right of MainPanel.
    ListBox = Make<TListBox>(this, this, L"ListBox", {357, 0, 200, 242});
    ListBox->SetAlign(TAlign::alLeft);
    ListBox->SetItemHeight(13);

    CreateBottomBar();
    // The menus come after ListBox, because the list menu is hung on it.
    CreateMenus();

    // Switched on at start-up, once it knows the file.
    FormPct = new placement::TFormPlacement(this);
    FormPct->SetName(L"FormPct");
    FormPct->SetActive(false);
}

// The internal skin comes from the exe's resources; it becomes active as the
// layout is loaded and tells every skinned window of the process.
void TRudedadMainForm::CreateSkinManager() {
    sSkinManager1 = new zz::skin::TsSkinManager(this);
    sSkinManager1->SetName(L"sSkinManager1");
    zz::skin::TsStoredSkin& skin = sSkinManager1->InternalSkins().Add();
    skin.Name = L"Tideglaze (internal)";
    skin.Data = zz::skin::LoadRcData(L"TIDEGLAZE");
    sSkinManager1->SetSkinDirectory(L"c:\\Skins");
    sSkinManager1->IcoLineSkin = L"ICOLINE";
    for (std::wstring& list : sSkinManager1->ThirdParty) list = L" ";
    sSkinManager1->SetSkinName(L"Tideglaze (internal)");
}

// The graph comes first: the video window, the grabber and the track bar
// link to it as they are made.
void TRudedadMainForm::CreateMediaComponents() {
    tvGraph = new media::TFilterGraph(this);
    tvGraph->SetName(L"tvGraph");
    tvGraph->SetGraphEdit(false);
    tvGraph->SetLinearVolume(true);
    tvGrabber = new media::TSampleGrabber(this);
    tvGrabber->SetName(L"tvGrabber");

    tvOpenDialog = new TOpenPictureDialog(this);
    tvOpenDialog->SetName(L"tvOpenDialog");
    tvOpenDialog->Options = {
        .hideReadOnly = true, .allowMultiSelect = true, .pathMustExist = true, .enableSizing = true};
    tvOpenDialog->Filter =
        L"*.*|*.*|비디오파일|*.avi;*.mpg;*.mpeg;*.mov;*.wmv;*.asf|"
        L"오디오파일|*.mp3;*.wav;*.swa;*.mid;*.midi;*.rmi|이미지파일|*.bmp;*.jpg;*.jpeg";
    tvOpenDialog->FilterIndex = 1;
}

// Seven image buttons, 25 wide, sit in a row from x 4 to 154, and the check box follows at 154 +
// 25 = 179. Image index 3 is left out of the row.
void TRudedadMainForm::CreateButtonStrip() {
    sPanel1 = Make<TPanel>(this, Panel1, L"sPanel1", {0, 207, 357, 35});
    sPanel1->SetAlign(TAlign::alBottom);

    struct ButtonLayout {
        TBitBtn** field;
        const wchar_t* name;
        int x;
        int image;
        const wchar_t* hint;
    };
    const ButtonLayout buttons[] = {
        {&sButton1, L"sButton1", 4, 0, L"F1: 열기"},       {&sButton2, L"sButton2", 29, 1, L"F2: 재생"},
        {&sButton3, L"sButton3", 54, 2, L"F3: 멈춤"},      {&sButton4, L"sButton4", 79, 4, L"F4: 정지"},
        {&sButton5, L"sButton5", 104, 5, L"F5: 이전"},     {&sButton6, L"sButton6", 129, 6, L"F6: 다음"},
        {&sButton7, L"sButton7", 154, 7, L"F7: Snapshot"},
    };
    for (const ButtonLayout& b : buttons) {
        TBitBtn* button = Make<TBitBtn>(this, sPanel1, b.name, {b.x, 5, 25, 27});
        button->SetImages(sAlphaImageList1);
        button->SetImageIndex(b.image);
        ShowHintOf(button, b.hint);
        *b.field = button;
    }

    rChkBox = Make<TCheckBox>(this, sPanel1, L"rChkBox", {179, 3, 17, 15});
    ShowHintOf(rChkBox, L"연속재생");

    VolumeBar = Make<TScrollBar>(this, sPanel1, L"VolumeBar", {198, 4, 155, 14});
    // Volume starts at 1 on a range from 0 to 10; balance starts at 1 on a range from -10 to 10,
    // and each hint shows that 1.
    VolumeBar->SetParams(1, 0, 10);
    VolumeBar->SetPageSize(0);
    ShowHintOf(VolumeBar, L"볼륨 [1]");
    BalanceBar = Make<TScrollBar>(this, sPanel1, L"BalanceBar", {198, 19, 155, 14});
    BalanceBar->SetParams(1, -10, 10);
    BalanceBar->SetPageSize(0);
    ShowHintOf(BalanceBar, L"밸런스 [1]");
}

void TRudedadMainForm::CreateBottomBar() {
    // Docked at the bottom, at y 242 with 24 of height it fills the client area down to 266.
    sPanel2 = Make<TPanel>(this, this, L"sPanel2", {0, 242, 557, 24});
    sPanel2->SetAlign(TAlign::alBottom);

    Prograss = Make<media::TDSTrackBar>(this, sPanel2, L"Prograss", {5, 2, 320, 20});
    Prograss->SetFilterGraph(tvGraph);
    Prograss->Frequency = 1;
    Prograss->TickMarks = TTickMark::tmBottomRight;
    Prograss->TickStyle = TTickStyle::tsAuto;
    ShowHintOf(Prograss, L"진행사항");

    sButton8 = Make<TBitBtn>(this, sPanel2, L"sButton8", {334, 1, 21, 21});
    sButton8->SetImages(sAlphaImageList1);
    sButton8->SetImageIndex(6);
    ShowHintOf(sButton8, L"재생목록 보이기");

    // A 1-wide, hidden bevel at x 357, between the show and hide list buttons.
    BottomBevel = Make<TBevel>(this, sPanel2, L"BottomBevel", {357, 2, 1, 20});
    BottomBevel->SetVisible(false);

    sButton9 = Make<TBitBtn>(this, sPanel2, L"sButton9", {361, 1, 21, 21});
    sButton9->SetImages(sAlphaImageList1);
    sButton9->SetImageIndex(5);
    ShowHintOf(sButton9, L"재생목록 감추기");

    ColorBox = Make<TColorBox>(this, sPanel2, L"ColorBox", {387, 0, 40, 22});
    ColorBox->SetColor(RGB(129, 174, 211));
    ColorBox->ItemHeight = 16;
    // Item 0 is the colour selected at start.
    ColorBox->SetItemIndex(0);
    ShowHintOf(ColorBox, L"Video Color");

    tvImage = Make<TImage>(this, sPanel2, L"tvImage", {507, 6, 45, 13});
    tvImage->Stretch = true;
    tvImage->Picture().LoadFromResource(L"ABOUTJPG", MAKEINTRESOURCEW(10));
    ShowHintOf(tvImage, L"About");
}

// Captions and images are written out here; the tray items use the same image indices as the
// buttons for the same actions (open 0, play 1, pause 2, stop 4, previous 5, next 6, snapshot 7).
void TRudedadMainForm::CreateMenus() {
    struct ItemLayout {
        TMenuItem** field;
        const wchar_t* name;
        const wchar_t* caption;
        int image;
    };
    auto build = [this](TPopupMenu* menu, std::initializer_list<ItemLayout> items) {
        menu->SetImages(sAlphaImageList1);
        // With manual hotkeys the &A to &D in the list menu's captions stay as written.
        menu->AutoHotkeys = TMenuAutoFlag::maManual;
        menu->AutoLineReduction = TMenuAutoFlag::maManual;
        for (const ItemLayout& l : items) {
            auto* item = new TMenuItem(this);
            item->SetName(l.name);
            item->Caption = l.caption;
            item->ImageIndex = l.image;
            menu->Add(item);
            *l.field = item;
        }
    };
    Popup = new TPopupMenu(this);
    Popup->SetName(L"Popup");
    build(Popup, {{&N1, L"N1", L"재생 (&A)", 1},
                  {&N2, L"N2", L"추가 (&B)", 9},
                  {&N3, L"N3", L"비우기 (&C)", 10},
                  {&N4, L"N4", L"전체비우기 (&D)", 11}});
    ListBox->PopupMenu = Popup;

    TrayPopup = new TPopupMenu(this);
    TrayPopup->SetName(L"TrayPopup");
    build(TrayPopup, {{&N5, L"N5", L"Ziduzuz", 8},
                      {&N6, L"N6", L"열기", 0},
                      {&N7, L"N7", L"재생", 1},
                      {&N8, L"N8", L"멈춤", 2},
                      {&N9, L"N9", L"정지", 4},
                      {&N10, L"N10", L"이전", 5},
                      {&N11, L"N11", L"다음", 6},
                      {&N12, L"N12", L"Snapshot", 7},
                      {&N13, L"N13", L"종료", 12}});
}

}  // namespace app
