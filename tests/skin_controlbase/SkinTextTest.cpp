// Section text and glow, triangle gradients and glyphs through GDI under Wine.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "skin/data/sSkinLoading.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/gdi/sButtonGlyph.h"
#include "skin/gdi/sGdiPaint.h"
#include "skin/gdi/sSkinText.h"
#include "skin/pixels/sBlend.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

// Reads the skin file from the working directory in one piece and loads it with default settings
// into fresh tables.
TsSkinTables InternalTables() {
    std::ifstream in("Tideglaze.kvz", std::ios::binary);
    const TacBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TsSkinTables t;
    LoadPackageSkin(bytes, TsLoadSettings{}, t);
    return t;
}

// A 16-pixel bold Tahoma with antialiasing off gives exact text colours. That lets two drawings be
// compared byte by byte and lets pixels be counted by exact colour.
platform::UniqueFont PlainFont() {
    return platform::UniqueFont(
        CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, L"Tahoma"));
}

// Draws with `paint` on a white 60 x 30 DIB and answers its pixels.
template <typename Paint>
TsDibSection Canvas(Paint paint) {
    // Starts from a white 24-bit DIB and flushes GDI before returning, so the pixels the callback
    // drew are already in the bits.
    TsDibSection dib(60, 30, 24);
    FillRectColor(dib.Pixels(), dib.Pixels().Bounds(), 0xFFFFFF);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    platform::ScopedSelect select(dc.get(), dib.Handle());
    paint(dc.get());
    GdiFlush();
    return dib;
}

// Compares raw bytes over a's size, so both bitmaps must have the same size and format.
bool Same(const TsBitmap& a, const TsBitmap& b) { return std::memcmp(a.Bits(), b.Bits(), a.ByteSize()) == 0; }

TEST(SkinText, OnlyABottomOutlineDrawsTwoPasses) {
    TsSkinTables skin = InternalTables();
    TsGeneralData& section = skin.Sections[size_t(skin.FindSection("PANEL"))];
    // Black text with one outline colour: the last entry is red in this colour order, and the -1
    // entries in between draw nothing.
    section.FontColor = {0x000000, -1, -1, -1, 0x0000FF};
    const platform::UniqueFont font = PlainFont();
    const RECT rect{5, 5, 55, 25};
    TsSkinTextArgs args;
    args.Skin = &skin, args.TextSection = skin.FindSection("PANEL"), args.Font = font.get();
    const TsDibSection drawn = Canvas([&](HDC dc) { DrawSkinText(dc, L"Hi", rect, DT_LEFT | DT_TOP, args); });
    // Plain GDI repeats the two passes: red shifted one pixel down first, then black over it at
    // the rect, both unclipped on a transparent background.
    const TsDibSection expected = Canvas([&](HDC dc) {
        SelectObject(dc, font.get());
        SetBkMode(dc, TRANSPARENT);
        RECT down = rect;
        OffsetRect(&down, 0, 1);
        SetTextColor(dc, RGB(255, 0, 0));
        DrawTextW(dc, L"Hi", 2, &down, DT_LEFT | DT_TOP | DT_NOCLIP);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT at = rect;
        DrawTextW(dc, L"Hi", 2, &at, DT_LEFT | DT_TOP | DT_NOCLIP);
    });
    EXPECT_TRUE(Same(drawn.Pixels(), expected.Pixels()));
    // Searching for red shows that the outline pass left visible pixels and was not fully covered
    // by the black text.
    bool anyRed = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) anyRed |= drawn.Pixels().ColorAt(x, y) == 0x0000FF;
    EXPECT_TRUE(anyRed);
}

TEST(SkinText, DisabledTextMixesTheFontColourWithTheBackground) {
    TsSkinTables skin = InternalTables();
    const int panel = skin.FindSection("PANEL");
    skin.Sections[size_t(panel)].FontColor = {RGBColor(0, 100, 200), -1, -1, -1, -1};
    const platform::UniqueFont font = PlainFont();
    TsSkinTextArgs args;
    args.Skin = &skin, args.TextSection = panel, args.Font = font.get(), args.Enabled = false;
    args.SkinBackgroundColor = RGBColor(250, 200, 0);
    const TsDibSection drawn = Canvas([&](HDC dc) { DrawSkinText(dc, L"Hi", {5, 5, 55, 25}, DT_LEFT, args); });
    // Each channel takes 0.4 of the font colour and 0.6 of the background: red 0.6 * 250 = 150,
    // green 40 + 120 = 160, blue 0.4 * 200 = 80.
    const TColor mixed = BlendColors(RGBColor(0, 100, 200), RGBColor(250, 200, 0), 0.4);
    int count = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) count += drawn.Pixels().ColorAt(x, y) == mixed;
    EXPECT_GT(count, 10);
    EXPECT_EQ(mixed, RGBColor(150, 160, 80));
}

