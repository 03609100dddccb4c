#pragma once
// A drop-down list of the named standard, extended and system colours, each
// line drawn as a swatch and the colour's name.
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

struct TNamedColor {
    const wchar_t* name;
    TColor color;
};

// The 47 lines: 16 standard, 4 extended, 27 system colours.
const std::vector<TNamedColor>& StandardColorList();

class TColorBox : public TWinControl {
public:
    explicit TColorBox(TComponent* owner);
    int Count() const { return static_cast<int>(StandardColorList().size()); }
    int ItemIndex() const;
    // An index outside the list selects nothing.
    void SetItemIndex(int index);
    // The colour of the selected line, or NoColorSelected.
    TColor Selected() const { return LineColor(ItemIndex()); }
    // The colour of a line, or NoColorSelected for an index outside the list.
    TColor LineColor(int index) const;
    TColor NoColorSelected = clBlack;
    int ItemHeight = 16;
    TNotifyEvent OnChange;

protected:
    void CreateParams(ui::CreateParams& params) override;
    int WindowHeight() const override { return Height() + ItemHeight * 14; }
    void HandleCreated() override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void DrawItem(const DRAWITEMSTRUCT& item);

private:
    int itemIndex_ = -1;
};

}  // namespace ui
