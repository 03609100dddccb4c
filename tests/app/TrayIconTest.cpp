#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TrayIcon.h"

// A runtime platform record: its first-version size is the one of the
// architecture this test was built for (152 bytes on x86, 168 on x64: the
// handles are pointer-sized and aligned, the tip holds 64 UTF-16 units).
constexpr unsigned kFirstVersionSize = sizeof(void*) == 8 ? 168 : 152;

TEST(TrayIcon, RecordIsTheFirstVersionLayout) {
    HWND owner = reinterpret_cast<HWND>(0x1234);
    HICON icon = reinterpret_cast<HICON>(0x5678);
    NOTIFYICONDATAW nid = app::MakeTrayRecord(owner, icon, L"Ziduzuz v1.1.31");
    EXPECT_EQ(nid.cbSize, kFirstVersionSize);
    EXPECT_EQ(nid.hWnd, owner);
    EXPECT_EQ(nid.uID, 100u);
    EXPECT_EQ(nid.uFlags, 7u);
    EXPECT_EQ(nid.uCallbackMessage, 1025u);
    EXPECT_EQ(nid.hIcon, icon);
    EXPECT_STREQ(nid.szTip, L"Ziduzuz v1.1.31");
    // The version-1 record ends right after the 64-unit tip.
    EXPECT_EQ(offsetof(NOTIFYICONDATAW, szTip) + 128, kFirstVersionSize);
    EXPECT_LT(kFirstVersionSize, sizeof(NOTIFYICONDATAW)) << "not the newest version of the record";
}

// The tip is UTF-16 whatever the code page: Korean stays Korean, and the
// cut to 63 units never leaves half a character.
TEST(TrayIcon, TipIsKeptAsTextAndCutTo63Units) {
    const std::wstring korean = L"프로그램이 이미 실행중입니다.";
    const std::wstring clef = L"\U0001D11E";  // two units
    struct Case {
        const char* what;
        std::wstring tip;
        std::wstring expected;
    } cases[] = {
        {"Korean", korean, korean},
        {"long", std::wstring(100, L'x'), std::wstring(63, L'x')},
        {"exactly 63", std::wstring(63, L'y'), std::wstring(63, L'y')},
        {"long Korean", std::wstring(70, L'가'), std::wstring(63, L'가')},
        {"pair across the cut", std::wstring(62, L'x') + clef, std::wstring(62, L'x')},
        {"pair before the cut", std::wstring(61, L'x') + clef + L"z", std::wstring(61, L'x') + clef},
    };
    for (const Case& c : cases) {
        NOTIFYICONDATAW nid = app::MakeTrayRecord(nullptr, nullptr, c.tip);
        EXPECT_EQ(std::wstring(nid.szTip), c.expected) << c.what;
    }
}

namespace {

struct ShellCall {
    DWORD message;
    HWND owner;
    UINT id;
    std::wstring tip;
};

// A shell that refuses the first `refusedAdds` adds (and the modify that
// follows each: there is no icon to modify) and records every call.
class FakeShell {
public:
    explicit FakeShell(int refusedAdds) : refusedAdds_(refusedAdds) {}
    app::TShellNotify Notify() {
        return [this](DWORD message, NOTIFYICONDATAW& record) {
            calls.push_back({message, record.hWnd, record.uID, record.szTip});
            if (message == NIM_ADD && refusedAdds_ > 0) {
                --refusedAdds_;
                return FALSE;
            }
            return message == NIM_MODIFY ? BOOL(shown) : TRUE;
        };
    }
    void RefuseNextAdds(int n) { refusedAdds_ = n; }
    int Count(DWORD message) const {
        int n = 0;
        for (const ShellCall& c : calls) n += c.message == message;
        return n;
    }
    std::vector<ShellCall> calls;
    bool shown = false;  // what a modify finds

private:
    int refusedAdds_;
};

// A real window, so that the retry timer runs as in the player.
class TrayRetry : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(window);
    }
    void TearDown() override { DestroyWindow(window); }
    // Hands the window's messages to the icon for the time given.
    void Pump(app::TTrayIcon& tray, DWORD ms) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                if (msg.hwnd != window || !tray.HandleMessage(msg.message, msg.wParam)) DispatchMessageW(&msg);
            Sleep(5);
        }
    }
    HWND window = nullptr;
};

}  // namespace

