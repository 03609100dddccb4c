// The text of the toolkit's message box, adopted by the skin: what the box's
// static shows is the message drawn in the static's own font, every word of
// it, also after the box's controls have repainted in the order that lets a
// lower one paint last (the platform's box keeps an empty icon static over
// the first word when it shows no icon). The expected pixels are the same
// text drawn here with DrawTextW in that font; both are reduced to "ink or
// not", so that the test does not depend on the colours the platform picks.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../skin_controls/ControlsTestSupport.h"
#include "FrameTwin.h"
#include "platform/Handles.h"
#include "skin/forms/acDials.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sBlend.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace zz::skin::test;

namespace {

const std::wstring kRefusal = L"\uC7AC\uC0DD \uD6C4 \uC0AC\uC6A9\uD558\uC2ED\uC2DC\uC624.";

BOOL CALLBACK KeepMessageStatic(HWND child, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Static") != 0 || GetWindowTextLengthW(child) == 0) return TRUE;
    *reinterpret_cast<HWND*>(out) = child;
    return FALSE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(child);
    return TRUE;
}

// Each control repainted on its own, the bottom one of the z-order first.
void RepaintBottomUp(HWND box) {
    std::vector<HWND> children;
    EnumChildWindows(box, &CollectChild, reinterpret_cast<LPARAM>(&children));
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        RedrawWindow(*it, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CALLBACK KeepVisibleDialog(HWND wnd, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(wnd, name, 16);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(wnd)) return TRUE;
    *reinterpret_cast<HWND*>(out) = wnd;
    return FALSE;
}

// Ink: pixels that differ from the same place without the text.
std::vector<bool> InkOf(const TsBitmap& bmp, const TsBitmap& ground) {
    std::vector<bool> ink;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) ink.push_back(bmp.ColorAt(x, y) != ground.ColorAt(x, y));
    return ink;
}

// A plain ground of the size of `bmp`, in the colour of its (0, 0).
TsBitmap PlainGround(const TsBitmap& bmp) {
    TsBitmap ground = NewBitmap24(bmp.Width(), bmp.Height());
    FillRectColor(ground, ground.Bounds(), bmp.ColorAt(0, 0));
    return ground;
}

TsBitmap ClientPixels(HWND wnd) {
    RECT r;
    GetClientRect(wnd, &r);
    TsDibSection shot(r.right, r.bottom, 24);
    platform::WindowDc dc(wnd);
    shot.CopyFrom(dc.get(), 0, 0);
    return shot.Pixels().Clone();
}

// The text as the platform's static draws it (left, word-wrapped, no
// prefix), in `font`, black on white.
TsBitmap DrawnText(const std::wstring& text, HFONT font, SIZE size) {
    TsDibSection canvas(size.cx, size.cy, 24);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    platform::ScopedSelect bitmap(dc.get(), canvas.Handle());
    platform::ScopedSelect selectFont(dc.get(), font);
    RECT r{0, 0, size.cx, size.cy};
    FillRect(dc.get(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc.get(), RGB(0, 0, 0));
    SetBkMode(dc.get(), TRANSPARENT);
    DrawTextW(dc.get(), text.c_str(), int(text.size()), &r, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX);
    GdiFlush();
    return canvas.Pixels().Clone();
}

struct Seen {
    std::wstring text;
    std::vector<bool> shown, expected;
    int width = 0;
    bool adopted = false;
};
Seen gSeen;

void CALLBACK LookAtBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &KeepVisibleDialog, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    HWND message = nullptr;
    EnumChildWindows(box, &KeepMessageStatic, reinterpret_cast<LPARAM>(&message));
    if (message) {
        RepaintBottomUp(box);
        std::wstring text(size_t(GetWindowTextLengthW(message)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(message, text.data(), int(text.size()))));
        const TsBitmap shown = ClientPixels(message);
        // The skin's ground under the text need not be one colour: the
        // static is read once more without its text.
        SetWindowTextW(message, L"");
        RedrawWindow(message, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const TsBitmap ground = ClientPixels(message);
        SetWindowTextW(message, text.c_str());
        const auto font = reinterpret_cast<HFONT>(SendMessageW(message, WM_GETFONT, 0, 0));
        const TsBitmap expected = DrawnText(text, font, {shown.Width(), shown.Height()});
        gSeen = {text, InkOf(shown, ground), InkOf(expected, PlainGround(expected)), shown.Width(),
                 TacWindowHook::Instance().IsAdopted(box)};
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

TEST(MessageBoxText, TheRefusalBoxShowsEveryWordInTheStaticsFont) {
    ui::TApplication app;
    app.Initialize();
    EnableAutomaticSkinning();
    std::unique_ptr<TsSkinManager> manager = ManagerWith(InternalPackage());
    ui::TForm* owner = app.CreateForm<ui::TForm>();
    owner->Tag = kNoSkinTag;
    owner->SetBounds(60, 60, 380, 300);
    owner->Show();
    app.ProcessMessages();

    gSeen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &LookAtBox);
    app.MessageBox(kRefusal, L"Ziduzuz v1.1.31", MB_OK);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(gSeen.adopted) << "the box wears the skin's frame";

    EXPECT_EQ(gSeen.text, kRefusal);
    ASSERT_FALSE(gSeen.shown.empty()) << "no message static found";
    ASSERT_EQ(gSeen.shown.size(), gSeen.expected.size());
    int firstDifferentColumn = -1;
    for (size_t i = 0; i < gSeen.shown.size(); ++i)
        if (gSeen.shown[i] != gSeen.expected[i]) {
            const int x = int(i) % gSeen.width;
            if (firstDifferentColumn < 0 || x < firstDifferentColumn) firstDifferentColumn = x;
        }
    EXPECT_EQ(firstDifferentColumn, -1) << "the static's text differs from the message in its font";

    delete owner;
    manager.reset();
    SetWindowAdoption(nullptr);
}
