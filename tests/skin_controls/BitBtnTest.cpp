// TsBitBtn as the player's icon button: "TABBOTTOM", 25 x 27 at (4, 5) of
// the strip, a 16 x 16 alpha-list glyph and no caption. Each state's cache
// is compared with the section and glyph painted offline.
#include <optional>

#include "ControlsTestSupport.h"
#include "platform/Handles.h"
#include "platform/ScratchDc.h"
#include "skin/controls/sBitBtn.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

constexpr TColor kGlyphColour = RGBColor(200, 30, 60);

class BitBtnTest : public test::StripTest {
protected:
    void SetUp() override {
        test::StripTest::SetUp();
        test::AddSolidIcons(*images, {kGlyphColour});
        button = new TsBitBtn(form);
        button->SkinData()->SetSkinSection("TABBOTTOM");
        button->SetBounds(4, 5, 25, 27);
        button->SetImages(images);
        button->SetImageIndex(0);
        button->SetCaption(L"");
        button->OnClick = [this](ui::TComponent*) { ++clicks; };
        button->SetParent(panel);
        Flush();
    }
    // The section for the state over the panel's cache, the glyph on top at
    // its place: (W - 16) / 2, (H - 16) / 2, one pixel down and right when
    // pressed.
    TsBitmap Offline(int state, int glyphBlend = 0) {
        TsBitmap bmp = NewBitmap24(25, 27);
        PaintSectionLayers(test::SectionRef(*manager, "TABBOTTOM"), PanelBackground(), bmp, {4, 5}, bmp.Bounds(), state,
                           {true, true, false});
        const int shift = state == 2 ? 1 : 0;
        images->DrawImageFrame(bmp, 4 + shift, 5 + shift, false, 1, 0, std::nullopt, glyphBlend, 0);
        return bmp;
    }
    void ExpectLook(int state, const std::string& step) {
        const TsBitmap cache = test::CacheOf(*button->SkinData());
        EXPECT_EQ(button->VisualState(), state) << step;
        EXPECT_EQ(test::FirstDifference(cache, Offline(state)), "") << step;
        EXPECT_EQ(test::FirstDifference(test::ScreenPixels(button->WindowHandle()), cache), "") << step;
    }
    HWND Wnd() { return button->WindowHandle(); }

    TsBitBtn* button = nullptr;
    int clicks = 0;
};

TEST_F(BitBtnTest, GlyphSitsAtTheCentreAndMovesByOneWhenPressed) {
    EXPECT_EQ(button->GlyphPosition(0).X, 4);
    EXPECT_EQ(button->GlyphPosition(0).Y, 5);
    EXPECT_EQ(button->GlyphPosition(2).X, 5);
    EXPECT_EQ(button->GlyphPosition(2).Y, 6);
}

TEST_F(BitBtnTest, RealMouseMessagesGoThroughNormalHotPressedAndBack) {
    struct Step {
        const char* name;
        UINT msg;
        int state;
        int clicks;
    };
    const Step steps[] = {
        {"at rest", 0, 0, 0},
        {"mouse over", WM_MOUSEMOVE, 1, 0},
        {"left button down", WM_LBUTTONDOWN, 2, 0},
        {"released over it", WM_LBUTTONUP, 1, 1},
        {"mouse gone", WM_MOUSELEAVE, 0, 1},
    };
    for (const Step& s : steps) {
        if (s.msg == WM_MOUSEMOVE) test::MouseMoveTo(Wnd(), 12, 13);
        else if (s.msg) test::MouseMessage(Wnd(), s.msg, 12, 13);
        Flush();
        ExpectLook(s.state, s.name);
        EXPECT_EQ(clicks, s.clicks) << s.name;
    }
}

// The manager keeps one hot window: the next one to become hot takes the
// hover from the last.
TEST_F(BitBtnTest, HoverMovesToTheNextButtonTheMouseEnters) {
    auto* next = new TsBitBtn(form);
    next->SkinData()->SetSkinSection("TABBOTTOM");
    next->SetBounds(29, 5, 25, 27);
    next->SetParent(panel);
    Flush();
    test::MouseMoveTo(Wnd(), 12, 13);
    EXPECT_EQ(button->VisualState(), 1);
    test::MouseMoveTo(next->WindowHandle(), 12, 13);
    Flush();
    EXPECT_EQ(next->VisualState(), 1);
    ExpectLook(0, "after the mouse went to the next button");
}

TEST_F(BitBtnTest, DraggedOutWhilePressedShowsHotlessUntilBack) {
    test::MouseMoveTo(Wnd(), 12, 13);
    test::MouseMessage(Wnd(), WM_LBUTTONDOWN, 12, 13);
    test::MouseMessage(Wnd(), WM_MOUSEMOVE, 60, 13);
    Flush();
    ExpectLook(0, "outside while held");
    test::MouseMessage(Wnd(), WM_MOUSEMOVE, 12, 13);
    Flush();
    ExpectLook(2, "back over it");
    test::MouseMessage(Wnd(), WM_LBUTTONUP, 12, 13);
}

