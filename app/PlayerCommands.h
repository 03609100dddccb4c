#pragma once
// The player's commands, each one record: its name, key, hint, image and menu
// texts. The function keys, the strip buttons, the list menu and the tray
// menu all take what they run and show from here.
#include <windows.h>

#include <optional>
#include <span>
#include <string>

#include "app/PlayerModel.h"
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
    ContinuousPlay,  // the end of a file plays the next
    Remove,          // remove the selected entry
    RemoveAll,       // empty the playlist
    Restore,         // bring the window back from the tray
    Exit,
};

struct TCommandRecord {
    PlayerCommand Command;
    const wchar_t* Name;
    WORD Key = 0;            // 0: no key
    bool CtrlAlone = false;  // the key runs it only with Ctrl alone held
    const wchar_t* Hint = nullptr;
    const wchar_t* Text = nullptr;          // the tray menu's item
    const wchar_t* ListMenuText = nullptr;  // the list menu's item, with its accelerator
    int Image = -1;                         // of the player's image list
    bool FocusesList = false;               // run from a key, it leaves the focus on the list
};

std::span<const TCommandRecord> PlayerCommands();
const TCommandRecord& CommandRecord(PlayerCommand command);

// What a command shows as the model stands.
struct TCommandState {
    std::wstring Hint;
    std::wstring Text;
    std::wstring ListMenuText;
    int Image = -1;
    bool Enabled = true;
    bool Checked = false;
};
TCommandState CommandState(PlayerCommand command, const TPlayerModel& model);

// The command a released key runs in the main window, if any: F1 to F7 for
// the strip, Insert to add, Delete to remove (Ctrl+Delete, with Ctrl alone,
// removes all).
std::optional<PlayerCommand> CommandForKey(WORD key, ui::TShiftState shift);

// Commands run from the keyboard that leave the focus on the list.
bool FocusesList(PlayerCommand command);

}  // namespace app
