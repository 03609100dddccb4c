/*
 * Fixture and helpers for the menu tests. SetUp initialises the app, installs menu skinning and
 * loads the manager from the fixture's Package(). It then shows a form and creates on it an image
 * list of three solid icons and a popup menu. TearDown deletes the form before releasing the
 * manager. RunWhileOpen pops a menu up and uses a thread timer, which shares the file's globals
 * with WhileOpenTick, to run the test's action inside the menu loop; DrawAlone paints one item
 * onto a sentinel-filled bitmap for overflow checks.
 */
#include "MenuTestSupport.h"

#include "platform/Handles.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin::test {
namespace {

// Shared between RunWhileOpen and the timer callback, which gets no context; gTicksShown counts
// only ticks during which a popup is visible.
std::function<void(HWND)> gWhileOpen;
bool gOpened = false;
int gTicksShown = 0;

BOOL CALLBACK RememberVisiblePopup(HWND window, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // Keeps the last visible window of the popup class found among all windows on the thread.
    if (std::wstring_view(name) == L"#32768" && IsWindowVisible(window)) *reinterpret_cast<HWND*>(out) = window;
    return TRUE;
}

HWND VisiblePopup() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &RememberVisiblePopup, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs the action a few ticks after the popup showed (keys that come before
// the tracking loop has settled are lost now and then), and closes a menu
// the action left open half a second later.
void CALLBACK WhileOpenTick(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = VisiblePopup();
    if (!popup) return;
    ++gTicksShown;
    if (gTicksShown == 4) {
        gOpened = true;
        // Any pending paint of the popup happens before the action posts its keys.
        UpdateWindow(popup);
        if (gWhileOpen) gWhileOpen(popup);
    }
    if (gTicksShown == 14) PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace

void MenuTest::SetUp() {
    app.Initialize();
    InstallMenuSkinning();
    // The assert stops the test if the fixture's package gives an inactive skin.
    manager = ManagerWith(Package());
    ASSERT_TRUE(manager->Skin().SkinData.Active);
    form = app.CreateForm<ui::TForm>();
    form->SetBounds(40, 40, 300, 200);
    images = new TsAlphaImageList(form);
    AddSolidIcons(*images, {0x0000FF, 0x00FF00, 0xFF0000});
    menu = new ui::TPopupMenu(form);
    menu->SetImages(images);
    form->Show();
    menu->OwnerWindow = form->Handle();
}

void MenuTest::TearDown() {
    delete form;
    form = nullptr;
    manager.reset();
}

ui::TMenuItem* MenuTest::AddItem(const std::wstring& caption, int image, ui::TPopupMenu* to) {
    auto* item = new ui::TMenuItem(form);
    item->Caption = caption;
    item->ImageIndex = image;
    (to ? to : menu)->Add(item);
    return item;
}

void MenuTest::Reskin() {
    // Turning skinning off and then on reapplies it to the current items and skin, and leaves it
    // off if the skin is inactive.
    Menus().SwitchSkinning(false);
    Menus().SwitchSkinning(manager->Skin().SkinData.Active);
}

bool MenuTest::RunWhileOpen(ui::TPopupMenu& target, const std::function<void(HWND)>& whileOpen) {
    gWhileOpen = whileOpen;
    gOpened = false;
    gTicksShown = 0;
    // A thread timer with no window: its callback runs from the message loop that Popup pumps
    // until the menu closes.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &WhileOpenTick);
    // A pointer left over the popup by an earlier test would select the
    // item under it; the keys here must start from no selection.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    target.Popup(60, 60);
    KillTimer(nullptr, timer);
    gWhileOpen = nullptr;
    // False means no popup stayed visible for four ticks, so the action never ran.
    return gOpened;
}

TsBitmap MenuTest::DrawAlone(ui::TMenuItem& item, SIZE size, ui::TOwnerDrawState state) {
    // A 24-bit DIB with a 10-pixel sentinel margin around the item rectangle placed at (10, 10).
    TsDibSection target(size.cx + 20, size.cy + 20, 24);
    FillRectColor(target.Pixels(), target.Pixels().Bounds(), kSentinel);
    platform::WindowDc screen(nullptr);
    platform::UniqueMemoryDc mem(CreateCompatibleDC(screen.get()));
    {
        platform::ScopedSelect select(mem.get(), target.Handle());
        Menus().DrawItem(&item, mem.get(), RECT{10, 10, 10 + size.cx, 10 + size.cy}, state);
        // Flushing makes the GDI drawing reach the DIB's pixels, and the select is undone when the
        // scope ends, before the clone is taken.
        GdiFlush();
    }
    return target.Pixels().Clone();
}

// Posted rather than sent, so the keys arrive through the menu's own loop in the order given.
void PressMenuKey(HWND popup, WORD key) { PostMessageW(popup, WM_KEYDOWN, key, 0); }

void TypeMenuChar(HWND popup, wchar_t ch) { PostMessageW(popup, WM_CHAR, ch, 0); }

int MenuFontTextHeight() {
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    platform::UniqueFont font(CreateFontIndirectW(&metrics.lfMenuFont));
    platform::WindowDc screen(nullptr);
    platform::ScopedSelect select(screen.get(), font.get());
    SIZE size{};
    // The height of "W" in the system's menu font, measured on a screen DC.
    GetTextExtentPoint32W(screen.get(), L"W", 1, &size);
    return size.cy;
}

}  // namespace zz::skin::test
