#pragma once
// The player's icon in the notification area: the first-version record,
// filled the same way for adding and deleting.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string>

namespace app {

inline constexpr UINT kTrayCallbackMessage = WM_USER + 1;  // 1025
inline constexpr UINT kTrayIconId = 100;
// The first version of the record ends right after its 64-byte tip: 88 bytes
// in a 32-bit process, 104 in a 64-bit one (the window and icon handles are
// pointer-sized and aligned). The shell tells the versions apart by this size
// as the running process lays the record out.
inline constexpr DWORD kTrayRecordSize = offsetof(NOTIFYICONDATAA, szTip) + 64;
static_assert(kTrayRecordSize == (sizeof(void*) == 8 ? 104 : 88));

NOTIFYICONDATAA MakeTrayRecord(HWND owner, HICON icon, const std::wstring& tip);
void AddTrayIcon(HWND owner, HICON icon, const std::wstring& tip);
void DeleteTrayIcon(HWND owner, HICON icon, const std::wstring& tip);

}  // namespace app
