// Keys, the list's mouse and keys, and the one table that binds buttons and
// menu items to the player's commands.
#include "app/PlayerCommands.h"
#include "app/RudedadMain.h"
#include "media/DSTrackBar.h"

namespace app {

using namespace ui;
using namespace platform;

// Ties the player's commands to the controls that start them. bindings_ gives each command an
// optional button, list-menu item and tray item, and each one found gets a click handler that
// calls RunCommand. Keys, Enter and double-clicks on the list also lead into RunCommand, which
// first re-reads the list box selection and then calls the controller. This must run after the
// buttons and menu items have been stored in the form's fields.
void TRudedadMainForm::WireCommands() {
    using enum PlayerCommand;
    bindings_ = {
        {Open, sButton1, nullptr, N6},
        {Play, sButton2, N1, N7},
        {PauseResume, sButton3, nullptr, N8},
        {Stop, sButton4, nullptr, N9},
        {Previous, sButton5, nullptr, N10},
        {Next, sButton6, nullptr, N11},
        {Snapshot, sButton7, nullptr, N12},
        {ShowList, sButton8, nullptr, nullptr},
        {HideList, sButton9, nullptr, nullptr},
        {ContinuousPlay, rChkBox, nullptr, nullptr},
        {Add, nullptr, N2, nullptr},
        {Remove, nullptr, N3, nullptr},
        {RemoveAll, nullptr, N4, nullptr},
        {Restore, nullptr, nullptr, N5},
        {Exit, nullptr, nullptr, N13},
    };
    for (const TCommandBinding& b : bindings_) {
        // Captures the command by value, so each handler keeps its own command after the loop
        // moves on.
        auto run = [this, command = b.Command](TComponent*) { RunCommand(command); };
        if (b.Button) {
            b.Button->SetShowHint(true);
            // The box has ticked itself; the model takes its state from it.
            if (b.Command == ContinuousPlay) b.Button->OnClick = [this](TComponent* s) { rChkBoxClick(s); };
            else b.Button->OnClick = run;
        }
        // The lists hold null where a command has no item in that menu, so each item is checked
        // before it is wired.
        for (TMenuItem* item : {b.ListItem, b.TrayItem})
            if (item) item->OnClick = run;
    }

    OnKeyUp = [this](TComponent* s, WORD& key, TShiftState shift) { FormKeyUp(s, key, shift); };
    ListBox->OnClick = [this](TComponent*) { TakeListSelection(); };
    ListBox->OnKeyPress = [this](TComponent* s, wchar_t& key) { ListBoxKeyPress(s, key); };
    ListBox->OnDblClick = [this](TComponent* s) { ListBoxDblClick(s); };
    Prograss->SetOnTimer([this](TComponent* s, DWORD current, DWORD stop) { PrograssTimer(s, current, stop); });
}

// The list box tells of the user's picks as they happen; a selection set
// from outside (an assistive tool) tells nothing, so each command takes the
// box's selection once more before it runs.
void TRudedadMainForm::TakeListSelection() { controller_->Select(ListBox->ItemIndex()); }

// The selection is taken first, so Play, Remove and the others act on what the box shows right
// now.
void TRudedadMainForm::RunCommand(PlayerCommand command) {
    TakeListSelection();
    TPlayerController& c = *controller_;
    switch (command) {
    case PlayerCommand::Open: OpenFiles(true); break;
    case PlayerCommand::Add: OpenFiles(false); break;
    case PlayerCommand::Play: c.Play(); break;
    case PlayerCommand::PauseResume: c.PauseResume(); break;
    case PlayerCommand::Stop: c.Stop(); break;
    case PlayerCommand::Previous: c.Previous(); break;
    case PlayerCommand::Next: c.Next(); break;
    case PlayerCommand::Snapshot: TakeSnapshot(); break;
    case PlayerCommand::ShowList: c.SetListShown(true); break;
    case PlayerCommand::HideList: c.SetListShown(false); break;
    // Flips whatever the model holds, not the box's tick.
    case PlayerCommand::ContinuousPlay: c.SetContinuousPlay(!c.Model().ContinuousPlay); break;
    case PlayerCommand::Remove: RemoveEntries(false); break;
    case PlayerCommand::RemoveAll: RemoveEntries(true); break;
    case PlayerCommand::Restore: RestoreFromTray(); break;
    case PlayerCommand::Exit: Close(); break;
    }
}

// KeyPreview lets the form see keys before the focused control; setting key to 0 marks it handled.
// Only commands that FocusesList accepts move focus to the list.
void TRudedadMainForm::FormKeyUp(TComponent*, WORD& key, TShiftState shift) {
    const std::optional<PlayerCommand> command = CommandForKey(key, shift);
    if (!command) return;
    RunCommand(*command);
    if (FocusesList(*command)) ListBox->SetFocus();
    key = 0;
}

void TRudedadMainForm::ListBoxKeyPress(TComponent*, wchar_t& key) {
    // Enter (13) plays the selected entry; other keys go on to the box.
    if (key != 13) return;
    key = 0;
    RunCommand(PlayerCommand::Play);
}

void TRudedadMainForm::ListBoxDblClick(TComponent*) { RunCommand(PlayerCommand::Play); }

}  // namespace app
