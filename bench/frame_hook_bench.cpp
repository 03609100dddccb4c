// What the window-creation hook costs each window the program creates: N
// top-level windows created and destroyed with the hook installed (a skin
// active) and without it (the skin removed), in alternating rounds of the
// same run. Two kinds: plain windows of a class of our own, which the hook
// only looks at, and standard dialogs (the message boxes' and file dialogs'
// class), which it adopts at creation and frees at destruction. Hidden, so
// the screen's speed stays out of the figures. Then what adopting a
// dialog's children adds: a message-box-like dialog with seven controls,
// made and destroyed, and also painted once, with the hook adopting frame
// and children, the frame alone, and no hook, in alternating rounds.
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

// A message box's kind of content: a label, a check box, a radio button, a
// group box and three push buttons. Items start on DWORD boundaries.
class ChildrenTemplate {
public:
    ChildrenTemplate() {
        Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME), Dword(0);
        Word(0), Word(10), Word(10), Word(220), Word(120), Word(0), Word(0), Text(L"Bench");
        Item(0x0082, SS_LEFT, 8, 6, 200, 10, L"Label text");
        Item(0x0080, BS_AUTOCHECKBOX, 8, 22, 90, 12, L"Check");
        Item(0x0080, BS_AUTORADIOBUTTON, 110, 22, 90, 12, L"Radio");
        Item(0x0080, BS_GROUPBOX, 4, 40, 212, 30, L"Group");
        Item(0x0080, BS_DEFPUSHBUTTON, 20, 90, 50, 14, L"OK");
        Item(0x0080, BS_PUSHBUTTON, 85, 90, 50, 14, L"Other");
        Item(0x0080, BS_PUSHBUTTON, 150, 90, 50, 14, L"More");
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Item(WORD atom, DWORD style, short x, short y, short w, short h, const wchar_t* text) {
        if (words_.size() % 2) Word(0);
        Dword(style | WS_CHILD | WS_VISIBLE), Dword(0);
        Word(WORD(x)), Word(WORD(y)), Word(WORD(w)), Word(WORD(h)), Word(WORD(100 + words_[4]));
        Word(0xFFFF), Word(atom), Text(text), Word(0);
        ++words_[4];
    }
    void Word(WORD w) { words_.push_back(w); }
    void Dword(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
    void Text(const wchar_t* text) {
        for (; *text; ++text) Word(WORD(*text));
        Word(0);
    }
    std::vector<WORD> words_;
};

// Painted into a bitmap, children and all, rather than shown: Wine waits
// on the window manager for each shown window that is destroyed, which
// would swamp the figures.
void PaintHidden(HWND wnd) {
    RECT r;
    GetClientRect(wnd, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(wnd, WM_PRINT, WPARAM(dc), PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

void DialogWithChildren(bool painted) {
    static const ChildrenTemplate dialogTemplate;
    HWND wnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.Get(), nullptr, &NoDialogProc, 0);
    if (painted) PaintHidden(wnd);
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

struct ChildFigures {
    std::vector<double> children, frameOnly, none;
};

// Milliseconds per dialog: frame and children adopted, the frame alone,
// no hook at all.
ChildFigures MeasureChildren(TsSkinManager& manager, int dialogs, bool painted) {
    ChildFigures figures;
    TacWindowHook& hook = TacWindowHook::Instance();
    const auto make = [painted] { DialogWithChildren(painted); };
    for (int round = 0; round < kRounds; ++round) {
        manager.SetActive(true);
        hook.AdoptChildren = true;
        figures.children.push_back(MillisecondsPerRun(dialogs, make));
        hook.AdoptChildren = false;
        figures.frameOnly.push_back(MillisecondsPerRun(dialogs, make));
        manager.SetActive(false);
        figures.none.push_back(MillisecondsPerRun(dialogs, make));
    }
    hook.AdoptChildren = true;
    manager.SetActive(true);
    return figures;
}

void Print(const char* kind, const ChildFigures& f) {
    const double children = Median(f.children), frameOnly = Median(f.frameOnly), none = Median(f.none);
    std::printf(
        "%-34s %7.3f ms with children adapters, %7.3f ms frame only, %7.3f ms no hook; children %+7.3f ms "
        "per dialog\n",
        kind, children, frameOnly, none, children - frameOnly);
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
    std::printf("dialog with 7 controls, median of %d rounds each way\n", kRounds);
    Print("made and destroyed (100 per round):", MeasureChildren(*manager, 100, false));
    Print("made, painted once (100 per round):", MeasureChildren(*manager, 100, true));
    return 0;
}
