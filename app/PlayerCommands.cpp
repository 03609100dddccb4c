#include "app/PlayerCommands.h"

namespace app {

std::optional<PlayerCommand> CommandForKey(WORD key, ui::TShiftState shift) {
    switch (key) {
    case VK_F1: return PlayerCommand::Open;
    case VK_F2: return PlayerCommand::Play;
    case VK_F3: return PlayerCommand::PauseResume;
    case VK_F4: return PlayerCommand::Stop;
    case VK_F5: return PlayerCommand::Previous;
    case VK_F6: return PlayerCommand::Next;
    case VK_F7: return PlayerCommand::Snapshot;
    case VK_INSERT: return PlayerCommand::Add;
    case VK_DELETE: return shift.OnlyCtrl() ? PlayerCommand::RemoveAll : PlayerCommand::Remove;
    default: return std::nullopt;
    }
}

bool FocusesList(PlayerCommand command) {
    return command == PlayerCommand::Add || command == PlayerCommand::Remove || command == PlayerCommand::RemoveAll;
}

}  // namespace app
