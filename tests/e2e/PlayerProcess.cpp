/*
 * Launches the player from a folder of its own through CreateProcessW and keeps its process
 * handles for polling, waiting and termination. Window lookups enumerate top-level windows and
 * filter them by the process id; WaitForWindow and CloseNormally wrap that enumeration in
 * WaitUntil polling. Child lookups pass small context structs as the LPARAM of EnumChildWindows,
 * and the callbacks cast them back. DllsDisabledFor writes a per-program key under Wine's
 * AppDefaults on construction and deletes that whole key on destruction.
 */
#include "PlayerProcess.h"

namespace e2e {

namespace {

struct WindowsOfProcess {
    DWORD pid;
    std::vector<TopWindow>* out;
};

// The index is counted down as matches are met; found stays null until the wanted match is
// reached.
struct ChildSearch {
    std::wstring cls;
    int index;
    HWND found;
};

// A path of the host's file system as the processes under Wine see it.
std::wstring WindowsPath(std::wstring path) {
    // Example: "/tmp/run/a.exe" becomes "Z:\tmp\run\a.exe"; only the drive letter is prepended, so
    // the host path must already be absolute.
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return L"Z:" + path;
}

}  // namespace

std::wstring PlayerExePath() { return WindowsPath(ZZ_PLAYER_EXE); }

PlayerProcess::PlayerProcess(const std::wstring& folder, const std::wstring& arguments, Desktop desktop,
                             const std::wstring& exeName)
    : folder_(folder) {
    const std::wstring exe = folder_ + L"\\" + exeName;
    // The exe is copied only when it is missing, so a reused folder keeps the copy already there.
    if (GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES)
        CopyFileW(PlayerExePath().c_str(), exe.c_str(), TRUE);
    // The library named by ZZ_DWMAPI_STAND_IN lands as dwmapi.dll in the working folder, where the
    // loader looks first.
    if (desktop == Desktop::Composed)
        CopyFileW(WindowsPath(ZZ_DWMAPI_STAND_IN).c_str(), (folder_ + L"\\dwmapi.dll").c_str(), TRUE);
    STARTUPINFOW si{sizeof(si)};
    std::wstring cmd = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    // The command line goes in as a writable buffer because CreateProcessW may modify it. If the
    // call fails, pi_ stays zeroed, so Running and WaitForExit report false and ExitCode gives
    // STILL_ACTIVE.
    CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &si, &pi_);
}

int PlayerProcess::CompositionQuestions() const {
    HANDLE file =
        CreateFileW((folder_ + L"\\dwmapi.asked").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    CloseHandle(file);
    // Example: a 9-byte file counts as 3 questions; the integer division drops a partial trailing
    // answer.
    return int(size.QuadPart / 3);  // "on" and a line end per answer
}

PlayerProcess::~PlayerProcess() {
    // Only a live process is killed, with exit code 1, and it gets up to 5 seconds to end before
    // the handles are closed.
    if (Running()) {
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
    }
    if (pi_.hProcess) CloseHandle(pi_.hProcess);
    if (pi_.hThread) CloseHandle(pi_.hThread);
}

// A zero wait that times out means the process object is not yet signalled, so the process is
// alive; a null handle counts as not running.
bool PlayerProcess::Running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

bool PlayerProcess::WaitForExit(DWORD ms) {
    return pi_.hProcess && WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0;
}

DWORD PlayerProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (pi_.hProcess) GetExitCodeProcess(pi_.hProcess, &code);
    return code;
}

DllsDisabledFor::DllsDisabledFor(const std::wstring& exeName, const std::vector<std::wstring>& dlls)
    : key_(L"Software\\Wine\\AppDefaults\\" + exeName) {
    HKEY overrides = nullptr;
    // Each override is an empty REG_SZ whose size, sizeof(wchar_t), covers only the terminating
    // null.
    const std::wstring path = key_ + L"\\DllOverrides";
    // When the key cannot be created, no override is written, yet the destructor still deletes the
    // tree.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &overrides, nullptr) !=
        ERROR_SUCCESS)
        return;
    // An empty load order is Wine's "disabled".
    for (const std::wstring& dll : dlls)
        RegSetValueExW(overrides, dll.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
    RegCloseKey(overrides);
}

// This removes the exe name's whole AppDefaults entry, including any other settings stored under
// it.
DllsDisabledFor::~DllsDisabledFor() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }

std::wstring WindowText(HWND wnd) {
    wchar_t buffer[1024] = {};
    // Longer texts are cut to 1023 characters; the zeroed buffer gives an empty string when the
    // call fails.
    GetWindowTextW(wnd, buffer, 1024);
    return buffer;
}

