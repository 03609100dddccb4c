#pragma once
// Media time (100-nanosecond units) as the player shows it.
#include <cstdint>
#include <string>

namespace app {

// "h:mm:ss"; the seconds are truncated, the hours never wrap at 24.
std::wstring FormatTime(std::int64_t mediaTime);

}  // namespace app
