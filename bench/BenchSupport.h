#pragma once
// What the benchmarks share: a clock, timing of repeated runs, medians, and
// the Windows form of the Unix paths the build passes in. No platform
// headers, so the skin benchmark also builds natively.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

inline double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <typename F>
double MillisecondsPerRun(int runs, F&& f) {
    const double start = NowMs();
    for (int i = 0; i < runs; ++i) f();
    return (NowMs() - start) / runs;
}

template <typename F>
double MicrosecondsPerRun(int runs, F&& f) {
    return 1000.0 * MillisecondsPerRun(runs, f);
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of single runs: a run now and then slowed by the rest of the
// machine does not move it.
template <typename F>
double MedianMilliseconds(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(MillisecondsPerRun(1, f));
    return Median(times);
}

// Wine shows the Unix root as drive Z:.
inline std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

}  // namespace bench
