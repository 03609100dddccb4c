#include "PlayerInput.h"

#include <shlobj.h>

#include <algorithm>
#include <utility>

namespace e2e {

namespace {

void SendKey(WORD key, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (key == VK_INSERT || key == VK_DELETE) in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &in, sizeof(in));
}

void BringForward(HWND window) {
    SetForegroundWindow(window);
    WaitUntil([&] { return GetForegroundWindow() == window; }, 3000);
}

// Asks a window of the player; a player that does not answer within five
// seconds fails the test instead of stopping it.
LRESULT Ask(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
    return static_cast<LRESULT>(result);
}

INPUT MouseInput(POINT screen, DWORD flags) {
    const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dx = screen.x * 65535 / w;
    i.mi.dy = screen.y * 65535 / h;
    i.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return i;
}

void MouseClickAt(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT in[3] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = screen.x * 65535 / w;
        i.mi.dy = screen.y * 65535 / h;
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, in, sizeof(INPUT));
}

}  // namespace

void PressKey(HWND window, WORD key, Modifiers mods) {
    BringForward(window);
    if (mods.ctrl) SendKey(VK_CONTROL, false);
    if (mods.shift) SendKey(VK_SHIFT, false);
    SendKey(key, false);
    Sleep(30);
    SendKey(key, true);
    if (mods.shift) SendKey(VK_SHIFT, true);
    if (mods.ctrl) SendKey(VK_CONTROL, true);
    Sleep(100);
}

void ClickAt(HWND window, POINT client) {
    BringForward(GetAncestor(window, GA_ROOT));
    ClientToScreen(window, &client);
    MouseClickAt(client);
    Sleep(100);
}

void RightClickAt(HWND window, POINT client) {
    BringForward(GetAncestor(window, GA_ROOT));
    ClientToScreen(window, &client);
    INPUT in[3] = {MouseInput(client, MOUSEEVENTF_MOVE), MouseInput(client, MOUSEEVENTF_RIGHTDOWN),
                   MouseInput(client, MOUSEEVENTF_RIGHTUP)};
    SendInput(3, in, sizeof(INPUT));
    Sleep(100);
}

void DoubleClickAt(HWND window, POINT client) {
    BringForward(GetAncestor(window, GA_ROOT));
    ClientToScreen(window, &client);
    MouseClickAt(client);
    MouseClickAt(client);
    Sleep(100);
}

bool WaitForCaption(HWND window, const std::wstring& caption, DWORD ms) {
    return WaitUntil([&] { return WindowText(window) == caption; }, ms);
}

HWND PlaylistBox(HWND main) { return FindChild(main, L"ListBox"); }

int ListCount(HWND main) { return static_cast<int>(Ask(PlaylistBox(main), LB_GETCOUNT, 0, 0)); }

int ListSelection(HWND main) { return static_cast<int>(Ask(PlaylistBox(main), LB_GETCURSEL, 0, 0)); }

