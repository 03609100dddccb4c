/*
 * Paints push buttons, check and radio boxes, and group boxes of an adopted dialog on an
 * off-screen TacChildCanvas, while the system keeps every behaviour. TacButtonAdapter::Handle
 * passes each state-changing message to the system first and then paints the skin over what the
 * system drew at once. It also tracks the mouse: hot_ is set on the first move and cleared on
 * WM_MOUSELEAVE. Each Paint fills the canvas from its section image and measures and draws the
 * caption with DrawSkinText. It then flushes GDI before writing pixels directly, mixes a disabled
 * control with the background, and copies the result to the window in one block.
 */
#include "skin/forms/acButtonAdapters.h"

#include <algorithm>

#include "skin/manager/sSkinManager.h"
#include "skin/paint/sBorderImage.h"
#include "skin/paint/sButtonLayout.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/gdi/sSkinText.h"

namespace zz::skin {
namespace {

constexpr char kGlobalInfo[] = "GLOBALINFO";
// Room kept for the glyph when GLOBALINFO has no image for the check state: the caption is still
// laid out 13 pixels in, though no glyph is drawn.
constexpr int kNoGlyphSide = 13;
constexpr int kGlyphGap = 4;        // between a check box's glyph and its caption
constexpr int kCaptionInset = 8;    // a group box's caption from its left edge
constexpr int kCaptionPadding = 2;  // clear ground either side of that caption

LONG StyleOf(HWND wnd) { return GetWindowLongW(wnd, GWL_STYLE); }
LONG ButtonType(HWND wnd) { return StyleOf(wnd) & BS_TYPEMASK; }

TsSkinTextArgs TextArgs(const TsSkinTables& skin, const std::string& section, HFONT font, bool enabled, bool hot,
                        TsBitmap& canvas) {
    TsSkinTextArgs args;
    args.Skin = &skin;
    args.TextSection = skin.FindSection(section);
    args.OwnSectionName = section;
    args.Font = font;
    args.Enabled = enabled;
    args.Hot = hot;
    args.GlowTarget = &canvas;
    return args;
}

UINT PrefixFormat(bool hideAccelerators) { return hideAccelerators ? DT_HIDEPREFIX : 0; }

// Key colours of the section give the parent's background back (disabled
// controls are mixed half and half with what lies behind them).
void ApplyDisabled(TsBitmap& bmp, const TsParentCacheInfo& under) {
    ApplyDisabledKind(bmp, TsDisabledKind{false, true}, under, clKeyColor);
}

// Grows every side by `by`; for example {10,5,40,20} grown by 1 gives {9,4,41,21}. Callers clip
// the result to the bitmap.
TsRect Inflated(RECT r, int by) { return {int(r.left) - by, int(r.top) - by, int(r.right) + by, int(r.bottom) + by}; }

}  // namespace

RECT MeasuredText(HDC dc, HFONT font, const std::wstring& text, RECT rect, UINT format) {
    const int saved = SaveDC(dc);
    SelectObject(dc, font);
    RECT box = rect;
    // DT_CALCRECT only measures, keeping the box's left and top and setting its width and height;
    // callers centre the height themselves. SaveDC and RestoreDC leave the caller's font selected.
    DrawTextW(dc, text.c_str(), int(text.size()), &box, (format & ~UINT(DT_VCENTER)) | DT_CALCRECT);
    RestoreDC(dc, saved);
    return box;
}

bool TacButtonAdapter::Pushed() const { return (SendMessageW(Window(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

std::wstring TacButtonAdapter::Text() const {
    // One extra character for the terminator GetWindowTextW writes; the resize then trims to the
    // count it actually copied.
    std::wstring text(size_t(GetWindowTextLengthW(Window())) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(Window(), text.data(), int(text.size()))));
    return text;
}

void TacButtonAdapter::TrackHover() {
    // Only the first move after the mouse enters asks for WM_MOUSELEAVE and repaints; later moves
    // return here until the leave clears hot_.
    if (hot_) return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Window(), 0};
    TrackMouseEvent(&track);
    hot_ = true;
    Repaint();
}

LRESULT TacButtonAdapter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    // Without the section, every message, painting included, goes through the base handler to the
    // system.
    if (!Skinned()) return TacChildAdapter::Handle(msg, wp, lp);
    switch (msg) {
    case WM_MOUSEMOVE: {
        // The system handles the move first; a disabled button never turns hot.
        const LRESULT result = Default(msg, wp, lp);
        if (IsWindowEnabled(Window())) TrackHover();
        return result;
    }
    case WM_MOUSELEAVE: hot_ = false; return DefaultThenRepaint(msg, wp, lp);
    // The system draws these changes at once, outside its paint cycle.
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
    case WM_CAPTURECHANGED:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE: return DefaultThenRepaint(msg, wp, lp);
    default: return TacChildAdapter::Handle(msg, wp, lp);
    }
}

TacPushButtonAdapter::TacPushButtonAdapter(HWND button, TacDialogBackground& background)
    : TacButtonAdapter(button, background, "BUTTON") {}

int TacPushButtonAdapter::State() const {
    // Pressed wins over hot, and the default push button shows the hot image even when the mouse
    // is elsewhere.
    if (Pushed()) return 2;
    if (Hot() || ButtonType(Window()) == BS_DEFPUSHBUTTON) return 1;
    return 0;
}

void TacPushButtonAdapter::Paint(HDC dc) {
    TacChildCanvas canvas(Window(), Background());
    if (!canvas.Valid()) return;
    TsBitmap& bmp = canvas.Pixels();
    const int state = State();
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    PaintSectionImage(Section(), canvas.Parent(), bmp, {0, 0}, bmp.Bounds(), state, true);
    const std::wstring text = Text();
    if (!text.empty()) {
        const UINT format = ((StyleOf(Window()) & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE) | DT_CENTER |
                            PrefixFormat(HidesAccelerators());
        // The caption may wrap only within the width less 8, so it keeps at least 4 pixels either
        // side once centred. For an 80x24 button and a 40x13 caption, r becomes {20,5,60,18}, or
        // {21,6,61,19} when pressed.
        const RECT box = MeasuredText(canvas.Dc(), Font(), text, RECT{0, 0, bmp.Width() - 8, bmp.Height()}, format);
        const int w = box.right - box.left, h = box.bottom - box.top;
        RECT r{(bmp.Width() - w) / 2, (bmp.Height() - h) / 2, 0, 0};
        // The caption moves down and right with the pressed image.
        if (state == 2) OffsetRect(&r, 1, 1);
        r.right = r.left + w, r.bottom = r.top + h;
        DrawSkinText(canvas.Dc(), text, r, format, TextArgs(Skin(), SectionName(), Font(), enabled, state != 0, bmp));
        const TsGeneralData* section = Section().Section();
        // The focus frame needs an enabled, focused button, focus cues not hidden by the dialog,
        // and a section that asks for ShowFocus.
        if (enabled && Focused() && !HidesFocus() && section && section->ShowFocus) {
            // The text drawn through the DC must reach the pixels before DrawFocusFrame writes
            // them directly.
            GdiFlush();
            DrawFocusFrame(bmp, Inflated(r, 1).Intersect(bmp.Bounds()));
        }
    }
    GdiFlush();
    // Done last so the caption and the focus frame are mixed too.
    if (!enabled) ApplyDisabled(bmp, canvas.Parent());
    canvas.Show(dc);
}

TacCheckBoxAdapter::TacCheckBoxAdapter(HWND button, TacDialogBackground& background)
    : TacButtonAdapter(button, background, "CHECKBOX") {}

bool TacCheckBoxAdapter::IsRadio() const {
    const LONG type = ButtonType(Window());
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

int TacCheckBoxAdapter::GlyphMask() const {
    const LRESULT check = SendMessageW(Window(), BM_GETCHECK, 0, 0);
    // Radio glyphs have only checked and unchecked images, so an indeterminate radio shows
    // unchecked; boxes have a third, grayed image.
    const char* key = IsRadio()                    ? (check == BST_CHECKED ? "RADIOCHECKED" : "RADIOUNCHECKED")
                      : check == BST_CHECKED       ? "BOXCHECKED"
                      : check == BST_INDETERMINATE ? "BOXGRAYED"
                                                   : "BOXUNCHECKED";
    // A negative index means the skin has no such image; Paint then draws no glyph.
    return Skin().FindMask(Skin().FindSection(kGlobalInfo), kGlobalInfo, key);
}

int TacCheckBoxAdapter::GlyphState() const {
    if (Pushed()) return 2;
    return Hot() ? 1 : 0;
}

void TacCheckBoxAdapter::Paint(HDC dc) {
    TacChildCanvas canvas(Window(), Background());
    if (!canvas.Valid()) return;
    TsBitmap& bmp = canvas.Pixels();
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    // The background shows only normal or hot; pressing changes only the glyph, through
    // GlyphState.
    PaintSectionImage(Section(), canvas.Parent(), bmp, {0, 0}, bmp.Bounds(), Hot() ? 1 : 0, true);
    const int mask = GlyphMask();
    const TsSize glyph = mask >= 0 ? TsSize{Skin().StateImageWidth(mask), Skin().StateImageHeight(mask)}
                                   : TsSize{kNoGlyphSide, kNoGlyphSide};
    // BS_LEFTTEXT or a right-aligned window puts the glyph at the right edge and the caption to
    // its left.
    const bool boxAtRight = (StyleOf(Window()) & BS_LEFTTEXT) || (GetWindowLongW(Window(), GWL_EXSTYLE) & WS_EX_RIGHT);
    const int glyphLeft = boxAtRight ? bmp.Width() - glyph.Width : 0;
    const std::wstring text = Text();
    if (!text.empty()) {
        const UINT format = ((StyleOf(Window()) & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE) | DT_LEFT |
                            PrefixFormat(HidesAccelerators());
        // For a 120-pixel-wide box with a 13-pixel glyph, the text runs from 17 to 120 with the
        // glyph at the left, or from 0 to 103 with the glyph at 107 on the right.
        const int textLeft = boxAtRight ? 0 : glyph.Width + kGlyphGap;
        const int textRight = boxAtRight ? bmp.Width() - glyph.Width - kGlyphGap : bmp.Width();
        const RECT box = MeasuredText(canvas.Dc(), Font(), text, RECT{textLeft, 0, textRight, bmp.Height()}, format);
        const int h = box.bottom - box.top;
        // The right edge is clipped to the text's room so the focus frame stays clear of the
        // glyph; the height is centred on the measured lines.
        const RECT r{textLeft, (bmp.Height() - h) / 2, std::min<int>(box.right, textRight), (bmp.Height() - h) / 2 + h};
        DrawSkinText(canvas.Dc(), text, r, format, TextArgs(Skin(), SectionName(), Font(), enabled, Hot(), bmp));
        if (enabled && Focused() && !HidesFocus()) {
            GdiFlush();
            DrawFocusFrame(bmp, Inflated(r, 1).Intersect(bmp.Bounds()));
        }
    }
    GdiFlush();
    // The glyph goes on after the text and the flush, with the canvas itself as the parent, so its
    // see-through parts show what is already painted there.
    if (mask >= 0)
        DrawStateImage(bmp, {glyphLeft, (bmp.Height() - glyph.Height) / 2}, GlyphState(), TsParentCacheInfo::Over(bmp),
                       Skin(), mask, true);
    if (!enabled) ApplyDisabled(bmp, canvas.Parent());
    canvas.Show(dc);
}

TacGroupBoxAdapter::TacGroupBoxAdapter(HWND button, TacDialogBackground& background)
    : TacButtonAdapter(button, background, "GROUPBOX") {}

// Only the frame and the caption are drawn: the controls inside the box
// are its siblings, and the box must not paint over them.
void TacGroupBoxAdapter::Paint(HDC dc) {
    TacChildCanvas canvas(Window(), Background());
    if (!canvas.Valid()) return;
    TsBitmap& bmp = canvas.Pixels();
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    const std::wstring text = Text();
    const UINT format = DT_SINGLELINE | DT_LEFT | PrefixFormat(HidesAccelerators());
    // An empty caption is measured as one space, so textHeight is still a line of the font and the
    // frame keeps its place.
    const RECT box = MeasuredText(canvas.Dc(), Font(), text.empty() ? L" " : text, RECT{0, 0, bmp.Width(), 0}, format);
    const int textHeight = box.bottom - box.top;
    // The top border runs through the middle of the caption line; a 16-pixel caption puts the
    // frame's top at 8.
    const TsRect frame{0, textHeight / 2, bmp.Width(), bmp.Height()};
    if (!frame.IsEmpty()) PaintSectionImage(Section(), canvas.Parent(), bmp, {0, 0}, frame, 0, false);
    if (!text.empty()) {
        // The strip behind the caption gets the dialog background back so the top border does not
        // cross the text. For a caption 50 wide and 16 high, ground is {6,0,60,16} and the text
        // goes in {8,0,58,16}.
        const TsRect ground{kCaptionInset - kCaptionPadding, 0,
                            std::min<int>(bmp.Width(), kCaptionInset + (box.right - box.left) + kCaptionPadding),
                            std::min(bmp.Height(), textHeight)};
        TsBackdrop under;
        under.Bitmap = &canvas.Under();
        if (!ground.IsEmpty()) CopyBackdrop(bmp, ground, under);
        const RECT r{kCaptionInset, 0, ground.Right - kCaptionPadding, textHeight};
        DrawSkinText(canvas.Dc(), text, r, format, TextArgs(Skin(), SectionName(), Font(), enabled, false, bmp));
    }
    GdiFlush();
    if (!enabled) ApplyDisabled(bmp, canvas.Parent());
    const TsGeneralData* section = Section().Section();
    const TsMaskData* mask = section ? Skin().Mask(section->BorderMaskIndex) : nullptr;
    const int saved = SaveDC(dc);
    if (mask) {
        const TsBorderWidths w = FittedBorderWidths(*mask, frame.Width(), frame.Height());
        // The inside of the frame is cut from the clip, so Show leaves the sibling controls in the
        // box untouched. The cut never starts above the caption line.
        ExcludeClipRect(dc, w.Left, std::max(textHeight, frame.Top + w.Top), bmp.Width() - w.Right,
                        bmp.Height() - w.Bottom);
    }
    canvas.Show(dc);
    // Restores the caller's clip region once the block is copied.
    RestoreDC(dc, saved);
}

}  // namespace zz::skin
