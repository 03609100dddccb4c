// The effect label: the shadow's byte arithmetic worked by hand, and on real
// device contexts under Wine its text colours, shadow pixels, measured size
// and the bounds it keeps to.
#include <gtest/gtest.h>

#include <vector>

#include "skin_controlbase/SkinnedTestControls.h"
#include "skin/controls/sLabelFX.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/pixels/sBlend.h"
#include "ui/Form.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

// ------------------------------------------------------- shadow arithmetic

TEST(LabelShadowTest, InsetsReachBlurMinusDistanceBeforeAndBlurPlusDistanceAfter) {
    // Each case is distance, blur and the expected Lo and Hi. The four rows fit Lo = min(0,
    // distance - blur) and Hi = max(0, distance + blur): distance 5 blur 2 gives 0 and 7, distance
    // -2 blur 1 gives -3 and 0.
    struct Case {
        int distance, blur, lo, hi;
    } cases[] = {{1, 4, -3, 5}, {5, 2, 0, 7}, {0, 0, 0, 0}, {-2, 1, -3, 0}};
    for (const Case& c : cases) {
        const TsShadowInsets insets = ShadowInsetsFor(c.distance, c.blur);
        EXPECT_EQ(insets.Lo, c.lo) << c.distance << "/" << c.blur;
        EXPECT_EQ(insets.Hi, c.hi) << c.distance << "/" << c.blur;
    }
}

TEST(LabelShadowTest, OnePassOverOneStampedByteWorksInPlaceFromTheTopLeft) {
    // The stamp is 32-bit and only byte 0 of the centre pixel is set, so the mask sees exactly one
    // text pixel.
    TsBitmap stamp = NewBitmap32(5, 5);
    stamp.Pixel(2, 2)[0] = 255;  // blue marks the text
    TsShadowMask mask;
    mask.Reset(5, 5);
    // The second argument is the number of passes; one pass gives the table below.
    mask.Blur(stamp, 1);
    // (up + down + left + right) >> 2 with up and left already done:
    // above 255 / 4 = 63, itself (63 + 63) / 4 = 31, right (15 + 31) / 4 = 11,
    // diagonal (11 + 11) / 4 = 5, above right 63 / 4 = 15.
    const int expected[5][5] = {
        {0, 0, 0, 0, 0},     //
        {0, 0, 63, 15, 3},   //
        {0, 63, 31, 11, 3},  //
        {0, 15, 11, 5, 2},   //
        {0, 3, 3, 2, 1},     //
    };
    // The table is indexed [y][x], so each row of it is one line of the mask.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(mask.At(x, y), expected[y][x]) << x << "," << y;
    // Reads one step outside the 5 x 5 area on every side must give 0: the mask behaves as if
    // framed by zeros, and those are the neighbours the blur reads at the edges.
    for (int i = -1; i <= 5; ++i) {
        EXPECT_EQ(mask.At(i, -1), 0);
        EXPECT_EQ(mask.At(-1, i), 0);
        EXPECT_EQ(mask.At(i, 5), 0);
        EXPECT_EQ(mask.At(5, i), 0);
    }
}

// A 10 x 8 mask needs at least (10 + 2) x (8 + 2) = 120 bytes, room for the zero frame around it.
TEST(LabelShadowTest, MaskMemoryOnlyGrowsAndEveryResetStartsAtZero) {
    TsShadowMask mask;
    mask.Reset(10, 8);
    const size_t capacity = mask.Capacity();
    EXPECT_GE(capacity, size_t(12 * 10));
    mask.Set(1, 1, 77);
    // Shrinking to 2 x 2 keeps the memory, yet the 77 written at (1, 1) must be gone, and the
    // frame around the smaller area must read 0 as well.
    mask.Reset(2, 2);
    EXPECT_EQ(mask.Capacity(), capacity);
    for (int y = -1; y <= 2; ++y)
        for (int x = -1; x <= 2; ++x) EXPECT_EQ(mask.At(x, y), 0);
}

