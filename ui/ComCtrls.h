/*
 * Declares the track bar and the enums for its orientation, tick side and tick style. CreateParams
 * turns these settings into window styles, so they act when the window is created.
 */
#pragma once
// The common controls' track bar.
#include "ui/Control.h"

namespace ui {

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const;
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    // Sent as the tick interval at creation and again by SetMax.
    int Frequency = 1;
    TTrackBarOrientation Orientation = TTrackBarOrientation::trHorizontal;
    TTickMark TickMarks = TTickMark::tmBottomRight;
    TTickStyle TickStyle = TTickStyle::tsAuto;
    TNotifyEvent OnChange;

protected:
    void CreateParams(ui::CreateParams& params) override;
    void HandleCreated() override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    virtual void Changed();

    // The setters keep min_ <= position_ <= max_.
    int min_ = 0, max_ = 10, position_ = 0;
};

}  // namespace ui
