// What the window-creation hook costs each window the program creates: N
// top-level windows created and destroyed with the hook installed (a skin
// active) and without it (the skin removed), in alternating rounds of the
// same run. Two kinds: plain windows of a class of our own, which the hook
// only looks at, and standard dialogs (the message boxes' and file dialogs'
// class), which it adopts at creation and frees at destruction. Hidden, so
// the screen's speed stays out of the figures.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSkin.h"
#include "BenchSupport.h"
#include "skin/forms/acDials.h"
#include "skin/manager/sSkinManager.h"
#include "ui/Application.h"

using namespace zz::skin;
using namespace bench;

namespace {

constexpr int kWindows = 500;
constexpr int kRounds = 7;

const wchar_t* PlainClass() {
    static const wchar_t* name = [] {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FrameHookBenchWindow";
        RegisterClassExW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

void PlainWindow() {
    HWND wnd = CreateWindowExW(0, PlainClass(), L"Bench", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    DestroyWindow(wnd);
}

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A caption and a system menu as a message box has, no controls; templates
// must start on a DWORD boundary.
struct alignas(4) DialogTemplate {
    DLGTEMPLATE dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 10, 10, 200, 80};
    WORD menu = 0, windowClass = 0, title = 0;
};

void StandardDialog() {
    static const DialogTemplate dialogTemplate;
    HWND wnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.dialog, nullptr, &NoDialogProc, 0);
    DestroyWindow(wnd);
}

struct Figures {
    std::vector<double> with, without;
};

template <typename F>
Figures Measure(TsSkinManager& manager, F&& makeWindow) {
    Figures figures;
    for (int round = 0; round < kRounds; ++round) {
        manager.SetActive(true);
        figures.with.push_back(MicrosecondsPerRun(kWindows, makeWindow));
        manager.SetActive(false);
        figures.without.push_back(MicrosecondsPerRun(kWindows, makeWindow));
    }
    manager.SetActive(true);
    return figures;
}

void Print(const char* kind, const Figures& f) {
    const double with = Median(f.with), without = Median(f.without);
    std::printf("%-34s %8.1f us with the hook, %8.1f us without, %+7.1f us per window (%.2fx)\n", kind, with, without,
                with - without, with / without);
}

}  // namespace

int main() {
    ui::TApplication app;
    app.Initialize();
    EnableAutomaticSkinning();
    auto manager = InternalSkin();
    if (!TacWindowHook::Instance().CreationHookInstalled()) {
        std::printf("the hook was not installed\n");
        return 1;
    }
    std::printf("%d windows created and destroyed per round, median of %d rounds each way\n", kWindows, kRounds);
    Print("plain window (looked at):", Measure(*manager, PlainWindow));
    Print("standard dialog (adopted, freed):", Measure(*manager, StandardDialog));
    return 0;
}
