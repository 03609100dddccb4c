#pragma once
// The player's icon in the notification area: the first-version record,
// filled the same way for adding and deleting, and the icon's life across
// restarts of the shell.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <functional>
#include <string>

namespace app {

inline constexpr UINT kTrayCallbackMessage = WM_USER + 1;  // 1025
inline constexpr UINT kTrayIconId = 100;
inline constexpr size_t kTrayTipLength = 64;  // characters, terminator included
// The first version of the record ends right after its tip: 152 bytes in a
// 32-bit process, 168 in a 64-bit one (the window and icon handles are
// pointer-sized and aligned). The shell tells the versions apart by this size
// as the running process lays the record out.
inline constexpr DWORD kTrayRecordSize = offsetof(NOTIFYICONDATAW, szTip) + kTrayTipLength * sizeof(wchar_t);
static_assert(kTrayRecordSize == (sizeof(void*) == 8 ? 168 : 152));

NOTIFYICONDATAW MakeTrayRecord(HWND owner, HICON icon, const std::wstring& tip);

// The shell's notification call; tests put their own in its place.
using TShellNotify = std::function<BOOL(DWORD message, NOTIFYICONDATAW& record)>;
BOOL CallShellNotify(DWORD message, NOTIFYICONDATAW& record);

// How a refused add is tried again: the shell may still be starting (at
// logon, or right after it restarted).
struct TTrayRetry {
    UINT IntervalMs = 2000;
    int Attempts = 60;
};

// The icon of one window. It keeps the tip it was added with, so that it
// comes back the same after the shell has lost it.
class TTrayIcon {
public:
    TTrayIcon(HWND owner, HICON icon, TShellNotify shell = CallShellNotify, TTrayRetry retry = {});
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;
    ~TTrayIcon();

    void Add(const std::wstring& tip);
    void Delete();
    // The owner window's messages that concern the icon: the shell's restart
    // and the retry timer. True when the message was one of them.
    bool HandleMessage(UINT msg, WPARAM wp);

    static constexpr UINT_PTR kRetryTimer = 0x5A32;

private:
    void TryAdd();
    void StopRetrying();

    HWND owner_;
    HICON icon_;
    TShellNotify shell_;
    TTrayRetry retry_;
    std::wstring tip_;
    bool wanted_ = false;
    int attemptsLeft_ = 0;
};

// The message the shell broadcasts to every top-level window once its
// taskbar is (again) there.
UINT TaskbarCreatedMessage();

}  // namespace app
