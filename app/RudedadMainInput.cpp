// Keys, the list's mouse and keys, and the one table that binds buttons and
// menu items to the player's commands.
#include "app/PlayerCommands.h"
#include "app/RudedadMain.h"
#include "media/DSTrackBar.h"

namespace app {

using namespace ui;
using namespace platform;

void TRudedadMainForm::WireCommands() {
    struct Binding {
        PlayerCommand command;
        std::vector<TNotifyEvent*> triggers;
    };
    const Binding bindings[] = {
        {PlayerCommand::Open, {&sButton1->OnClick, &N6->OnClick}},
        {PlayerCommand::Play, {&sButton2->OnClick, &N7->OnClick, &N1->OnClick}},
        {PlayerCommand::PauseResume, {&sButton3->OnClick, &N8->OnClick}},
        {PlayerCommand::Stop, {&sButton4->OnClick, &N9->OnClick}},
        {PlayerCommand::Previous, {&sButton5->OnClick, &N10->OnClick}},
        {PlayerCommand::Next, {&sButton6->OnClick, &N11->OnClick}},
        {PlayerCommand::Snapshot, {&sButton7->OnClick, &N12->OnClick}},
        {PlayerCommand::ShowList, {&sButton8->OnClick}},
        {PlayerCommand::HideList, {&sButton9->OnClick}},
        {PlayerCommand::Add, {&N2->OnClick}},
        {PlayerCommand::Remove, {&N3->OnClick}},
        {PlayerCommand::RemoveAll, {&N4->OnClick}},
        {PlayerCommand::Restore, {&N5->OnClick}},
        {PlayerCommand::Exit, {&N13->OnClick}},
    };
    for (const Binding& b : bindings)
        for (TNotifyEvent* trigger : b.triggers)
            *trigger = [this, command = b.command](TComponent* sender) { RunCommand(command, sender); };

    OnKeyUp = [this](TComponent* s, WORD& key, TShiftState shift) { FormKeyUp(s, key, shift); };
    ListBox->OnKeyPress = [this](TComponent* s, wchar_t& key) { ListBoxKeyPress(s, key); };
    ListBox->OnDblClick = [this](TComponent* s) { ListBoxDblClick(s); };
    Prograss->SetOnTimer([this](TComponent* s, DWORD current, DWORD stop) { PrograssTimer(s, current, stop); });
}

void TRudedadMainForm::RunCommand(PlayerCommand command, TComponent* sender) {
    switch (command) {
    case PlayerCommand::Open: sButton1Click(sender); break;
    case PlayerCommand::Add: OpenFiles(false); break;
    case PlayerCommand::Play: sButton2Click(sender); break;
    case PlayerCommand::PauseResume: sButton3Click(sender); break;
    case PlayerCommand::Stop: sButton4Click(sender); break;
    case PlayerCommand::Previous: sButton5Click(sender); break;
    case PlayerCommand::Next: sButton6Click(sender); break;
    case PlayerCommand::Snapshot: sButton7Click(sender); break;
    case PlayerCommand::ShowList: sButton8Click(sender); break;
    case PlayerCommand::HideList: sButton9Click(sender); break;
    case PlayerCommand::Remove: RemoveEntries(false); break;
    case PlayerCommand::RemoveAll: RemoveEntries(true); break;
    case PlayerCommand::Restore: RestoreFromTray(); break;
    case PlayerCommand::Exit: Close(); break;
    }
}

void TRudedadMainForm::FormKeyUp(TComponent*, WORD& key, TShiftState shift) {
    const std::optional<PlayerCommand> command = CommandForKey(key, shift);
    if (!command) return;
    RunCommand(*command, this);
    if (FocusesList(*command)) ListBox->SetFocus();
    key = 0;
}

void TRudedadMainForm::ListBoxKeyPress(TComponent*, wchar_t& key) {
    if (key != 13) return;
    key = 0;
    RunCommand(PlayerCommand::Play, ListBox);
}

void TRudedadMainForm::ListBoxDblClick(TComponent*) { RunCommand(PlayerCommand::Play, ListBox); }

}  // namespace app
