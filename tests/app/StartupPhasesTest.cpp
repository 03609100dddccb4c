#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "app/StartupPhases.h"

namespace {

// Milliseconds since this process was created, by the system clock.
double ProcessAge() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(now) - ticks(created)) / 10000.0;
}

}  // namespace

// The first phase is the age of the process when Begin runs, read from the
// precise clock where Windows has one (8 and later) and from the coarser one
// otherwise; either lies within a timer tick of the age read around the call.
TEST(StartupPhases, RuntimeStartIsTheAgeOfTheProcessAndEveryMarkFollows) {
    TempDir dir;
    const std::wstring report = dir.Path() + L"\\phases.txt";
    SetEnvironmentVariableW(app::startup::kPhasesVariable, report.c_str());
    Sleep(30);  // an age clearly above zero
    const double before = ProcessAge();
    app::startup::Begin();
    const double after = ProcessAge();
    app::startup::Mark(L"first phase");
    app::startup::WriteReport();
    SetEnvironmentVariableW(app::startup::kPhasesVariable, nullptr);

    std::ifstream file(std::string(report.begin(), report.end()));
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    EXPECT_EQ(line.substr(0, tab), "runtime start");
    const double start = std::stod(line.substr(tab + 1));
    const double tick = 16;  // Windows 7's clock moves in timer ticks
    EXPECT_GE(start, before - tick);
    EXPECT_LE(start, after + tick);
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line.substr(0, line.find('\t')), "first phase");
    EXPECT_FALSE(std::getline(file, line)) << "one line per phase";
}
