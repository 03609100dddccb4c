#pragma once
// The settings the player keeps from one session to the next, as values: the
// ranges they are held to, what a first run stores, and what start-up found
// stored. Free of the file that holds them.
#include <optional>

namespace app {

// The ranges of the volume and balance bars, which a stored value is held to.
struct SettingRange {
    int min;
    int max;
};
inline constexpr SettingRange kVolumeRange{0, 10};
inline constexpr SettingRange kBalanceRange{-10, 10};

// The lines of the colour box; an index outside 0 to kColorCount - 1 selects
// no colour.
inline constexpr int kColorCount = 47;

// What a first run writes, and what stands in for a value that cannot be read.
inline constexpr int kFirstRunColorIndex = 0;
inline constexpr int kFirstRunVolume = 5;
inline constexpr int kFirstRunBalance = 0;
inline constexpr bool kFirstRunListShown = true;
inline constexpr bool kFirstRunContinuousPlay = true;

// The values as stored, not yet held to any range. An integer that could not
// be read (no number, or no key) is empty; a flag is true only for the exact
// word, so it always reads.
struct TStoredSettings {
    std::optional<int> ColorIndex;
    std::optional<int> Volume;
    std::optional<int> Balance;
    bool ListShown = kFirstRunListShown;
    bool ContinuousPlay = kFirstRunContinuousPlay;
};

}  // namespace app
