#pragma once
// Where the parts of a skinned scroll bar lie and which value a point along
// the bar stands for. Pure arithmetic along the bar's axis; the control maps
// it onto its window.
#include "skin/pixels/sGeometry.h"

namespace zz::skin {

// The scroll range as the platform keeps it: Max below Min means "not set".
struct TsScrollRange {
    int Min = 0;
    int Max = -1;
    int Page = 0;
    int Pos = 0;
    int TrackPos = 0;

    // The largest position the slider can reach.
    int LastPosition() const { return Max - (Page > 1 ? Page - 1 : 0); }
};

enum class TsScrollPart { None = -1, FirstArrow = 0, SecondArrow, TrackBefore, TrackAfter, Slider };

struct TsScrollGeometry {
    int Length = 0;     // along the axis
    int Thickness = 0;  // across it
    int ArrowSize = 0;  // the platform's arrow length
    bool Enabled = true;
    TsScrollRange Range;
    int Tracked = 0;  // the position the slider shows

    // Arrows count for the mouse only within this length of each end.
    int ArrowHitLength() const;
    int TrackLength() const { return Length - 2 * ArrowSize; }
    int SliderLength() const;
    int SliderCentre() const;
    // Spans along the axis (Left/Right) at full thickness (Top/Bottom).
    TsRect SliderSpan() const;
    TsRect FirstArrowSpan() const;
    TsRect SecondArrowSpan() const;
    TsRect TrackBeforeSpan() const;
    TsRect TrackAfterSpan() const;
    // The slider is drawn only when it fits between the arrows.
    bool SliderFits() const { return SliderLength() <= TrackLength(); }
    // The position offset (from Min) under a coordinate along the axis.
    int PositionAt(int along) const;
    TsScrollPart HitTest(int along, int across) const;
};

// Rounds to nearest with ties to even, as all layout rounding does.
int RoundEven(double value);

}  // namespace zz::skin
