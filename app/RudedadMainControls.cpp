// The main window's component tree: positions, sizes, alignments, hints and
// images as laid out.
#include "app/MainLayoutTable.h"
#include "app/PlayerCommands.h"
#include "app/PlayerImages.h"
#include "app/RudedadMain.h"
#include "app/StartupPhases.h"
#include "media/DSTrackBar.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"
#include "placement/Placemnt.h"
#include "skin/manager/sSkinManager.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sLabelFX.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBar.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "ui/Dialogs.h"

namespace app {

using namespace ui;
using namespace platform;

namespace {

// Builds the main window from the rows of MainWindowLayout instead of hand-written code.
// CreateLayout sets up the form, then the skin manager, media components and image list, then one
// control per row through NewControl and ApplySkinLook. FindLaidOutControls then looks each
// control up by name into the form's fields, ConfigureControls sets what the rows do not carry,
// and CreateMenus builds the popups from command states. Rows are made in table order and a parent
// is looked up by name when its child is made, so a row can name only a parent made by an earlier
// row. NewControl maps each kind to a new control, gives plain panels no outer bevel, and returns
// nullptr for a value outside the listed kinds.
ui::TControl* NewControl(TComponent* owner, TControlKind kind) {
    switch (kind) {
    case TControlKind::Panel: {
        auto* panel = new TPanel(owner);
        panel->SetBevelOuter(TBevelCut::bvNone);
        return panel;
    }
    case TControlKind::SkinnedPanel: return new zz::skin::TsPanel(owner);
    case TControlKind::IconButton: return new zz::skin::TsBitBtn(owner);
    case TControlKind::CheckBox: return new zz::skin::TsCheckBox(owner);
    case TControlKind::ScrollBar: return new zz::skin::TsScrollBar(owner);
    case TControlKind::EffectLabel: return new zz::skin::TsLabelFX(owner);
    case TControlKind::VideoWindow: return new media::TDSVideoWindowEx2(owner);
    case TControlKind::ListBox: return new TListBox(owner);
    case TControlKind::TrackBar: return new media::TDSTrackBar(owner);
    case TControlKind::Bevel: return new TBevel(owner);
    case TControlKind::ColorBox: return new TColorBox(owner);
    case TControlKind::Picture: return new TImage(owner);
    }
    return nullptr;
}

// Only a row with a Section, made as a control that implements IacSkinnedControl, gets a skin
// section; list boxes, bevels and pictures pass by. Icon buttons all share the given image list
// and show the row's Image index.
void ApplySkinLook(ui::TControl* control, const TControlLayout& row, zz::skin::TsAlphaImageList* images) {
    if (row.Section)
        if (auto* skinned = dynamic_cast<zz::skin::IacSkinnedControl*>(control))
            skinned->SkinData()->SetSkinSection(row.Section);
    if (row.Kind == TControlKind::IconButton) {
        // The static_cast holds because NewControl makes a TsBitBtn for every IconButton row.
        auto* button = static_cast<zz::skin::TsBitBtn*>(control);
        button->SetImages(images);
        button->SetImageIndex(row.Image);
    }
}

// Returns nullptr when no component has that name, or when the one found is of another type.
template <typename T>
T* Named(const TComponent& owner, const wchar_t* name) {
    return dynamic_cast<T*>(owner.FindComponent(name));
}

}  // namespace

void TRudedadMainForm::CreateLayout() {
    SetName(L"RudedadMainForm");
    SetClientSize(MainClientSize().Width, MainClientSize().Height);
    SetColor(clBtnFace);
    Font().SetName(L"MS Sans Serif");
    Font().SetHeight(-11);
    KeyPreview = true;

    // The two marks fall on either side of making the skin manager, so that step gets its own
    // entry.
    startup::Mark(L"main form object");
    CreateSkinManager();
    startup::Mark(L"skin activation");
    // The media components and the image list must exist before the rows: ApplySkinLook hands
    // buttons sAlphaImageList1, and ConfigureControls links controls to tvGraph.
    CreateMediaComponents();
    sAlphaImageList1 = new zz::skin::TsAlphaImageList(this);
    sAlphaImageList1->SetName(L"sAlphaImageList1");
    LoadPlayerImages(*sAlphaImageList1);

    for (const TControlLayout& row : MainWindowLayout()) CreateControl(row);
    // The order matters: ConfigureControls and CreateMenus use the fields filled here without
    // checking them, and CreateMenus hangs Popup on ListBox.
    FindLaidOutControls();
    ConfigureControls();
    CreateMenus();

    // Switched on at start-up, once it knows the file.
    FormPct = new placement::TFormPlacement(this);
    FormPct->SetName(L"FormPct");
    FormPct->SetActive(false);
}

// An empty Parent means the form itself; any other name is looked up among the components made so
// far.
void TRudedadMainForm::CreateControl(const TControlLayout& row) {
    ui::TControl* control = NewControl(this, row.Kind);
    control->SetName(std::wstring(row.Name));
    control->SetBounds(row.X, row.Y, row.Width, row.Height);
    control->SetAlign(row.Align);
    ApplySkinLook(control, row, sAlphaImageList1);
    if (row.Hint) {
        control->SetHint(row.Hint);
        control->SetShowHint(true);
    }
    const std::wstring parentName(row.Parent);
    auto* parent = parentName.empty() ? this : Named<TWinControl>(*this, parentName.c_str());
    control->SetParent(parent);
}

// Each name here must match a row's Name and each type its Kind, or the field stays null;
// ConfigureControls, CreateMenus and WireCommands all use these fields.
void TRudedadMainForm::FindLaidOutControls() {
    MainPanel = Named<TPanel>(*this, L"MainPanel");
    Panel1 = Named<TPanel>(*this, L"Panel1");
    sPanel1 = Named<zz::skin::TsPanel>(*this, L"sPanel1");
    sButton1 = Named<zz::skin::TsBitBtn>(*this, L"sButton1");
    sButton2 = Named<zz::skin::TsBitBtn>(*this, L"sButton2");
    sButton3 = Named<zz::skin::TsBitBtn>(*this, L"sButton3");
    sButton4 = Named<zz::skin::TsBitBtn>(*this, L"sButton4");
    sButton5 = Named<zz::skin::TsBitBtn>(*this, L"sButton5");
    sButton6 = Named<zz::skin::TsBitBtn>(*this, L"sButton6");
    sButton7 = Named<zz::skin::TsBitBtn>(*this, L"sButton7");
    rChkBox = Named<zz::skin::TsCheckBox>(*this, L"rChkBox");
    VolumeBar = Named<zz::skin::TsScrollBar>(*this, L"VolumeBar");
    BalanceBar = Named<zz::skin::TsScrollBar>(*this, L"BalanceBar");
    VideoWin = Named<media::TDSVideoWindowEx2>(*this, L"VideoWin");
    TimeLabel = Named<zz::skin::TsLabelFX>(*this, L"TimeLabel");
    ListBox = Named<TListBox>(*this, L"ListBox");
    sPanel2 = Named<zz::skin::TsPanel>(*this, L"sPanel2");
    Prograss = Named<media::TDSTrackBar>(*this, L"Prograss");
    sButton8 = Named<zz::skin::TsBitBtn>(*this, L"sButton8");
    BottomBevel = Named<TBevel>(*this, L"BottomBevel");
    sButton9 = Named<zz::skin::TsBitBtn>(*this, L"sButton9");
    ColorBox = Named<TColorBox>(*this, L"ColorBox");
    tvImage = Named<TImage>(*this, L"tvImage");
}

// What the rows do not say: links, ranges, fonts and pictures.
void TRudedadMainForm::ConfigureControls() {
    // tvGrabber is null when the platform has no grabber, so only it is checked here.
    VideoWin->SetFilterGraph(tvGraph);
    // After the video window: rendering a file tries the filters added last
    // first, and a grabber added before the renderer is passed by, leaving
    // snapshots nothing to capture.
    if (tvGrabber) tvGrabber->SetFilterGraph(tvGraph);
    VideoWin->SetAspectRatio(media::TRatioModes::rmLetterBox);
    VideoWin->SetColor(clBlack);

    TimeLabel->SetCaption(L"0:00:00 / 0:00:00");
    TimeLabel->Font().SetName(L"MS Sans Serif");
    TimeLabel->Font().SetHeight(-11);
    TimeLabel->Font().SetColor(clBlack);
    // A custom shadow with a blur count of 0 for the time text.
    TimeLabel->Shadow().SetMode(zz::skin::TsShadowMode::smCustom);
    TimeLabel->Shadow().SetBlurCount(0);

    ListBox->SetItemHeight(13);

    // The bars and the colour box start where the model does; start-up then
    // shows the stored values.
    const TPlayerModel laidOut;
    VolumeBar->SetParams(laidOut.Volume, kVolumeRange.min, kVolumeRange.max);
    // A page size of 0 keeps the thumb small and lets the position reach the range's maximum.
    VolumeBar->SetPageSize(0);
    BalanceBar->SetParams(laidOut.Balance, kBalanceRange.min, kBalanceRange.max);
    BalanceBar->SetPageSize(0);

    // The progress bar follows the same graph as the video window.
    Prograss->SetFilterGraph(tvGraph);
    Prograss->Frequency = 1;
    Prograss->TickMarks = TTickMark::tmBottomRight;
    Prograss->TickStyle = TTickStyle::tsAuto;

    BottomBevel->SetVisible(false);

    ColorBox->SetColor(RGB(129, 174, 211));
    ColorBox->ItemHeight = 16;
    ColorBox->SetItemIndex(laidOut.ColorIndex);

    tvImage->Stretch = true;
    tvImage->Picture().LoadFromResource(L"ABOUTJPG", MAKEINTRESOURCEW(10));
}

// The internal skin comes from the exe's resources; it becomes active as the
// layout is loaded and tells every skinned window of the process.
void TRudedadMainForm::CreateSkinManager() {
    sSkinManager1 = new zz::skin::TsSkinManager(this);
    sSkinManager1->SetName(L"sSkinManager1");
    // The internal skin's Name must stay equal to the name passed to SetSkinName at the end, or no
    // skin is chosen.
    zz::skin::TsStoredSkin& skin = sSkinManager1->InternalSkins().Add();
    skin.Name = L"Tideglaze (internal)";
    skin.Data = zz::skin::LoadRcData(L"TIDEGLAZE");
    sSkinManager1->SetSkinDirectory(L"c:\\Skins");
    sSkinManager1->MenuSupport.IcoLineSkin = L"ICOLINE";
    // Every ThirdParty entry is replaced by a single space.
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
    // Without the platform's grabber the player still plays; only the
    // snapshot command is lost, and it says why when asked.
    if (media::TSampleGrabber::Available()) {
        tvGrabber = new media::TSampleGrabber(this);
        tvGrabber->SetName(L"tvGrabber");
    }

    tvOpenDialog = new TOpenPictureDialog(this);
    tvOpenDialog->SetName(L"tvOpenDialog");
    tvOpenDialog->Options = {
        .hideReadOnly = true, .allowMultiSelect = true, .pathMustExist = true, .enableSizing = true};
    tvOpenDialog->Filter =
        L"*.*|*.*|비디오파일|*.avi;*.mpg;*.mpeg;*.mov;*.wmv;*.asf|"
        L"오디오파일|*.mp3;*.wav;*.swa;*.mid;*.midi;*.rmi|이미지파일|*.bmp;*.jpg;*.jpeg";
    // Filter indices count from 1, so index 1 picks the first pair, "*.*".
    tvOpenDialog->FilterIndex = 1;
}

// The items take their texts and images from the commands they run.
void TRudedadMainForm::CreateMenus() {
    // Each item names the form field that receives it, its component name, and the command it
    // stands for.
    struct ItemLayout {
        TMenuItem** field;
        const wchar_t* name;
        PlayerCommand command;
    };
    // Captions and images come from a default model, so items that change with state start with
    // their start-up text.
    const TPlayerModel asStarted;
    // listMenu chooses the command's list-menu text over its plain text; both menus take their
    // images from the shared image list.
    auto build = [&](TPopupMenu* menu, bool listMenu, std::initializer_list<ItemLayout> items) {
        menu->SetImages(sAlphaImageList1);
        // Manual hotkeys and line reduction keep the captions exactly as the commands give them.
        menu->AutoHotkeys = TMenuAutoFlag::maManual;
        menu->AutoLineReduction = TMenuAutoFlag::maManual;
        for (const ItemLayout& l : items) {
            const TCommandState state = CommandState(l.command, asStarted);
            auto* item = new TMenuItem(this);
            item->SetName(l.name);
            item->Caption = listMenu ? state.ListMenuText : state.Text;
            item->ImageIndex = state.Image;
            // Storing the item in its field is what lets WireCommands bind it later.
            menu->Add(item);
            *l.field = item;
        }
    };
    using enum PlayerCommand;
    Popup = new TPopupMenu(this);
    Popup->SetName(L"Popup");
    build(Popup, true, {{&N1, L"N1", Play}, {&N2, L"N2", Add}, {&N3, L"N3", Remove}, {&N4, L"N4", RemoveAll}});
    // ListBox must already be found, since it gets the list menu here.
    ListBox->PopupMenu = Popup;

    TrayPopup = new TPopupMenu(this);
    TrayPopup->SetName(L"TrayPopup");
    build(TrayPopup, false,
          {{&N5, L"N5", Restore},
           {&N6, L"N6", Open},
           {&N7, L"N7", Play},
           {&N8, L"N8", PauseResume},
           {&N9, L"N9", Stop},
           {&N10, L"N10", Previous},
           {&N11, L"N11", Next},
           {&N12, L"N12", Snapshot},
           {&N13, L"N13", Exit}});
}

}  // namespace app
