// Glyph, image and caption places of the skinned buttons, and the disabled look.
#include <gtest/gtest.h>

#include "skin/paint/sButtonLayout.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin {
namespace {

// Only the control size and a 16 x 16 glyph are set. Every other field keeps its default, so no
// caption, margin or spacing is in play unless a test adds it.
TsBitBtnLayoutInput IconButton(int w, int h) {
    TsBitBtnLayoutInput in;
    in.Control = {w, h};
    in.Glyph = {16, 16};
    return in;
}

// The glyph is centred with integer halves: (25 - 16) / 2 = 4 and (27 - 16) / 2 = 5. Pressed moves
// it one pixel right and down, and a 21 x 21 button gives 2, 2.
TEST(BitBtnGlyph, PlayerIconButtonsCentreTheirSixteenPixelImage) {
    TsBitBtnLayoutInput in = IconButton(25, 27);
    EXPECT_EQ(BitBtnGlyphPosition(in).X, 4);
    EXPECT_EQ(BitBtnGlyphPosition(in).Y, 5);
    in.Pressed = true;
    EXPECT_EQ(BitBtnGlyphPosition(in).X, 5);
    EXPECT_EQ(BitBtnGlyphPosition(in).Y, 6);
    const TsPoint small = BitBtnGlyphPosition(IconButton(21, 21));
    EXPECT_EQ(small.X, (21 - 16) / 2);
    EXPECT_EQ(small.Y, (21 - 16) / 2);
}

TEST(BitBtnGlyph, ReflectionRaisesASixteenPixelGlyphByTwo) {
    TsBitBtnLayoutInput in = IconButton(25, 27);
    in.Reflected = true;
    // The glyph height div 6 comes off the centred Y: 5 - 16 / 6 = 5 - 2 = 3.
    EXPECT_EQ(BitBtnGlyphPosition(in).Y, 5 - 16 / 6);
}

TEST(BitBtnGlyph, LayoutTable) {
    struct Case {
        TButtonLayout layout;
        TAlignment align;
        int x, y;
    };
    // W 100, H 40, glyph 16 x 16, caption 30 x 13, Margin 2 (m = 5), Spacing 4:
    // dx = (100 - 16 - 4 - 30) / 2 - 5 = 20, dy = (40 - 16 - 4 - 13) / 2 - 5 = -2.
    const Case cases[] = {
        {TButtonLayout::blGlyphLeft, TAlignment::taLeftJustify, 5, 12},
        {TButtonLayout::blGlyphLeft, TAlignment::taRightJustify, 45, 12},
        {TButtonLayout::blGlyphLeft, TAlignment::taCenter, 25, 12},
        {TButtonLayout::blGlyphRight, TAlignment::taLeftJustify, 100 - 5 - 40 - 4 - 16, 12},
        {TButtonLayout::blGlyphRight, TAlignment::taRightJustify, 100 - 16 - 5, 12},
        {TButtonLayout::blGlyphRight, TAlignment::taCenter, (100 + 30 + 4 - 16) / 2, 12},
        {TButtonLayout::blGlyphTop, TAlignment::taCenter, 43, 3},
        {TButtonLayout::blGlyphBottom, TAlignment::taCenter, 43, 40 - 5 + 2 - 16},
    };
    // Every case builds the same input and changes only the layout and the alignment.
    for (const Case& c : cases) {
        TsBitBtnLayoutInput in;
        in.Control = {100, 40}, in.Glyph = {16, 16}, in.Text = {30, 13};
        in.Margin = 2, in.Spacing = 4, in.HasCaption = true;
        in.Layout = c.layout, in.Alignment = c.align;
        const TsPoint p = BitBtnGlyphPosition(in);
        // Both enums are printed as integers so that a failing row can be told apart.
        EXPECT_EQ(p.X, c.x) << int(c.layout) << "/" << int(c.align);
        EXPECT_EQ(p.Y, c.y) << int(c.layout) << "/" << int(c.align);
    }
}

TEST(BitBtnCaption, CentredBesideTheGlyph) {
    TsBitBtnLayoutInput in;
    in.Control = {100, 40}, in.Glyph = {16, 16}, in.Text = {30, 13};
    in.Margin = -1, in.Spacing = 4, in.HasCaption = true;
    // m = (100 - (4 + 16 + 30) + 1) / 2 = 25; text x = (100 - 30 - 4 - 16) / 2 + 16 + 4 = 45, y = (40 - 13 + 1) / 2
    // = 14.
    const TsRect r = BitBtnCaptionRect(in);
    EXPECT_EQ(r.Left, 45);
    EXPECT_EQ(r.Top, 14);
    // Pressing shifts the caption one pixel right, from 45 to 46.
    in.Pressed = true;
    EXPECT_EQ(BitBtnCaptionRect(in).Left, 46);
    in.Pressed = false, in.Layout = TButtonLayout::blGlyphTop;
    // With the glyph on top, the caption goes below the glyph and the spacing: (40 - 16 - 4 - 13)
    // / 2 + 16 + 4 = 3 + 20 = 23.
    EXPECT_EQ(BitBtnCaptionRect(in).Top, (40 - 16 - 4 - 13) / 2 + 16 + 4);
}

// The arguments read as state, down and frame count. State 1 pressed gives 1 + 1 = 2. State 2
// pressed would give 3, but a three-frame strip's last index is 2. A one-frame strip gives 0 for
// every state.
TEST(GlyphFrames, AlphaListFrameIsStatePlusDownCappedByTheStrip) {
    EXPECT_EQ(AlphaListGlyphFrame(2, false, 1), 0);
    EXPECT_EQ(AlphaListGlyphFrame(1, false, 1), 0);
    EXPECT_EQ(AlphaListGlyphFrame(2, false, 3), 2);
    EXPECT_EQ(AlphaListGlyphFrame(1, true, 3), 2);
    EXPECT_EQ(AlphaListGlyphFrame(2, true, 3), 2);
}

// These results come from the calls as written. With the second argument false, or the last
// argument true, the frame is 0. State 2 pressed gives 3 with four frames but 1 with three.
TEST(GlyphFrames, ClassicStripOfFour) {
    EXPECT_EQ(ClassicGlyphFrame(1, true, false, 4, false), 1);
    EXPECT_EQ(ClassicGlyphFrame(2, true, false, 4, false), 2);
    EXPECT_EQ(ClassicGlyphFrame(2, true, true, 4, false), 3);
    EXPECT_EQ(ClassicGlyphFrame(1, true, false, 4, true), 0);
    EXPECT_EQ(ClassicGlyphFrame(2, true, true, 3, true), 0);
    EXPECT_EQ(ClassicGlyphFrame(2, true, true, 3, false), 1);
    EXPECT_EQ(ClassicGlyphFrame(2, false, false, 4, false), 0);
}

TEST(GlyphLook, DisabledBlendIsFiftyUnlessTheButtonsOwnBlendIsLarger) {
    TsGlyphLookInput in;
    in.Enabled = false, in.DisabledKind = {false, true};
    EXPECT_EQ(GlyphLook(in).Blend, 50);
    in.Blend = 80;
    EXPECT_EQ(GlyphLook(in).Blend, 80);
    in.Blend = 250;  // out of range values are clamped to a whole blend
    EXPECT_EQ(GlyphLook(in).Blend, 100);
    in.Enabled = true, in.State = 1, in.Blend = 80;
    EXPECT_EQ(GlyphLook(in).Blend, 0);  // hot: the own blend applies to state 0 only
    // Grayed asks for the grey look, and its colour is SectionColor exactly as given.
    in.State = 0, in.Grayed = true, in.SectionColor = 0x123456;
    EXPECT_TRUE(GlyphLook(in).UseGrey);
    EXPECT_EQ(GlyphLook(in).Grey, 0x123456);
}

// The image is centred across: (80 - 16) / 2 = 32. The caption is centred in the space below the
// image's bottom at 8 + 16 = 24, so its top is 24 + (60 - 24 - 13) / 2 = 35 and its bottom is 48.
TEST(ButtonImage, ImageOnTopWithItsCaptionBelow) {
    TsButtonLayoutInput in;
    in.Control = {80, 60}, in.Image = {16, 16}, in.ImageShown = true;
    in.Alignment = TsImageAlignment::iaTop, in.ImageMargins = {0, 5, 0, 0}, in.Text = {40, 13};
    EXPECT_EQ(ButtonImagePosition(in).Y, 8);
    EXPECT_EQ(ButtonImagePosition(in).X, 32);
    const TsRect caption = ButtonCaptionRect(in);
    EXPECT_EQ(caption.Top, 24 + (60 - 24 - 13) / 2);
    EXPECT_EQ(caption.Bottom, 35 + 13);
    EXPECT_EQ(caption.Left, (80 - 40) / 2 - 1);
}

// A face's own index counts only when it is between 0 and count - 1. Here 7 (with five images) and
// -1 both fall back to the normal index 1, and a normal index of 9 is itself out of range, which
// gives -1.
TEST(ButtonImage, SpecialIndexesOnlyWhenValid) {
    const TsButtonImageIndexes idx{1, 7, 2, -1, 3};
    EXPECT_EQ(ButtonImageIndex(idx, TsButtonFace::Disabled, 5), 1);  // 7 is past the list
    EXPECT_EQ(ButtonImageIndex(idx, TsButtonFace::Pressed, 5), 2);
    EXPECT_EQ(ButtonImageIndex(idx, TsButtonFace::Focused, 5), 1);
    EXPECT_EQ(ButtonImageIndex(idx, TsButtonFace::Hot, 5), 3);
    EXPECT_EQ(ButtonImageIndex({9}, TsButtonFace::Normal, 5), -1);
}

// The 24-bit pixel stores blue first, so the bytes are written in B, G, R order.
void Put(TsBitmap& bmp, int x, int y, int r, int g, int b) {
    uint8_t* px = bmp.Pixel(x, y);
    px[0] = uint8_t(b), px[1] = uint8_t(g), px[2] = uint8_t(r);
}

TEST(DisabledLook, BlendedOverAParentBitmapWeighsItSixTenths) {
    TsBitmap own = NewBitmap24(3, 3), parent = NewBitmap24(10, 10);
    Put(own, 1, 1, 200, 100, 0);
    Put(parent, 5, 6, 0, 100, 200);
    // The offset (4, 5) puts own pixel (1, 1) over parent pixel (5, 6). That gives 0.4 x (200,
    // 100, 0) + 0.6 x (0, 100, 200) = (80, 100, 120).
    ApplyDisabledKind(own, {false, true}, TsParentCacheInfo::Over(parent, 4, 5), 0);
    EXPECT_EQ(own.ColorAt(1, 1), RGBColor(80, 100, 120));
}

TEST(DisabledLook, GreyThenHalfWithTheParentColour) {
    TsBitmap own = NewBitmap24(2, 2);
    Put(own, 0, 0, 30, 60, 91);  // grey 60
    ApplyDisabledKind(own, {true, true}, TsParentCacheInfo::Flat(RGBColor(100, 0, 200)), 0);
    // Grey 60 is averaged with the parent colour: (60 + 100) / 2, (60 + 0) / 2, (60 + 200) / 2. An
    // untouched black pixel is grey 0, so it gives half the parent colour, (50, 0, 100).
    EXPECT_EQ(own.ColorAt(0, 0), RGBColor(80, 30, 130));
    EXPECT_EQ(own.ColorAt(1, 1), RGBColor(50, 0, 100));
}

TEST(GlyphPixels, BlendedGlyphKeepsTheTargetShareAndSkipsTheTransparentColour) {
    TsBitmap target = NewBitmap24(4, 1), glyph = NewBitmap24(2, 1);
    for (int x = 0; x < 4; ++x) Put(target, x, 0, 100, 100, 100);
    Put(glyph, 0, 0, 255, 0, 255);  // transparent
    Put(glyph, 1, 0, 0, 201, 50);
    // The glyph is placed at x 1, so its key-coloured pixel lands on target x 1 and is skipped,
    // and its second pixel lands on x 2.
    BlendGlyph(target, {1, 0}, glyph, glyph.Bounds(), clKeyColor, 50);
    EXPECT_EQ(target.ColorAt(1, 0), RGBColor(100, 100, 100));
    // round(0.5 * 201 + 0.5 * 100) = round(150.5) = 150 (ties to even); (50 + 100) / 2 = 75.
    EXPECT_EQ(target.ColorAt(2, 0), RGBColor(50, 150, 75));
}

TEST(FocusFrame, DotsEveryThirdPixelWithAWhitePartner) {
    TsBitmap bmp = NewBitmap24(12, 8);
    FillRectColor(bmp, bmp.Bounds(), 0x808080);
    // The dotted pixels at (10, 4) and (4, 6) put the right and bottom sides on the rectangle's
    // own values 10 and 6. The pixel (5, 1) keeps the grey fill between dots, and (3, 0) outside
    // the frame turns white.
    DrawFocusFrame(bmp, {1, 1, 10, 6});
    EXPECT_EQ(bmp.ColorAt(4, 1), 0);
    EXPECT_EQ(bmp.ColorAt(3, 0), 0xFFFFFF);
    EXPECT_EQ(bmp.ColorAt(5, 1), 0x808080);
    EXPECT_EQ(bmp.ColorAt(10, 4), 0);
    EXPECT_EQ(bmp.ColorAt(4, 6), 0);
}

}  // namespace
}  // namespace zz::skin
