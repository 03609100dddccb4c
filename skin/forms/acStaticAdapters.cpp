/*
 * Gives a standard dialog's statics and nested panels the skinned look. Each adapter builds on
 * TacChildAdapter and takes the dialog's shared background. Skinned painting goes through a
 * TacChildCanvas: it is checked with Valid, drawn into through Dc or Pixels, then copied to the
 * window with Show. Messages that change what a static shows are first answered by the default
 * handler and then repainted. When the skin is off, every message passes through unchanged.
 */
#include "skin/forms/acStaticAdapters.h"

#include "platform/Handles.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/gdi/sSkinText.h"

namespace zz::skin {
namespace {

// The +1 leaves room for the terminator GetWindowTextW writes. The string is then cut to the count
// it returns, which can be shorter than the reported length.
std::wstring TextOf(HWND wnd) {
    std::wstring text(size_t(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(wnd, text.data(), int(text.size()))));
    return text;
}

// Where an image of `size` goes in `area`: centred when the static asks
// for it, else at the top left.
POINT ImageOrigin(LONG style, SIZE area, SIZE size) {
    // Without centring, the image is drawn at (0, 0). A 16x16 image in a 32x32 area centres at (8,
    // 8). An image larger than the area gets a negative origin and is clipped on both sides.
    if (!(style & SS_CENTERIMAGE)) return {0, 0};
    return {(area.cx - size.cx) / 2, (area.cy - size.cy) / 2};
}

}  // namespace

TacStaticTextAdapter::TacStaticTextAdapter(HWND label, TacDialogBackground& background)
    : TacChildAdapter(label, background, "CHECKBOX") {}

// Only the type bits pick the alignment; SS_LEFT and any other type fall to the default, which is
// left-aligned with word wrap. For example, SS_RIGHT | SS_NOPREFIX gives DT_EXPANDTABS | DT_RIGHT
// | DT_WORDBREAK | DT_NOPREFIX.
UINT TacStaticTextAdapter::TextFormat(LONG style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // DT_VCENTER works only with DT_SINGLELINE, so a vertically centred static loses word wrap.
    if (style & SS_CENTERIMAGE) format = (format & ~UINT(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    if (style & SS_PATHELLIPSIS) format |= DT_PATH_ELLIPSIS;
    if (style & SS_WORDELLIPSIS) format |= DT_WORD_ELLIPSIS;
    return format;
}

// Each message in the list changes something Paint reads (text, font, enabled state, accelerator
// underlines), so the static is redrawn after the default handler has applied it.
LRESULT TacStaticTextAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (!Skinned()) return TacChildAdapter::Handle(msg, wp, lp);
    switch (msg) {
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_ENABLE:
    case WM_UPDATEUISTATE: return DefaultThenRepaint(msg, wp, lp);
    default: return TacChildAdapter::Handle(msg, wp, lp);
    }
}

void TacStaticTextAdapter::Paint(HDC dc) {
    TacChildCanvas canvas(Window(), Background());
    if (!canvas.Valid()) return;
    TsBitmap& bmp = canvas.Pixels();
    const std::wstring text = TextOf(Window());
    // With no text, only the background is shown.
    if (!text.empty()) {
        TsSkinTextArgs args;
        args.Skin = &Skin();
        args.TextSection = Section().SectionIndex;
        args.OwnSectionName = SectionName();
        args.Font = Font();
        args.Enabled = IsWindowEnabled(Window()) != FALSE;
        args.GlowTarget = &bmp;
        // DT_HIDEPREFIX still removes the '&' markers but hides their underlines while the dialog
        // hides accelerators.
        const UINT format = TextFormat(GetWindowLongW(Window(), GWL_STYLE)) | (HidesAccelerators() ? DT_HIDEPREFIX : 0);
        DrawSkinText(canvas.Dc(), text, RECT{0, 0, bmp.Width(), bmp.Height()}, format, args);
    }
    canvas.Show(dc);
}

TacStaticImageAdapter::TacStaticImageAdapter(HWND image, TacDialogBackground& background)
    : TacChildAdapter(image, background, "CHECKBOX") {}

LRESULT TacStaticImageAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (!Skinned()) return TacChildAdapter::Handle(msg, wp, lp);
    switch (msg) {
    case STM_SETICON:
    case STM_SETIMAGE:
    case WM_ENABLE: return DefaultThenRepaint(msg, wp, lp);
    default: return TacChildAdapter::Handle(msg, wp, lp);
    }
}

void TacStaticImageAdapter::DrawIcon(HDC dc, SIZE area) const {
    auto icon = reinterpret_cast<HICON>(SendMessageW(Window(), STM_GETICON, 0, 0));
    if (!icon) return;
    const LONG style = GetWindowLongW(Window(), GWL_STYLE);
    // Without SS_CENTERIMAGE or SS_REALSIZEIMAGE, the icon is stretched over the whole area.
    SIZE size = area;
    ICONINFO info{};
    if ((style & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)) && GetIconInfo(icon, &info)) {
        // GetIconInfo hands back bitmaps the caller must delete; they are wrapped here.
        platform::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bm{};
        GetObjectW(mask.get(), sizeof(bm), &bm);
        // A monochrome icon has no colour bitmap, and its mask holds the AND and XOR halves
        // stacked. A 32x64 mask therefore gives a 32x32 icon.
        size = {bm.bmWidth, colour ? bm.bmHeight : bm.bmHeight / 2};
    }
    const POINT at = ImageOrigin(style, area, size);
    DrawIconEx(dc, at.x, at.y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

// A bitmap is always drawn at its own size, never stretched; only its origin follows
// SS_CENTERIMAGE.
void TacStaticImageAdapter::DrawBitmap(HDC dc, SIZE area) const {
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(Window(), STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP bm{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm)) return;
    const SIZE size{bm.bmWidth, bm.bmHeight};
    const POINT at = ImageOrigin(GetWindowLongW(Window(), GWL_STYLE), area, size);
    platform::UniqueMemoryDc source(CreateCompatibleDC(dc));
    platform::ScopedSelect select(source.get(), bitmap);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
}

void TacStaticImageAdapter::Paint(HDC dc) {
    TacChildCanvas canvas(Window(), Background());
    if (!canvas.Valid()) return;
    const SIZE area{canvas.Pixels().Width(), canvas.Pixels().Height()};
    // Every type other than SS_BITMAP is treated as an icon.
    if ((GetWindowLongW(Window(), GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) DrawBitmap(canvas.Dc(), area);
    else DrawIcon(canvas.Dc(), area);
    canvas.Show(dc);
}

TacSizeGripAdapter::TacSizeGripAdapter(HWND grip, TacDialogBackground& background)
    : TacChildAdapter(grip, background, "CHECKBOX") {}

void TacSizeGripAdapter::Paint(HDC dc) {
    TacChildCanvas canvas(Window(), Background());
    if (!canvas.Valid()) return;
    TsBitmap& bmp = canvas.Pixels();
    const int grip = Skin().FindMask(Skin().FindSection("GLOBALINFO"), "GLOBALINFO", "GRIPIMAGE");
    if (grip >= 0) {
        // The grip image sits flush in the bottom-right corner. In a 17x17 grip with a 13x13 image
        // it starts at (4, 4). When the skin has no GRIPIMAGE (a negative index), only the ground
        // is shown.
        const TsPoint at{bmp.Width() - Skin().StateImageWidth(grip), bmp.Height() - Skin().StateImageHeight(grip)};
        DrawStateImage(bmp, at, 0, canvas.Parent(), Skin(), grip, true);
    }
    canvas.Show(dc);
}

TacDialogPanelAdapter::TacDialogPanelAdapter(HWND panel, TacDialogBackground& background)
    : TacChildAdapter(panel, background, "CHECKBOX") {}

// A panel draws nothing but its ground; its controls paint themselves.
void TacDialogPanelAdapter::Paint(HDC dc) { Background().EraseUnder(Window(), dc); }

LRESULT TacDialogPanelAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    // Unlike the statics, an unskinned panel goes straight to the default handler.
    if (!Skinned()) return Default(msg, wp, lp);
    switch (msg) {
    // Returning 1 tells the system the background is erased, so the default erase does not paint
    // over the skin ground.
    case WM_ERASEBKGND: Paint(reinterpret_cast<HDC>(wp)); return 1;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // For WM_CTLCOLORDLG the panel itself is the control; for the others lp names the child
        // asking. A null brush from the background falls back to the default colours.
        const HWND control = msg == WM_CTLCOLORDLG ? Window() : reinterpret_cast<HWND>(lp);
        if (HBRUSH brush = Background().ControlColor(msg, control, reinterpret_cast<HDC>(wp)))
            return reinterpret_cast<LRESULT>(brush);
        return Default(msg, wp, lp);
    }
    default: return Default(msg, wp, lp);
    }
}

}  // namespace zz::skin