TEST(LabelShadowTest, ComposeMixesTheShadowColourByTheMaskByte) {
    TsBitmap picture = NewBitmap24(3, 1);
    FillRectColor(picture, picture.Bounds(), RGBColor(200, 100, 0));
    TsShadowMask mask;
    mask.Reset(3, 1);
    mask.Set(0, 0, 0);
    mask.Set(1, 0, 128);
    mask.Set(2, 0, 255);
    ComposeShadow(picture, mask, RGBColor(10, 20, 30));
    // (c * (255 - m) + s * m) >> 8
    EXPECT_EQ(picture.ColorAt(0, 0), RGBColor(200 * 255 >> 8, 100 * 255 >> 8, 0));
    EXPECT_EQ(picture.ColorAt(1, 0),
              RGBColor((200 * 127 + 10 * 128) >> 8, (100 * 127 + 20 * 128) >> 8, (30 * 128) >> 8));
    // Mask 255 gives the shadow colour scaled by 255 / 256: 10, 20, 30 become 9, 19, 29.
    EXPECT_EQ(picture.ColorAt(2, 0), RGBColor(10 * 255 >> 8, 20 * 255 >> 8, 30 * 255 >> 8));

    // The picture's own pixels are ignored here: for mask 128 the red is (1280 + 6350) >> 8 = 29,
    // from the given background alone.
    ComposeShadowOnColor(picture, mask, RGBColor(10, 20, 30), RGBColor(50, 60, 70));
    // (s * m + (255 - m) * background) >> 8, whatever was there before
    EXPECT_EQ(picture.ColorAt(1, 0),
              RGBColor((10 * 128 + 127 * 50) >> 8, (20 * 128 + 127 * 60) >> 8, (30 * 128 + 127 * 70) >> 8));
}

// ------------------------------------------------------------- the label