std::wstring ListLine(HWND main, int index) {
    HWND box = PlaylistBox(main);
    const LRESULT length = Ask(box, LB_GETTEXTLEN, index, 0);
    if (length < 0) return L"(none)";
    std::wstring text(length + 1, L'\0');
    Ask(box, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

void SelectListLine(HWND main, int index) { Ask(PlaylistBox(main), LB_SETCURSEL, index, 0); }

namespace {

// The strip's buttons: the only controls of 25 x 27 pixels.
BOOL CALLBACK CollectStripButton(HWND child, LPARAM lp) {
    RECT r;
    GetWindowRect(child, &r);
    if (ClassName(child) == L"ZiduzuzWindow" && IsWindowVisible(child) && r.right - r.left == 25 &&
        r.bottom - r.top == 27)
        reinterpret_cast<std::vector<std::pair<LONG, HWND>>*>(lp)->emplace_back(r.left, child);
    return TRUE;
}

// The video pane is the largest of the player's own windows with no window
// inside it (its label is drawn, not a window).
BOOL CALLBACK LargestLeafPane(HWND child, LPARAM lp) {
    auto* best = reinterpret_cast<std::pair<LONG, HWND>*>(lp);
    RECT r;
    GetWindowRect(child, &r);
    const LONG area = (r.right - r.left) * (r.bottom - r.top);
    if (ClassName(child) == L"ZiduzuzWindow" && IsWindowVisible(child) && !GetWindow(child, GW_CHILD) &&
        area > best->first)
        *best = {area, child};
    return TRUE;
}

}  // namespace

void MoveMouseTo(POINT screen) {
    INPUT in = MouseInput(screen, MOUSEEVENTF_MOVE);
    SendInput(1, &in, sizeof(INPUT));
}

HWND VideoPane(HWND main) {
    std::pair<LONG, HWND> best{0, nullptr};
    EnumChildWindows(main, &LargestLeafPane, reinterpret_cast<LPARAM>(&best));
    return best.second;
}

HWND StripButton(HWND main, int index) {
    std::vector<std::pair<LONG, HWND>> found;
    EnumChildWindows(main, &CollectStripButton, reinterpret_cast<LPARAM>(&found));
    std::sort(found.begin(), found.end());
    return index < static_cast<int>(found.size()) ? found[index].second : nullptr;
}

std::wstring HintOf(const PlayerProcess& player, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    return HintAt(player, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

std::wstring HintAt(const PlayerProcess& player, POINT screen) {
    // The hint shows again only after the mouse left the control.
    MoveMouseTo({0, 0});
    WaitUntil([&] { return !player.WaitForWindow(L"ZiduzuzHint", L"", 0); }, 3000);
    MoveMouseTo(screen);
    MoveMouseTo({screen.x + 1, screen.y});
    HWND hint = player.WaitForWindow(L"ZiduzuzHint", L"", 5000);
    return hint ? WindowText(hint) : L"(no hint)";
}

// The menu window appears a moment before its tracking loop reads keys, and
// a lost key must not be followed by Enter on no selection (which closes the
// menu doing nothing): Home/End select the same item however often they
// arrive, so they are sent until the loop surely runs, then Enter once.
HWND OpenTrayMenu(PlayerProcess& player, HWND main) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        PostMessageW(main, WM_USER + 1, 100, WM_RBUTTONDOWN);
        if (HWND menu = player.WaitForWindow(L"#32768", L"", 2000)) return menu;
    }
    return nullptr;
}

bool ChooseMenuItem(HWND menuWindow, WORD firstOrLast) {
    for (int i = 0; i < 5; ++i) {
        PostMessageW(menuWindow, WM_KEYDOWN, firstOrLast, 0);
        Sleep(300);
    }
    PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
    return WaitUntil([&] { return !IsWindow(menuWindow) || !IsWindowVisible(menuWindow); }, 5000);
}

// Home lands on the first item however often it arrives (see above); once
// the loop surely runs, each Down moves one item.
bool ChooseMenuItemAt(HWND menuWindow, int position) {
    for (int i = 0; i < 5; ++i) {
        PostMessageW(menuWindow, WM_KEYDOWN, VK_HOME, 0);
        Sleep(300);
    }
    for (int i = 0; i < position; ++i) PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    Sleep(300);
    PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
    return WaitUntil([&] { return !IsWindow(menuWindow) || !IsWindowVisible(menuWindow); }, 5000);
}

bool AnswerFileDialog(PlayerProcess& player, const std::wstring& title, const std::wstring& name) {
    HWND dialog = player.WaitForWindow(L"#32770", title, 20000);
    if (!dialog) return false;
    // The name box is the dialog's one edit control (inside a combo box on
    // newer dialogs).
    HWND edit = FindChild(dialog, L"Edit");
    if (!edit) return false;
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return WaitUntil([&] { return !IsWindow(dialog); }, 20000);
}

// The drop's memory block is written into the player's address space: the
// handle a drop hands over is the address of a DROPFILES block there.
bool DropFiles(const PlayerProcess& player, HWND target, const std::vector<std::wstring>& paths) {
    std::wstring names;
    for (const std::wstring& p : paths) names += p + L'\0';
    names += L'\0';
    std::string block(sizeof(DROPFILES), '\0');
    auto* header = reinterpret_cast<DROPFILES*>(block.data());
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    block.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, player.Id());
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote && WriteProcessMemory(process, remote, block.data(), block.size(), nullptr);
    CloseHandle(process);
    return written && PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

bool WaitForCapturedSnapshot(const PlayerProcess& player, HWND snapshot) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        PressKey(snapshot, VK_RETURN);  // the save button has the focus
        HWND shown = player.WaitForWindow(L"#32770", L"", 10000);
        if (!shown) return false;
        const bool captured = WindowText(shown) != L"Snapshot";
        PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
        if (!WaitUntil([&] { return !IsWindow(shown); }, 5000)) return false;
        if (captured) return true;
        PressKey(snapshot, VK_F7);
    }
    return false;
}

}  // namespace e2e
