#pragma once
// The looks of a standard dialog's statics and nested dialogs, all over the
// dialog's skinned background: text statics written transparently in the
// "CHECKBOX" section's font colours, icon and bitmap statics drawn on the
// background, nested dialogs (a file dialog's extra pane) as transparent
// panels whose own statics take the same background.
#include "skin/forms/acChildAdapter.h"

namespace zz::skin {

class TacStaticTextAdapter final : public TacChildAdapter {
public:
    TacStaticTextAdapter(HWND label, TacDialogBackground& background);
    // The DrawText format of the static's style.
    static UINT TextFormat(LONG style);

protected:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc) override;
};

class TacStaticImageAdapter final : public TacChildAdapter {
public:
    TacStaticImageAdapter(HWND image, TacDialogBackground& background);

protected:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc) override;

private:
    void DrawIcon(HDC dc, SIZE area) const;
    void DrawBitmap(HDC dc, SIZE area) const;
};

// A resizable dialog's size grip: the skin's grip image ("GRIPIMAGE" of
// GLOBALINFO) in the bottom-right corner, over the ground.
class TacSizeGripAdapter final : public TacChildAdapter {
public:
    TacSizeGripAdapter(HWND grip, TacDialogBackground& background);

protected:
    void Paint(HDC dc) override;
};

class TacDialogPanelAdapter final : public TacChildAdapter {
public:
    TacDialogPanelAdapter(HWND panel, TacDialogBackground& background);

protected:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc) override;
};

}  // namespace zz::skin
