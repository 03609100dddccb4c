#pragma once
// The player's named commands and the keys that run them. The function keys,
// the strip buttons, the list menu and the tray menu all bind to these.
#include <windows.h>

#include <optional>

#include "ui/Control.h"

namespace app {

enum class PlayerCommand {
    Open,         // open files, replacing the playlist
    Add,          // add files to the playlist
    Play,         // play the selected entry
    PauseResume,  // pause, or resume when paused
    Stop,
    Previous,
    Next,
    Snapshot,
    ShowList,
    HideList,
    Remove,     // remove the selected entry
    RemoveAll,  // empty the playlist
    Restore,    // bring the window back from the tray
    Exit,
};

// The command a released key runs in the main window, if any: F1 to F7 for
// the strip, Insert to add, Delete to remove (Ctrl+Delete, with Ctrl alone,
// removes all).
std::optional<PlayerCommand> CommandForKey(WORD key, ui::TShiftState shift);

// Commands run from the keyboard that leave the focus on the list.
bool FocusesList(PlayerCommand command);

}  // namespace app
