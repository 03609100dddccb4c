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
// the desktop window manager's library beside the exe (answering "on") and
// has the process load it instead of Wine's own.
enum class Desktop { AsWineHasIt, Composed };

class PlayerProcess {
public:
    // Copies the exe into `folder` (once) and starts it there.
    explicit PlayerProcess(const std::wstring& folder, const std::wstring& arguments = L"",
                           Desktop desktop = Desktop::AsWineHasIt);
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