// A 24-bit picture with a DC, standing for the parent's off-screen canvas.
class Canvas {
public:
    // The DIB is selected into a memory DC compatible with the screen, so GDI text drawn on the DC
    // lands in pixels the test can read.
    Canvas(int width, int height, TColor background) : dib_(width, height, 24), dc_(CreateCompatibleDC(nullptr)) {
        // The old object is kept so the destructor can select it back; members are destroyed in
        // reverse order, so the DC goes before the DIB it held.
        old_ = SelectObject(dc_.get(), dib_.Handle());
        FillRectColor(dib_.Pixels(), dib_.Pixels().Bounds(), background);
    }
    ~Canvas() { SelectObject(dc_.get(), old_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC Dc() const { return dc_.get(); }
    // GdiFlush first, so any GDI drawing still batched for the DC is in the memory before it is
    // read.
    TsBitmap& Pixels() {
        GdiFlush();
        return dib_.Pixels();
    }
    // Counts pixels that differ; the loops run over this canvas's size, so the other canvas must
    // be at least as large.
    int CountDifferences(Canvas& other) {
        int count = 0;
        for (int y = 0; y < Pixels().Height(); ++y)
            for (int x = 0; x < Pixels().Width(); ++x) count += Pixels().ColorAt(x, y) != other.Pixels().ColorAt(x, y);
        return count;
    }

private:
    TsDibSection dib_;
    platform::UniqueMemoryDc dc_;
    HGDIOBJ old_ = nullptr;
};

// The reference text is laid out with these flags; a painted label matches it only if its text
// lands on the same pixels.
constexpr UINT kLabelFormat = DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS;
constexpr TColor kSkinTextColor = 16768169;  // GLOBALINFO's TCLEFT in the built-in skin

// Transparent background mode leaves every pixel between the glyphs as it was, so the reference
// can be drawn over a shadow or a section; the font is selected only for this call.
void DrawReferenceText(HDC dc, const ui::TFont& font, const std::wstring& text, RECT rect, TColor color) {
    platform::ScopedSelect select(dc, font.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ui::ColorToRGB(color));
    DrawTextW(dc, text.c_str(), -1, &rect, kLabelFormat);
}

class LabelFXTest : public ::testing::Test {
protected:
    // Every test needs the built-in skin active; the form is only loaded, never shown, since the
    // labels paint into canvases given to them.
    void SetUp() override {
        manager = test::InternalSkinManager();
        ASSERT_TRUE(manager->Skin().SkinData.Active);
        form = std::make_unique<ui::TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        form->EndLoading();
    }
    // The form goes first, so its labels are destroyed while the manager still exists.
    void TearDown() override {
        form.reset();
        manager.reset();
    }
    // The player's time label: black MS Sans Serif, custom shadow, blur 0.
    TsLabelFX* TimeLabel(const std::wstring& caption = L"0:00:00 / 0:00:00") {
        // The form owns the label; tests that make one per case delete it at the end of the case
        // themselves.
        auto* label = new TsLabelFX(form.get());
        label->SetParent(form.get());
        label->Font().SetName(L"MS Sans Serif");
        label->Font().SetHeight(-11);
        label->Font().SetColor(ui::clBlack);
        // A custom shadow with blur 0 builds no shadow, so the time label paints as plain text.
        label->Shadow().SetMode(TsShadowMode::smCustom);
        label->Shadow().SetBlurCount(0);
        label->SetCaption(caption);
        return label;
    }

    std::unique_ptr<TsSkinManager> manager;
    std::unique_ptr<ui::TForm> form;
};

// Each case names the kind, whether the skin is active and the colour the text must come out in.
TEST_F(LabelFXTest, PlainTextTakesItsColourFromTheKind) {
    struct Case {
        const char* name;
        TsKindType kind;
        bool skinActive;
        TColor expected;
    } cases[] = {
        {"skin", TsKindType::ktSkin, true, kSkinTextColor},
        {"custom", TsKindType::ktCustom, true, RGBColor(10, 20, 30)},
        {"standard: the label's colour", TsKindType::ktStandard, true, RGBColor(200, 0, 0)},
        {"skin without an active skin", TsKindType::ktSkin, false, RGBColor(10, 20, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case turns the skin off, and the text then takes the kind's own colour, 10, 20,
        // 30.
        manager->SetActive(c.skinActive);
        TsLabelFX* label = TimeLabel();
        label->Kind().SetKindType(c.kind);
        label->Kind().SetColor(RGBColor(10, 20, 30));
        label->SetColor(RGBColor(200, 0, 0));
        // The canvas takes the label's measured size, so the whole label is compared and nothing
        // else.
        Canvas painted(label->Width(), label->Height(), RGBColor(255, 255, 255));
        label->Paint(painted.Dc());

        Canvas reference(label->Width(), label->Height(), RGBColor(255, 255, 255));
        DrawReferenceText(reference.Dc(), label->Font(), label->Caption(), {0, 0, label->Width(), label->Height()},
                          c.expected);
        EXPECT_EQ(painted.CountDifferences(reference), 0);
        // A mask of width 0 after painting shows that no shadow was built.
        EXPECT_EQ(label->ShadowMask().Width(), 0);  // blur 0: no shadow was built
        // Deleted so the next case's label is measured and painted without this one on the form.
        delete label;
    }
}

TEST_F(LabelFXTest, MeasuredSizeGrowsByTheShadowReach) {
    // Two default labels, each with blur 0 and so no growth, give the plain size; both stay on the
    // form.
    const int plainWidth = TimeLabel()->Width(), plainHeight = TimeLabel()->Height();
    struct Case {
        const char* name;
        TsShadowMode mode;
        int blur, distance, growth, lo, hi;
    } cases[] = {
        {"custom blur 0", TsShadowMode::smCustom, 0, 1, 0, 0, 0},
        {"custom blur 4 distance 1", TsShadowMode::smCustom, 4, 1, 8, -3, 5},
        {"custom blur 2 distance 3", TsShadowMode::smCustom, 2, 3, 5, 0, 5},
        // the least blur that makes a shadow: insets 0 - 1 and 0 + 1
        {"custom blur 1 distance 0", TsShadowMode::smCustom, 1, 0, 2, -1, 1},
        // the skin's SHADOW1BLUR 4 and SHADOW1OFFSET 1 win over the properties
        {"skin", TsShadowMode::smSkin1, 0, 0, 8, -3, 5},
        {"none", TsShadowMode::smNone, 4, 1, 0, 0, 0},
    };
    // In every row the growth equals Hi - Lo: blur 4 distance 1 gives 5 - (-3) = 8, blur 2
    // distance 3 gives 5 - 0 = 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caption is empty while the shadow is set and the text comes last, so the size
        // checked is the one measured with the final settings.
        TsLabelFX* label = TimeLabel(L"");
        label->Shadow().SetMode(c.mode);
        label->Shadow().SetBlurCount(c.blur);
        label->Shadow().SetDistance(c.distance);
        label->SetCaption(L"0:00:00 / 0:00:00");
        EXPECT_EQ(label->Width(), plainWidth + c.growth);
        EXPECT_EQ(label->Height(), plainHeight + c.growth);
        EXPECT_EQ(label->ShadowInsets().Lo, c.lo);
        EXPECT_EQ(label->ShadowInsets().Hi, c.hi);
    }
}

// The shadow rebuilt by another route: the text stamped by hand, blurred by
// a plain loop over a framed array, mixed into the same background, and the
// text drawn over it.
TEST_F(LabelFXTest, ShadowPixelsFollowTheBlurAndMixRules) {
    // The label grows by Hi - Lo = 3 - (-1) = 4 on each axis.
    constexpr int kBlur = 2, kDistance = 1;  // insets -1 and 3
    const TColor shadow = RGBColor(0, 0, 200), text = RGBColor(250, 250, 0), background = RGBColor(90, 160, 230);
    TsLabelFX* label = TimeLabel(L"");
    label->Shadow().SetBlurCount(kBlur);
    label->Shadow().SetDistance(kDistance);
    label->Shadow().SetColor(shadow);
    label->Kind().SetKindType(TsKindType::ktCustom);
    label->Kind().SetColor(text);
    label->SetCaption(L"Ab");
    const int w = label->Width(), h = label->Height();
    Canvas painted(w, h, background);
    label->Paint(painted.Dc());

    // The stamp is drawn in white at the text box moved right and down by the distance; the box's
    // left and top 1 is -Lo and w - 3 is w - Hi.
    TsDibSection stamp(w, h, 32);
    {
        platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        platform::ScopedSelect select(dc.get(), stamp.Handle());
        DrawReferenceText(dc.get(), label->Font(), L"Ab",
                          {1 + kDistance, 1 + kDistance, w - 3 + kDistance, h - 3 + kDistance},
                          RGBColor(255, 255, 255));
        GdiFlush();
    }
    // One extra column and row of zeros on each side, so every neighbour read stays in the array.
    const int stride = w + 2;
    std::vector<int> m(size_t(stride * (h + 2)), 0);
    // Each pass first stamps 255 under the text again, then blurs in place from the top-left, the
    // order worked by hand in the one-pass test above.
    for (int pass = 0; pass < kBlur; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (stamp.Pixels().Pixel(x, y)[0] != 0) m[size_t((y + 1) * stride + x + 1)] = 255;
        for (int y = 1; y <= h; ++y)
            for (int x = 1; x <= w; ++x) {
                // Written in place, so the upper and left neighbours already hold this pass's
                // values when the sum is taken.
                int& v = m[size_t(y * stride + x)];
                v = (m[size_t((y - 1) * stride + x)] + m[size_t((y + 1) * stride + x)] + m[size_t(y * stride + x - 1)] +
                     m[size_t(y * stride + x + 1)]) >>
                    2;
            }
    }
    Canvas expected(w, h, background);
    int shaded = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The mask is compared on its own first, so a wrong blur is reported apart from a
            // wrong mix.
            const int k = m[size_t((y + 1) * stride + x + 1)];
            EXPECT_EQ(label->ShadowMask().At(x, y), k) << x << "," << y;
            shaded += k > 0;
            // The same rule as ComposeShadow: mask 0 keeps 255 / 256 of the background, mask 255
            // gives 255 / 256 of the shadow.
            auto mix = [k](int c, int s) { return (c * (255 - k) + s * k) >> 8; };
            const TColor bg = background;
            // Pixel bytes run blue, green, red.
            expected.Pixels().Pixel(x, y)[0] = uint8_t(mix(BlueOf(bg), BlueOf(shadow)));
            expected.Pixels().Pixel(x, y)[1] = uint8_t(mix(GreenOf(bg), GreenOf(shadow)));
            expected.Pixels().Pixel(x, y)[2] = uint8_t(mix(RedOf(bg), RedOf(shadow)));
        }
    // More than ten shaded pixels, so the comparison cannot pass on an empty shadow.
    EXPECT_GT(shaded, 10);
    // The text comes last, at the box without the distance, over the shadow.
    DrawReferenceText(expected.Dc(), label->Font(), L"Ab", {1, 1, w - 3, h - 3}, text);
    EXPECT_EQ(painted.CountDifferences(expected), 0);
}

TEST_F(LabelFXTest, PaintingKeepsInsideTheLabelAndEmptyLabelsPaintNothing) {
    struct Case {
        const char* name;
        int width, height, blur;
    } cases[] = {
        {"text longer than the label", 20, 9, 4},
        {"text longer, no shadow", 20, 9, 0},
        {"zero size", 0, 0, 4},
        {"zero width", 0, 12, 4},
        {"zero height", 40, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TsLabelFX* label = TimeLabel();
        // AutoSize is turned off, so the bounds set below are the size that is painted.
        label->SetAutoSize(false);
        label->Shadow().SetBlurCount(c.blur);
        label->SetBounds(0, 0, c.width, c.height);
        const TColor background = RGBColor(1, 2, 3);
        Canvas painted(80, 40, background);
        // The viewport puts the label at (10, 10) on an 80 x 40 canvas, leaving room on every side
        // to catch paint outside the label, including the shadow's reach before its left and top
        // edge.
        SetViewportOrgEx(painted.Dc(), 10, 10, nullptr);
        label->Paint(painted.Dc());
        int outside = 0, inside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) {
                // The label's rectangle on the canvas; for zero width or height no pixel is
                // inside.
                const bool inLabel = x >= 10 && x < 10 + c.width && y >= 10 && y < 10 + c.height;
                const bool changed = painted.Pixels().ColorAt(x, y) != background;
                (inLabel ? inside : outside) += changed;
            }
        EXPECT_EQ(outside, 0);
        // A label with no area builds no shadow; any other label must change at least one pixel
        // inside itself.
        if (c.width == 0 || c.height == 0) EXPECT_EQ(label->ShadowMask().Width(), 0);
        else EXPECT_GT(inside, 0);
        delete label;
    }
}

TEST_F(LabelFXTest, DisabledLabelIsEmbossedWithoutShadow) {
    TsLabelFX* label = TimeLabel(L"");
    label->Shadow().SetBlurCount(4);
    label->SetCaption(L"Ab");
    label->SetEnabled(false);
    Canvas painted(label->Width(), label->Height(), RGBColor(255, 255, 255));
    label->Paint(painted.Dc());
    // Blur 4 is set, yet a disabled label builds no mask.
    EXPECT_EQ(label->ShadowMask().Width(), 0);

    Canvas expected(label->Width(), label->Height(), RGBColor(255, 255, 255));
    const RECT all{0, 0, label->Width(), label->Height()};
    // The highlight copy is drawn one pixel right and down, then the shadow-colour copy at the
    // label's own place, so the second covers the first where they overlap.
    DrawReferenceText(expected.Dc(), label->Font(), L"Ab", {1, 1, all.right + 1, all.bottom + 1},
                      TColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    DrawReferenceText(expected.Dc(), label->Font(), L"Ab", all, TColor(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(painted.CountDifferences(expected), 0);
}

TEST_F(LabelFXTest, CustomLabelFollowsTheSkinFontAndItsOwnSection) {
    form->SetColor(RGBColor(100, 150, 250));
    const TsSkinTables& skin = manager->Skin();
    // The enabled expected colour is GLOBALINFO's first font colour, not the label's own red.
    const TColor globalFont = skin.Section(manager->Indexes().GlobalInfo)->FontColor[0];
    const TsGeneralData& panelSection = *skin.Section(manager->FindSection("PANEL"));
    struct Case {
        const char* name;
        bool enabled;
        const char* section;
        TColor expected;
    } cases[] = {
        {"enabled: GLOBALINFO's font colour", true, "", globalFont},
        // 0.4 x font + 0.6 x the parent's colour, per channel, rounded
        {"disabled: faded toward the parent", false, "",
         RGBColor((4 * RedOf(globalFont) + 6 * 100 + 5) / 10, (4 * GreenOf(globalFont) + 6 * 150 + 5) / 10,
                  (4 * BlueOf(globalFont) + 6 * 250 + 5) / 10)},
        {"own section: its font colour over its background", true, "panel", panelSection.FontColor[0]},
    };
    // In every case the label's red font colour is set, and no expected colour uses it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = new TsCustomLabel(form.get());
        label->SetParent(form.get());
        label->Font().SetColor(RGBColor(255, 0, 0));
        label->SetCaption(L"Ab");
        label->SetSkinSection(c.section);
        label->SetEnabled(c.enabled);
        const int w = label->Width(), h = label->Height();
        Canvas painted(w, h, RGBColor(255, 255, 255));
        label->Paint(painted.Dc());

        Canvas expected(w, h, RGBColor(255, 255, 255));
        // Only the own-section case has a background: the PANEL section painted at the label's
        // place over the manager's flat background colour.
        if (*c.section) {
            TsSectionRef ref;
            ref.Skin = &skin;
            ref.SectionIndex = manager->FindSection("PANEL");
            ref.SectionName = "PANEL";
            PaintSectionBackground(ref, TsParentCacheInfo::Flat(TColor(manager->SkinBackgroundColor())),
                                   expected.Pixels(), {label->Left(), label->Top()}, {0, 0, w, h}, 0);
        }
        // For the disabled case the faded colour mixes with 100, 150, 250, the form colour set at
        // the start.
        DrawReferenceText(expected.Dc(), label->Font(), L"Ab", {0, 0, w, h}, c.expected);
        EXPECT_EQ(painted.CountDifferences(expected), 0);
        delete label;
    }
}

}  // namespace
}  // namespace zz::skin
