#pragma once
// The looks of a standard dialog's buttons: push buttons from "BUTTON",
// check boxes and radio buttons from "CHECKBOX" with the skin's box and
// radio images, group boxes from "GROUPBOX". The windows stay the system's
// buttons: clicks, Space, Enter, the default button and the focus belong
// to the system; the adapters only follow the state it keeps (pushed,
// checked, focused, enabled) and the mouse hovering over them.
#include "skin/forms/acChildAdapter.h"

namespace zz::skin {

// Hover tracking and the repaints after the system has drawn a state
// change itself.
class TacButtonAdapter : public TacChildAdapter {
public:
    using TacChildAdapter::TacChildAdapter;

protected:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
    bool Hot() const { return hot_; }
    bool Pushed() const;
    bool Focused() const { return GetFocus() == Window(); }
    std::wstring Text() const;

private:
    void TrackHover();

    bool hot_ = false;
};

class TacPushButtonAdapter final : public TacButtonAdapter {
public:
    TacPushButtonAdapter(HWND button, TacDialogBackground& background);
    // 0 normal, 1 hot (the mouse is over it, or it is the default button),
    // 2 pressed.
    int State() const;

protected:
    void Paint(HDC dc) override;
};

class TacCheckBoxAdapter final : public TacButtonAdapter {
public:
    TacCheckBoxAdapter(HWND button, TacDialogBackground& background);
    // The GLOBALINFO image of the box or radio glyph for the check state.
    int GlyphMask() const;
    // 0 normal, 1 hot, 2 pressed.
    int GlyphState() const;

protected:
    void Paint(HDC dc) override;

private:
    bool IsRadio() const;
};

class TacGroupBoxAdapter final : public TacButtonAdapter {
public:
    TacGroupBoxAdapter(HWND button, TacDialogBackground& background);

protected:
    void Paint(HDC dc) override;
};

// The text box of a caption `format`ted in `rect` with `font`.
RECT MeasuredText(HDC dc, HFONT font, const std::wstring& text, RECT rect, UINT format);

}  // namespace zz::skin
