// Glows with a test skin whose "BUTTON" section has one: the button's own
// border image as glow ("GLOW0", 18 x 18 per state, borders of 6 on every
// side), margin 2. For a 75 x 25 button the glow is
// 75 + 6 + 6 - 2 * 2 = 83 wide and 33 high, 4 pixels up and left of it.
#include <functional>

#include "AnimTestSupport.h"
#include "skin/anim/acGlow.h"
#include "skin_controls/ControlsTestSupport.h"

namespace zz::skin {
namespace {

constexpr const char* kGlowMask = "^0138^0112^0192^0148^0000^0000^0000^0000^3^1^5^0";

class GlowTest : public test::StripTest {
protected:
    TacBytes Package() override {
        return test::PackageWithOptions(
            {{"[BUTTON]\r\n", std::string("[BUTTON]\r\nGLOW=1\r\nGLOWMARGIN=2\r\nGLOW0=") + kGlowMask + "\r\n"}});
    }
    void SetUp() override {
        test::StripTest::SetUp();
        button = NewButton(200);
    }
    void TearDown() override {
        SetCursorPos(1000, 700);
        test::StripTest::TearDown();
    }
    test::RecordingButton* NewButton(int left) {
        auto* b = new test::RecordingButton(form);
        b->SetBounds(left, 5, 75, 25);
        b->AnimatEvents = {};
        b->SetParent(panel);
        Flush();
        return b;
    }
    HWND Glow() { return GlowWindowAt(button->SkinData()->GlowSlot); }
    static RECT ScreenRect(HWND wnd) {
        RECT r;
        GetWindowRect(wnd, &r);
        return r;
    }
    test::RecordingButton* button = nullptr;
};

TEST_F(GlowTest, GlowSurroundsTheHotButton) {
    struct Case {
        int left;
        int width;  // of the glow
    } cases[] = {
        {200, 83},
        // 37 pixels of the button inside the 357-pixel panel: the right cut
        // is 75 + 6 - 37 - 2 = 42, the glow 83 - 42 = 41 wide.
        {320, 41},
    };
    for (const Case& c : cases) {
        button->SetLeft(c.left);
        Flush();
        test::MouseMoveTo(button->WindowHandle(), 10, 12);
        ASSERT_EQ(OpenGlowCount(), 1) << c.left;
        const HWND glow = Glow();
        ASSERT_TRUE(glow);
        const RECT b = ScreenRect(button->WindowHandle()), g = ScreenRect(glow);
        EXPECT_EQ(g.left, b.left - 4) << c.left;
        EXPECT_EQ(g.top, b.top - 4) << c.left;
        EXPECT_EQ(g.right - g.left, c.width) << c.left;
        EXPECT_EQ(g.bottom - g.top, 33) << c.left;
        EXPECT_TRUE(IsWindowVisible(glow));
        const LONG ex = GetWindowLongW(glow, GWL_EXSTYLE);
        EXPECT_EQ(ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW), WS_EX_LAYERED | WS_EX_TOOLWINDOW);
        EXPECT_EQ(SendMessageW(glow, WM_NCHITTEST, 0, MAKELPARAM(g.left + 1, g.top + 1)), HTTRANSPARENT);
        EXPECT_NE(GetForegroundWindow(), glow);
        SetCursorPos(1000, 700);
        SendMessageW(button->WindowHandle(), WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(OpenGlowCount(), 0) << c.left;
        EXPECT_FALSE(IsWindow(glow));
        EXPECT_EQ(button->SkinData()->GlowSlot, -1);
    }
}

TEST_F(GlowTest, PressHidesTheGlowAndReleaseShowsItAgain) {
    const HWND wnd = button->WindowHandle();
    test::MouseMoveTo(wnd, 10, 12);
    ASSERT_EQ(OpenGlowCount(), 1);
    test::MouseMessage(wnd, WM_LBUTTONDOWN, 10, 12);
    EXPECT_EQ(OpenGlowCount(), 0);
    test::MouseMessage(wnd, WM_LBUTTONUP, 10, 12);
    EXPECT_EQ(OpenGlowCount(), 1);
}

TEST_F(GlowTest, NoGlowLeftAfterClose) {
    test::MouseMoveTo(button->WindowHandle(), 10, 12);
    const HWND glow = Glow();
    ASSERT_TRUE(IsWindow(glow));
    delete form;
    form = nullptr;
    EXPECT_EQ(OpenGlowCount(), 0);
    EXPECT_FALSE(IsWindow(glow));
}

// Slots are reused: a slot kept after closing all glows would let the first
// button's leave close the glow the second one opened in the same slot.
TEST_F(GlowTest, ClosingAllGlowsClearsEverySlot) {
    test::RecordingButton* second = NewButton(100);
    test::MouseMoveTo(button->WindowHandle(), 10, 12);
    ASSERT_EQ(button->SkinData()->GlowSlot, 0);
    CloseAllGlows();
    EXPECT_EQ(button->SkinData()->GlowSlot, -1);
    EXPECT_EQ(OpenGlowCount(), 0);
    test::MouseMoveTo(second->WindowHandle(), 10, 12);
    ASSERT_EQ(second->SkinData()->GlowSlot, 0);
    const HWND secondGlow = GlowWindowAt(0);
    SendMessageW(button->WindowHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(OpenGlowCount(), 1);
    EXPECT_TRUE(IsWindow(secondGlow));
    EXPECT_EQ(second->SkinData()->GlowSlot, 0);
}

// A new skin, the skin going and the manager going (as it does with the
// main window at program end) each close every glow shown.
TEST_F(GlowTest, SkinChangesAndTheManagersEndCloseEveryGlow) {
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"new skin", [&] { manager->BroadcastNewSkin(false); }},
        {"skin removed", [&] { manager->SetActive(false); }},
        {"manager destroyed", [&] { manager.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MouseMoveTo(button->WindowHandle(), 10, 12);
        ASSERT_EQ(OpenGlowCount(), 1);
        const HWND glow = Glow();
        c.change();
        EXPECT_EQ(OpenGlowCount(), 0);
        EXPECT_FALSE(IsWindow(glow));
        EXPECT_EQ(button->SkinData()->GlowSlot, -1);
        if (!manager) break;
        SetCursorPos(1000, 700);
        SendMessageW(button->WindowHandle(), WM_MOUSELEAVE, 0, 0);
        if (!manager->Active()) manager->SetActive(true);
    }
}

TEST_F(GlowTest, NoGlowWhenTheManagerForbidsIt) {
    manager->AllowGlowing = false;
    EXPECT_FALSE(GlowingAllowed(*manager));
    test::MouseMoveTo(button->WindowHandle(), 10, 12);
    EXPECT_EQ(OpenGlowCount(), 0);
    EXPECT_EQ(button->SkinData()->GlowSlot, -1);
}

// The glow image: the border's pixels round a centre that stays fully
// transparent.
class ImageProbe : public TacGlowEffect {
public:
    using TacGlowEffect::Image;
    using TacGlowEffect::TacGlowEffect;
};

TEST_F(GlowTest, CentreOfTheGlowIsTransparent) {
    const int section = manager->FindSection("BUTTON");
    const int mask = manager->FindMask(section, "BUTTON", "GLOW0");
    ASSERT_GE(mask, 0);
    ImageProbe probe(*manager, mask, 2);
    probe.BuildGlowImage(83, 33);
    const TsBitmap& image = probe.Image()->Pixels();
    ASSERT_EQ(image.BitsPerPixel(), 32);
    ASSERT_EQ(image.Width(), 83);
    int bordered = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const bool centre = x >= 6 && x < 77 && y >= 6 && y < 27;
            if (centre) EXPECT_EQ(image.Value32At(x, y), 0u) << x << "," << y;
            else if (image.Value32At(x, y) >> 24 != 0) ++bordered;
        }
    EXPECT_GT(bordered, 0);
}

TEST_F(GlowTest, InternalSkinHasNoGlow) {
    auto internal = test::ManagerWith(test::InternalPackage());
    const int section = internal->FindSection("BUTTON");
    EXPECT_LT(internal->FindMask(section, "BUTTON", "GLOW0"), 0);
}

}  // namespace
}  // namespace zz::skin
