/*
 * Checks the key table that turns function keys, Insert and Delete with their shift states into
 * player commands, and which commands leave the focus on the list.
 */
#include <gtest/gtest.h>

#include "app/PlayerCommands.h"

using app::CommandForKey;
using app::PlayerCommand;

// The shift state must match exactly: Ctrl+Delete clears the list but Ctrl+Shift+Delete is a plain
// Remove, and F8 and Enter give no command at all.
TEST(PlayerCommands, KeysRunTheirCommands) {
    const ui::TShiftState none{};
    const ui::TShiftState ctrl{.ctrl = true};
    const ui::TShiftState ctrlShift{.shift = true, .ctrl = true};
    struct Case {
        WORD key;
        ui::TShiftState shift;
        std::optional<PlayerCommand> expected;
    };
    const Case cases[] = {
        {VK_F1, none, PlayerCommand::Open},
        {VK_F2, none, PlayerCommand::Play},
        {VK_F3, none, PlayerCommand::PauseResume},
        {VK_F4, none, PlayerCommand::Stop},
        {VK_F5, none, PlayerCommand::Previous},
        {VK_F6, none, PlayerCommand::Next},
        {VK_F7, none, PlayerCommand::Snapshot},
        {VK_INSERT, none, PlayerCommand::Add},
        {VK_DELETE, none, PlayerCommand::Remove},
        {VK_DELETE, ctrl, PlayerCommand::RemoveAll},
        {VK_DELETE, ctrlShift, PlayerCommand::Remove},
        {VK_F8, none, std::nullopt},
        {VK_RETURN, none, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandForKey(c.key, c.shift), c.expected) << "key " << c.key;
}

TEST(PlayerCommands, OnlyListEditsLeaveTheFocusOnTheList) {
    EXPECT_TRUE(app::FocusesList(PlayerCommand::Add));
    EXPECT_TRUE(app::FocusesList(PlayerCommand::Remove));
    EXPECT_TRUE(app::FocusesList(PlayerCommand::RemoveAll));
    EXPECT_FALSE(app::FocusesList(PlayerCommand::Play));
    EXPECT_FALSE(app::FocusesList(PlayerCommand::Open));
}