TEST(TextGlow, HaloOutsideTheTextMovesTowardTheGlowColour) {
    const platform::UniqueFont font = PlainFont();
    TsBitmap bmp = NewBitmap24(60, 30);
    FillRectColor(bmp, bmp.Bounds(), 0xFFFFFF);
    DrawTextGlow(bmp, font.get(), L"Hi", {20, 8, 40, 24}, RGBColor(0, 0, 255), 3, 15, DT_LEFT | DT_TOP);
    // Inside the halo the pixel lies between white and blue; far away it stays white.
    const TColor halo = bmp.ColorAt(21, 7);
    EXPECT_LT(RedOf(halo), 255);
    EXPECT_EQ(BlueOf(halo), 255);
    EXPECT_EQ(bmp.ColorAt(59, 29), 0xFFFFFF);
}

// The check a debug build runs at every skin load: each half of the
// installation missing is named; the real installation passes.
TEST(PlatformPainting, MissingInstallationIsDetectedAndTheRealOnePasses) {
    // The installed platform is saved here and put back at the end, so later tests see the same
    // painting setup.
    const TsPaintPlatform installedBefore = PaintPlatform();
    TsPaintPlatform none;
    EXPECT_THROW(RequireInstalled(none), std::logic_error);
    ASSERT_TRUE(InstallPlatformPainting());
    TsPaintPlatform withoutColours = PaintPlatform();
    withoutColours.SystemColor = nullptr;
    TsPaintPlatform withoutTriangles = PaintPlatform();
    withoutTriangles.TriangleGradient = nullptr;
    EXPECT_THROW(RequireInstalled(withoutColours), std::logic_error);
    EXPECT_THROW(RequireInstalled(withoutTriangles), std::logic_error);
    EXPECT_NO_THROW(RequireInstalled(PaintPlatform()));
    // The colours come from the system's table now, not the fixed defaults.
    EXPECT_EQ(PaintPlatform().SystemColor(COLOR_HIGHLIGHT), int32_t(GetSysColor(COLOR_HIGHLIGHT)));
    PaintPlatform() = installedBefore;
}

TEST(TriangleGradient, CornersAndCentreTakeTheStepColours) {
    ASSERT_TRUE(InstallPlatformPainting());
    TsGradArray steps = {
        {RGBColor(255, 0, 0), 0, 0, 2}, {RGBColor(0, 255, 0), 0, 0, 2}, {RGBColor(0, 0, 255), 0, 0, 2}};
    TsBitmap bmp = NewBitmap24(41, 41);
    FillTriangleGradient(bmp, bmp.Bounds(), steps);
    // Each channel may be off by up to 15, leaving room for the gradient's rounding between steps.
    auto close = [](TColor a, TColor b) {
        return std::abs(RedOf(a) - RedOf(b)) < 16 && std::abs(GreenOf(a) - GreenOf(b)) < 16 &&
               std::abs(BlueOf(a) - BlueOf(b)) < 16;
    };
    EXPECT_TRUE(close(bmp.ColorAt(0, 0), RGBColor(255, 0, 0)));
    EXPECT_TRUE(close(bmp.ColorAt(20, 20), RGBColor(0, 255, 0)));
    EXPECT_TRUE(close(bmp.ColorAt(40, 0), RGBColor(0, 0, 255)));
    // Steps 3 and 4 are missing: they repeat the last colour.
    EXPECT_TRUE(close(bmp.ColorAt(40, 40), RGBColor(0, 0, 255)));
}

TEST(ButtonGlyph, ClassicStripDrawsTheFrameOfTheState) {
    // Four 4 x 4 frames, each a colour of its own on a magenta bottom-left key.
    TsBitmap strip = NewBitmap24(16, 4);
    const TColor frames[4] = {RGBColor(10, 0, 0), RGBColor(20, 0, 0), RGBColor(30, 0, 0), RGBColor(40, 0, 0)};
    // Frame f fills columns 4f..4f+3 in rows 0..2, and row 3 across the strip is the key colour.
    for (int f = 0; f < 4; ++f) FillRectColor(strip, RectOfSize(f * 4, 0, 4, 3), frames[f]);
    FillRectColor(strip, RectOfSize(0, 3, 16, 1), clKeyColor);
    struct Case {
        int state;
        bool down;
        TColor colour;
    };
    for (const Case& c :
         {Case{0, false, frames[0]}, {1, false, frames[1]}, {2, false, frames[2]}, {2, true, frames[3]}}) {
        TsBitmap target = NewBitmap24(8, 8);
        TsButtonGlyphArgs args;
        args.Glyph = &strip, args.NumGlyphs = 4, args.State = c.state, args.Down = c.down, args.Position = {2, 2};
        DrawButtonGlyph(target, args);
        // With the frame drawn at (2, 2), target (3, 3) is frame pixel (1, 1). Target (3, 5) is
        // the key row, which is skipped and keeps the new bitmap's black.
        EXPECT_EQ(target.ColorAt(3, 3), c.colour) << c.state << c.down;
        EXPECT_EQ(target.ColorAt(3, 5), 0) << "key-colour row left out";
    }
}

}  // namespace
}  // namespace zz::skin
