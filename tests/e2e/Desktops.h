#pragma once
// The looks are read on both desktops a user meets: Wine's as it is (no
// composition, as on Windows 7 with composition off), and a composed one as
// Windows 8 and later always have.
#include <gtest/gtest.h>

#include <string>

#include "PlayerProcess.h"

namespace e2e {

inline auto BothDesktops() { return ::testing::Values(Desktop::AsWineHasIt, Desktop::Composed); }

inline std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) {
    return info.param == Desktop::Composed ? "Composed" : "AsWineHasIt";
}

// The review sheet's file name for the desktop: "frames.png" on Wine's,
// "frames-composed.png" on the composed one.
inline std::string SheetName(const std::string& stem, Desktop desktop) {
    return stem + (desktop == Desktop::Composed ? "-composed" : "") + ".png";
}

// On the composed desktop the player must have asked the stand-in (so its
// answer "on" is what it went by); on Wine's it never meets the stand-in.
inline void ExpectDesktopAsked(const PlayerProcess& player, Desktop desktop) {
    if (desktop == Desktop::Composed)
        EXPECT_GT(player.CompositionQuestions(), 0) << "the player never asked the composed desktop's stand-in";
    else EXPECT_EQ(player.CompositionQuestions(), 0);
}

}  // namespace e2e
