/*
 * Records start-up phase times in one process-wide recorder. Begin turns it on only when the
 * environment variable names a path, stores the time since process creation as the first phase,
 * and starts the performance counter. Each Mark then appends the counter time since the previous
 * mark, and WriteReport prints the list once at the end.
 */
#include "app/StartupPhases.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/ProcAddress.h"

namespace app::startup {
namespace {

struct Recorder {
    bool enabled = false;
    std::wstring reportPath;
    LARGE_INTEGER frequency{};
    // The counter reading at the previous mark, or at Begin for the first mark.
    LARGE_INTEGER last{};
    std::vector<std::pair<std::wstring, double>> phases;
};

Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

// The precise clock came with Windows 8; Windows 7 has only the one that
// moves in timer ticks, which still places the start within a tick or so.
void SystemTimeNow(FILETIME* now) {
    using Clock = void(WINAPI*)(FILETIME*);
    static const Clock precise =
        platform::ProcAddress<Clock>(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime");
    if (precise) precise(now);
    else GetSystemTimeAsFileTime(now);
}

// Milliseconds from the creation of this process until now.
double SinceProcessCreation() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    SystemTimeNow(&now);
    const auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // FILETIME counts 100-nanosecond ticks, so 2,500,000 ticks are 250 ms.
    return double(ticks(now) - ticks(created)) / 10000.0;
}

}  // namespace

void Begin() {
    Recorder& r = TheRecorder();
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kPhasesVariable, path, MAX_PATH);
    // Zero means the variable is unset or empty. A result of MAX_PATH or more is the size a longer
    // value would need, so the recorder stays off.
    if (length == 0 || length >= MAX_PATH) return;
    r.enabled = true;
    r.reportPath = path;
    QueryPerformanceFrequency(&r.frequency);
    QueryPerformanceCounter(&r.last);
    r.phases.emplace_back(L"runtime start", SinceProcessCreation());
}

void Mark(const wchar_t* phase) {
    Recorder& r = TheRecorder();
    if (!r.enabled) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // For example, a counter frequency of 10,000,000 and a difference of 5,000,000 give 500 ms.
    r.phases.emplace_back(phase, double(now.QuadPart - r.last.QuadPart) * 1000.0 / double(r.frequency.QuadPart));
    r.last = now;
}

void WriteReport() {
    Recorder& r = TheRecorder();
    if (!r.enabled) return;
    FILE* file = _wfopen(r.reportPath.c_str(), L"w");
    if (!file) return;
    for (const auto& [phase, ms] : r.phases) std::fprintf(file, "%ls\t%.3f\n", phase.c_str(), ms);
    std::fclose(file);
}

}  // namespace app::startup
