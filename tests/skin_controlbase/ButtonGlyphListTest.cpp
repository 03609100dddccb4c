// Button glyphs and TsButton images drawn from image lists: an alpha image
// list through its alpha drawing, any other list through the platform's own
// drawing on a key-coloured background (real image lists under Wine).
#include <gtest/gtest.h>

#include "skin/imagelist/acAlphaImageList.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/gdi/sButtonGlyph.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

constexpr TColor kBack = RGBColor(40, 40, 40);

// A 16 x 16 strip of three 5-pixel frames (red, green, blue) whose top two
// rows and last column are fully transparent.
platform::UniqueIcon BandedIcon() {
    TsBitmap bmp = NewBitmap32(16, 16);
    FillRect32(bmp, RectOfSize(0, 2, 5, 14), RGBColor(255, 0, 0));
    FillRect32(bmp, RectOfSize(5, 2, 5, 14), RGBColor(0, 255, 0));
    FillRect32(bmp, RectOfSize(10, 2, 5, 14), RGBColor(0, 0, 255));
    return IconFromBitmap32(bmp);
}

class ButtonGlyphListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UniqueIcon icon = BandedIcon();
        ASSERT_TRUE(icon);
        ASSERT_EQ(alpha.AddIcon(icon.get()), 0);
        ASSERT_EQ(plain.AddIcon(icon.get()), 0);
    }
    static TsBitmap Face() {
        TsBitmap face = NewBitmap24(24, 24);
        FillRectColor(face, face.Bounds(), kBack);
        return face;
    }
    TsAlphaImageList alpha{nullptr};
    ui::TCustomImageList plain{nullptr};
};

TsButtonGlyphArgs Args(ui::TCustomImageList& list) {
    TsButtonGlyphArgs a;
    a.Images = &list;
    a.ImageIndex = 0;
    a.Position = {2, 2};
    a.SectionColor = RGBColor(255, 255, 255);
    return a;
}

// Alpha drawing: t + (s - t) * a / 256 with a = (100 - blend) * alpha / 100.
TEST_F(ButtonGlyphListTest, AlphaListDrawsTheFrameOfTheStateWithItsBlendAndGrey) {
    struct Case {
        const char* name;
        int state, numGlyphs;
        bool down, enabled, grayed;
        TsGlyphDisabledKind disabled;
        TColor expected;  // at the left column of the drawn frame
    };
    const Case cases[] = {
        {"pressed uses frame 2", 2, 3, false, true, false, {false, true}, RGBColor(0, 0, 254)},
        {"latched Down uses frame 1 at rest", 0, 3, true, true, false, {false, true}, RGBColor(0, 254, 0)},
        {"disabled and blended: opacity 127", 0, 1, false, false, false, {false, true}, RGBColor(146, 20, 20)},
        {"grayed at rest: tinted grey", 0, 1, false, true, true, {false, true}, RGBColor(84, 84, 84)},
    };
    for (const Case& c : cases) {
        TsBitmap face = Face();
        TsButtonGlyphArgs a = Args(alpha);
        a.State = c.state, a.NumGlyphs = c.numGlyphs, a.Down = c.down, a.Enabled = c.enabled;
        a.Grayed = c.grayed, a.DisabledKind = c.disabled;
        DrawButtonGlyph(face, a);
        EXPECT_EQ(face.ColorAt(2, 9), c.expected) << c.name;
        EXPECT_EQ(face.ColorAt(2, 3), kBack) << c.name << ": clear rows leave the face alone";
    }
}

// Another list: fetched onto magenta, then copied, blended or greyed by the
// rules of a classic glyph.
TEST_F(ButtonGlyphListTest, OtherListCopiesBlendsOrGreysAroundTheKeyColour) {
    struct Case {
        const char* name;
        bool enabled, hot, grayed;
        int blend;
        TsGlyphDisabledKind disabled;
        TColor expected;
    };
    const Case cases[] = {
        {"hot: copied", true, true, false, 40, {false, true}, RGBColor(255, 0, 0)},
        {"at rest with Blend 40", true, false, false, 40, {false, true}, RGBColor(169, 16, 16)},
        {"disabled, greyed", false, false, false, 0, {true, false}, RGBColor(85, 85, 85)},
        {"disabled, greyed and blended", false, false, false, 0, {true, true}, RGBColor(62, 62, 62)},
    };
    for (const Case& c : cases) {
        TsBitmap face = Face();
        TsButtonGlyphArgs a = Args(plain);
        a.Enabled = c.enabled, a.Hot = c.hot, a.Grayed = c.grayed, a.Blend = c.blend, a.DisabledKind = c.disabled;
        DrawButtonGlyph(face, a);
        EXPECT_EQ(face.ColorAt(2, 9), c.expected) << c.name;
        EXPECT_EQ(face.ColorAt(2, 3), kBack) << c.name << ": key-coloured pixels left out";
        EXPECT_EQ(face.ColorAt(17, 9), kBack) << c.name;
    }
}

TEST_F(ButtonGlyphListTest, ButtonImageComesFromEitherKindOfList) {
    for (ui::TCustomImageList* list : {static_cast<ui::TCustomImageList*>(&alpha), &plain}) {
        TsBitmap face = Face();
        DrawButtonImage(face, list, 0, {3, 4});
        EXPECT_GE(RedOf(face.ColorAt(3, 11)), 254);
        EXPECT_GE(BlueOf(face.ColorAt(13, 11)), 254);
        EXPECT_EQ(face.ColorAt(3, 4), kBack);    // clear top row
        EXPECT_EQ(face.ColorAt(18, 11), kBack);  // clear last column
        DrawButtonImage(face, list, 1, {0, 0});  // outside the list: nothing
        EXPECT_EQ(face.ColorAt(0, 0), kBack);
    }
}

TEST_F(ButtonGlyphListTest, ButtonImageIsClippedAtTheFaceEdge) {
    TsBitmap face = Face();
    DrawButtonImage(face, &plain, 0, {-3, 20});
    EXPECT_EQ(RedOf(face.ColorAt(0, 22)), 255);  // column 3 of the image
    EXPECT_EQ(face.ColorAt(5, 20), kBack);       // its clear top row
}

}  // namespace
}  // namespace zz::skin
