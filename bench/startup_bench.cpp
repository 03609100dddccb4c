// Start-up of the player to its first painted main window, against the bare
// window program started the same way, and the first-run settings file
// written in one go against one profile write per key.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "../tests/TempDir.h"
#include "app/Settings.h"
#include "ui/IniFile.h"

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

// Milliseconds from process creation until a visible main window has
// answered a message after its first paint.
double TimeToFirstWindow(const std::wstring& exe, const std::wstring& folder) {
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + exe + L"\"";
    const double start = NowMs();
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) return -1;
    FindCtx ctx{pi.dwProcessId, nullptr};
    while (!ctx.found && NowMs() - start < 30000) {
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&ctx));
        if (!ctx.found) Sleep(1);
    }
    DWORD_PTR result;
    if (ctx.found) {
        RedrawWindow(ctx.found, nullptr, nullptr, RDW_UPDATENOW);
        SendMessageTimeoutW(ctx.found, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
    }
    const double elapsed = NowMs() - start;
    if (ctx.found) PostMessageW(ctx.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return ctx.found ? elapsed : -1;
}

void BenchStartUp() {
    const int runs = 7;
    std::vector<double> player, bare;
    for (int i = 0; i < runs; ++i) {
        TempDir dir;
        const std::wstring exe = dir.Path() + L"\\Ziduzuz.exe";
        CopyFileW(WindowsPath(ZZ_PLAYER_EXE).c_str(), exe.c_str(), FALSE);
        // The first run writes Config.ini; measure the ordinary later starts.
        TimeToFirstWindow(exe, dir.Path());
        player.push_back(TimeToFirstWindow(exe, dir.Path()));
        bare.push_back(TimeToFirstWindow(WindowsPath(ZZ_BARE_EXE), dir.Path()));
    }
    const double p = Median(player), b = Median(bare);
    std::printf("start-up to first painted window (median of %d): player %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.30)\n",
                runs, p, b, p / b);
}

void BenchFirstRunConfig() {
    TempDir dir;
    ui::TIniFile fast(dir.Path() + L"\\fast.ini"), slow(dir.Path() + L"\\slow.ini");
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
    std::printf("first-run Config.ini: %.1f ms in section writes, %.1f ms key by key (%.0fx), bytes %s (goal <= 30 ms)\n",
                fastMs, slowMs, slowMs / fastMs, same ? "identical" : "DIFFERENT");
}

}  // namespace

int main() {
    // Figures go out at once, even when a run is cut short.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    BenchFirstRunConfig();
    BenchStartUp();
    return 0;
}
