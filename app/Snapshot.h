#pragma once
// The snapshot window: shows the frame captured while playing, captures
// again with F7, saves the picture as JPEG or BMP, copies it with Ctrl+C.
#include "skin/controls/sButton.h"
#include "ui/Buttons.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"

namespace ui {
class TSavePictureDialog;
}

namespace app {

class TSnapshotForm : public ui::TForm {
public:
    explicit TSnapshotForm(ui::TComponent* owner);

    ui::TImage* Image1 = nullptr;
    zz::skin::TsButton* sButton1 = nullptr;
    zz::skin::TsButton* sButton2 = nullptr;
    ui::TSavePictureDialog* SavePictureDialog1 = nullptr;

    // Copies the grabber's last frame into the picture while the main
    // window's graph is active; does nothing otherwise.
    void CaptureFrame();
    // Shows the window, centred over the main window the first time.
    void ShowSnapshot();

    void sButton1Click(ui::TComponent* sender);
    void sButton2Click(ui::TComponent* sender);
    void FormActivate(ui::TComponent* sender);
    void FormKeyUp(ui::TComponent* sender, WORD& key, ui::TShiftState shift);

private:
    void CreateLayout();
    bool shownBefore_ = false;
};

TSnapshotForm* SnapshotForm();

}  // namespace app
