/*
 * Captures a window's pixels as the screen shows them, paints the same skinned frame offline with
 * the section painters, and compares the two part by part. ExtentsOf gives the border thicknesses.
 * PartsOf and CloseButtonOf turn those thicknesses and the window size into the rectangles that
 * hold only skin pixels. FrameDifference cuts each rectangle from both bitmaps with Region and
 * reports the first part that differs. ButtonEdgeDifference does the same for the edge bands of a
 * push button, painted offline over its dialog's ground.
 */
#include "FrameTwin.h"

#include "ScreenPixels.h"

#include <sstream>
#include <utility>

#include "platform/Handles.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/paint/sPixelPieces.h"
#include "skin/paint/sSectionPaint.h"

namespace zz::skin::test {
namespace {

// SectionIndex is whatever FindSection answers for the name; no check is made here, so an unknown
// name passes through to the painters.
TsSectionRef TwinSection(const TsSkinManager& manager, const char* name) {
    TsSectionRef ref;
    ref.Skin = &manager.Skin();
    ref.SectionName = name;
    ref.SectionIndex = manager.FindSection(name);
    return ref;
}

}  // namespace

// Measures the caption font from the non-client metrics on a screen DC, so the width matches what
// the platform uses for window captions.
int CaptionTextWidth(const std::wstring& text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    platform::UniqueFont font(CreateFontIndirectW(&metrics.lfCaptionFont));
    platform::WindowDc screen(nullptr);
    platform::ScopedSelect select(screen.get(), font.get());
    SIZE extent{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), int(text.size()), &extent);
    return extent.cx;
}

// AdjustWindowRectEx grows an empty rectangle by the frame, so the negated left and top and the
// plain right and bottom are the four thicknesses. For example, left -8 and top -31 give Left 8
// and Top 31. Top includes the caption, and no menu bar is counted.
TsRect ExtentsOf(HWND wnd) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(wnd, GWL_STYLE)), FALSE, DWORD(GetWindowLongW(wnd, GWL_EXSTYLE)));
    return {int(-frame.left), int(-frame.top), int(frame.right), int(frame.bottom)};
}

