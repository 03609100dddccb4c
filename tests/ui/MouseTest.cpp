// The pointer over windowless controls: they are told of its moves in their
// own coordinates, and of its leaving, also when it leaves the parent window
// straight from them.
#include <gtest/gtest.h>

#include <functional>

#include "ui/Application.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"

using namespace ui;

namespace {

class CountingLabel : public TLabel {
public:
    using TLabel::TLabel;
    void MouseEnter() override { ++entered; }
    void MouseLeave() override { ++left; }
    int entered = 0;
    int left = 0;
};

// Through the input queue, as a user's mouse moves it.
void MovePointerTo(int x, int y) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    return true;
}

struct MouseFixture : ::testing::Test {
    void SetUp() override {
        app = new TApplication();
        app->Initialize();
        form = app->CreateForm<TForm>();
        form->SetBounds(100, 100, 300, 200);
        panel = new TPanel(form);
        panel->SetBounds(0, 0, 250, 150);
        panel->SetParent(form);
        label = new CountingLabel(form);
        label->SetAutoSize(false);
        label->SetBounds(10, 10, 100, 20);
        label->SetParent(panel);
        form->Show();
        PumpUntil([] { return false; }, 200);
    }
    void TearDown() override {
        SetCursorPos(1000, 700);
        delete app;
    }
    // The pointer put on the panel's client point, and the move it sends.
    void MoveOverPanel(int x, int y) {
        POINT p{x, y};
        ClientToScreen(panel->Handle(), &p);
        MovePointerTo(p.x, p.y);
        PumpUntil([] { return false; }, 100);
        SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }

    TApplication* app = nullptr;
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    CountingLabel* label = nullptr;
};

}  // namespace

TEST_F(MouseFixture, MovesReachTheChildInItsOwnCoordinates) {
    POINT seen{-1, -1};
    label->OnMouseMove = [&](TComponent*, TShiftState, int x, int y) { seen = {x, y}; };
    MoveOverPanel(25, 17);
    EXPECT_EQ(label->entered, 1);
    EXPECT_EQ(seen.x, 25 - 10);
    EXPECT_EQ(seen.y, 17 - 10);
}

// The pointer comes in over the child and leaves the panel without ever
// resting on the panel itself.
TEST_F(MouseFixture, LeavingStraightFromTheChildReachesIt) {
    MoveOverPanel(25, 17);
    ASSERT_EQ(label->entered, 1);
    MovePointerTo(1000, 700);
    EXPECT_TRUE(PumpUntil([&] { return label->left == 1; }));
}
