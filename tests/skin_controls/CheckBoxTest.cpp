// TsCheckBox as the player's continuous-play box: "CHECKBOX", no caption,
// the skin's 13 x 13 box images, at (179, 3) of the strip. Each state's
// cache is compared with the section and box image painted offline.
#include <cstdlib>

#include "ControlsTestSupport.h"
#include "skin/controls/sCheckBox.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

constexpr TsPoint kAt{179, 3};

class CheckBoxTest : public test::StripTest {
protected:
    void SetUp() override {
        test::StripTest::SetUp();
        box = new TsCheckBox(form);
        box->SetBounds(kAt.X, kAt.Y, 40, 40);
        box->OnClick = [this](ui::TComponent*) { ++clicks; };
        box->SetParent(panel);
        Flush();
    }
    // The section for the state over the panel, the box image at (Margin,
    // (H - 13) / 2) = (2, 1).
    TsBitmap Offline(int sectionState, const char* image, int imageState) {
        TsBitmap bmp = NewBitmap24(17, 15);
        PaintSectionLayers(test::SectionRef(*manager, "CHECKBOX"), PanelBackground(), bmp, kAt, bmp.Bounds(),
                           sectionState, {true, false, false});
        const TsSkinTables& skin = manager->Skin();
        const int mask = skin.FindMask(skin.FindSection("GLOBALINFO"), "GLOBALINFO", image);
        DrawStateImage(bmp, {2, 1}, imageState, TsParentCacheInfo::Over(bmp), skin, mask, true);
        return bmp;
    }
    void ExpectLook(int sectionState, const char* image, int imageState, const std::string& step) {
        Flush();
        const TsBitmap cache = test::CacheOf(*box->SkinData());
        EXPECT_EQ(box->GlyphState(), imageState) << step;
        EXPECT_EQ(test::FirstDifference(cache, Offline(sectionState, image, imageState)), "") << step;
        EXPECT_EQ(test::FirstDifference(test::ScreenPixels(Wnd()), cache), "") << step;
    }
    HWND Wnd() { return box->WindowHandle(); }

    TsCheckBox* box = nullptr;
    int clicks = 0;
};

TEST_F(CheckBoxTest, PlayersBoxSizesItselfToTheGlyph) {
    EXPECT_EQ(box->Width(), 17);   // 13 + 2 * Margin
    EXPECT_EQ(box->Height(), 15);  // max(13, 0 + 2 * Margin) + 2
}

TEST_F(CheckBoxTest, ClickTogglesThroughHotAndPressedLooks) {
    ExpectLook(0, "BOXUNCHECKED", 0, "at rest");
    test::MouseMoveTo(Wnd(), 8, 7);
    ExpectLook(1, "BOXUNCHECKED", 1, "mouse over");
    test::MouseMessage(Wnd(), WM_LBUTTONDOWN, 8, 7);
    ExpectLook(1, "BOXUNCHECKED", 2, "pressed");
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(clicks, 0);
    test::MouseMessage(Wnd(), WM_LBUTTONUP, 8, 7);
    ExpectLook(1, "BOXCHECKED", 1, "released");
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    test::MouseMessage(Wnd(), WM_LBUTTONDOWN, 8, 7);
    test::MouseMessage(Wnd(), WM_LBUTTONUP, 8, 7);
    ExpectLook(1, "BOXUNCHECKED", 1, "second click");
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckBoxTest, SpaceTogglesTheFocusedBox) {
    box->SetFocus();
    ExpectLook(1, "BOXUNCHECKED", 1, "focused");
    test::KeyMessage(Wnd(), WM_KEYDOWN, VK_SPACE);
    ExpectLook(1, "BOXUNCHECKED", 2, "space down");
    EXPECT_FALSE(box->Checked());
    test::KeyMessage(Wnd(), WM_KEYUP, VK_SPACE);
    ExpectLook(1, "BOXCHECKED", 1, "space up");
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
}

