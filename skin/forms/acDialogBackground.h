#pragma once
// The client background of an adopted standard dialog: the "DIALOG"
// section's colour, gradient and texture over the client area. The dialog
// erases with it and hands it to the statics it leaves to the system (as a
// brush aligned to the dialog); the children's adapters paint over copies
// of the part that lies under them. GUI thread only.
#include <windows.h>

#include <memory>

#include "platform/Handles.h"
#include "platform/WindowSubclass.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sBitmap.h"

namespace zz::skin {

class TsSkinManager;

class TacDialogBackground {
public:
    TacDialogBackground(HWND dialog, TsSkinManager& manager);
    ~TacDialogBackground();
    TacDialogBackground(const TacDialogBackground&) = delete;
    TacDialogBackground& operator=(const TacDialogBackground&) = delete;

    HWND Dialog() const { return dialog_; }
    TsSkinManager& Manager() const { return manager_; }
    // The skin has the section the background is painted from.
    bool Skinned() const;
    // The background under the client area of `window` (the dialog or any
    // window inside it); parts outside the dialog's client area take the
    // section's colour.
    TsBitmap Under(HWND window);
    // The same under the whole window, frame included.
    TsBitmap UnderWindow(HWND window);
    // The next paint makes the background again (new skin, new size).
    void Invalidate();
    // The answer to a control's colour request: the background as a brush
    // laid from the dialog's origin, with transparent text in the
    // "CHECKBOX" colour; null for edits, which keep their own ground.
    HBRUSH ControlColor(UINT msg, HWND control, HDC dc);
    // The background under `window`'s client area painted onto `dc`.
    void EraseUnder(HWND window, HDC dc);

private:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    const TsDibSection* Client();
    HBRUSH Brush();
    TsBitmap UnderRect(POINT origin, SIZE size);

    HWND dialog_;
    TsSkinManager& manager_;
    std::unique_ptr<TsDibSection> client_;  // none until painted, or after Invalidate
    platform::UniqueBrush brush_;
    platform::WindowSubclass subclass_;
};

// The origin of `window`'s client area in the client coordinates of `dialog`.
POINT OriginIn(HWND dialog, HWND window);
// The client size of a window.
SIZE ClientSize(HWND window);

}  // namespace zz::skin
