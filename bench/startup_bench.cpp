// Start-up of the player to its first painted main window, against the bare
// window program and the floor program (the platform work of the player's
// start-up and nothing of ours) started the same way, with the player's own
// account of its phases; and the first-run settings file written in one go
// against one profile write per key.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "../tests/TempDir.h"
#include "app/Settings.h"
#include "app/StartupPhases.h"
#include "platform/IniFile.h"

using namespace bench;

namespace {

struct FindCtx {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND wnd, LPARAM lp) {
    auto* c = reinterpret_cast<FindCtx*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid != c->pid || !IsWindowVisible(wnd)) return TRUE;
    RECT r;
    GetWindowRect(wnd, &r);
    if (r.right - r.left < 100) return TRUE;
    c->found = wnd;
    return FALSE;
}

// A started program with its main window, closed and waited for on scope
// exit.
class StartedProgram {
public:
    StartedProgram(const std::wstring& exe, const std::wstring& folder) {
        STARTUPINFOW si{sizeof(si)};
        std::wstring cmd = L"\"" + exe + L"\"";
        started_ = NowMs();
        if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi_))
            pi_ = {};
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        if (!pi_.hProcess) return;
        if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }

    // Milliseconds from process creation until a visible main window has
    // answered a message after its first paint; -1 when none came.
    double WaitForFirstPaintedWindow() {
        if (!pi_.hProcess) return -1;
        FindCtx ctx{pi_.dwProcessId, nullptr};
        while (!ctx.found && NowMs() - started_ < 30000) {
            EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&ctx));
            if (!ctx.found) Sleep(1);
        }
        window_ = ctx.found;
        if (!window_) return -1;
        DWORD_PTR result;
        RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW);
        SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
        return NowMs() - started_;
    }

    // Resident memory of the process now, in megabytes.
    double ResidentMegabytes() const {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof(counters);
        if (!K32GetProcessMemoryInfo(pi_.hProcess, &counters, sizeof(counters))) return -1;
        return counters.WorkingSetSize / (1024.0 * 1024.0);
    }

private:
    PROCESS_INFORMATION pi_{};
    HWND window_ = nullptr;
    double started_ = 0;
};

double TimeToFirstWindow(const std::wstring& exe, const std::wstring& folder) {
    return StartedProgram(exe, folder).WaitForFirstPaintedWindow();
}

// Resident memory once the program has shown its window and settled.
double IdleMegabytes(const std::wstring& exe, const std::wstring& folder) {
    StartedProgram program(exe, folder);
    if (program.WaitForFirstPaintedWindow() < 0) return -1;
    Sleep(2000);
    return program.ResidentMegabytes();
}

// A copy of the player in a folder of its own, started once so that its
// Config.ini exists: later starts are the ordinary ones.
struct PlayerCopy {
    TempDir dir;
    std::wstring exe = dir.Path() + L"\\Ziduzuz.exe";
    PlayerCopy() {
        CopyFileW(WindowsPath(ZZ_PLAYER_EXE).c_str(), exe.c_str(), FALSE);
        TimeToFirstWindow(exe, dir.Path());
    }
};

struct Medians {
    double player;
    double bare;
};

// The same measure of the player (each run in a fresh copy) and of the bare
// window program, run after run, so both see the same machine.
template <typename Measure>
Medians PlayerAgainstBare(int runs, Measure measure) {
    std::vector<double> player, bare;
    for (int i = 0; i < runs; ++i) {
        PlayerCopy copy;
        player.push_back(measure(copy.exe, copy.dir.Path()));
        bare.push_back(measure(WindowsPath(ZZ_BARE_EXE), copy.dir.Path()));
    }
    return {Median(player), Median(bare)};
}

// Phase name and milliseconds, in start-up order.
using Phases = std::vector<std::pair<std::string, double>>;

Phases ReadPhases(const std::wstring& path) {
    Phases phases;
    FILE* file = _wfopen(path.c_str(), L"r");
    if (!file) return phases;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        char* tab = std::strchr(line, '\t');
        if (!tab) continue;
        *tab = 0;
        phases.emplace_back(line, std::atof(tab + 1));
    }
    std::fclose(file);
    return phases;
}

struct PlayerStart {
    double total;
    Phases phases;
};

