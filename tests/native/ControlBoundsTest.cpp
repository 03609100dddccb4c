// The portable halves of two controls keep their painting inside the
// control: the scroll bar's parts lie on the bar, and the label's shadow
// mask, of whatever size, mixes only into the picture's own pixels.
#include <gtest/gtest.h>

#include "GuardedBitmap.h"
#include "skin/controls/sLabelFXShadow.h"
#include "skin/controls/sScrollBarGeometry.h"

namespace zz::skin {
namespace {

using test::GuardedBitmap;
using test::kTargetFormats;
using test::kTargetHeight;
using test::kTargetWidth;

// An empty span counts as on the bar, so parts hidden on short bars pass; otherwise the span must
// lie within from..to.
bool OnBar(const TsRect& span, int from, int to) { return span.IsEmpty() || (span.Left >= from && span.Right <= to); }

// Bars from negative length up, arrows wider than the bar, ranges unset,
// of one position and with a page larger than the range.
struct TsBarCase {
    int Length;
    int ArrowSize;
    TsScrollRange Range;
};
const TsBarCase kBars[] = {
    {-20, 16, {0, 100, 10}},  {0, 16, {0, 100, 10}},  {1, 16, {0, 100, 10}},   {20, 16, {0, 100, 10}},
    {40, 16, {0, 100, 10}},   {47, 16, {0, 100, 10}}, {200, 16, {0, 100, 10}}, {200, 0, {0, 100, 10}},
    {200, 16, {0, -1, 0}},    {200, 16, {5, 5, 1}},   {200, 16, {-50, 50, 0}}, {200, 16, {0, 3, 50}},
    {90, 30, {0, 1000, 999}}, {31, 15, {0, 9, 1}},
};

TEST(ScrollBarBounds, PartsLieOnTheBarAndAnswerTheirOwnPoints) {
    for (const TsBarCase& bar : kBars)
        for (bool enabled : {true, false}) {
            // Taking the max with Min keeps the last tracked position valid for ranges whose last
            // position falls below Min, such as 0..-1; the three tracked values are the start, the
            // middle and the end.
            const int last = std::max(bar.Range.Min, bar.Range.LastPosition());
            for (int tracked : {bar.Range.Min, (bar.Range.Min + last) / 2, last}) {
                SCOPED_TRACE(testing::Message() << "length " << bar.Length << ", arrows " << bar.ArrowSize << ", range "
                                                << bar.Range.Min << ".." << bar.Range.Max << " page " << bar.Range.Page
                                                << ", tracked " << tracked << (enabled ? "" : ", disabled"));
                // 17 is the bar's thickness across, which is why the hit test below probes across
                // at 16 and 17.
                TsScrollGeometry g{bar.Length, 17, bar.ArrowSize, enabled, bar.Range, tracked};
                // A negative length is clamped to 0, so the spans of the -20 bar must all be
                // empty.
                const int length = std::max(bar.Length, 0);
                EXPECT_TRUE(OnBar(g.FirstArrowSpan(), 0, length));
                EXPECT_TRUE(OnBar(g.SecondArrowSpan(), 0, length));
                // The first arrow ends no later than the second begins; the max with 0 covers bars
                // where the second arrow would start left of zero.
                EXPECT_LE(g.FirstArrowSpan().Right, std::max(g.SecondArrowSpan().Left, 0));
                if (g.SliderFits()) {
                    // The slider must lie between the two arrows.
                    EXPECT_TRUE(OnBar(g.SliderSpan(), bar.ArrowSize, bar.Length - bar.ArrowSize));
                    EXPECT_TRUE(OnBar(g.TrackBeforeSpan(), 0, length));
                    EXPECT_TRUE(OnBar(g.TrackAfterSpan(), 0, length));
                }
                if (bar.Length <= 0) EXPECT_FALSE(g.SliderFits());
                // Sweeps two steps beyond both ends along the bar and probes both edges across it,
                // so HitTest must answer None exactly off the bar.
                for (int along = -2; along <= length + 2; ++along)
                    for (int across : {-1, 0, 16, 17}) {
                        const TsScrollPart part = g.HitTest(along, across);
                        const bool onBar = along >= 0 && along < bar.Length && across >= 0 && across < 17;
                        EXPECT_EQ(part == TsScrollPart::None, !onBar) << "at " << along << ", " << across;
                    }
            }
        }
}

// Masks equal to, larger and smaller than the picture, and empty ones.
struct TsMaskCase {
    int Width;
    int Height;
};
const TsMaskCase kMasks[] = {{kTargetWidth, kTargetHeight}, {20, 10}, {4, 3}, {kTargetWidth, 0}, {0, 0}, {-3, -3}};

TEST(LabelShadowBounds, MaskMixesOnlyIntoThePictureUnderIt) {
    TsBitmap stamp(kTargetWidth, kTargetHeight, 24);
    // A seven-pixel line in the first channel of row 3 gives the blur something to spread.
    for (int x = 2; x < 9; ++x) stamp.Pixel(x, 3)[0] = 255;
    for (const TsMaskCase& size : kMasks)
        for (bool onColour : {false, true})
            for (const auto& format : kTargetFormats) {
                SCOPED_TRACE(testing::Message() << "mask " << size.Width << " x " << size.Height << ", " << format.Bits
                                                << "-bit picture" << (onColour ? ", over a colour" : ""));
                TsShadowMask mask;
                mask.Reset(size.Width, size.Height);
                mask.Blur(stamp, 3);
                for (int y = 0; y < mask.Height(); ++y)
                    for (int x = 0; x < mask.Width(); ++x) mask.Set(x, y, uint8_t(mask.At(x, y) | 0x80));
                GuardedBitmap picture(kTargetWidth, kTargetHeight, format.Bits, format.Order);
                if (onColour) ComposeShadowOnColor(picture.Bitmap(), mask, 0x202020, 0xE0E0E0);
                else ComposeShadow(picture.Bitmap(), mask, 0x202020);
                // Negative sizes are clamped, so the -3 by -3 and zero-sized masks cover nothing
                // and must leave the picture untouched; any other mask may change only the pixels
                // in its own rectangle at the origin, and at least one of them.
                const TsRect under{0, 0, std::max(size.Width, 0), std::max(size.Height, 0)};
                if (under.IsEmpty()) {
                    EXPECT_EQ(picture.Changed(), 0);
                } else {
                    EXPECT_EQ(picture.ChangedOutside(under), 0);
                    EXPECT_GT(picture.Changed(), 0);
                }
            }
}

}  // namespace
}  // namespace zz::skin
