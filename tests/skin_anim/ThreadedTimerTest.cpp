// The threaded timer: ticks handled on the GUI thread, a parked worker when
// there is nothing to tick, and a shutdown that leaves nothing behind even
// while the worker is handing a tick over. The hide fade of windows on it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnimTestSupport.h"
#include "skin/anim/acThdTimer.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace zz::skin {
namespace {

class ThreadedTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Initialize();
        // The platform starts helper threads of its own on first use.
        std::make_unique<TacThreadedTimer>(nullptr).reset();
        test::PumpFor(20);
        threads = test::ThreadCount();
        handles = test::HandleCount();
    }
    void ExpectNothingLeft(const char* what) {
        EXPECT_EQ(test::ThreadCount(), threads) << what;
        EXPECT_EQ(test::HandleCount(), handles) << what;
    }
    ui::TApplication app;
    int threads = 0;
    DWORD handles = 0;
};

TEST_F(ThreadedTimerTest, Defaults) {
    TacThreadedTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_EQ(timer.ThreadPriority(), TThreadPriority::tpNormal);
    EXPECT_FALSE(timer.OnTimer());
    EXPECT_EQ(test::ThreadCount(), threads + 1);
}

TEST_F(ThreadedTimerTest, TicksRunOnTheGuiThread) {
    std::vector<DWORD> tickThreads;
    {
        TacThreadedTimer timer(nullptr);
        timer.SetInterval(15);
        timer.SetOnTimer([&](ui::TComponent*) { tickThreads.push_back(GetCurrentThreadId()); });
        EXPECT_TRUE(timer.Ticking());
        ASSERT_TRUE(test::PumpUntil([&] { return tickThreads.size() >= 4; }, 2000));
    }
    for (DWORD id : tickThreads) EXPECT_EQ(id, GetCurrentThreadId());
    ExpectNothingLeft("after ticking");
}

TEST_F(ThreadedTimerTest, WorkerParksWithoutSomethingToTick) {
    struct Case {
        const char* what;
        unsigned interval;
        bool enabled;
        bool handler;
    } cases[] = {
        {"interval 0", 0, true, true},
        {"disabled", 10, false, true},
        {"no handler", 10, true, false},
    };
    for (const Case& c : cases) {
        int ticks = 0;
        TacThreadedTimer timer(nullptr);
        timer.SetInterval(c.interval);
        timer.SetEnabled(c.enabled);
        if (c.handler) timer.SetOnTimer([&](ui::TComponent*) { ++ticks; });
        EXPECT_FALSE(timer.Ticking()) << c.what;
        test::PumpFor(80);
        EXPECT_EQ(ticks, 0) << c.what;
        // Given what was missing, it ticks.
        timer.SetInterval(10);
        timer.SetEnabled(true);
        timer.SetOnTimer([&](ui::TComponent*) { ++ticks; });
        EXPECT_TRUE(test::PumpUntil([&] { return ticks > 0; }, 1000)) << c.what;
    }
}

// The worker is blocked handing a tick to a GUI thread that is busy; freeing
// the timer then neither hangs nor runs the tick.
TEST_F(ThreadedTimerTest, FreedWhileATickIsBeingHandedOver) {
    int ticks = 0;
    auto timer = std::make_unique<TacThreadedTimer>(nullptr);
    timer->SetInterval(5);
    timer->SetOnTimer([&](ui::TComponent*) { ++ticks; });
    Sleep(60);
    const DWORD start = GetTickCount();
    timer.reset();
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(ticks, 0);
    ExpectNothingLeft("after freeing");
}

class HideFadeTest : public ThreadedTimerTest {
protected:
    void SetUp() override {
        ThreadedTimerTest::SetUp();
        form = app.CreateForm<ui::TForm>();
        form->SetBounds(100, 100, 200, 120);
        form->SetColor(RGB(200, 40, 40));
        form->Show();
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    void TearDown() override { delete form; }
    ui::TForm* form = nullptr;
};

// Keeps the alpha each step shows.
class RecordingHideFade : public TacHideFade {
public:
    using TacHideFade::TacHideFade;
    std::vector<int> Alphas;

protected:
    void Timer() override {
        TacHideFade::Timer();
        if (Running()) Alphas.push_back(Alpha());
    }
};

TEST_F(HideFadeTest, FadesOutWhereTheWindowWasAndFreesItself) {
    RecordingHideFade fade(nullptr);
    fade.Start(form->Handle(), 100, true);
    ASSERT_TRUE(fade.Running());
    const HWND shown = fade.FadeWindow();
    RECT r;
    GetWindowRect(shown, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 120);
    const LONG ex = GetWindowLongW(shown, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
    EXPECT_EQ(fade.Alpha(), 127);
    form->Hide();
    ASSERT_TRUE(test::PumpUntil([&] { return !fade.Running(); }, 2000));
    // 100 ms make 10 steps; step k shows 255 / 2 - k * 255 / 20 (integer
    // division each): 127 - 12, 127 - 25, ... 127 - 114. The tenth step
    // ends the fade.
    const std::vector<int> alphas = fade.Alphas;
    EXPECT_EQ(alphas, (std::vector<int>{115, 102, 89, 76, 64, 51, 38, 25, 13}));
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_FALSE(fade.Ticking());
}

TEST_F(HideFadeTest, WindowClosedMidFadeLeavesNothingBehind) {
    HWND shown = nullptr;
    {
        TacHideFade fade(nullptr);
        fade.Start(form->Handle(), 300, false);
        shown = fade.FadeWindow();
        ASSERT_TRUE(IsWindow(shown));
        delete form;
        form = nullptr;
        test::PumpFor(50);
        EXPECT_TRUE(fade.Running());
    }
    EXPECT_FALSE(IsWindow(shown));
    ExpectNothingLeft("after the fade was freed");
}

// Once the application has been told to end, windows closing on the way
// out vanish at once: no fade window is made for them.
TEST_F(HideFadeTest, NoFadeStartsOnceTheApplicationIsEnding) {
    TacHideFade fade(nullptr);  // made while the application still runs
    app.Terminate();
    app.ProcessMessages();
    ASSERT_TRUE(app.Terminated());
    fade.Start(form->Handle(), 100, false);
    EXPECT_FALSE(fade.Running());
    EXPECT_EQ(fade.FadeWindow(), nullptr);
    EXPECT_EQ(FindWindowW(L"ZzHideFadeWindow", nullptr), nullptr);
}

TEST_F(HideFadeTest, ApplicationsFadeIsFreedWithTheApplication) {
    StartWindowHideFade(form->Handle(), 300, false);
    ASSERT_TRUE(HideFade().Running());
    EXPECT_EQ(HideFade().Owner(), &app);
    const HWND shown = HideFade().FadeWindow();
    delete &HideFade();
    EXPECT_FALSE(IsWindow(shown));
    ExpectNothingLeft("after freeing");
}

}  // namespace
}  // namespace zz::skin
