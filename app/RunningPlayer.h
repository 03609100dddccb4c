#pragma once
// The running copy of the player as other starts meet it: the named mutex
// that marks it, the mark on its main window by which a start with files
// finds it, and the hand-over of those files.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handles.h"

namespace app {

// The mutex of the running copy, created owned; empty when another copy
// holds it (or it could not be made).
platform::UniqueKernelHandle TakeRunningMark();

// A window property only the player sets, on its main window, once that
// window takes hand-overs. A title can be any program's; this name is ours.
inline constexpr const wchar_t* kPlayerWindowProperty = L"Ziduzuz.HandOverWindow.ZZF1";
void MarkPlayerWindow(HWND main);
void UnmarkPlayerWindow(HWND main);

// The running player's main window, or null while it has none that takes
// hand-overs.
HWND FindRunningPlayer();

// How a start with files ended that found another copy running.
enum class TSecondStart {
    HandedOver,  // the running player took the files
    Refused,     // it did not answer or would not take them
    NoPlayer,    // no window took hand-overs within the wait
    Running,     // the other copy ended meanwhile: this start now holds the mark
};

// Sends the files to the running player, waiting up to `waitMs` for its
// window to come up (a copy just started holds the mutex before it has one).
// With TSecondStart::Running, `mark` holds this start's own mutex.
TSecondStart HandOverToRunningPlayer(const std::vector<std::wstring>& files, DWORD waitMs,
                                     platform::UniqueKernelHandle& mark);

// Whether a start of this program other than this one and those listed
// (starts whose files have already arrived) is running: such a start may
// still be on its way with files.
bool OtherStartsRunning(const std::vector<DWORD>& arrived);

// The creation time of a process (100-ns units since 1601), by which
// hand-overs are put in start order; the current time when it cannot be
// read.
std::uint64_t ProcessStartTime(DWORD processId);

}  // namespace app
