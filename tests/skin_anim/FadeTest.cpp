// Cross-fades on the player's controls with the internal skin: "BUTTON" and
// "CHECKBOX" fade in 20 steps (10 for presses and releases), "TABBOTTOM"
// does not fade. Frames are read as the fade offers them to the control.
#include "AnimTestSupport.h"
#include "skin_controls/ControlsTestSupport.h"
#include "skin/controls/sBitBtn.h"

namespace zz::skin {
namespace {

// Each test starts with a recording button, a recording check box and a bit button on the strip's
// panel. TearDown parks the cursor at (1000, 700), so no control is left under the mouse for the
// next test.
class FadeTest : public test::StripTest {
protected:
    void SetUp() override {
        test::StripTest::SetUp();
        // A single solid icon gives the bit button image index 0.
        test::AddSolidIcons(*images, {TColor(0x2040C0)});
        button = new test::RecordingButton(form);
        button->SetBounds(200, 5, 75, 25);
        button->SetCaption(L"저장");
        button->SetParent(panel);
        box = new test::RecordingCheckBox(form);
        box->SetBounds(179, 3, 40, 40);
        box->SetParent(panel);
        icon = new TsBitBtn(form);
        // As the player's strip lays it out: without a section of its own a
        // bit button takes "BUTTON", which fades.
        icon->SkinData()->SetSkinSection("TABBOTTOM");
        icon->SetBounds(4, 5, 25, 27);
        icon->SetImages(images);
        icon->SetImageIndex(0);
        icon->SetParent(panel);
        Flush();
    }
    void TearDown() override {
        SetCursorPos(1000, 700);
        test::StripTest::TearDown();
    }
    static bool WaitForFadeEnd() {
        // A fade counts as ended once no animation timer is left, within PumpUntil's default 3
        // seconds.
        return test::PumpUntil([] { return LiveAnimationTimers() == 0; });
    }
    static void Leave(HWND wnd) {
        // The real cursor is moved away before the leave message is sent, so its position agrees
        // with that message.
        SetCursorPos(1000, 700);
        SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
    }

    test::RecordingButton* button = nullptr;
    test::RecordingCheckBox* box = nullptr;
    TsBitBtn* icon = nullptr;
};

// One whole fade: from the look before the change to the look after it, with
// the weights worked out by hand for a 20-step fade.
TEST_F(FadeTest, HoverFadeGoesFromOldToNewLookInTwentySteps) {
    TsCommonData& data = *button->SkinData();
    // before is read while the button is at rest, before the mouse arrives.
    const TsBitmap before = test::CacheOf(data);
    test::MouseMoveTo(button->WindowHandle(), 30, 12);
    ASSERT_TRUE(button->Fading());
    EXPECT_EQ(LiveAnimationTimers(), 1);
    // Read right after the move, while the fade is still running. The last frame is expected to
    // equal it, so it is the fade's target.
    const TsBitmap after = test::CacheOf(data);
    // If hovering did not change the look, the frame checks below would prove nothing.
    ASSERT_GT(test::Distance(before, after), 0);
    ASSERT_TRUE(WaitForFadeEnd());
    const auto& frames = button->Log.Frames;
    ASSERT_EQ(frames.size(), 20u);
    // Frame 1 of 20 has old weight 255 - 256 / 20 = 243. Frame 10 has 255 - 2560 / 20 = 127. Frame
    // 20 must be the new look itself.
    EXPECT_EQ(test::FirstDifference(frames[0], test::Blend(before, after, 243)), "");
    EXPECT_EQ(test::FirstDifference(frames[9], test::Blend(before, after, 127)), "");
    EXPECT_EQ(test::FirstDifference(frames[19], after), "");
    // Each frame must be at least as close to the target as the one before, so the fade never
    // steps back.
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_LE(test::Distance(frames[i], after), test::Distance(frames[i - 1], after)) << "step " << i + 1;
    EXPECT_FALSE(button->Fading());
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(button->WindowHandle()), after), "");
}

