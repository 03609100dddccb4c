#pragma once
// The about window: the player's title with its version and the maker's
// contact lines on a skinned panel; the home-page and e-mail lines are links
// to the maker's home page. Created hidden; closing only hides it.
#include "skin/controls/sLabelFX.h"
#include "skin/controls/sPanel.h"
#include "ui/Form.h"

namespace app {

class TAboutForm : public ui::TForm {
public:
    explicit TAboutForm(ui::TComponent* owner);

    zz::skin::TsPanel* sPanel1 = nullptr;
    zz::skin::TsLabelFX* Label1 = nullptr;
    zz::skin::TsLabelFX* Label2 = nullptr;
    zz::skin::TsLabelFX* Label3 = nullptr;
    zz::skin::TsLabelFX* Label4 = nullptr;
    zz::skin::TsLabelFX* Label5 = nullptr;
    zz::skin::TsLabelFX* Label6 = nullptr;

    // Shows the window: centred over the main window the first time, later
    // where it was left.
    void ShowAbout();

    void FormActivate(ui::TComponent* sender);
    void FormKeyUp(ui::TComponent* sender, WORD& key, ui::TShiftState shift);
    // Shared by both link lines.
    void Label5Click(ui::TComponent* sender);
    void Label5MouseMove(ui::TComponent* sender);
    void Label5MouseLeave(ui::TComponent* sender);

private:
    void CreateLayout();
    zz::skin::TsLabelFX* NewLabel(const wchar_t* name, int top, int width, const std::wstring& text);
    bool shownBefore_ = false;
};

// The one about window of the process, null before it is created.
TAboutForm* AboutForm();

}  // namespace app
