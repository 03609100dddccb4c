// TsButton as the snapshot window's buttons: section "BUTTON", a caption
// and no image. The cache is compared with the section and the caption
// drawn offline in the rectangle worked out here by hand.
#include <cstdlib>

#include "ControlsTestSupport.h"
#include "skin/controls/sButton.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/gdi/sSkinText.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

constexpr int kW = 75, kH = 25;
constexpr TsPoint kAt{200, 5};
constexpr UINT kFormat = DT_CENTER | DT_EXPANDTABS | DT_NOPREFIX | DT_WORDBREAK;

class ButtonTest : public test::StripTest {
protected:
    void SetUp() override {
        test::StripTest::SetUp();
        button = new TsButton(form);
        button->SetBounds(kAt.X, kAt.Y, kW, kH);
        button->SetCaption(L"저장");
        button->OnClick = [this](ui::TComponent*) { ++clicks; };
        button->SetParent(panel);
        Flush();
    }
    TsBitmap Offline(int state) {
        TsDibSection out(kW, kH, 24);
        TsBitmap& bmp = out.Pixels();
        PaintSectionLayers(test::SectionRef(*manager, "BUTTON"), PanelBackground(), bmp, kAt, bmp.Bounds(), state,
                           {true, true, false});
        platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        platform::ScopedSelect select(dc.get(), out.Handle());
        // The caption measured in a box two pixels narrower than the button,
        // centred, one pixel wider on the left and two on the right.
        const std::wstring text = button->Caption();
        RECT m{0, 0, kW - 2, 0};
        {
            platform::ScopedSelect font(dc.get(), button->Font().Handle());
            DrawTextW(dc.get(), text.c_str(), -1, &m, kFormat | DT_CALCRECT);
        }
        const int a = (kW - m.right) / 2, b = (kH - m.bottom) / 2, shift = state == 2 ? 1 : 0;
        RECT r{a - 1 + shift, b + shift, kW - a + 2 + shift, kH - b + shift};
        TsSkinTextArgs args;
        args.Skin = &manager->Skin();
        args.TextSection = manager->Skin().FindSection("BUTTON");
        args.OwnSectionName = "BUTTON";
        args.Font = button->Font().Handle();
        args.Hot = state != 0;
        args.SkinBackgroundColor = TColor(manager->SkinBackgroundColor());
        args.GlowTarget = &bmp;
        DrawSkinText(dc.get(), text, r, kFormat, args);
        GdiFlush();
        return bmp.Clone();
    }
    void ExpectLook(int state, const std::string& step) {
        EXPECT_EQ(button->VisualState(), state) << step;
        EXPECT_EQ(test::FirstDifference(test::CacheOf(*button->SkinData()), Offline(state)), "") << step;
    }
    TsButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, SectionIsButtonByDefault) { EXPECT_EQ(button->SkinData()->SkinSection(), "BUTTON"); }

TEST_F(ButtonTest, CaptionFollowsTheStateOfTheMouse) {
    const HWND wnd = button->WindowHandle();
    ExpectLook(0, "at rest");
    test::MouseMoveTo(wnd, 30, 12);
    Flush();
    ExpectLook(1, "mouse over");
    test::MouseMessage(wnd, WM_LBUTTONDOWN, 30, 12);
    Flush();
    ExpectLook(2, "pressed");
    test::MouseMessage(wnd, WM_LBUTTONUP, 30, 12);
    Flush();
    ExpectLook(1, "released");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(wnd), test::CacheOf(*button->SkinData())), "");
}

TEST_F(ButtonTest, FocusedButtonFramesItsCaption) {
    button->SetFocus();
    Flush();
    const TsBitmap focused = test::CacheOf(*button->SkinData());
    const TsBitmap plain = Offline(1);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differing += focused.ColorAt(x, y) != plain.ColorAt(x, y);
    EXPECT_GT(differing, 0);  // the dotted frame
    button->SetShowFocus(false);
    Flush();
    EXPECT_EQ(test::FirstDifference(test::CacheOf(*button->SkinData()), plain), "");
}

// The section's border image has rounded corners whose outer pixels are
// transparent: the window's region leaves them out, so a click there falls
// through to the panel, and the middle and the edges' centres stay the
// button's.
TEST_F(ButtonTest, RegionLeavesTheRoundedCornersToTheParent) {
    const HWND wnd = button->WindowHandle();
    platform::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(wnd, region.get()), ERROR) << "the button has no window region";
    struct Point {
        int x, y;
        bool inside;
    } points[] = {
        {0, 0, false},     {kW - 1, 0, false}, {0, kH - 1, false},     {kW - 1, kH - 1, false}, {kW / 2, kH / 2, true},
        {kW / 2, 0, true}, {0, kH / 2, true},  {kW - 1, kH / 2, true}, {kW / 2, kH - 1, true},
    };
    for (const Point& p : points) {
        EXPECT_EQ(PtInRegion(region.get(), p.x, p.y) != FALSE, p.inside) << p.x << ", " << p.y;
        POINT screen{p.x, p.y};
        ClientToScreen(wnd, &screen);
        EXPECT_EQ(WindowFromPoint(screen) == wnd, p.inside) << p.x << ", " << p.y;
    }
}

