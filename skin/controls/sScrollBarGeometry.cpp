/*
 * Lays out a scroll bar along one axis from its length, arrow size, range and tracked value. It
 * gives the slider's length and centre, the spans of the two arrows and the two track halves, and
 * maps a point along the axis back to a position. HitTest checks those spans in a fixed order.
 * Every result comes only from the struct's own fields.
 */
#include "skin/controls/sScrollBarGeometry.h"

#include <cmath>

namespace zz::skin {
namespace {

// The floor for the slider in pixels, also used when no page or range is set.
constexpr int kMinSliderLength = 14;

}  // namespace

int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int TsScrollGeometry::ArrowHitLength() const { return std::min(ArrowSize, Length / 2); }

int TsScrollGeometry::SliderLength() const {
    if (Range.Page <= 0) return kMinSliderLength;
    const int count = Range.Max - Range.Min + 1;
    if (count <= 0) return kMinSliderLength;
    // The slider takes the page's share of the track. E.g. a track of 100, Page 10 and range 0..99
    // give 100*10/100 = 10, raised to 14.
    return std::max(RoundEven(double(TrackLength()) * Range.Page / count), kMinSliderLength);
}

int TsScrollGeometry::SliderCentre() const {
    const int steps = Range.LastPosition() - Range.Min;
    const int slider = SliderLength();
    if (!Enabled || steps == 0) return Length / 2;
    // The centre moves over the track minus the slider, spread over steps positions; a disabled
    // bar, or one with a single position, centres the slider.
    const double pixelsPerStep = double(Length - 2 * ArrowSize - slider) / steps;
    return ArrowSize + slider / 2 + RoundEven(pixelsPerStep * (Tracked - Range.Min));
}

TsRect TsScrollGeometry::SliderSpan() const {
    const int slider = SliderLength();
    // When Max equals Min, the slider starts right after the first arrow.
    const int start = Range.Max == Range.Min ? ArrowSize : SliderCentre() - slider / 2;
    return {start, 0, start + slider, Thickness};
}

TsRect TsScrollGeometry::FirstArrowSpan() const { return {0, 0, ArrowHitLength(), Thickness}; }

TsRect TsScrollGeometry::SecondArrowSpan() const { return {Length - ArrowHitLength(), 0, Length, Thickness}; }

TsRect TsScrollGeometry::TrackBeforeSpan() const { return {0, 0, SliderCentre(), Thickness}; }

TsRect TsScrollGeometry::TrackAfterSpan() const { return {SliderCentre(), 0, Length, Thickness}; }

int TsScrollGeometry::PositionAt(int along) const {
    const int slider = SliderLength();
    const int pixels = Length - 2 * ArrowSize - slider;
    if (!Enabled || pixels <= 0) return 0;
    const int steps = Range.LastPosition() - Range.Min;
    // Inverts SliderCentre; the result is an offset from Min, which the callers add.
    return RoundEven(double(along - ArrowSize - slider / 2) * steps / pixels);
}

TsScrollPart TsScrollGeometry::HitTest(int along, int across) const {
    if (along < 0 || along >= Length || across < 0 || across >= Thickness) return TsScrollPart::None;
    auto inside = [along](const TsRect& span) { return along >= span.Left && along < span.Right; };
    // Arrows win over the slider and the slider over the track, and the slider's centre splits the
    // two track halves.
    if (inside(FirstArrowSpan())) return TsScrollPart::FirstArrow;
    if (inside(SecondArrowSpan())) return TsScrollPart::SecondArrow;
    if (SliderFits() && inside(SliderSpan())) return TsScrollPart::Slider;
    return inside(TrackBeforeSpan()) ? TsScrollPart::TrackBefore : TsScrollPart::TrackAfter;
}

}  // namespace zz::skin
