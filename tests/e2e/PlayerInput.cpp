#include "PlayerInput.h"

#include <shlobj.h>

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

int ListCount(HWND main) { return static_cast<int>(SendMessageW(PlaylistBox(main), LB_GETCOUNT, 0, 0)); }

int ListSelection(HWND main) { return static_cast<int>(SendMessageW(PlaylistBox(main), LB_GETCURSEL, 0, 0)); }

std::wstring ListLine(HWND main, int index) {
    HWND box = PlaylistBox(main);
    const LRESULT length = SendMessageW(box, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return L"(none)";
    std::wstring text(length + 1, L'\0');
    SendMessageW(box, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

void SelectListLine(HWND main, int index) { SendMessageW(PlaylistBox(main), LB_SETCURSEL, index, 0); }

std::vector<std::wstring> TrayMenuCaptions(PlayerProcess& player, HWND main) {
    std::vector<std::wstring> captions;
    PostMessageW(main, WM_USER + 1, 100, WM_RBUTTONDOWN);
    HWND menuWindow = player.WaitForWindow(L"#32768", L"", 10000);
    if (!menuWindow) return captions;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        captions.push_back(text);
    }
    PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    WaitUntil([&] { return !IsWindowVisible(menuWindow); }, 5000);
    return captions;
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

}  // namespace e2e