// A release whose press went elsewhere is not this button's: no OnMouseUp
// and no click. After a press on it, the release is reported.
TEST_F(ButtonTest, ReleaseWithoutAPressIsNotReported) {
    const HWND wnd = button->WindowHandle();
    int ups = 0;
    button->OnMouseUp = [&](ui::TComponent*, ui::TMouseButton, ui::TShiftState, int, int) { ++ups; };
    test::MouseMessage(wnd, WM_LBUTTONUP, 30, 12);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 0);
    test::MouseMessage(wnd, WM_LBUTTONDOWN, 30, 12);
    test::MouseMessage(wnd, WM_LBUTTONUP, 30, 12);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
}

// A pressed button is also a focused one: the pressed image is shown, not
// the focused one. Images 16 x 16 at iaLeft: x = 0 + 3, y = (25 - 16) / 2 = 4,
// one pixel further right and down while pressed.
TEST_F(ButtonTest, PressedImageWinsOverTheFocusedOne) {
    const TColor normal = RGBColor(200, 0, 0), pressed = RGBColor(0, 200, 0), focused = RGBColor(0, 0, 200),
                 hot = RGBColor(200, 200, 0);
    test::AddSolidIcons(*images, {normal, pressed, focused, hot});
    button->SetImages(images);
    button->SetImageIndex(0);
    button->SetPressedImageIndex(1);
    button->SetSelectedImageIndex(2);
    button->SetHotImageIndex(3);
    const HWND wnd = button->WindowHandle();
    auto imageColour = [&](int shift) {
        Flush();
        return test::CacheOf(*button->SkinData()).ColorAt(3 + 8 + shift, 4 + 8 + shift);
    };
    auto alike = [](TColor a, TColor b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
        return true;
    };
    EXPECT_PRED2(alike, imageColour(0), normal);
    test::MouseMoveTo(wnd, 40, 12);
    EXPECT_PRED2(alike, imageColour(0), hot);
    button->SetFocus();
    test::MouseMessage(wnd, WM_LBUTTONDOWN, 40, 12);
    ASSERT_TRUE(button->Focused());
    EXPECT_PRED2(alike, imageColour(1), pressed);
    test::MouseMessage(wnd, WM_LBUTTONUP, 40, 12);
    EXPECT_PRED2(alike, imageColour(0), focused);
}

// The image keeps 3 pixels plus the margin on its side from the edge it is
// aligned to, and is centred the other way: on the 75 x 25 button a 16 x 16
// image is at x = (75 - 16) / 2 = 29 or y = (25 - 16) / 2 = 4. Each step
// changes one margin only. Without a caption nothing covers the image.
TEST_F(ButtonTest, EachImageMarginMovesTheImageFromItsEdge) {
    const TColor colour = RGBColor(200, 0, 0);
    test::AddSolidIcons(*images, {colour});
    button->SetImages(images);
    button->SetImageIndex(0);
    button->SetCaption(L"");
    struct Step {
        const char* name;
        TsImageAlignment alignment;
        TsRect margins;
        int x, y;
    } steps[] = {
        {"left 5", TsImageAlignment::iaLeft, {5, 0, 0, 0}, 5 + 3, 4},
        {"right 7", TsImageAlignment::iaRight, {5, 0, 7, 0}, 75 - 7 - 3 - 16, 4},
        {"top 2", TsImageAlignment::iaTop, {5, 2, 7, 0}, 29, 2 + 3},
        {"bottom 3", TsImageAlignment::iaBottom, {5, 2, 7, 3}, 29, 25 - 3 - 3 - 16},
    };
    auto alike = [](TColor a, TColor b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
        return true;
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        button->SetImageAlignment(s.alignment);
        button->SetImageMargins(s.margins);
        Flush();
        const TsBitmap cache = test::CacheOf(*button->SkinData());
        EXPECT_PRED2(alike, cache.ColorAt(s.x, s.y), colour);
        EXPECT_PRED2(alike, cache.ColorAt(s.x + 15, s.y + 15), colour);
        EXPECT_FALSE(alike(cache.ColorAt(s.x - 1, s.y + 8), colour));
        EXPECT_FALSE(alike(cache.ColorAt(s.x + 8, s.y - 1), colour));
    }
}

}  // namespace
}  // namespace zz::skin
