/*
 * Shows a hint in a bordered pop-up. ActivateHint stores the text, creates the window on first
 * use, measures the text in the status-bar font and places the window on screen. The window
 * procedure paints through the THintWindow pointer kept in the window's user data. The class is
 * registered once per process, and mouse hits pass through the window.
 */
#include "ui/HintWindow.h"

#include <algorithm>

#include "ui/Graphics.h"
#include "platform/Handles.h"

namespace ui {

namespace {

constexpr wchar_t kHintClass[] = L"ZiduzuzHint";
constexpr int kPadding = 3;

// Hint texts join their lines with a bare carriage return; drawing wants
// complete line ends.
std::wstring NormaliseLineEnds(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // For example L"a\rb" becomes L"a\r\nb". An existing \r\n is kept, and a trailing \r gains
        // a \n.
        if (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n')) out += L'\n';
    }
    return out;
}

}  // namespace

THintWindow::THintWindow() {
    // The function-local static registers the class on the first construction only; later hint
    // windows reuse it.
    static const ATOM atom = [] {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.style = CS_SAVEBITS | CS_DROPSHADOW;
        wc.lpfnWndProc = &THintWindow::WndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kHintClass;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
    NONCLIENTMETRICSW ncm{sizeof(ncm)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    // The font is owned here and deleted in the destructor.
    font_ = CreateFontIndirectW(&ncm.lfStatusFont);
}

THintWindow::~THintWindow() {
    ReleaseHandle();
    if (font_) DeleteObject(font_);
}

bool THintWindow::Visible() const { return handle_ && IsWindowVisible(handle_); }

void THintWindow::ReleaseHandle() {
    if (handle_) DestroyWindow(handle_);
    handle_ = nullptr;
}

SIZE THintWindow::Measure(HDC dc) const {
    platform::ScopedSelect sel(dc, font_);
    // Text wraps at 300 pixels. A text measuring 120 by 26 gives a window of 120 + 6 + 2 = 128 by
    // 26 + 6 + 2 = 34.
    RECT r{0, 0, 300, 0};
    std::wstring text = NormaliseLineEnds(text_);
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | DT_LEFT);
    // The frame takes one pixel a side; the text gets exactly what it measured.
    return SIZE{r.right + 2 * kPadding + 2, r.bottom + 2 * kPadding + 2};
}

void THintWindow::ActivateHint(POINT pos, const std::wstring& text) {
    text_ = text;
    if (!handle_) {
        handle_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kHintClass, L"", WS_POPUP | WS_BORDER, 0, 0, 1, 1,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
        if (!handle_) return;
        // The pointer is stored only after creation, so messages sent during CreateWindowExW find
        // no self and skip Paint.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    SIZE size;
    {
        platform::WindowDc dc(handle_);
        size = Measure(dc.get());
    }
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Clamping keeps the whole window on the primary screen. At x 1900, a 128-wide window on a
    // 1920-wide screen moves to x 1792; a window wider than the screen is pinned to 0.
    pos.x = std::clamp<int>(pos.x, 0, std::max<int>(sw - size.cx, 0));
    pos.y = std::clamp<int>(pos.y, 0, std::max<int>(sh - size.cy, 0));
    SetWindowTextW(handle_, text_.c_str());
    SetWindowPos(handle_, HWND_TOPMOST, pos.x, pos.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The window is repainted even when the size is unchanged, as the text may differ.
    InvalidateRect(handle_, nullptr, TRUE);
}

void THintWindow::Paint(HDC dc) {
    RECT r;
    GetClientRect(handle_, &r);
    platform::UniqueBrush bg(CreateSolidBrush(ColorToRGB(clInfoBk)));
    FillRect(dc, &r, bg.get());
    platform::ScopedSelect sel(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(clInfoText));
    InflateRect(&r, -kPadding, -kPadding);
    r.right += 1;  // measuring and drawing may round a glyph differently
    std::wstring text = NormaliseLineEnds(text_);
    DrawTextW(dc, text.c_str(), -1, &r, DT_NOPREFIX | DT_WORDBREAK | DT_LEFT);
}

LRESULT CALLBACK THintWindow::WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<THintWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (self) self->Paint(dc);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return DefWindowProcW(wnd, msg, wp, lp);
    }
}

}  // namespace ui
