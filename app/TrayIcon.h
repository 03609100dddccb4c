#pragma once
// The player's icon in the notification area: the first-version record of
// 88 bytes, filled the same way for adding and deleting.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace app {

inline constexpr UINT kTrayCallbackMessage = WM_USER + 1;  // 1025
inline constexpr UINT kTrayIconId = 100;
inline constexpr DWORD kTrayRecordSize = 88;

NOTIFYICONDATAA MakeTrayRecord(HWND owner, HICON icon, const std::wstring& tip);
void AddTrayIcon(HWND owner, HICON icon, const std::wstring& tip);
void DeleteTrayIcon(HWND owner, HICON icon, const std::wstring& tip);

}  // namespace app
