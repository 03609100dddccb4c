/*
 * A small always-on-top window that shows one grabbed video frame and lets the user refresh it
 * with F7, copy it with Ctrl+C and save it to a file. The single live form is tracked in a
 * file-level pointer, set by the constructor and cleared when the form is destroyed, so
 * SnapshotForm returns null when no form exists. Frames come from the main form's sample grabber
 * and are drawn stretched into Image1.
 */
#include "app/Snapshot.h"

#include "app/RudedadMain.h"
#include "app/SnapshotPicture.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace app {

using namespace ui;
using namespace platform;

namespace {
TSnapshotForm* instance = nullptr;
}

TSnapshotForm* SnapshotForm() { return instance; }

TSnapshotForm::TSnapshotForm(TComponent* owner) : TForm(owner) {
    instance = this;
    CreateLayout();
    OnActivate = [this](TComponent* s) { FormActivate(s); };
    OnKeyUp = [this](TComponent* s, WORD& key, TShiftState shift) { FormKeyUp(s, key, shift); };
    sButton1->OnClick = [this](TComponent* s) { sButton1Click(s); };
    sButton2->OnClick = [this](TComponent* s) { sButton2Click(s); };
    OnDestroy = [](TComponent*) { instance = nullptr; };
}

void TSnapshotForm::CreateLayout() {
    SetName(L"SnapshotForm");
    SetCaption(L"Snapshot");
    SetBorderStyle(TBorderStyle::bsSingle);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetClientSize(357, 246);
    Font().SetName(L"굴림체");
    Font().SetHeight(-12);
    // Key preview lets FormKeyUp see F7, Escape and Ctrl+C whichever control has the focus.
    KeyPreview = true;

    Image1 = new TImage(this);
    Image1->SetName(L"Image1");
    Image1->SetBounds(0, 0, 357, 207);
    Image1->Stretch = true;
    Image1->SetHint(L"Snapshot(F7)");
    Image1->SetShowHint(true);
    Image1->SetParent(this);

    // Both buttons share a size and a row: 100 by 25 at y 215, below the 207-pixel-high image. At
    // x 147 and 250 they sit side by side with a 3-pixel gap.
    auto button = [this](const wchar_t* name, int x, const wchar_t* caption) {
        auto* b = new zz::skin::TsButton(this);
        b->SetName(name);
        b->SkinData()->SetSkinSection("BUTTON");
        b->SetBounds(x, 215, 100, 25);
        b->SetCaption(caption);
        b->TabStop = true;
        b->SetParent(this);
        return b;
    };
    sButton1 = button(L"sButton1", 147, L"저장");
    sButton2 = button(L"sButton2", 250, L"닫기");

    SavePictureDialog1 = new TSavePictureDialog(this);
    SavePictureDialog1->SetName(L"SavePictureDialog1");
    SavePictureDialog1->DefaultExt = L"bmp";
    SavePictureDialog1->Filter = L"*.jpg, *.bmp|*.jpg;*.bmp|*.jpg|*.jpg|*.bmp|*.bmp";
    // The filter text holds three description and pattern pairs; index 1 selects the first, which
    // lists both kinds of file.
    SavePictureDialog1->FilterIndex = 1;
    SavePictureDialog1->Options = {.hideReadOnly = true, .enableSizing = true, .overwritePrompt = false};
}

void TSnapshotForm::CaptureFrame() {
    auto* main = dynamic_cast<TRudedadMainForm*>(Application->MainForm());
    // Grabs only while the main form's graph is active; otherwise the picture keeps its last
    // frame.
    if (!main || !main->tvGrabber || !main->tvGraph->Active()) return;
    if (main->tvGrabber->GetBitmap(&Image1->Picture())) Image1->Invalidate();
}

void TSnapshotForm::ShowSnapshot() {
    // The form is centred over the main form on the first showing only, so later showings stay
    // where the user moved it. A main form at left 100 and width 800 puts a 373-wide form at left
    // 313.
    if (!shownBefore_) {
        shownBefore_ = true;
        if (TForm* main = Application->MainForm())
            SetBounds(main->Left() + (main->Width() - Width()) / 2, main->Top() + (main->Height() - Height()) / 2,
                      Width(), Height());
    }
    Show();
    SetForegroundWindow(Handle());
}

void TSnapshotForm::FormActivate(TComponent*) { sButton1->SetFocus(); }

void TSnapshotForm::FormKeyUp(TComponent*, WORD& key, TShiftState shift) {
    if (key == VK_F7) {
        CaptureFrame();
    } else if (key == VK_ESCAPE) {
        Close();
    } else if (key == 'C' && shift.OnlyCtrl()) {
        if (!Image1->Picture().Empty()) CopyPictureToClipboard(Handle(), Image1->Picture().Bitmap());
    } else {
        return;
    }
    // Zeroing the key marks it handled; keys not matched above return first and keep their value.
    key = 0;
}

// A picture that was never filled has nothing to save: say so rather than
// writing an empty file.
void TSnapshotForm::sButton1Click(TComponent*) {
    if (Image1->Picture().Empty()) {
        Application->MessageBox(L"저장할 화면이 없습니다. 재생 중에 F7로 화면을 잡으십시오.", Caption(),
                                MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!SavePictureDialog1->Execute(Handle())) return;
    WriteSnapshotFile(SavePictureDialog1->FileName, Image1->Picture().Bitmap());
}

void TSnapshotForm::sButton2Click(TComponent*) { Close(); }

}  // namespace app