// With AllowGrayed a click goes unchecked, grey, checked, unchecked, and
// the grey state shows the skin's "BOXGRAYED" image.
TEST_F(CheckBoxTest, AllowGrayedPutsTheGreyImageIntoTheClicksCycle) {
    box->AllowGrayed = true;
    test::MouseMoveTo(Wnd(), 8, 7);
    struct Step {
        ui::TCheckBoxState state;
        const char* image;
    } steps[] = {{ui::TCheckBoxState::cbGrayed, "BOXGRAYED"},
                 {ui::TCheckBoxState::cbChecked, "BOXCHECKED"},
                 {ui::TCheckBoxState::cbUnchecked, "BOXUNCHECKED"}};
    for (const Step& s : steps) {
        test::MouseMessage(Wnd(), WM_LBUTTONDOWN, 8, 7);
        test::MouseMessage(Wnd(), WM_LBUTTONUP, 8, 7);
        EXPECT_EQ(box->State(), s.state) << s.image;
        ExpectLook(1, s.image, 1, s.image);
    }
    EXPECT_EQ(clicks, 3);
    box->SetState(ui::TCheckBoxState::cbGrayed);
    EXPECT_EQ(SendMessageW(Wnd(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
}

// The application's own box images come before the skin's: two bitmaps,
// one per check state, and before them an image list. A 39 x 13 bitmap is a
// strip of three frames (normal, hot, pressed), a 40 x 13 one a single
// frame; a 24-bit frame leaves its pure magenta pixels out.
TEST_F(CheckBoxTest, OwnGlyphsComeBeforeTheSkinsImages) {
    const TColor normal = RGBColor(220, 20, 20), hot = RGBColor(20, 220, 20), pressed = RGBColor(20, 20, 220),
                 single = RGBColor(220, 220, 20);
    TsBitmap strip = NewBitmap24(39, 13);
    FillRectColor(strip, {0, 0, 13, 13}, normal);
    FillRectColor(strip, {13, 0, 26, 13}, hot);
    FillRectColor(strip, {26, 0, 39, 13}, pressed);
    FillRectColor(strip, {0, 0, 1, 1}, clKeyColor);
    TsBitmap one = NewBitmap24(13, 13);
    FillRectColor(one, one.Bounds(), single);
    box->SetGlyphChecked(strip);
    box->SetGlyphUnChecked(one);
    EXPECT_EQ(box->GlyphSize().Width, 13);
    EXPECT_EQ(box->Width(), 17);
    Flush();
    // The glyph at (Margin, (15 - 13) / 2) = (2, 1).
    auto glyphAt = [&](int x, int y) {
        Flush();
        return test::CacheOf(*box->SkinData()).ColorAt(2 + x, 1 + y);
    };
    EXPECT_EQ(glyphAt(6, 6), single);
    box->SetChecked(true);
    EXPECT_EQ(glyphAt(6, 6), normal);
    EXPECT_NE(glyphAt(0, 0), clKeyColor);
    test::MouseMoveTo(Wnd(), 8, 7);
    EXPECT_EQ(glyphAt(6, 6), hot);
    test::MouseMessage(Wnd(), WM_LBUTTONDOWN, 8, 7);
    EXPECT_EQ(glyphAt(6, 6), pressed);
    test::MouseMessage(Wnd(), WM_LBUTTONUP, 8, 7);
    EXPECT_EQ(glyphAt(6, 6), single);

    TsBitmap wide = NewBitmap24(40, 13);
    FillRectColor(wide, wide.Bounds(), single);
    box->SetGlyphUnChecked(wide);
    EXPECT_EQ(box->GlyphSize().Width, 40);
    EXPECT_EQ(box->Width(), 44);  // 40 + 2 * Margin
    // Every width is a multiple of a height of 1: a 3 x 1 bitmap is three
    // frames of 1 x 1.
    TsBitmap line = NewBitmap24(3, 1);
    FillRectColor(line, line.Bounds(), single);
    box->SetGlyphUnChecked(line);
    EXPECT_EQ(box->GlyphSize().Width, 1);
    EXPECT_EQ(box->Width(), 5);  // 1 + 2 * Margin

    // The list's 16 x 16 images: the box becomes 16 + 4 wide and
    // max(16, 4) + 2 high, the image at (2, (18 - 16) / 2) = (2, 1).
    test::AddSolidIcons(*images, {normal, hot});
    box->SetImages(images);
    box->SetImgChecked(1);
    box->SetImgUnchecked(0);
    EXPECT_EQ(box->Width(), 20);
    EXPECT_EQ(box->Height(), 18);
    auto alike = [](TColor a, TColor b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
        return true;
    };
    EXPECT_PRED2(alike, glyphAt(8, 8), normal);
    box->SetChecked(true);
    EXPECT_PRED2(alike, glyphAt(8, 8), hot);
    // A negative index sends the box back to its bitmaps.
    box->SetImgUnchecked(-1);
    EXPECT_EQ(box->Width(), 17);
    EXPECT_EQ(glyphAt(6, 6), hot);
}

TEST_F(CheckBoxTest, PressingThenLeavingDoesNotToggle) {
    test::MouseMoveTo(Wnd(), 8, 7);
    test::MouseMessage(Wnd(), WM_LBUTTONDOWN, 8, 7);
    test::MouseMessage(Wnd(), WM_MOUSELEAVE, 0, 0);
    test::MouseMessage(Wnd(), WM_LBUTTONUP, 60, 7);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(CheckBoxTest, ReadOnlyBoxIgnoresClicksAndSpaceAndShowsNoHotOrPressedLook) {
    box->SetReadOnly(true);
    test::MouseMoveTo(Wnd(), 8, 7);
    test::MouseMessage(Wnd(), WM_LBUTTONDOWN, 8, 7);
    ExpectLook(0, "BOXUNCHECKED", 0, "held");
    test::MouseMessage(Wnd(), WM_LBUTTONUP, 8, 7);
    test::KeyMessage(Wnd(), WM_KEYDOWN, VK_SPACE);
    test::KeyMessage(Wnd(), WM_KEYUP, VK_SPACE);
    ExpectLook(0, "BOXUNCHECKED", 0, "after click and space");
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(CheckBoxTest, CheckedFromCodeRepaintsAndRaisesOnClick) {
    box->SetChecked(true);
    ExpectLook(0, "BOXCHECKED", 0, "checked by code");
    EXPECT_EQ(clicks, 1);
}

TEST_F(CheckBoxTest, DisabledBoxIsBlendedWithThePanelBehindIt) {
    box->SetEnabled(false);
    Flush();
    const TsBitmap own = Offline(0, "BOXUNCHECKED", 0);
    const TsBitmap& behind = panel->SkinData()->CacheBitmap->Pixels();
    const TsBitmap cache = test::CacheOf(*box->SkinData());
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 17; ++x) {
            const TColor o = own.ColorAt(x, y), p = behind.ColorAt(x + kAt.X, y + kAt.Y);
            auto mix = [](int a, int b) { return (4 * a + 6 * b + 5) / 10; };
            ASSERT_EQ(cache.ColorAt(x, y),
                      RGBColor(mix(RedOf(o), RedOf(p)), mix(GreenOf(o), GreenOf(p)), mix(BlueOf(o), BlueOf(p))))
                << x << ", " << y;
        }
}

TEST_F(CheckBoxTest, CaptionWidensTheBoxAndIsDrawnRightOfTheGlyph) {
    const SIZE text = [&] {
        platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        platform::ScopedSelect font(dc.get(), box->Font().Handle());
        RECT r{0, 0, 0x7FFF, 0};
        DrawTextW(dc.get(), L"연속재생", -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        return SIZE{r.right, r.bottom};
    }();
    box->SetCaption(L"연속재생");
    Flush();
    EXPECT_EQ(box->Width(), 13 + 4 + text.cx + 8);
    EXPECT_EQ(box->Height(), std::max<int>(13, text.cy + 4) + 2);
    // The glyph's columns are the skin's image; the caption changes pixels
    // only right of it.
    const TsBitmap cache = test::CacheOf(*box->SkinData());
    TsBitmap section = NewBitmap24(box->Width(), box->Height());
    PaintSectionLayers(test::SectionRef(*manager, "CHECKBOX"), PanelBackground(), section, kAt, section.Bounds(), 0,
                       {true, false, false});
    int leftmostText = box->Width();
    for (int y = 0; y < box->Height(); ++y)
        for (int x = 15; x < box->Width(); ++x)
            if (cache.ColorAt(x, y) != section.ColorAt(x, y)) leftmostText = std::min(leftmostText, x);
    EXPECT_LT(leftmostText, box->Width());
    EXPECT_GE(leftmostText, 15);
}

}  // namespace
}  // namespace zz::skin
