#pragma once
// Opening the maker's home page from the about window's link lines.
#include <string>

namespace app {

enum class TBrowserStart { FixedBrowser, ShellDefault, NothingStarted };

// The browser the player has always started, at its fixed place.
inline const std::wstring FixedBrowserPath = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";

// Starts the fixed browser with the address; where it is missing or does not
// start, the address goes to the shell, which opens the user's default
// browser. Never waits for the browser.
TBrowserStart OpenHomePage(const std::wstring& address);

}  // namespace app
