/*
 * Builds the about window in code and keeps a process-wide pointer to it, which the constructor
 * sets, AboutForm() returns and the destroy handler clears. The constructor lays out the panel and
 * labels first, then wires the form's events and gives both link labels one shared set of
 * handlers. ShowAbout centres the window over the main form on its first call only. Each
 * activation puts AppTitle into the title label, and Escape closes the window. A link click tries
 * OpenHomePage and shows a warning only when no browser started.
 */
#include "app/About.h"

#include "app/AppTitle.h"
#include "app/HomePage.h"
#include "ui/Application.h"

namespace app {

using namespace ui;
using zz::skin::TsLabelFX;

namespace {

// Each construction overwrites this pointer, and OnDestroy resets it to null.
TAboutForm* instance = nullptr;

// The maker behind the player: an invented workshop, reachable only at
// reserved names and numbers that belong to nobody.
struct MakerLines {
    const wchar_t* Name;
    const wchar_t* Telephone;
    const wchar_t* Mobile;
    const wchar_t* HomePage;
    const wchar_t* EMail;
};
// The parts are joined into label captions, and HomePage is also the address the click handler
// opens.
constexpr MakerLines kMaker{L"지두주즈 공방", L"02-0123-4567", L"010-0123-4567", L"http://ziduzuz.example",
                            L"help@ziduzuz.example"};

constexpr COLORREF kLinkColor = RGB(0, 0, 255);

}  // namespace

TAboutForm* AboutForm() { return instance; }

TAboutForm::TAboutForm(TComponent* owner) : TForm(owner) {
    instance = this;
    // Must run before the loop below, since Label5 and Label6 are still nullptr until CreateLayout
    // creates them.
    CreateLayout();
    OnActivate = [this](TComponent* s) { FormActivate(s); };
    OnKeyUp = [this](TComponent* s, WORD& key, TShiftState shift) { FormKeyUp(s, key, shift); };
    for (TsLabelFX* link : {Label5, Label6}) {
        link->OnClick = [this](TComponent* s) { Label5Click(s); };
        link->OnMouseMove = [this](TComponent* s, TShiftState, int, int) { Label5MouseMove(s); };
        link->OnMouseLeave = [this](TComponent* s) { Label5MouseLeave(s); };
    }
    // After destruction, AboutForm() returns null instead of a dangling pointer.
    OnDestroy = [](TComponent*) { instance = nullptr; };
}

void TAboutForm::CreateLayout() {
    SetName(L"AboutForm");
    SetCaption(L"");
    SetBorderStyle(TBorderStyle::bsSingle);
    // Only the close box remains; minimize and maximize are off.
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetClientSize(272, 146);
    Font().SetName(L"굴림체");
    Font().SetHeight(-12);
    // The form sees key events before the focused control, so Escape works wherever the focus is.
    KeyPreview = true;

    // The panel is inset by 10 on each side: 10 + 252 + 10 = 272 and 10 + 126 + 10 = 146, the
    // client size.
    sPanel1 = new zz::skin::TsPanel(this);
    sPanel1->SetName(L"sPanel1");
    sPanel1->SkinData()->SetSkinSection("PANEL_LOW");
    sPanel1->SetBounds(10, 10, 252, 126);
    sPanel1->SetParent(this);

    // This caption is only a placeholder; FormActivate replaces it with AppTitle.
    Label1 = NewLabel(L"Label1", 10, 124, L"Ziduzuz vx.x.x");
    Label1->SetHeight(21);
    Label1->Font().SetHeight(-13);
    Label1->Font().SetStyle(unsigned(TFontStyle::fsBold));
    // Rows are spaced 16 pixels apart (34, 50, 66, 82, 98), and each width fits its own text.
    Label2 = NewLabel(L"Label2", 34, 104, std::wstring(L"개발업체: ") + kMaker.Name);
    Label3 = NewLabel(L"Label3", 50, 146, std::wstring(L"전화번호: ") + kMaker.Telephone);
    Label4 = NewLabel(L"Label4", 66, 146, std::wstring(L"휴대전화: ") + kMaker.Mobile);
    Label5 = NewLabel(L"Label5", 82, 206, std::wstring(L"홈페이지: ") + kMaker.HomePage);
    Label6 = NewLabel(L"Label6", 98, 188, std::wstring(L"e - mail: ") + kMaker.EMail);
}

// Every label sits at x = 16 on sPanel1 and is 20 high, so sPanel1 must exist before this is
// called.
TsLabelFX* TAboutForm::NewLabel(const wchar_t* name, int top, int width, const std::wstring& text) {
    auto* label = new TsLabelFX(this);
    label->SetName(name);
    label->SetBounds(16, top, width, 20);
    label->Font().SetName(L"굴림체");
    label->Font().SetHeight(-12);
    label->Font().SetColor(clBlack);
    label->SetCaption(text);
    label->SetParent(sPanel1);
    return label;
}

void TAboutForm::ShowAbout() {
    // Example: a main form with Left 100 and Width 600 and this window's Width 280 gives a left of
    // 100 + (600 - 280) / 2 = 260.
    if (!shownBefore_) {
        shownBefore_ = true;
        // Without a main form the window keeps its default place, and the flag stays set, so it is
        // never centred later.
        if (TForm* main = Application->MainForm())
            SetBounds(main->Left() + (main->Width() - Width()) / 2, main->Top() + (main->Height() - Height()) / 2,
                      Width(), Height());
    }
    Show();
    // Raises the window even when it was already shown behind other windows.
    SetForegroundWindow(Handle());
}

void TAboutForm::FormActivate(TComponent*) { Label1->SetCaption(AppTitle); }

// The key goes on to the focused control as well.
void TAboutForm::FormKeyUp(TComponent*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) Close();
}

// Whichever link line was clicked, the home page opens.
void TAboutForm::Label5Click(TComponent*) {
    // A started browser of either kind ends the handler silently; the warning names the address so
    // the user can open it by hand.
    if (OpenHomePage(kMaker.HomePage) != TBrowserStart::NothingStarted) return;
    Application->MessageBox(std::wstring(L"웹 브라우저를 실행하지 못했습니다.\n홈페이지: ") + kMaker.HomePage, AppTitle,
                            MB_OK | MB_ICONWARNING);
}

// Either link line lights up the home-page line.
void TAboutForm::Label5MouseMove(TComponent*) {
    Label5->Font().SetColor(kLinkColor);
    Label5->Font().SetStyle(unsigned(TFontStyle::fsUnderline));
}

void TAboutForm::Label5MouseLeave(TComponent*) {
    // Style 0 clears the underline that the hover handler set.
    Label5->Font().SetColor(clWindowText);
    Label5->Font().SetStyle(0);
}

}  // namespace app
