#pragma once
// Driving the running player as a user would: keys and mouse through the
// system's input queue, and what the user reads back (captions, list lines,
// menu items).
#include <windows.h>

#include <string>
#include <vector>

#include "PlayerProcess.h"

namespace e2e {

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
};

// Brings the window forward and presses and releases the key there.
void PressKey(HWND window, WORD key, Modifiers mods = {});
void MoveMouseTo(POINT screen);
void RightClickAt(HWND window, POINT client);
void ClickAt(HWND window, POINT client);
void DoubleClickAt(HWND window, POINT client);
bool WaitForCaption(HWND window, const std::wstring& caption, DWORD ms = 15000);

// The playlist box of the main window.
HWND PlaylistBox(HWND main);
int ListCount(HWND main);
int ListSelection(HWND main);
std::wstring ListLine(HWND main, int index);
void SelectListLine(HWND main, int index);

// The pane the video is shown in (and the time label drawn on).
HWND VideoPane(HWND main);

// The n-th button of the strip under the video, from the left.
HWND StripButton(HWND main, int index);
// Rests the mouse on the control (or a point of the screen) and reads the
// hint the player shows.
std::wstring HintOf(const PlayerProcess& player, HWND control);
std::wstring HintAt(const PlayerProcess& player, POINT screen);

// Right-clicks the tray icon until its menu shows (Wine occasionally drops
// the first request while the player is busy hiding itself); null if never.
HWND OpenTrayMenu(PlayerProcess& player, HWND main);

// Selects the first (VK_HOME) or last (VK_END) item of an open popup menu
// and confirms it; true once the menu has closed.
bool ChooseMenuItem(HWND menuWindow, WORD firstOrLast);
// Selects the item at this position from the top (separators count) and
// confirms it; true once the menu has closed.
bool ChooseMenuItemAt(HWND menuWindow, int position);

// A file dialog of the process with this title; fills in the name and
// confirms it.
bool AnswerFileDialog(PlayerProcess& player, const std::wstring& title, const std::wstring& name);

// Asks the shown snapshot window to save until it holds a frame: until one
// has passed the grabber, the save button answers that there is nothing to
// save (its box is cancelled and F7 captures again). True once a save dialog
// came instead, which is cancelled too.
bool WaitForCapturedSnapshot(const PlayerProcess& player, HWND snapshot);

// Hands the files to the window the way the shell's drop does.
bool DropFiles(const PlayerProcess& player, HWND target, const std::vector<std::wstring>& paths);

}  // namespace e2e
