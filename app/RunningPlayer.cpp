#include "app/RunningPlayer.h"

#include <tlhelp32.h>

#include <algorithm>

#include "app/HandOver.h"

namespace app {

namespace {

// Only a value ours: a property of the same name set by another program to
// something else does not make its window the player's.
HANDLE MarkValue() { return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(kHandOverMark)); }

BOOL CALLBACK FindMarked(HWND wnd, LPARAM lp) {
    if (GetPropW(wnd, kPlayerWindowProperty) != MarkValue()) return TRUE;
    *reinterpret_cast<HWND*>(lp) = wnd;
    return FALSE;
}

std::uint64_t AsCount(const FILETIME& time) { return std::uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime; }

// The window answers TRUE once it has the files. The window may be busy
// opening a file for a few seconds, so the wait is generous; a hung one is
// given up at once.
bool SendFiles(HWND player, const std::vector<std::wstring>& files) {
    std::vector<std::u16string> units;
    units.reserve(files.size());
    for (const std::wstring& file : files) units.emplace_back(file.begin(), file.end());
    const std::vector<std::uint8_t> payload = EncodeHandOver(units);
    COPYDATASTRUCT data{kHandOverMark, static_cast<DWORD>(payload.size()), const_cast<std::uint8_t*>(payload.data())};
    // Windows lets only the foreground process hand the foreground on; this
    // start (Explorer's child) may, and lets the player come to the front.
    DWORD playerProcess = 0;
    GetWindowThreadProcessId(player, &playerProcess);
    AllowSetForegroundWindow(playerProcess);
    DWORD_PTR answer = FALSE;
    const LRESULT sent = SendMessageTimeoutW(player, WM_COPYDATA, GetCurrentProcessId(),
                                             reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 15000, &answer);
    return sent != 0 && answer == TRUE;
}

// The file name of this program as it runs (a renamed copy is its own
// program, and its starts hand over to it alone).
std::wstring OwnExeName() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return {};
    const wchar_t* name = wcsrchr(path, L'\\');
    return name ? name + 1 : path;
}

}  // namespace

platform::UniqueKernelHandle TakeRunningMark() {
    HANDLE created = CreateMutexW(nullptr, TRUE, L"Ziduzuz");
    const DWORD error = GetLastError();
    platform::UniqueKernelHandle mutex(created);
    // Any error code counts as another copy, as it always has.
    if (error != 0) mutex.reset();
    return mutex;
}

void MarkPlayerWindow(HWND main) { SetPropW(main, kPlayerWindowProperty, MarkValue()); }

void UnmarkPlayerWindow(HWND main) { RemovePropW(main, kPlayerWindowProperty); }

HWND FindRunningPlayer() {
    HWND found = nullptr;
    EnumWindows(&FindMarked, reinterpret_cast<LPARAM>(&found));
    return found;
}

TSecondStart HandOverToRunningPlayer(const std::vector<std::wstring>& files, DWORD waitMs,
                                     platform::UniqueKernelHandle& mark) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (HWND player = FindRunningPlayer())
            return SendFiles(player, files) ? TSecondStart::HandedOver : TSecondStart::Refused;
        // A copy closing down has taken its mark off its window already;
        // once it has ended, this start plays the files itself.
        mark = TakeRunningMark();
        if (mark) return TSecondStart::Running;
        if (GetTickCount64() - start >= waitMs) return TSecondStart::NoPlayer;
        Sleep(20);
    }
}

// A list that cannot be read counts as a start under way: the batch then
// waits out its quiet time, as it would for one.
bool OtherStartsRunning(const std::vector<DWORD>& arrived) {
    const std::wstring own = OwnExeName();
    if (own.empty()) return true;
    const platform::UniqueKernelHandle list(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!list) return true;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(list.get(), &entry); more; more = Process32NextW(list.get(), &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId() || lstrcmpiW(entry.szExeFile, own.c_str()) != 0) continue;
        if (std::find(arrived.begin(), arrived.end(), entry.th32ProcessID) == arrived.end()) return true;
    }
    return false;
}

std::uint64_t ProcessStartTime(DWORD processId) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const platform::UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    FILETIME created, exited, kernel, user;
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return AsCount(now);
    return AsCount(created);
}

}  // namespace app
