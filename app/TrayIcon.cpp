/*
 * Keeps one notification-area icon present. Add stores the tip and tries the shell, and TryAdd
 * arms a timer when the shell refuses. The owner window passes its messages to HandleMessage,
 * which retries on the timer and adds again when the taskbar is recreated. Delete clears the wish,
 * so neither path brings the icon back.
 */
#include "app/TrayIcon.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// The tip is cut to its field without leaving half of a surrogate pair.
size_t TipLength(const std::wstring& tip) {
    size_t n = std::min(tip.size(), kTrayTipLength - 1);
    // With a 70-character tip n is 63, leaving szTip[63] for the terminator. If character 62 opens
    // a surrogate pair, n drops to 62.
    if (n > 0 && n < tip.size() && IS_HIGH_SURROGATE(tip[n - 1])) --n;
    return n;
}

}  // namespace

NOTIFYICONDATAW MakeTrayRecord(HWND owner, HICON icon, const std::wstring& tip) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = kTrayRecordSize;
    nid.hWnd = owner;
    nid.uID = kTrayIconId;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kTrayCallbackMessage;
    nid.hIcon = icon;
    const size_t length = TipLength(tip);
    std::copy_n(tip.begin(), length, nid.szTip);
    nid.szTip[length] = L'\0';
    return nid;
}

BOOL CallShellNotify(DWORD message, NOTIFYICONDATAW& record) { return Shell_NotifyIconW(message, &record); }

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

TTrayIcon::TTrayIcon(HWND owner, HICON icon, TShellNotify shell, TTrayRetry retry)
    : owner_(owner), icon_(icon), shell_(std::move(shell)), retry_(retry) {}

TTrayIcon::~TTrayIcon() { StopRetrying(); }

void TTrayIcon::Add(const std::wstring& tip) {
    tip_ = tip;
    wanted_ = true;
    attemptsLeft_ = retry_.Attempts;
    TryAdd();
}

void TTrayIcon::Delete() {
    wanted_ = false;
    StopRetrying();
    NOTIFYICONDATAW record = MakeTrayRecord(owner_, icon_, tip_);
    shell_(NIM_DELETE, record);
}

// An add the shell refuses because the icon is still there (a broadcast
// without a real restart) is no failure: the modify then succeeds.
void TTrayIcon::TryAdd() {
    NOTIFYICONDATAW record = MakeTrayRecord(owner_, icon_, tip_);
    // An add that succeeds skips the modify. With the default 60 attempts every 2000 ms, retries
    // go on for about two minutes.
    if (shell_(NIM_ADD, record) || shell_(NIM_MODIFY, record) || attemptsLeft_ <= 0) {
        StopRetrying();
        return;
    }
    --attemptsLeft_;
    SetTimer(owner_, kRetryTimer, retry_.IntervalMs, nullptr);
}

void TTrayIcon::StopRetrying() { KillTimer(owner_, kRetryTimer); }

bool TTrayIcon::HandleMessage(UINT msg, WPARAM wp) {
    if (msg == TaskbarCreatedMessage()) {
        if (wanted_) Add(tip_);
        return true;
    }
    if (msg == WM_TIMER && wp == kRetryTimer) {
        // A timer would keep firing, so it is killed before each retry, and the retry arms it
        // again if needed.
        KillTimer(owner_, kRetryTimer);
        if (wanted_) TryAdd();
        return true;
    }
    return false;
}

}  // namespace app