SIZE WindowSize(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// What the screen shows of the whole window.
TsBitmap WindowOnScreen(HWND wnd) {
    // RDW_UPDATENOW paints frame and client before returning, so the blit below reads the current
    // frame rather than stale pixels.
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r;
    GetWindowRect(wnd, &r);
    TsDibSection shot(r.right - r.left, r.bottom - r.top, 24);
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    // Another process's window is read from the screen; a window of this
    // process from its own surface, which the platform hands to the screen
    // only once this thread's messages run again.
    const bool own = process == GetCurrentProcessId();
    // A window DC has its origin at the window's top-left, so it is read from (0, 0). The screen
    // DC needs the window's screen position, r.left and r.top.
    HDC source = own ? GetWindowDC(wnd) : GetDC(nullptr);
    {
        platform::UniqueMemoryDc mem(CreateCompatibleDC(source));
        platform::ScopedSelect select(mem.get(), shot.Handle());
        BitBlt(mem.get(), 0, 0, r.right - r.left, r.bottom - r.top, source, own ? 0 : r.left, own ? 0 : r.top, SRCCOPY);
        // Flushes the batched BitBlt so the DIB's bits hold the picture before Pixels is read.
        GdiFlush();
    }
    // Releases the DC against the same window it was taken from: the window itself, or null for
    // the screen.
    ReleaseDC(own ? wnd : nullptr, source);
    // Cloned because the DIB section and its bits go away when shot leaves scope.
    return shot.Pixels().Clone();
}

// Copies colour by colour into a fresh 24-bit bitmap in blue, green, red byte order. No clipping
// is done, so r is expected to lie inside bmp.
TsBitmap Region(const TsBitmap& bmp, TsRect r) {
    TsBitmap part = NewBitmap24(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) {
            const TColor c = bmp.ColorAt(r.Left + x, r.Top + y);
            uint8_t* px = part.Pixel(x, y);
            px[0] = uint8_t(BlueOf(c)), px[1] = uint8_t(GreenOf(c)), px[2] = uint8_t(RedOf(c));
        }
    return part;
}

// The close button's place: BIRIGHT in from the right frame, centred in
// the caption band below the top border (as thick as the side borders).
TsRect CloseButtonOf(SIZE size, TsRect e) {
    // For a window 300 wide with a right border of 8: left = 300 - 8 - 2 - 18 = 272. With side
    // border 8 and top extent 31: top = 8 + (31 - 8 - 18) / 2 = 10, and the division rounds down.
    const int left = size.cx - e.Right - kButtonRightMargin - kButtonSize;
    const int top = e.Left + (e.Top - e.Left - kButtonSize) / 2;
    return RectOfSize(left, top, kButtonSize, kButtonSize);
}

// The frame painted offline: the frame section over the whole window, the
// title section over the caption band, the close button's normal image.
TsBitmap OfflineFrame(const TsSkinManager& manager, const char* frameSection, SIZE size, TsRect e, bool active) {
    TsBitmap bmp = NewBitmap24(size.cx, size.cy);
    // State 1 is the active look and state 0 the inactive one, for the frame and the title alike.
    const int state = active ? 1 : 0;
    PaintSectionImage(TwinSection(manager, frameSection), TsParentCacheInfo::Over(bmp), bmp, {0, 0}, bmp.Bounds(),
                      state, true);
    // The title runs from the window's top edge down to e.Top, covering the top border and the
    // caption.
    const TsRect title{0, 0, size.cx, e.Top};
    PaintSectionImage(TwinSection(manager, "FORMTITLE"), TsParentCacheInfo::Over(bmp), bmp, {0, 0}, title, state, true);
    const TsRect close = CloseButtonOf(size, e);
    // The close image is GLOBALINFO's BICONCLOSE mask, drawn in state 0 at the button's top-left
    // corner.
    const int mask = manager.FindMask(manager.Indexes().GlobalInfo, "GLOBALINFO", "BICONCLOSE");
    DrawStateImage(bmp, {close.Left, close.Top}, 0, TsParentCacheInfo::Over(bmp, close.Left, close.Top), manager.Skin(),
                   mask, true);
    return bmp;
}

FrameParts PartsOf(HWND wnd, int buttons, const std::wstring& caption) {
    const SIZE size = WindowSize(wnd);
    const TsRect e = ExtentsOf(wnd);
    // Left border, 2, room 20 for an icon, the text width, and 2 more. With Left 8 and text 60: 8
    // + 2 + 20 + 60 + 2 = 92.
    const int textEnd = e.Left + 2 + 20 + CaptionTextWidth(caption) + 2;
    // With width 300, right border 8 and 3 buttons: 300 - 8 - 2 - 54 = 236. The caption gap then
    // ends at 235, one column short of the buttons.
    const int buttonsLeft = size.cx - e.Right - kButtonRightMargin - buttons * kButtonSize;
    return {TsRect{textEnd, 0, buttonsLeft - 1, e.Top}, CloseButtonOf(size, e), TsRect{0, e.Top, e.Left, size.cy},
            TsRect{size.cx - e.Right, e.Top, size.cx, size.cy}, TsRect{0, size.cy - e.Bottom, size.cx, size.cy}};
}

std::string FrameDifference(HWND wnd, const TsSkinManager& manager, const char* frameSection, int buttons,
                            const std::wstring& caption) {
    // Counts the window as active if it is either the active or the foreground window; this picks
    // the state OfflineFrame paints.
    const bool active = GetActiveWindow() == wnd || GetForegroundWindow() == wnd;
    const TsBitmap shown = WindowOnScreen(wnd);
    const TsBitmap expected = OfflineFrame(manager, frameSection, WindowSize(wnd), ExtentsOf(wnd), active);
    const FrameParts parts = PartsOf(wnd, buttons, caption);
    const std::pair<const char*, TsRect> named[] = {{"caption", parts.captionGap},
                                                    {"close button", parts.close},
                                                    {"left band", parts.left},
                                                    {"right band", parts.right},
                                                    {"bottom band", parts.bottom}};
    for (const auto& [name, rect] : named) {
        // An empty part is reported as a failure rather than passing with nothing compared, for
        // example when the text reaches the buttons.
        if (rect.IsEmpty()) return std::string(name) + " is empty";
        const std::string difference = FirstDifference(Region(shown, rect), Region(expected, rect));
        if (!difference.empty()) return std::string(name) + ": " + difference;
    }
    return {};
}

namespace {

// The thickness in pixels of each edge band compared on a button.
constexpr int kEdgeBand = 3;

TsBitmap OfflineButtonOverGround(const TsSkinManager& manager, HWND dialog, HWND button, int state) {
    RECT client, own;
    GetClientRect(dialog, &client);
    GetClientRect(button, &own);
    // The ground is sized from the dialog's client rectangle, whose origin is (0, 0), so right and
    // bottom are its width and height.
    TsBitmap ground = NewBitmap24(client.right, client.bottom);
    PaintSectionBackground(TwinSection(manager, "DIALOG"), TsParentCacheInfo::Flat(clKeyColor), ground, {0, 0},
                           ground.Bounds(), 0);
    POINT at{0, 0};
    // Maps the button's client origin into dialog client coordinates; this offset places the
    // button both in the ground and for the painter.
    MapWindowPoints(button, dialog, &at, 1);
    TsBitmap bmp = NewBitmap24(own.right, own.bottom);
    TsBackdrop under;
    under.Bitmap = &ground;
    under.Dx = at.x, under.Dy = at.y;
    // The button bitmap first takes the ground under it, so the BUTTON section is painted over the
    // dialog's pixels at that place.
    CopyBackdrop(bmp, bmp.Bounds(), under);
    PaintSectionImage(TwinSection(manager, "BUTTON"), TsParentCacheInfo::Over(ground), bmp, {at.x, at.y}, bmp.Bounds(),
                      state, true);
    return bmp;
}

}  // namespace

std::string ButtonEdgeDifference(HWND dialog, HWND button, const TsSkinManager& manager, int state) {
    const TsBitmap expected = OfflineButtonOverGround(manager, dialog, button, state);
    const TsBitmap shown = WindowOnScreen(button);
    const int w = expected.Width(), h = expected.Height(), b = kEdgeBand;
    // Region does not clip, so the bands are cut only when the sizes match; otherwise the whole
    // images are compared to report the mismatch.
    if (shown.Width() != w || shown.Height() != h) return FirstDifference(shown, expected);
    // The left and right bands run between the top and bottom bands so that no corner is compared
    // twice. For 75 x 23: top {0,0,75,3}, bottom {0,20,75,23}, left {0,3,3,20}, right
    // {72,3,75,20}.
    const std::pair<const char*, TsRect> bands[] = {{"top band", {0, 0, w, b}},
                                                    {"bottom band", {0, h - b, w, h}},
                                                    {"left band", {0, b, b, h - b}},
                                                    {"right band", {w - b, b, w, h - b}}};
    for (const auto& [name, rect] : bands) {
        const std::string difference = FirstDifference(Region(shown, rect), Region(expected, rect));
        if (!difference.empty()) return std::string(name) + ": " + difference;
    }
    return {};
}

}  // namespace zz::skin::test
