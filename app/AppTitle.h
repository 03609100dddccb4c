#pragma once
// The player's name and version as every window and the tray show it.
#include <string>

namespace app {

// The idle title: application title, tray tip and caption while nothing plays.
inline const std::wstring AppTitle = L"Ziduzuz v1.1.31";

}  // namespace app