TEST_F(BitBtnTest, SpaceKeyPressesAndClicksAFocusedButton) {
    button->SetFocus();
    Flush();
    ExpectLook(1, "focused");
    test::KeyMessage(Wnd(), WM_KEYDOWN, VK_SPACE);
    Flush();
    ExpectLook(2, "space down");
    EXPECT_EQ(clicks, 0);
    test::KeyMessage(Wnd(), WM_KEYUP, VK_SPACE);
    Flush();
    ExpectLook(1, "space up");
    EXPECT_EQ(clicks, 1);
}

// A focused button with a caption and no glyph: the focus frame runs
// FocusMargin pixels round the caption's box, which is centred: left
// (W - tw) / 2, top (H - th + 1) / 2. The default button looks hot with or
// without the focus, so the frame is all that focusing adds.
TEST_F(BitBtnTest, TheFocusFrameRunsFocusMarginRoundTheCaption) {
    auto* captioned = new TsBitBtn(form);
    captioned->SkinData()->SetSkinSection("BUTTON");
    captioned->SetBounds(40, 4, 75, 27);
    captioned->SetCaption(L"Play");
    captioned->FocusMargin = 2;
    captioned->SetDefault(true);
    captioned->SetParent(panel);
    Flush();
    const TsBitmap unfocused = test::CacheOf(*captioned->SkinData());
    captioned->SetFocus();
    Flush();
    ASSERT_TRUE(captioned->Focused());
    SIZE text{};
    {
        platform::ScratchDc dc;
        platform::ScopedSelect font(dc.get(), captioned->Font().Handle());
        GetTextExtentPoint32W(dc.get(), L"Play", 4, &text);
    }
    const int left = (75 - int(text.cx)) / 2, top = (27 - int(text.cy) + 1) / 2;
    TsBitmap expected = unfocused.Clone();
    DrawFocusFrame(expected, {left - 2, top - 2, left + int(text.cx) + 2, top + int(text.cy) + 2});
    EXPECT_EQ(test::FirstDifference(test::CacheOf(*captioned->SkinData()), expected), "");
}

TEST_F(BitBtnTest, DefaultAndLatchedButtonsLookHotAndPressedWithoutTheMouse) {
    button->SetDefault(true);
    Flush();
    ExpectLook(1, "default");
    button->SetDown(true);
    Flush();
    ExpectLook(2, "down");
}

// Disabled: glyph at half opacity, then every pixel 0.4 own + 0.6 of the
// panel's pixel behind it.
TEST_F(BitBtnTest, DisabledButtonIsBlendedWithThePanelBehindIt) {
    button->SetEnabled(false);
    Flush();
    const TsBitmap own = Offline(0, 50);
    const TsBitmap& behind = panel->SkinData()->CacheBitmap->Pixels();
    TsBitmap expected = NewBitmap24(25, 27);
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 25; ++x) {
            const TColor o = own.ColorAt(x, y), p = behind.ColorAt(x + 4, y + 5);
            auto mix = [](int a, int b) { return (4 * a + 6 * b + 5) / 10; };
            FillRectColor(expected, RectOfSize(x, y, 1, 1),
                          RGBColor(mix(RedOf(o), RedOf(p)), mix(GreenOf(o), GreenOf(p)), mix(BlueOf(o), BlueOf(p))));
        }
    EXPECT_EQ(test::FirstDifference(test::CacheOf(*button->SkinData()), expected), "");
    test::MouseMoveTo(Wnd(), 12, 13);
    EXPECT_EQ(button->VisualState(), 0);
}

TEST_F(BitBtnTest, OnPaintGetsTheFinishedCache) {
    int calls = 0;
    button->OnPaint = [&](ui::TComponent*, TsBitmap& bmp) {
        ++calls;
        EXPECT_EQ(test::FirstDifference(bmp, Offline(0)), "");
        FillRectColor(bmp, RectOfSize(12, 13, 1, 1), RGBColor(1, 2, 3));
    };
    button->SkinData()->RequestRepaint();
    Flush();
    EXPECT_EQ(calls, 1);
    // In the middle: the corners lie outside the button's window region.
    EXPECT_EQ(test::ScreenPixels(Wnd()).ColorAt(12, 13), RGBColor(1, 2, 3));
}

TEST_F(BitBtnTest, EraseIsLeftToThePaint) {
    platform::WindowDc dc(Wnd());
    EXPECT_EQ(SendMessageW(Wnd(), WM_ERASEBKGND, WPARAM(dc.get()), 0), 1);
    EXPECT_EQ(test::FirstDifference(test::ScreenPixels(Wnd()), Offline(0)), "");
}

TEST_F(BitBtnTest, ZeroAndNegativeSizesPaintNothing) {
    for (const SIZE size : {SIZE{0, 0}, SIZE{25, 0}, SIZE{-4, -4}}) {
        button->SetBounds(4, 5, size.cx, size.cy);
        button->SkinData()->RequestRepaint();
        Flush();
        button->PrepareCacheNow();
        const TsDibSection* cache = button->SkinData()->CacheBitmap.get();
        EXPECT_TRUE(!cache || cache->Pixels().Empty()) << size.cx << "x" << size.cy;
    }
}

TEST_F(BitBtnTest, BlendIsKeptBetweenNoneAndFull) {
    button->SetBlend(150);
    EXPECT_EQ(button->Blend(), 100);
    button->SetBlend(-5);
    EXPECT_EQ(button->Blend(), 0);
}

}  // namespace
}  // namespace zz::skin
