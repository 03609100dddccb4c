#pragma once
// Starts the real Ziduzuz.exe from a scratch folder of its own and finds its
// windows the way a user sees them.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The built player.
std::wstring PlayerExePath();

struct TopWindow {
    HWND handle = nullptr;
    std::wstring className;
    std::wstring caption;
    bool visible = false;
};

// The desktop the player meets. Wine reports desktop composition off;
// Windows 8 and later compose at all times: Composed puts a stand-in for
// the desktop window manager's library beside the exe (answering "on"),
// which the loader takes before the system's own.
enum class Desktop { AsWineHasIt, Composed };

class PlayerProcess {
public:
    // Copies the exe into `folder` (once) under `exeName` and starts it there.
    explicit PlayerProcess(const std::wstring& folder, const std::wstring& arguments = L"",
                           Desktop desktop = Desktop::AsWineHasIt, const std::wstring& exeName = L"Ziduzuz.exe");
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;
    ~PlayerProcess();

    DWORD Id() const { return pi_.dwProcessId; }
    bool Running() const;
    // Waits until the process ends; false on time-out.
    bool WaitForExit(DWORD ms);
    DWORD ExitCode() const;

    std::vector<TopWindow> Windows() const;
    // The first top-level window of the process of this class (and caption,
    // when given) that appears within the time.
    HWND WaitForWindow(const std::wstring& className, const std::wstring& caption, DWORD ms,
                       bool mustBeVisible = true) const;
    HWND MainWindow(DWORD ms = 20000) const;
    HWND ApplicationWindow() const;
    // A message box of the process: its window, or null after the time.
    HWND WaitForMessageBox(DWORD ms) const;

    // Asks the main window to close and waits for the process to end.
    bool CloseNormally(DWORD ms = 20000);

    // How often the process asked the composed desktop's stand-in whether
    // composition is on (0 without the stand-in).
    int CompositionQuestions() const;

private:
    std::wstring folder_;
    PROCESS_INFORMATION pi_{};
};

// Wine loads none of these system DLLs into programs of this file name while
// the object lives (its per-program DLL settings), as on a Windows without
// them. A name of its own keeps every other run of the player untouched,
// even should the setting outlive a crashed test.
class DllsDisabledFor {
public:
    DllsDisabledFor(const std::wstring& exeName, const std::vector<std::wstring>& dlls);
    DllsDisabledFor(const DllsDisabledFor&) = delete;
    DllsDisabledFor& operator=(const DllsDisabledFor&) = delete;
    ~DllsDisabledFor();

private:
    std::wstring key_;
};

// The process's windows that have a button on the taskbar, by the shell's
// rule: shown top-level windows that are unowned and no tool window, or that
// ask for a button of their own.
std::vector<HWND> TaskbarButtons(const PlayerProcess& process);

std::wstring WindowText(HWND wnd);
std::wstring ClassName(HWND wnd);
// The texts of a message box's static controls, joined by new lines.
std::wstring MessageBoxText(HWND box);
void DismissMessageBox(HWND box);
// Polls `condition` every 50 ms; true once it holds.
template <typename F>
bool WaitUntil(F condition, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start > ms) return false;
        Sleep(50);
    }
}

// A child window of `parent` (any depth) whose control object has this class
// name and caption prefix; null when there is none.
HWND FindChild(HWND parent, const std::wstring& className, int index = 0);

}  // namespace e2e
