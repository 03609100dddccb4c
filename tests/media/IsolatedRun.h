#pragma once
// Runs one test of this suite's exe in a child process with a time limit,
// trying again when the child hangs. For platform code that now and then
// never returns; a child that ends reports its own result on the shared
// output.
#include <windows.h>

#include <string>

#include "platform/Handles.h"

struct IsolatedRun {
    bool finished = false;  // false: every attempt hung and was stopped
    DWORD exitCode = 0;
    int attempts = 0;
};

inline IsolatedRun RunIsolated(const std::wstring& testName, DWORD timeoutMs, int maxAttempts) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command =
        L"\"" + std::wstring(exe) + L"\" --gtest_also_run_disabled_tests --gtest_brief=1 --gtest_filter=" + testName;
    IsolatedRun run;
    while (!run.finished && run.attempts < maxAttempts) {
        ++run.attempts;
        STARTUPINFOW si{sizeof(si)};
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) break;
        const platform::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
        if (WaitForSingleObject(process.get(), timeoutMs) == WAIT_OBJECT_0) {
            run.finished = true;
            GetExitCodeProcess(process.get(), &run.exitCode);
        } else {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), 5000);
        }
    }
    return run;
}
