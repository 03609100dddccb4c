/*
 * Formats 100-ns media time as h:mm:ss, dropping fractions; 36,650,000,000 gives "1:01:05".
 */
#include "app/PlaybackTime.h"

#include <cstdio>

namespace app {

std::wstring FormatTime(std::int64_t mediaTime) {
    const int seconds = static_cast<int>(static_cast<double>(mediaTime) / 10000000.0);
    wchar_t text[32];
    swprintf(text, 32, L"%d:%2.2d:%2.2d", seconds / 3600, seconds % 3600 / 60, seconds % 3600 % 60);
    return text;
}

}  // namespace app
