// The end of the session: running fades end, the wait is over at once, and
// no fade starts afterwards.
#include "AnimTestSupport.h"
#include "skin_controls/ControlsTestSupport.h"

namespace zz::skin {
namespace {

class EndSessionTest : public test::StripTest {};

TEST_F(EndSessionTest, RunningFadesEndAndNoneStartsAfterwards) {
    auto* button = new test::RecordingButton(form);
    button->SetBounds(200, 5, 75, 25);
    button->SetParent(panel);
    Flush();
    const HWND wnd = button->WindowHandle();
    test::MouseMoveTo(wnd, 30, 12);
    ASSERT_EQ(LiveAnimationTimers(), 1);
    EXPECT_FALSE(NoFadeSwitch());
    const DWORD start = GetTickCount();
    EndFadesForEndSession();
    EXPECT_LT(GetTickCount() - start, 500u);
    EXPECT_TRUE(NoFadeSwitch());
    EXPECT_EQ(LiveAnimationTimers(), 0);
    SetCursorPos(1000, 700);
    SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(LiveAnimationTimers(), 0);
    EXPECT_FALSE(button->Fading());
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(wnd), test::CacheOf(*button->SkinData())), "");
}

}  // namespace
}  // namespace zz::skin