// Which changes fade, and in how many steps.
TEST_F(FadeTest, StepsPerChange) {
    struct Case {
        const char* what;
        std::function<HWND()> window;
        std::function<test::FrameLog*()> log;
        UINT msg;
        size_t steps;
    };
    const Case cases[] = {
        {"button hover", [&] { return button->WindowHandle(); }, [&] { return &button->Log; }, WM_MOUSEMOVE, 20},
        {"button press", [&] { return button->WindowHandle(); }, [&] { return &button->Log; }, WM_LBUTTONDOWN, 10},
        {"button release", [&] { return button->WindowHandle(); }, [&] { return &button->Log; }, WM_LBUTTONUP, 10},
        {"box hover", [&] { return box->WindowHandle(); }, [&] { return &box->Log; }, WM_MOUSEMOVE, 20},
        {"box press", [&] { return box->WindowHandle(); }, [&] { return &box->Log; }, WM_LBUTTONDOWN, 10},
        {"box release", [&] { return box->WindowHandle(); }, [&] { return &box->Log; }, WM_LBUTTONUP, 10},
    };
    // The cases run in order on the same controls, so each press is followed by its release. The
    // box's release toggles it, which is checked at the end.
    for (const Case& c : cases) {
        c.log()->Frames.clear();
        // Hover goes through MouseMoveTo. Press and release are sent as single mouse messages at
        // the same point.
        if (c.msg == WM_MOUSEMOVE) test::MouseMoveTo(c.window(), 5, 5);
        else test::MouseMessage(c.window(), c.msg, 5, 5);
        ASSERT_TRUE(WaitForFadeEnd()) << c.what;
        EXPECT_EQ(c.log()->Frames.size(), c.steps) << c.what;
    }
    EXPECT_TRUE(box->Checked());
}

// Input the platform repeats must not start a fade over again: a second
// leave without an enter between, and the space key's auto-repeat on the
// check box, whose key-down only presses it, takes the focus and repaints
// (no mouse-down fade); its key-up toggles it with the release's 10 steps.
TEST_F(FadeTest, RepeatedInputDoesNotRestartAFade) {
    const HWND wnd = button->WindowHandle();
    test::MouseMoveTo(wnd, 30, 12);
    ASSERT_TRUE(WaitForFadeEnd());
    button->Log.Frames.clear();
    SetCursorPos(1000, 700);
    SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
    // The second leave arrives while the first leave's fade is running. Exactly 20 frames in all
    // shows that it did not start again.
    SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(WaitForFadeEnd());
    EXPECT_EQ(button->Log.Frames.size(), 20u);

    const HWND boxWnd = box->WindowHandle();
    box->Log.Frames.clear();
    ASSERT_FALSE(box->Checked());
    SendMessageW(boxWnd, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_FALSE(box->Fading());
    // Bit 30 of lParam marks the key as already down, as the platform does for an auto-repeat.
    SendMessageW(boxWnd, WM_KEYDOWN, VK_SPACE, LPARAM(0x40000001));  // auto-repeat
    EXPECT_FALSE(box->Fading());
    EXPECT_TRUE(box->Pressed());
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(box->GlyphState(), 2);
    ASSERT_TRUE(WaitForFadeEnd());
    // No frames were recorded, so the key press repainted the box without fading.
    EXPECT_EQ(box->Log.Frames.size(), 0u);
    EXPECT_FALSE(box->SkinData()->CacheDirty) << "the pressed look was painted";
    test::KeyMessage(boxWnd, WM_KEYUP, VK_SPACE);
    EXPECT_TRUE(box->Checked());
    ASSERT_TRUE(WaitForFadeEnd());
    EXPECT_EQ(box->Log.Frames.size(), 10u);
}

TEST_F(FadeTest, IconButtonsSwitchAtOnce) {
    const HWND wnd = icon->WindowHandle();
    const TsGeneralData* section = icon->SkinData()->Section();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->ClassName, "TABBOTTOM");
    // TABBOTTOM has fading off, so hovering changes the visual state at once, with no timer, and
    // the screen already matches the cache.
    EXPECT_FALSE(section->FadingEnabled);
    test::MouseMoveTo(wnd, 10, 10);
    EXPECT_EQ(LiveAnimationTimers(), 0);
    EXPECT_EQ(icon->VisualState(), 1);
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(wnd), test::CacheOf(*icon->SkinData())), "");
}

TEST_F(FadeTest, ButtonWithoutAnimatedEventsSwitchesAtOnce) {
    // An empty AnimatEvents set turns fading off for this button even though its section fades.
    button->AnimatEvents = {};
    test::MouseMoveTo(button->WindowHandle(), 30, 12);
    EXPECT_FALSE(button->Fading());
    EXPECT_TRUE(button->Log.Frames.empty());
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(button->WindowHandle()), test::CacheOf(*button->SkinData())),
              "");
}

