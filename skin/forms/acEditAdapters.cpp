/*
 * Two adapters that skin the controls of a standard dialog by painting over what the system has
 * drawn. TacBorderAdapter lets the system finish WM_NCPAINT, then builds the control's frame band
 * from the background under the window with the section image on top, and copies it to the window
 * DC with the inner area clipped out. TacComboAdapter paints a canvas with the border image and a
 * drop button in the current state, then shows it through a clip made of the edge band and the
 * button. hot_ follows the mouse through leave tracking.
 */
#include "skin/forms/acEditAdapters.h"

#include <algorithm>

#include "platform/Handles.h"
#include "skin/imagelist/acDibSection.h"

namespace zz::skin {

TacBorderAdapter::TacBorderAdapter(HWND control, TacDialogBackground& background, std::string section)
    : TacChildAdapter(control, background, std::move(section)) {
    // A visible control's frame is redrawn at once, so the skinned border shows without waiting
    // for the next non-client paint.
    if (IsWindowVisible(control)) RedrawWindow(control, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Scroll bars lie inside these widths: only the frame styles count.
RECT TacBorderAdapter::FrameWidths(HWND control) {
    constexpr LONG kFrameStyles = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;
    constexpr LONG kFrameExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongW(control, GWL_STYLE) & kFrameStyles), FALSE,
                       DWORD(GetWindowLongW(control, GWL_EXSTYLE) & kFrameExStyles));
    // AdjustWindowRectEx grows the empty rectangle outward, so its left and top go negative and
    // are negated: if the styles add 2 pixels on each side, r becomes -2,-2,2,2 and the widths are
    // 2,2,2,2.
    return {-r.left, -r.top, r.right, r.bottom};
}

void TacBorderAdapter::PaintFrame() {
    const RECT widths = FrameWidths(Window());
    // A control with no frame style has nothing to paint.
    if (widths.left + widths.top + widths.right + widths.bottom == 0) return;
    TsBitmap under = Background().UnderWindow(Window());
    TsDibSection frame(under.Width(), under.Height(), 24);
    if (!frame.Valid()) return;
    TsBitmap& bmp = frame.Pixels();
    // The 24-bit rows are copied three bytes a pixel, so the section image is drawn over what lies
    // under the window.
    for (int y = 0; y < bmp.Height(); ++y) std::copy_n(under.Row(y), size_t(bmp.Width()) * 3, bmp.Row(y));
    PaintSectionImage(Section(), TsParentCacheInfo::Over(under), bmp, {0, 0}, bmp.Bounds(), 0, false);
    const platform::WholeWindowDc dc(Window());
    if (!dc.get()) return;
    // The clip drops the inner rectangle, so only the frame band is written and everything inside,
    // scroll bars included, keeps the system's drawing.
    ExcludeClipRect(dc.get(), widths.left, widths.top, bmp.Width() - widths.right, bmp.Height() - widths.bottom);
    frame.CopyTo(dc.get(), 0, 0);
}

LRESULT TacBorderAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_NCPAINT || !Skinned()) return Default(msg, wp, lp);
    // The system paints its frame first and the skin goes over it, and only a visible control is
    // painted.
    const LRESULT result = Default(msg, wp, lp);
    if (IsWindowVisible(Window())) PaintFrame();
    return result;
}

}  // namespace zz::skin

namespace zz::skin {

TacComboAdapter::TacComboAdapter(HWND combo, TacDialogBackground& background)
    : TacChildAdapter(combo, background, "COMBOBOX") {}

int TacComboAdapter::ButtonState() const {
    // An open list reads as pressed whether or not the mouse is over the control.
    if (SendMessageW(Window(), CB_GETDROPPEDSTATE, 0, 0)) return 2;
    return hot_ ? 1 : 0;
}

// Over what the system has drawn: the edge band and the button only.
void TacComboAdapter::Paint(HDC dc) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // A combo box without a drop button, or whose information can't be read, keeps the system's
    // look.
    if (!GetComboBoxInfo(Window(), &info) || IsRectEmpty(&info.rcButton)) return;
    TacChildCanvas canvas(Window(), Background());
    if (!canvas.Valid()) return;
    TsBitmap& bmp = canvas.Pixels();
    const int state = ButtonState();
    PaintSectionImage(Section(), canvas.Parent(), bmp, {0, 0}, bmp.Bounds(), 0, false);
    const RECT& b = info.rcButton;
    const TsRect button{int(b.left), int(b.top), int(b.right), int(b.bottom)};
    PaintSectionBackground(Section(), canvas.Parent(), bmp, {button.Left, button.Top}, button, state);
    const int glyph = Skin().FindMask(Section().SectionIndex, SectionName(), "GLYPHMASK");
    if (glyph >= 0) {
        const int w = Skin().StateImageWidth(glyph), h = Skin().StateImageHeight(glyph);
        // The glyph is centred in the button: a 17 by 20 button at 0,0 with a 7 by 4 glyph puts
        // the glyph at 5,8.
        const TsPoint at{button.Left + (button.Width() - w) / 2, button.Top + (button.Height() - h) / 2};
        DrawStateImage(bmp, at, state, TsParentCacheInfo::Over(bmp), Skin(), glyph, true);
    }
    const int edge = GetSystemMetrics(SM_CXEDGE);
    const int saved = SaveDC(dc);
    platform::UniqueRegion shown(CreateRectRgn(0, 0, bmp.Width(), bmp.Height()));
    platform::UniqueRegion inside(CreateRectRgn(edge, edge, bmp.Width() - edge, bmp.Height() - edge));
    platform::UniqueRegion buttonArea(CreateRectRgn(b.left, b.top, b.right, b.bottom));
    // The clip is the outer rectangle less the rectangle inset by the edge width, plus the button.
    // It is ANDed with the clip already on the DC, which RestoreDC puts back.
    CombineRgn(shown.get(), shown.get(), inside.get(), RGN_DIFF);
    CombineRgn(shown.get(), shown.get(), buttonArea.get(), RGN_OR);
    ExtSelectClipRgn(dc, shown.get(), RGN_AND);
    canvas.Show(dc);
    RestoreDC(dc, saved);
}

LRESULT TacComboAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (!Skinned()) return Default(msg, wp, lp);
    switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case CB_SHOWDROPDOWN:
    // Each of these can change focus, enabled state, selection or the drop state, so they go
    // through DefaultThenRepaint.
    case CB_SETCURSEL: return DefaultThenRepaint(msg, wp, lp);
    case WM_MOUSEMOVE:
        // Only the first move of a visit asks for a leave notice and repaints the hot look;
        // WM_MOUSELEAVE clears hot_, so the next entry starts over.
        if (!hot_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Window(), 0};
            TrackMouseEvent(&track);
            hot_ = true;
            return DefaultThenRepaint(msg, wp, lp);
        }
        return Default(msg, wp, lp);
    case WM_MOUSELEAVE: hot_ = false; return DefaultThenRepaint(msg, wp, lp);
    default: return Default(msg, wp, lp);
    }
}

}  // namespace zz::skin
