/*
 * Commands come from one fixed table with one record per command. CommandRecord finds a record by
 * a linear search and throws when there is none. CommandState starts from that record's texts and
 * image, with null texts becoming empty. PauseResume instead takes its hint, text and image from
 * the model's pause state. Only ContinuousPlay is ever checked, and Enabled stays at its default.
 * CommandForKey searches the whole table by key and lets a Ctrl-alone record win over a plain one.
 */
#include "app/PlayerCommands.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace app {
namespace {

using enum PlayerCommand;

// Remove and RemoveAll share VK_DELETE and differ only in CtrlAlone. A key of 0 and an Image of -1
// mean none, and the trailing true marks FocusesList.
constexpr TCommandRecord kCommands[] = {
    {Open, L"Open", VK_F1, false, L"F1: 열기", L"열기", nullptr, 0},
    {Play, L"Play", VK_F2, false, L"F2: 재생", L"재생", L"재생 (&A)", 1},
    // Hint, text and image follow the pause state.
    {PauseResume, L"PauseResume", VK_F3, false, nullptr, nullptr, nullptr, -1},
    {Stop, L"Stop", VK_F4, false, L"F4: 정지", L"정지", nullptr, 4},
    {Previous, L"Previous", VK_F5, false, L"F5: 이전", L"이전", nullptr, 5},
    {Next, L"Next", VK_F6, false, L"F6: 다음", L"다음", nullptr, 6},
    {Snapshot, L"Snapshot", VK_F7, false, L"F7: Snapshot", L"Snapshot", nullptr, 7},
    {ShowList, L"ShowList", 0, false, L"재생목록 보이기", nullptr, nullptr, 6},
    {HideList, L"HideList", 0, false, L"재생목록 감추기", nullptr, nullptr, 5},
    {ContinuousPlay, L"ContinuousPlay", 0, false, L"연속재생", nullptr, nullptr, -1},
    {Add, L"Add", VK_INSERT, false, nullptr, nullptr, L"추가 (&B)", 9, true},
    {Remove, L"Remove", VK_DELETE, false, nullptr, nullptr, L"비우기 (&C)", 10, true},
    {RemoveAll, L"RemoveAll", VK_DELETE, true, nullptr, nullptr, L"전체비우기 (&D)", 11, true},
    {Restore, L"Restore", 0, false, nullptr, L"Ziduzuz", nullptr, 8},
    {Exit, L"Exit", 0, false, nullptr, L"종료", nullptr, 12},
};

// A null record text becomes an empty string, so TCommandState always holds real strings.
std::wstring TextOr(const wchar_t* text) { return text ? text : L""; }

}  // namespace

std::span<const TCommandRecord> PlayerCommands() { return kCommands; }

const TCommandRecord& CommandRecord(PlayerCommand command) {
    const auto* record = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [command](const TCommandRecord& r) { return r.Command == command; });
    // A command missing from the table throws instead of handing out an invalid reference.
    if (record == std::end(kCommands)) throw std::out_of_range("a player command without its record");
    return *record;
}

TCommandState CommandState(PlayerCommand command, const TPlayerModel& model) {
    const TCommandRecord& record = CommandRecord(command);
    // PauseResume's record holds no hint or text and an image of -1, so the model supplies them
    // below.
    TCommandState state{TextOr(record.Hint), TextOr(record.Text), TextOr(record.ListMenuText), record.Image};
    if (command == PauseResume) {
        state.Hint = PauseButtonHint(model.Pause);
        state.Text = PauseMenuCaption(model.Pause);
        state.Image = PauseImageIndex(model.Pause);
    }
    state.Checked = command == ContinuousPlay && model.ContinuousPlay;
    return state;
}

// A key held with Ctrl alone runs its Ctrl command where it has one, and its
// plain command otherwise.
std::optional<PlayerCommand> CommandForKey(WORD key, ui::TShiftState shift) {
    // Delete with Ctrl alone first records Remove, then meets RemoveAll and returns it. With
    // Shift+Ctrl, RemoveAll is skipped and Remove is returned.
    std::optional<PlayerCommand> found;
    for (const TCommandRecord& r : kCommands) {
        if (r.Key != key) continue;
        if (r.CtrlAlone && shift.OnlyCtrl()) return r.Command;
        if (!r.CtrlAlone) found = r.Command;
    }
    return found;
}

bool FocusesList(PlayerCommand command) { return CommandRecord(command).FocusesList; }

}  // namespace app