TEST_F(FadeTest, ManagerWithoutButtonEventsLeavesOnlyNamedEventsFading) {
    // With the manager's button events emptied, hovering no longer fades. Listing aeMouseLeave on
    // the button brings back only its leave fade.
    manager->AnimEffects.Buttons.Events = {};
    test::MouseMoveTo(button->WindowHandle(), 30, 12);
    EXPECT_FALSE(button->Fading());
    button->AnimatEvents = {aeMouseLeave};
    Leave(button->WindowHandle());
    EXPECT_TRUE(button->Fading());
    ASSERT_TRUE(WaitForFadeEnd());
}

// Leaving half way: the fade back starts from the frame on the screen.
TEST_F(FadeTest, InterruptedFadeContinuesFromWhatIsShown) {
    const HWND wnd = button->WindowHandle();
    test::MouseMoveTo(wnd, 30, 12);
    // Waiting for at least 5 of the 20 frames makes sure the fade is partway through.
    ASSERT_TRUE(test::PumpUntil([&] { return button->Log.Frames.size() >= 5; }));
    // Cloned because Frames is cleared next, which drops the recorded bitmaps.
    const TsBitmap shown = button->Log.Frames.back().Clone();
    button->Log.Frames.clear();
    Leave(wnd);
    ASSERT_TRUE(button->Fading());
    // atRest is read after the leave, so it is the look the fade back ends on.
    const TsBitmap atRest = test::CacheOf(*button->SkinData());
    ASSERT_TRUE(WaitForFadeEnd());
    const auto& frames = button->Log.Frames;
    ASSERT_EQ(frames.size(), 20u);
    // The first frame back mixes the frame that was shown, not the full hover look, at weight 243.
    EXPECT_EQ(test::FirstDifference(frames[0], test::Blend(shown, atRest, 243)), "");
    EXPECT_EQ(test::FirstDifference(frames[19], atRest), "");
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(wnd), atRest), "");
}

TEST_F(FadeTest, NoTimerLeftOnceTheMouseHasLeftAndTheFadeEnded) {
    const HWND wnd = button->WindowHandle();
    test::MouseMoveTo(wnd, 30, 12);
    // The leave comes before any pumping, so the hover fade is barely started. Once everything
    // settles, no timer may remain.
    Leave(wnd);
    ASSERT_TRUE(WaitForFadeEnd());
    EXPECT_EQ(LiveAnimationTimers(), 0);
    EXPECT_FALSE(button->Fading());
}

TEST_F(FadeTest, ControlDestroyedMidFade) {
    test::MouseMoveTo(box->WindowHandle(), 5, 5);
    test::MouseMoveTo(button->WindowHandle(), 30, 12);
    ASSERT_TRUE(test::PumpUntil([&] { return button->Log.Frames.size() >= 3; }));
    // The box, hovered first, and the button are both still fading, one timer each.
    EXPECT_EQ(LiveAnimationTimers(), 2);
    delete button;
    delete box;
    // Deleting the controls removes their timers at once. Pumping for 100 ms afterwards delivers
    // whatever messages are still queued.
    EXPECT_EQ(LiveAnimationTimers(), 0);
    test::PumpFor(100);
}

TEST_F(FadeTest, SkinChangeMidFadeShowsTheNewSkin) {
    const HWND wnd = button->WindowHandle();
    test::MouseMoveTo(wnd, 30, 12);
    ASSERT_TRUE(test::PumpUntil([&] { return button->Log.Frames.size() >= 3; }));
    const size_t shown = button->Log.Frames.size();
    // A hue change mid-fade drops the running fade. No timer is left, no frame arrives afterwards,
    // and the screen shows the new cache.
    manager->SetHueOffset(40);
    EXPECT_EQ(LiveAnimationTimers(), 0);
    test::PumpFor(60);
    Flush();
    EXPECT_EQ(button->Log.Frames.size(), shown);
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(wnd), test::CacheOf(*button->SkinData())), "");
}

TEST_F(FadeTest, HiddenControlStopsDrawingItsFade) {
    test::MouseMoveTo(button->WindowHandle(), 30, 12);
    ASSERT_TRUE(test::PumpUntil([&] { return button->Log.Frames.size() >= 2; }));
    button->Hide();
    test::PumpFor(60);
    EXPECT_FALSE(button->Fading());
    // Hiding the button mid-fade stops it. At most one frame beyond the two waited for may still
    // be recorded.
    EXPECT_LE(button->Log.Frames.size(), 3u);
}

}  // namespace
}  // namespace zz::skin
