// Every portable painter, given rectangles and positions inside, across and
// far outside its target, changes only the pixels it was asked to cover:
// never a byte of row padding or of the memory around the bitmap, and
// nothing at all for a rectangle of zero or negative size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GuardedBitmap.h"
#include "PaintTestSkin.h"
#include "skin/paint/sBorderImage.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/paint/sPixelPieces.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/paint/sTexture.h"
#include "skin/pixels/acAlphaDraw.h"
#include "skin/pixels/sBlend.h"
#include "skin/pixels/sGlow.h"
#include "skin/pixels/sGradient.h"

namespace zz::skin {
namespace {

using test::GuardedBitmap;
using test::kTargetFormats;
using test::kTargetHeight;
using test::kTargetWidth;

constexpr int kSourceWidth = 5;
constexpr int kSourceHeight = 4;

// A source image with distinct pixels, the key colour in its last column
// (pixel (0, 0) is never key, so a one-pixel area always gets something).
TsBitmap SourceImage(int bitsPerPixel) {
    TsBitmap src(kSourceWidth, kSourceHeight, bitsPerPixel);
    for (int y = 0; y < kSourceHeight; ++y)
        for (int x = 0; x < kSourceWidth; ++x) {
            uint8_t* px = src.Pixel(x, y);
            const bool key = x == kSourceWidth - 1;
            px[0] = key ? 0xFF : uint8_t(20 + 40 * x);
            px[1] = key ? 0x00 : uint8_t(30 + 50 * y);
            px[2] = key ? 0xFF : uint8_t(200 - 10 * x * y);
            if (bitsPerPixel == 32) px[3] = uint8_t(key ? 0 : 128 + 30 * y);
        }
    return src;
}

// The parent's background, smaller than the target so that part of every
// area lies beyond it.
const TsBitmap& ParentBackground() {
    static const TsBitmap parent = [] {
        TsBitmap bmp(9, 5, 24);
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x) bmp.Pixel(x, y)[0] = uint8_t(x * 25 + y);
        return bmp;
    }();
    return parent;
}

// Rectangles as painters meet them: inside, at the edges, of zero or
// negative size, partly or wholly outside, and far larger than any control.
struct TsRectCase {
    const char* Name;
    TsRect Rect;
    // Lies on the target where every painter puts something.
    bool Painted = false;
};
const TsRectCase kRects[] = {
    {"inside", {3, 2, 10, 6}, true},
    {"whole", {0, 0, kTargetWidth, kTargetHeight}, true},
    {"last pixel", {kTargetWidth - 1, kTargetHeight - 1, kTargetWidth, kTargetHeight}},
    {"zero width", {5, 2, 5, 6}},
    {"zero height", {3, 4, 10, 4}},
    {"negative", {10, 6, 3, 2}},
    {"negative width", {10, 1, 3, 6}},
    {"negative height", {1, 6, 10, 1}},
    {"across top left", {-4, -3, 5, 4}},
    {"across bottom right", {8, 4, 40, 30}},
    {"beyond bottom right", {kTargetWidth, kTargetHeight, 30, 30}},
    {"before top left", {-10, -10, 0, 0}},
    {"huge", {-100000, -100000, 100000, 100000}},
};

struct TsRectPainter {
    std::string Name;
    std::function<void(TsBitmap&, TsRect)> Paint;
    // The pixels a rectangle lets the painter change.
    std::function<TsRect(TsRect)> Area = [](TsRect r) { return r; };
    // Paints 32-bit targets only.
    bool Only32 = false;
};

// The right column and bottom row belong to the rectangle too.
TsRect WithEdges(TsRect r) { return {r.Left, r.Top, r.Right + 1, r.Bottom + 1}; }
// ... and the focus frame's light dots lie up and to the left of the dark ones.
TsRect FocusFrameArea(TsRect r) {
    return r.Right < r.Left || r.Bottom < r.Top ? TsRect{} : TsRect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
}

TsPiece PieceOf(const TsBitmap& src, TsPieceRule rule) {
    TsPiece piece;
    piece.Image = ViewOf(src);
    piece.Width = src.Width();
    piece.Height = src.Height();
    piece.Rule = rule;
    return piece;
}

std::vector<TsRectPainter> RectPainters() {
    static const TsBitmap src24 = SourceImage(24);
    static const TsBitmap src32 = SourceImage(32);
    static const TsGradArray vertical = {{0x102030, 0xF0E0D0, 40, 0}, {0xF0E0D0, 0x405060, 100, 0}};
    static const TsGradArray horizontal = {{0x0000FF, 0xFF0000, 100, 1}};
    static const TsBackdrop flat{nullptr, 0, 0, 0x336699};
    static const TsBackdrop shifted{&ParentBackground(), 2, -1, clKeyColor};
    std::vector<TsRectPainter> painters = {
        {"FillRectColor", [](TsBitmap& b, TsRect r) { FillRectColor(b, r, 0x123456); }},
        {"FillRect32", [](TsBitmap& b, TsRect r) { FillRect32(b, r, 0x123456); }, nullptr, true},
        {"FillFrameColor", [](TsBitmap& b, TsRect r) { FillFrameColor(b, r, 2, 1, 3, 2, 0x654321); }},
        {"BlendColorRect", [](TsBitmap& b, TsRect r) { BlendColorRect(b, r, 40, 0x00FF00); }, WithEdges},
        {"FillGradient vertical", [](TsBitmap& b, TsRect r) { FillGradient(b, r, vertical, 0); }},
        {"FillGradient horizontal", [](TsBitmap& b, TsRect r) { FillGradient(b, r, horizontal, 3); }},
        {"TilePiece copy", [](TsBitmap& b, TsRect r) { TilePiece(b, r, PieceOf(src24, TsPieceRule::Copy)); }},
        {"TilePiece 32-bit", [](TsBitmap& b, TsRect r) { TilePiece(b, r, PieceOf(src32, TsPieceRule::Copy)); }},
        {"TilePiece skip key", [](TsBitmap& b, TsRect r) { TilePiece(b, r, PieceOf(src24, TsPieceRule::SkipKey)); }},
        {"TilePiece half", [](TsBitmap& b, TsRect r) { TilePiece(b, r, PieceOf(src24, TsPieceRule::HalfSkipKey)); }},
        {"StretchPiece", [](TsBitmap& b, TsRect r) { StretchPiece(b, r, PieceOf(src24, TsPieceRule::Copy)); }},
        {"CopyBackdrop flat", [](TsBitmap& b, TsRect r) { CopyBackdrop(b, r, flat); }},
        {"CopyBackdrop bitmap", [](TsBitmap& b, TsRect r) { CopyBackdrop(b, r, shifted); }},
        {"DrawFocusFrame", [](TsBitmap& b, TsRect r) { DrawFocusFrame(b, r); }, FocusFrameArea},
    };
    for (int mode : {tmTile, tmStretch, tmTileTop, tmTileLeft, tmStretchTop, tmStretchLeft, tmTileBottom, tmTileRight,
                     tmTileWholeRows}) {
        painters.push_back({"FillTexture mode " + std::to_string(mode), [mode](TsBitmap& b, TsRect r) {
                                // A tile that is a part of the image, not its corner.
                                FillTexture(b, r, ViewOf(src24), {1, 1, 4, 3}, mode);
                            }});
    }
    return painters;
}

void ExpectOnlyAreaChanged(const TsRectPainter& painter, const TsRectCase& c, bool checkPainted = true) {
    for (const auto& format : kTargetFormats) {
        SCOPED_TRACE(testing::Message() << format.Bits << "-bit target");
        GuardedBitmap target(kTargetWidth, kTargetHeight, format.Bits, format.Order);
        painter.Paint(target.Bitmap(), c.Rect);
        const TsRect area = painter.Area ? painter.Area(c.Rect) : c.Rect;
        if (area.IsEmpty()) {
            EXPECT_EQ(target.Changed(), 0) << "an empty area was painted";
            continue;
        }
        EXPECT_EQ(target.ChangedOutside(area), 0) << "bytes changed outside the area";
        const bool paints = !painter.Only32 || format.Bits == 32;
        if (paints && checkPainted && c.Painted)
            EXPECT_GT(target.Changed(), 0) << "nothing painted where the area is visible";
    }
}

TEST(PainterBounds, RectanglePaintersChangeOnlyTheirArea) {
    for (const TsRectPainter& painter : RectPainters())
        for (const TsRectCase& c : kRects) {
            SCOPED_TRACE(testing::Message() << painter.Name << ", " << c.Name << " rectangle");
            ExpectOnlyAreaChanged(painter, c);
        }
}

// Sections of the internal skin: background, texture, border image and
// corners over the parent's background, which lies partly beyond the area.
TEST(PainterBounds, SkinSectionsChangeOnlyTheirArea) {
    const TsParentCacheInfo parent = TsParentCacheInfo::Over(ParentBackground(), 3, 1);
    for (const char* section : {"PANEL", "BUTTON", "WEBBUTTON"})
        for (int state : {0, 1})
            for (const TsRectCase& c : kRects) {
                SCOPED_TRACE(testing::Message() << section << " state " << state << ", " << c.Name << " rectangle");
                const TsSectionRef ref = test::SectionRef(section);
                ASSERT_GE(ref.SectionIndex, 0);
                const int border = test::BorderMaskOf(section);
                const TsRectPainter painters[] = {{"PaintSectionLayers",
                                                   [&](TsBitmap& b, TsRect r) {
                                                       PaintSectionLayers(ref, parent, b, {1, 2}, r, state, {});
                                                   }},
                                                  {"PaintSectionImage",
                                                   [&](TsBitmap& b, TsRect r) {
                                                       PaintSectionImage(ref, parent, b, {1, 2}, r, state, true);
                                                   }},
                                                  {"PaintBorderImage", [&](TsBitmap& b, TsRect r) {
                                                       PaintBorderImage(b, r, true, true, state, test::Tideglaze(),
                                                                        border, parent);
                                                   }}};
                for (const TsRectPainter& painter : painters) {
                    SCOPED_TRACE(painter.Name);
                    // The web button is see-through: over a parent background
                    // that ends early it may leave the target as it was.
                    ExpectOnlyAreaChanged(painter, c, std::string(section) != "WEBBUTTON");
                }
            }
}

// Painters that put a piece of a source image at a point.
struct TsPlacedPainter {
    const char* Name;
    std::function<void(TsBitmap&, TsPoint, TsRect)> Paint;
    // How far below the piece the painter reaches (a reflection), in
    // halves of the piece's height.
    int ExtraHalfHeights = 0;
};

std::vector<TsPlacedPainter> PlacedPainters(int targetBits) {
    static const TsBitmap src24 = SourceImage(24);
    static const TsBitmap src32 = SourceImage(32);
    const TsBitmap* same = targetBits == 32 ? &src32 : &src24;
    auto piece = [](const TsBitmap& src, TsRect part, TsPieceRule rule) {
        TsPiece p = PieceOf(src, rule);
        p.Src = {part.Left, part.Top};
        p.Width = part.Width();
        p.Height = part.Height();
        return p;
    };
    return {
        {"DrawPiece copy", [=](TsBitmap& b, TsPoint at,
                               TsRect part) { DrawPiece(b, at, piece(src24, part, TsPieceRule::Copy), b.Bounds()); }},
        {"DrawPiece 32-bit alpha",
         [=](TsBitmap& b, TsPoint at, TsRect part) {
             DrawPiece(b, at, piece(src32, part, TsPieceRule::Copy), b.Bounds());
         }},
        {"DrawPiece skip key",
         [=](TsBitmap& b, TsPoint at, TsRect part) {
             DrawPiece(b, at, piece(src24, part, TsPieceRule::SkipKey), b.Bounds());
         }},
        {"CopyGlyph", [=](TsBitmap& b, TsPoint at, TsRect part) { CopyGlyph(b, at, src24, part, clKeyColor); }},
        {"BlendGlyph", [=](TsBitmap& b, TsPoint at, TsRect part) { BlendGlyph(b, at, src24, part, clKeyColor, 30); }},
        {"BlendBitmaps", [=](TsBitmap& b, TsPoint at, TsRect part) { BlendBitmaps(b, *same, 100, at, part); }},
        {"DrawAlphaImage", [=](TsBitmap& b, TsPoint at, TsRect part) { DrawAlphaImage(b, at, src32, part, {}); }},
        {"DrawAlphaImage reflected",
         [=](TsBitmap& b, TsPoint at, TsRect part) {
             DrawAlphaImage(b, at, src32, part, {true, 20, 0x8080FF});
         },
         1},
        {"ComposeGlow",
         [](TsBitmap& b, TsPoint at, TsRect part) {
             TsGreyImage work{std::max(part.Width(), 0), std::max(part.Height(), 0), {}};
             work.Pixels.assign(size_t(work.Width) * size_t(work.Height), 100);
             ComposeGlow(b, work, at, 0x00C0FF);
         }},
    };
}

// Parts of the source: whole, inside, overhanging every side, empty.
const TsRectCase kParts[] = {
    {"whole", {0, 0, kSourceWidth, kSourceHeight}},
    {"inner", {1, 1, 3, 3}},
    {"overhanging", {-2, -1, 7, 6}},
    {"zero", {3, 2, 3, 2}},
    {"negative", {4, 3, 1, 1}},
};

const TsPoint kPositions[] = {{2, 1},         {-3, -2},          {10, 5},
                              {-100, 3},      {kTargetWidth, 0}, {0, kTargetHeight},
                              {1000, 1000},   {1, -1000},        {-1000000000, -1000000000},
                              {1000000000, 1}};

TEST(PainterBounds, PlacedPiecesChangeOnlyTheirFootprint) {
    for (const auto& format : kTargetFormats)
        for (const TsPlacedPainter& painter : PlacedPainters(format.Bits))
            for (const TsRectCase& part : kParts)
                for (const TsPoint& at : kPositions) {
                    SCOPED_TRACE(testing::Message() << painter.Name << ", " << part.Name << " part at (" << at.X << ", "
                                                    << at.Y << "), " << format.Bits << "-bit target");
                    GuardedBitmap target(kTargetWidth, kTargetHeight, format.Bits, format.Order);
                    painter.Paint(target.Bitmap(), at, part.Rect);
                    const int height = part.Rect.Height() + painter.ExtraHalfHeights * part.Rect.Height() / 2;
                    const TsRect footprint = RectOfSize(at.X, at.Y, part.Rect.Width(), height);
                    if (part.Rect.IsEmpty()) EXPECT_EQ(target.Changed(), 0) << "an empty part was painted";
                    else EXPECT_EQ(target.ChangedOutside(footprint), 0) << "bytes changed outside the piece";
                }
}

// The disabled look and the grey glyphs work on the whole bitmap; they must
// keep to its pixels too.
TEST(PainterBounds, WholeBitmapPaintersKeepToThePixels) {
    const TsParentCacheInfo parent = TsParentCacheInfo::Over(ParentBackground(), -2, 3);
    const std::pair<const char*, std::function<void(TsBitmap&)>> painters[] = {
        {"MakeGrey", [](TsBitmap& b) { MakeGrey(b); }},
        {"MakeGreyExceptTopLeft", [](TsBitmap& b) { MakeGreyExceptTopLeft(b); }},
        {"ApplyDisabledKind over parent",
         [&](TsBitmap& b) {
             ApplyDisabledKind(b, {true, true}, parent, clKeyColor);
         }},
        {"ApplyDisabledKind over colour",
         [](TsBitmap& b) {
             ApplyDisabledKind(b, {true, true}, TsParentCacheInfo{}, 0x808080);
         }},
    };
    for (const auto& [name, paint] : painters)
        for (const auto& format : kTargetFormats) {
            SCOPED_TRACE(testing::Message() << name << ", " << format.Bits << "-bit target");
            GuardedBitmap target(kTargetWidth, kTargetHeight, format.Bits, format.Order);
            paint(target.Bitmap());
            EXPECT_EQ(target.ChangedOutside(target.Bitmap().Bounds()), 0);
            EXPECT_GT(target.Changed(), 0);
        }
}

}  // namespace
}  // namespace zz::skin
