#pragma once
// The border of a standard dialog's edits and lists ("EDIT" section): the
// section's border image in the frame the system gives the control (client
// edge, static edge, thin border). The system keeps the inside, the scroll
// bars and the text; the frame is painted over its own, after it.
#include "skin/forms/acChildAdapter.h"

namespace zz::skin {

class TacBorderAdapter final : public TacChildAdapter {
public:
    TacBorderAdapter(HWND control, TacDialogBackground& background, std::string section);
    // The widths of the frame the system gives the control, by its styles.
    static RECT FrameWidths(HWND control);

protected:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC) override {}

private:
    void PaintFrame();
};

}  // namespace zz::skin

namespace zz::skin {

// A combo box of a standard dialog ("COMBOBOX" section): the section's
// border image round its face and its drop button painted from the
// section's ground with the section's arrow glyph ("GLYPHMASK"): pressed
// while the list is down, hot under the mouse. The system keeps the text,
// the edit and the list.
class TacComboAdapter final : public TacChildAdapter {
public:
    TacComboAdapter(HWND combo, TacDialogBackground& background);
    // 0 normal, 1 hot, 2 list down.
    int ButtonState() const;

protected:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc) override;

private:
    bool hot_ = false;
};

}  // namespace zz::skin
