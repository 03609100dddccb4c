#include "app/HomePage.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/Handles.h"

namespace app {
namespace {

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The command line the player has always run; the path is quoted, since the
// program folder's name holds blanks.
bool StartFixedBrowser(const std::wstring& address) {
    if (!FileExists(FixedBrowserPath)) return false;
    std::wstring command = L"\"" + FixedBrowserPath + L"\" " + address;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    const platform::UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    return true;
}

// No error dialog of the shell's own: the caller says what went wrong.
bool StartDefaultBrowser(const std::wstring& address) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = address.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

}  // namespace

TBrowserStart OpenHomePage(const std::wstring& address) {
    if (StartFixedBrowser(address)) return TBrowserStart::FixedBrowser;
    if (StartDefaultBrowser(address)) return TBrowserStart::ShellDefault;
    return TBrowserStart::NothingStarted;
}

}  // namespace app