// One ordinary start of the player, told to report its phases; they are
// written when it ends, so the report costs the measured start nothing.
PlayerStart MeasuredPlayerStart(const PlayerCopy& copy) {
    const std::wstring report = copy.dir.Path() + L"\\phases.txt";
    SetEnvironmentVariableW(app::startup::kPhasesVariable, report.c_str());
    double total = -1;
    {
        StartedProgram program(copy.exe, copy.dir.Path());
        total = program.WaitForFirstPaintedWindow();
    }
    SetEnvironmentVariableW(app::startup::kPhasesVariable, nullptr);
    return {total, ReadPhases(report)};
}

// Median of every phase over the runs, in the order of the first run.
Phases MedianPhases(const std::vector<Phases>& runs) {
    Phases medians;
    if (runs.empty()) return medians;
    for (const auto& [name, ms] : runs.front()) {
        std::vector<double> times;
        for (const Phases& run : runs)
            for (const auto& [other, t] : run)
                if (other == name) times.push_back(t);
        medians.emplace_back(name, Median(times));
    }
    return medians;
}

void BenchStartUp() {
    const int runs = 9;
    std::vector<double> player, bare, floor;
    std::vector<Phases> phases;
    for (int i = 0; i < runs; ++i) {
        PlayerCopy copy;
        PlayerStart start = MeasuredPlayerStart(copy);
        player.push_back(start.total);
        phases.push_back(std::move(start.phases));
        bare.push_back(TimeToFirstWindow(WindowsPath(ZZ_BARE_EXE), copy.dir.Path()));
        floor.push_back(TimeToFirstWindow(WindowsPath(ZZ_FLOOR_EXE), copy.dir.Path()));
    }
    const double p = Median(player), b = Median(bare), f = Median(floor);
    std::printf(
        "start-up to first painted window (median of %d): player %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.30)\n",
        runs, p, b, p / b);
    std::printf(
        "start-up against the floor program (same run): player %.1f ms, floor %.1f ms, ratio %.2f (goal <= 1.15)\n", p,
        f, p / f);
    // The player reports its phases up to its message loop; the rest of
    // each start, until the painted window answers, is its first paint.
    for (size_t i = 0; i < phases.size(); ++i) {
        double reported = 0;
        for (const auto& [name, ms] : phases[i]) reported += ms;
        if (!phases[i].empty()) phases[i].emplace_back("first paint", player[i] - reported);
    }
    std::printf("start-up phases of the player (median of %d):\n", runs);
    for (const auto& [name, ms] : MedianPhases(phases)) std::printf("  %-28s %7.1f ms\n", name.c_str(), ms);
}

void BenchIdleMemory() {
    const int runs = 3;
    const Medians m = PlayerAgainstBare(runs, IdleMegabytes);
    std::printf(
        "idle resident memory after start (median of %d): player %.1f MB, bare window %.1f MB, ratio %.2f (goal <= 1.50)\n",
        runs, m.player, m.bare, m.player / m.bare);
}

void BenchFirstRunConfig() {
    TempDir dir;
    platform::TIniFile fast(dir.Path() + L"\\fast.ini"), slow(dir.Path() + L"\\slow.ini");
    double t0 = NowMs();
    app::WriteFirstRunDefaults(fast);
    const double fastMs = NowMs() - t0;
    t0 = NowMs();
    slow.WriteString(L"Color", L"MyColor", L"0");
    slow.WriteString(L"Volume", L"MyVolume", L"5");
    slow.WriteString(L"Balance", L"MyBalance", L"0");
    slow.WriteString(L"WinSize", L"MyWinSize", L"true");
    slow.WriteString(L"rChkBox", L"MyrChkBox", L"true");
    for (int n = 0; n < app::kPlaylistKeyCount; ++n) {
        slow.WriteString(L"Full", app::FullPathKey(n), L"");
        slow.WriteString(L"File", app::FileNameKey(n), L"");
    }
    const double slowMs = NowMs() - t0;
    const bool same = ReadAllBytes(dir.Path() + L"\\fast.ini") == ReadAllBytes(dir.Path() + L"\\slow.ini");
    std::printf(
        "first-run Config.ini: %.1f ms in section writes, %.1f ms key by key (%.0fx), bytes %s (goal <= 30 ms)\n",
        fastMs, slowMs, slowMs / fastMs, same ? "identical" : "DIFFERENT");
}

}  // namespace

int main() {
    // Figures go out at once, even when a run is cut short.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    BenchFirstRunConfig();
    BenchStartUp();
    BenchIdleMemory();
    return 0;
}