TEST_F(TrayRetry, AcceptedAddIsNotRepeated) {
    FakeShell shell(0);
    app::TTrayIcon tray(window, nullptr, shell.Notify(), {10, 5});
    tray.Add(L"Ziduzuz v1.1.31");
    Pump(tray, 200);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].message, DWORD(NIM_ADD));
    EXPECT_EQ(shell.calls[0].owner, window);
    EXPECT_EQ(shell.calls[0].id, 100u);
    EXPECT_EQ(shell.calls[0].tip, L"Ziduzuz v1.1.31");
}

// The shell still starting at logon refuses the first adds.
TEST_F(TrayRetry, RefusedAddsAreTriedAgainUntilOneIsAccepted) {
    FakeShell shell(2);
    app::TTrayIcon tray(window, nullptr, shell.Notify(), {10, 5});
    tray.Add(L"Ziduzuz v1.1.31");
    EXPECT_EQ(shell.Count(NIM_ADD), 1);
    Pump(tray, 300);
    EXPECT_EQ(shell.Count(NIM_ADD), 3) << "two refused, the third accepted, none after";
    for (const ShellCall& c : shell.calls) EXPECT_EQ(c.tip, L"Ziduzuz v1.1.31");
}

TEST_F(TrayRetry, RetriesAreBounded) {
    FakeShell shell(1000);
    app::TTrayIcon tray(window, nullptr, shell.Notify(), {10, 3});
    tray.Add(L"Ziduzuz v1.1.31");
    Pump(tray, 400);
    EXPECT_EQ(shell.Count(NIM_ADD), 4) << "the first add and three more";
}

// An add refused because the icon is still there is no failure.
TEST_F(TrayRetry, IconStillThereIsNotAddedAgainAndAgain) {
    FakeShell shell(1000);
    shell.shown = true;
    app::TTrayIcon tray(window, nullptr, shell.Notify(), {10, 5});
    tray.Add(L"Ziduzuz v1.1.31");
    Pump(tray, 200);
    EXPECT_EQ(shell.Count(NIM_ADD), 1);
    EXPECT_EQ(shell.Count(NIM_MODIFY), 1);
}

// A restarted shell has forgotten the icon: it comes back with its tip, and
// is tried again while the new shell still refuses it.
TEST_F(TrayRetry, ShellRestartAddsTheIconAgain) {
    FakeShell shell(0);
    app::TTrayIcon tray(window, nullptr, shell.Notify(), {10, 5});
    tray.Add(L"Ziduzuz v1.1.31");
    shell.calls.clear();
    shell.RefuseNextAdds(1);
    EXPECT_TRUE(tray.HandleMessage(RegisterWindowMessageW(L"TaskbarCreated"), 0));
    Pump(tray, 200);
    EXPECT_EQ(shell.Count(NIM_ADD), 2);
    for (const ShellCall& c : shell.calls) EXPECT_EQ(c.tip, L"Ziduzuz v1.1.31");
}

// Once deleted (the player closing) the icon stays away: no retry runs on
// and a restarted shell does not get it back.
TEST_F(TrayRetry, DeletedIconStaysAway) {
    FakeShell shell(1000);
    app::TTrayIcon tray(window, nullptr, shell.Notify(), {10, 5});
    tray.Add(L"Ziduzuz v1.1.31");
    tray.Delete();
    tray.HandleMessage(RegisterWindowMessageW(L"TaskbarCreated"), 0);
    Pump(tray, 200);
    EXPECT_EQ(shell.Count(NIM_ADD), 1);
    EXPECT_EQ(shell.Count(NIM_DELETE), 1);
    EXPECT_EQ(shell.calls.back().message, DWORD(NIM_DELETE));
    EXPECT_EQ(shell.calls.back().tip, L"Ziduzuz v1.1.31");
}
