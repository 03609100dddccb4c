#include "skin/forms/acEditAdapters.h"

#include <algorithm>

#include "skin/imagelist/acDibSection.h"

namespace zz::skin {

TacBorderAdapter::TacBorderAdapter(HWND control, TacDialogBackground& background, std::string section)
    : TacChildAdapter(control, background, std::move(section)) {
    if (IsWindowVisible(control)) RedrawWindow(control, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Scroll bars lie inside these widths: only the frame styles count.
RECT TacBorderAdapter::FrameWidths(HWND control) {
    constexpr LONG kFrameStyles = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;
    constexpr LONG kFrameExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongW(control, GWL_STYLE) & kFrameStyles), FALSE,
                       DWORD(GetWindowLongW(control, GWL_EXSTYLE) & kFrameExStyles));
    return {-r.left, -r.top, r.right, r.bottom};
}

void TacBorderAdapter::PaintFrame() {
    const RECT widths = FrameWidths(Window());
    if (widths.left + widths.top + widths.right + widths.bottom == 0) return;
    TsBitmap under = Background().UnderWindow(Window());
    TsDibSection frame(under.Width(), under.Height(), 24);
    if (!frame.Valid()) return;
    TsBitmap& bmp = frame.Pixels();
    for (int y = 0; y < bmp.Height(); ++y) std::copy_n(under.Row(y), size_t(bmp.Width()) * 3, bmp.Row(y));
    PaintSectionImage(Section(), TsParentCacheInfo::Over(under), bmp, {0, 0}, bmp.Bounds(), 0, false);
    HDC dc = GetWindowDC(Window());
    if (!dc) return;
    ExcludeClipRect(dc, widths.left, widths.top, bmp.Width() - widths.right, bmp.Height() - widths.bottom);
    frame.CopyTo(dc, 0, 0);
    ReleaseDC(Window(), dc);
}

LRESULT TacBorderAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_NCPAINT || !Skinned()) return Default(msg, wp, lp);
    const LRESULT result = Default(msg, wp, lp);
    if (IsWindowVisible(Window())) PaintFrame();
    return result;
}

}  // namespace zz::skin
