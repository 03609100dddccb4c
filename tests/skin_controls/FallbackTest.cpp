// A skin without "TABBOTTOM" and without the check box images: the bit
// button paints as the toolkit's button, the check box paints its section
// with no box image and the size of a missing glyph (16 x 16).
#include "ControlsTestSupport.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sCheckBox.h"

namespace zz::skin {
namespace {

// The strip fixture with its package altered, so each test here runs against a skin that lacks the
// renamed entries.
class FallbackTest : public test::StripTest {
protected:
    // Each pair is a text in the package options and the text that replaces it; renaming the
    // section header and the two image keys leaves TABBOTTOM and both box images unfindable.
    TacBytes Package() override {
        return test::PackageWithOptions({{"[TABBOTTOM]", "[TABBOTTOM_GONE]"},
                                         {"BOXCHECKED=", "BOXCHECKED_GONE="},
                                         {"BOXUNCHECKED=", "BOXUNCHECKED_GONE="}});
    }
};

TEST_F(FallbackTest, ButtonWithoutItsSectionPaintsTheToolkitFace) {
    test::AddSolidIcons(*images, {RGBColor(200, 30, 60)});
    auto* button = new TsBitBtn(form);
    // The name points at the renamed section, so the lookup fails: SectionIndex stays -1 and the
    // button is not skinned.
    button->SkinData()->SetSkinSection("TABBOTTOM");
    button->SetBounds(4, 5, 25, 27);
    button->SetImages(images);
    button->SetImageIndex(0);
    button->SetParent(panel);
    Flush();
    EXPECT_EQ(button->SkinData()->SectionIndex, -1);
    EXPECT_FALSE(button->SkinData()->IsSkinned());
    const TsBitmap screen = test::ScreenPixels(button->WindowHandle());
    // (3, 3) lies inside the 25 x 27 button but clear of the centred glyph, so it shows the plain
    // face colour.
    EXPECT_EQ(screen.ColorAt(3, 3), TColor(GetSysColor(COLOR_BTNFACE)));
    EXPECT_NE(screen.ColorAt(12, 13), TColor(GetSysColor(COLOR_BTNFACE)));  // the glyph
    // Nothing is checked after this click; the press and release only have to run through the
    // unskinned button and the flush.
    test::MouseMoveTo(button->WindowHandle(), 12, 13);
    test::MouseMessage(button->WindowHandle(), WM_LBUTTONDOWN, 12, 13);
    test::MouseMessage(button->WindowHandle(), WM_LBUTTONUP, 12, 13);
    Flush();
}

TEST_F(FallbackTest, CheckBoxWithoutBoxImagesPaintsItsSectionOnly) {
    auto* box = new TsCheckBox(form);
    box->SetBounds(179, 3, 40, 40);
    box->SetParent(panel);
    Flush();
    ASSERT_TRUE(box->SkinData()->IsSkinned());
    // The 40 x 40 bounds give way to the measured size: 16 + 4 = 20 wide and 16 + 2 = 18 high.
    EXPECT_EQ(box->Width(), 16 + 4);
    EXPECT_EQ(box->Height(), 16 + 2);
    TsBitmap expected = NewBitmap24(20, 18);
    // Only the CHECKBOX section, painted at the box's place {179, 3} on the panel; with no box
    // image the cache must match it pixel for pixel.
    PaintSectionLayers(test::SectionRef(*manager, "CHECKBOX"), PanelBackground(), expected, {179, 3}, expected.Bounds(),
                       0, {true, false, false});
    EXPECT_EQ(test::FirstDifference(test::CacheOf(*box->SkinData()), expected), "");
    // (8, 7) is inside the 20 x 18 box, and the click still toggles Checked although no box image
    // is painted.
    test::MouseMoveTo(box->WindowHandle(), 8, 7);
    test::MouseMessage(box->WindowHandle(), WM_LBUTTONDOWN, 8, 7);
    test::MouseMessage(box->WindowHandle(), WM_LBUTTONUP, 8, 7);
    Flush();
    EXPECT_TRUE(box->Checked());
}

}  // namespace
}  // namespace zz::skin
