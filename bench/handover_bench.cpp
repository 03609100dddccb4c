// A file opened from Explorer while the player runs: from the second start
// with the file to that file playing in the running copy, against the same
// file opened by a fresh start of the player. Playing is what the user sees
// first: the main window's caption names the file, and the window has
// answered a message after that, so opening and running the file are done.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlayerProcess.h"
#include "TempDir.h"
#include "TestMedia.h"

using namespace bench;
using namespace e2e;

namespace {

// The main window is the one window of the player that asks for a taskbar
// button.
HWND MainOf(const PlayerProcess& player) {
    for (const TopWindow& w : player.Windows())
        if (w.className == L"ZiduzuzWindow" && w.visible && (GetWindowLongW(w.handle, GWL_EXSTYLE) & WS_EX_APPWINDOW))
            return w.handle;
    return nullptr;
}

// Milliseconds from `started` until the player plays `name`; -1 when it did
// not within 30 s.
double UntilPlaying(const PlayerProcess& player, const std::wstring& name, double started) {
    HWND main = nullptr;
    while (NowMs() - started < 30000) {
        if (!main) main = MainOf(player);
        if (main && WindowText(main) == name) {
            DWORD_PTR result;
            SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
            return NowMs() - started;
        }
        Sleep(1);
    }
    return -1;
}

// A folder holding a copy of the player, started once so that its settings
// file exists (later starts are the ordinary ones), and clips to open.
struct PlayerFolder {
    TempDir dir;
    PlayerFolder() {
        PlayerProcess first(dir.Path());
        if (first.MainWindow()) first.CloseNormally();
    }
    std::wstring Clip(const std::wstring& name) const {
        WriteAllBytes(dir.Path() + L"\\" + name, testmedia::AviBytes({.frameCount = 600}));
        return name;
    }
};

double FreshStart(int run) {
    PlayerFolder folder;
    const std::wstring clip = folder.Clip(L"fresh" + std::to_wstring(run) + L".avi");
    const double started = NowMs();
    PlayerProcess player(folder.dir.Path(), clip);
    const double ms = UntilPlaying(player, clip, started);
    player.CloseNormally();
    return ms;
}

double HandedOver(int run) {
    PlayerFolder folder;
    PlayerProcess running(folder.dir.Path());
    if (!running.MainWindow()) return -1;
    Sleep(1000);  // start-up's own work settles
    const std::wstring clip = folder.Clip(L"handed" + std::to_wstring(run) + L".avi");
    const double started = NowMs();
    PlayerProcess second(folder.dir.Path(), clip);
    const double ms = UntilPlaying(running, clip, started);
    second.WaitForExit(10000);
    running.CloseNormally();
    return ms;
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int runs = 5;
    std::vector<double> fresh, handed;
    // Alternated, so both see the same machine.
    for (int run = 0; run < runs; ++run) {
        fresh.push_back(FreshStart(run));
        handed.push_back(HandedOver(run));
    }
    const double f = Median(fresh), h = Median(handed);
    std::printf(
        "start with one file to playing (median of %d): handed to the running copy %.1f ms, fresh start %.1f ms, "
        "ratio %.2f (goal <= 0.50)\n",
        runs, h, f, h / f);
    return 0;
}
