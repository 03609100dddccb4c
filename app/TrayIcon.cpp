#include "app/TrayIcon.h"

#include <cstring>

#include "platform/Text.h"

namespace app {

NOTIFYICONDATAA MakeTrayRecord(HWND owner, HICON icon, const std::wstring& tip) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = kTrayRecordSize;
    nid.hWnd = owner;
    nid.uID = kTrayIconId;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kTrayCallbackMessage;
    nid.hIcon = icon;
    // The first-version tip field holds 64 bytes with the terminator.
    const std::string ansi = platform::WideToAnsi(tip);
    std::strncpy(nid.szTip, ansi.c_str(), 63);
    nid.szTip[63] = '\0';
    return nid;
}

void AddTrayIcon(HWND owner, HICON icon, const std::wstring& tip) {
    NOTIFYICONDATAA nid = MakeTrayRecord(owner, icon, tip);
    Shell_NotifyIconA(NIM_ADD, &nid);
}

void DeleteTrayIcon(HWND owner, HICON icon, const std::wstring& tip) {
    NOTIFYICONDATAA nid = MakeTrayRecord(owner, icon, tip);
    Shell_NotifyIconA(NIM_DELETE, &nid);
}

}  // namespace app
