// Handlers chained in front of real windows: the order messages pass them,
// the window's own procedure coming back in every order of going, a window
// destroyed under them, and handlers leaving while a message runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/WindowSubclass.h"

using platform::WindowSubclass;

namespace {

// A private message number in the WM_APP range, so only OwnProc and the test handlers act on it.
constexpr UINT kProbe = WM_APP + 7;
// Set by SetUp and cleared by TearDown. OwnProc and Outsider are plain window procedures with no
// closure, so they log only while a fixture is running.
std::vector<std::string>* g_log = nullptr;

LRESULT CALLBACK OwnProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kProbe) {
        if (g_log) g_log->push_back("own");
        // 100 is the base that every expected result adds handler bits to, e.g. 107 = 100 + 1 + 2
        // + 4.
        return 100;
    }
    if (msg == WM_NCDESTROY && g_log) g_log->push_back("own ncdestroy");
    return DefWindowProcW(wnd, msg, wp, lp);
}

HWND NewWindow() {
    // The static initializer registers the class once per process, and later windows reuse its
    // name. RegisterClassExW's result is not checked.
    static const wchar_t* cls = [] {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.lpfnWndProc = &OwnProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZzSubclassTestWindow";
        RegisterClassExW(&wc);
        return wc.lpszClassName;
    }();
    return CreateWindowExW(0, cls, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

LONG_PTR ProcOf(HWND wnd) { return GetWindowLongPtrW(wnd, GWLP_WNDPROC); }

struct SubclassFixture : ::testing::Test {
    void SetUp() override {
        g_log = &log;
        wnd = NewWindow();
        ASSERT_TRUE(wnd);
        // own holds OwnProc's place before any handler attaches. Tests compare against it to see
        // the chain fully gone.
        own = ProcOf(wnd);
    }
    void TearDown() override {
        // A test may already have destroyed the window, so it is destroyed here only if it still
        // exists.
        if (IsWindow(wnd)) DestroyWindow(wnd);
        g_log = nullptr;
    }
    // A handler that logs its name and adds `add` to what comes from below.
    void Hook(WindowSubclass& s, const std::string& name, LRESULT add) {
        // The handler captures s by reference, so each WindowSubclass must be detached or
        // destroyed before it goes out of scope.
        s.Attach(wnd, [this, &s, name, add](UINT msg, WPARAM wp, LPARAM lp) {
            if (msg == kProbe) log.push_back(name);
            if (msg == WM_NCDESTROY) log.push_back(name + " ncdestroy");
            // Every message is passed on and only kProbe results change, so WM_NCDESTROY still
            // reaches the window's own procedure.
            const LRESULT below = s.CallNext(msg, wp, lp);
            return msg == kProbe ? below + add : below;
        });
    }
    LRESULT Probe() {
        // Clearing first means the log shows only the handlers that heard this one message.
        log.clear();
        return SendMessageW(wnd, kProbe, 0, 0);
    }
    HWND wnd = nullptr;
    LONG_PTR own = 0;
    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(SubclassFixture, NewestHearsFirstAndTheOwnProcedureComesBackInEveryOrderOfGoing) {
    // Which of the three goes first, second and third.
    const std::vector<std::vector<int>> orders = {{2, 1, 0}, {0, 1, 2}, {1, 0, 2}, {1, 2, 0}};
    for (const auto& order : orders) {
        std::unique_ptr<WindowSubclass> hooks[3];
        const char* names[3] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            hooks[i] = std::make_unique<WindowSubclass>();
            // Handler i adds 1 << i (a = 1, b = 2, c = 4), so the sum shows which handlers still
            // ran.
            Hook(*hooks[i], names[i], LRESULT(1) << i);
        }
        EXPECT_NE(ProcOf(wnd), own);
        EXPECT_EQ(Probe(), 107);
        EXPECT_EQ(log, (Names{"c", "b", "a", "own"}));
        std::vector<std::string> left = {"c", "b", "a"};
        LRESULT expected = 107;
        // Tracing order {2, 1, 0}: c goes, leaving 103 with b, a, own heard; then b goes, leaving
        // 101; then a goes, leaving 100.
        for (int gone : order) {
            hooks[gone].reset();
            std::erase(left, names[gone]);
            expected -= LRESULT(1) << gone;
            Names heard = left;
            heard.push_back("own");
            EXPECT_EQ(Probe(), expected) << "after " << names[gone] << " went";
            EXPECT_EQ(log, heard) << "after " << names[gone] << " went";
        }
        // Whatever the order of going, once all three are gone the window's procedure must be
        // OwnProc again.
        EXPECT_EQ(ProcOf(wnd), own) << "order " << order[0] << order[1] << order[2];
    }
}

TEST_F(SubclassFixture, WindowDestroyedFirstLeavesTheHandlersDetachedAndTheirGoingHarmless) {
    auto older = std::make_unique<WindowSubclass>(), newer = std::make_unique<WindowSubclass>();
    Hook(*older, "older", 1);
    Hook(*newer, "newer", 2);
    log.clear();
    // Destroying the window sends WM_NCDESTROY through the whole chain, newest first, and
    // afterwards both handlers report no window.
    ASSERT_TRUE(DestroyWindow(wnd));
    EXPECT_EQ(log, (Names{"newer ncdestroy", "older ncdestroy", "own ncdestroy"}));
    EXPECT_FALSE(older->Attached());
    EXPECT_EQ(newer->Window(), nullptr);

    // A new window, perhaps under the same handle value, knows nothing of
    // the old handlers, and their going touches it not.
    wnd = NewWindow();
    // own is taken again because the new window starts without any handler.
    own = ProcOf(wnd);
    // Resetting the already detached older handler must leave the new window alone, and it still
    // answers 100 by itself.
    older.reset();
    EXPECT_EQ(Probe(), 100);
    EXPECT_EQ(log, (Names{"own"}));
    WindowSubclass fresh;
    Hook(fresh, "fresh", 8);
    // newer goes while fresh sits on the new window. fresh must keep hearing messages, giving 100
    // + 8.
    newer.reset();
    EXPECT_EQ(Probe(), 108);
    EXPECT_EQ(log, (Names{"fresh", "own"}));
}

TEST_F(SubclassFixture, HandlerBelowGoingWhileTheOneAboveRunsIsSkipped) {
    WindowSubclass a, b, c;
    Hook(a, "a", 1);
    Hook(b, "b", 2);
    c.Attach(wnd, [&](UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == kProbe) {
            log.push_back("c");
            // c detaches b before calling on. c's CallNext must then skip straight to a, giving
            // 100 + 1, with b's 2 missing and nothing added by c.
            b.Detach();
        }
        return c.CallNext(msg, wp, lp);
    });
    EXPECT_EQ(Probe(), 101);
    EXPECT_EQ(log, (Names{"c", "a", "own"}));
    EXPECT_FALSE(b.Attached());
    c.Detach();
    a.Detach();
    EXPECT_EQ(ProcOf(wnd), own);
}

TEST_F(SubclassFixture, HandlerLeavingDuringItsOwnMessageStillPassesItOn) {
    WindowSubclass a, b;
    Hook(a, "a", 1);
    b.Attach(wnd, [&](UINT msg, WPARAM wp, LPARAM lp) {
        if (msg != kProbe) return b.CallNext(msg, wp, lp);
        log.push_back("b");
        // b removes itself and a while its own message runs. The CallNext after that still reaches
        // OwnProc, skipping a, so the result is 100 + 2.
        b.Detach();
        a.Detach();
        return b.CallNext(msg, wp, lp) + 2;
    });
    EXPECT_EQ(Probe(), 102);
    EXPECT_EQ(log, (Names{"b", "own"}));
    // With both gone, OwnProc is in place again and the next Probe gives the bare 100.
    EXPECT_EQ(ProcOf(wnd), own);
    EXPECT_EQ(Probe(), 100);
}

// Holds the procedure that Outsider replaced, which was the chain's entry point at that time.
LONG_PTR g_under = 0;
LRESULT CALLBACK Outsider(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kProbe && g_log) g_log->push_back("outsider");
    return CallWindowProcW(reinterpret_cast<WNDPROC>(g_under), wnd, msg, wp, lp);
}

TEST_F(SubclassFixture, ChainUnderAnotherSubclassStaysAPassThrough) {
    auto a = std::make_unique<WindowSubclass>();
    Hook(*a, "a", 1);
    // Outsider is installed over the chain with a plain SetWindowLongPtrW, so the chain is no
    // longer the window's top procedure.
    g_under = SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Outsider));
    // a goes while Outsider still calls into the chain. The window procedure stays Outsider, and
    // the chain stays as a pass-through down to OwnProc.
    a.reset();
    EXPECT_EQ(ProcOf(wnd), reinterpret_cast<LONG_PTR>(&Outsider)) << "the outsider keeps its place";
    EXPECT_EQ(Probe(), 100);
    EXPECT_EQ(log, (Names{"outsider", "own"}));
    // A handler coming now joins the chain where it stands, under the
    // outsider.
    WindowSubclass again;
    // The new handler joins under Outsider: the result is 100 + 4, and it is logged after
    // "outsider".
    Hook(again, "again", 4);
    EXPECT_EQ(Probe(), 104);
    EXPECT_EQ(log, (Names{"outsider", "again", "own"}));
}

}  // namespace