std::wstring ClassName(HWND wnd) {
    wchar_t buffer[256] = {};
    GetClassNameW(wnd, buffer, 256);
    return buffer;
}

BOOL CALLBACK CollectWindowOfProcess(HWND wnd, LPARAM lp) {
    auto* c = reinterpret_cast<WindowsOfProcess*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    // Visibility is sampled at this moment; a later change is not reflected in the stored
    // TopWindow.
    if (pid == c->pid)
        c->out->push_back(TopWindow{wnd, ClassName(wnd), WindowText(wnd), IsWindowVisible(wnd) != FALSE});
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM lp) {
    if (ClassName(child) != L"Static") return TRUE;
    std::wstring t = WindowText(child);
    if (t.empty()) return TRUE;
    auto* out = reinterpret_cast<std::wstring*>(lp);
    // The separator goes only between texts, so one static gives its text unchanged and none gives
    // an empty string.
    if (!out->empty()) *out += L"\n";
    *out += t;
    return TRUE;
}

BOOL CALLBACK MatchChild(HWND child, LPARAM lp) {
    auto* c = reinterpret_cast<ChildSearch*>(lp);
    if (ClassName(child) != c->cls) return TRUE;
    // The post-decrement compares the old value: index 0 takes the first match, and index 2 skips
    // two matches and takes the third.
    if (c->index-- > 0) return TRUE;
    c->found = child;
    // Returning FALSE stops the enumeration at the hit.
    return FALSE;
}

std::vector<TopWindow> PlayerProcess::Windows() const {
    std::vector<TopWindow> out;
    WindowsOfProcess ctx{pi_.dwProcessId, &out};
    EnumWindows(&CollectWindowOfProcess, reinterpret_cast<LPARAM>(&ctx));
    return out;
}

std::vector<HWND> TaskbarButtons(const PlayerProcess& process) {
    std::vector<HWND> buttons;
    for (const TopWindow& w : process.Windows()) {
        if (!w.visible) continue;
        const LONG ex = GetWindowLongW(w.handle, GWL_EXSTYLE);
        const bool unowned = GetWindow(w.handle, GW_OWNER) == nullptr;
        if ((ex & WS_EX_APPWINDOW) || (unowned && !(ex & WS_EX_TOOLWINDOW))) buttons.push_back(w.handle);
    }
    return buttons;
}

HWND PlayerProcess::WaitForWindow(const std::wstring& className, const std::wstring& caption, DWORD ms,
                                  bool mustBeVisible) const {
    HWND found = nullptr;
    // The result is the first match in one poll's enumeration order; it is null when nothing
    // matches before the time runs out.
    WaitUntil(
        [&] {
            for (const TopWindow& w : Windows()) {
                if (w.className != className) continue;
                if (!caption.empty() && w.caption != caption) continue;
                if (mustBeVisible && !w.visible) continue;
                found = w.handle;
                return true;
            }
            return false;
        },
        ms);
    return found;
}

HWND PlayerProcess::MainWindow(DWORD ms) const { return WaitForWindow(L"ZiduzuzWindow", L"Ziduzuz v1.1.31", ms); }

// The application window is accepted hidden and is looked for for only 5 seconds.
HWND PlayerProcess::ApplicationWindow() const { return WaitForWindow(L"ZiduzuzApplication", L"", 5000, false); }

// "#32770" is the system dialog class, so any dialog of the process counts, not only message
// boxes.
HWND PlayerProcess::WaitForMessageBox(DWORD ms) const { return WaitForWindow(L"#32770", L"", ms); }

bool PlayerProcess::CloseNormally(DWORD ms) {
    // The about and snapshot windows share the main window's class and may lie
    // above it once shown; only the main window asks for a taskbar button.
    HWND main = nullptr;
    WaitUntil(
        [&] {
            // The loop keeps the last qualifying window, not the first.
            for (const TopWindow& w : Windows())
                if (w.className == L"ZiduzuzWindow" && (GetWindowLongW(w.handle, GWL_EXSTYLE) & WS_EX_APPWINDOW))
                    main = w.handle;
            return main != nullptr;
        },
        2000);
    // If no such window appears within 2 seconds, nothing is posted and the call only waits for
    // the process to end by itself.
    if (main) PostMessageW(main, WM_CLOSE, 0, 0);
    return WaitForExit(ms);
}

std::wstring MessageBoxText(HWND box) {
    std::wstring text;
    EnumChildWindows(box, &CollectStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Posting returns at once; callers must wait for the box to go away themselves.
void DismissMessageBox(HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); }

HWND FindChild(HWND parent, const std::wstring& className, int index) {
    ChildSearch ctx{className, index, nullptr};
    // EnumChildWindows visits descendants at every depth; matching is by class name alone.
    EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

}  // namespace e2e
