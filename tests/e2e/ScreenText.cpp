#include "ScreenText.h"

#include <memory>

namespace e2e {

namespace {

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, ObjectDeleter>;

// A 32-bit top-down bitmap selected into a memory DC; its pixels readable.
class Canvas {
public:
    explicit Canvas(SIZE size) : size_(size), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB};
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        previous_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~Canvas() { SelectObject(dc_.get(), previous_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_.get(); }
    std::vector<COLORREF> Pixels() const {
        GdiFlush();
        std::vector<COLORREF> pixels(static_cast<size_t>(size_.cx) * size_.cy);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const DWORD bgr = bits_[i];
            pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
        }
        return pixels;
    }

private:
    SIZE size_;
    MemoryDc dc_;
    GdiObject bitmap_;
    DWORD* bits_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

SIZE SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

}  // namespace

std::vector<COLORREF> ScreenPixels(HWND window, const RECT& client) {
    POINT origin{client.left, client.top};
    ClientToScreen(window, &origin);
    Canvas canvas(SizeOf(client));
    HDC screen = GetDC(nullptr);
    BitBlt(canvas.Dc(), 0, 0, client.right - client.left, client.bottom - client.top, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return canvas.Pixels();
}

std::vector<COLORREF> DrawnText(const std::wstring& text, SIZE box, const TextLook& look) {
    Canvas canvas(box);
    RECT r{0, 0, box.cx, box.cy};
    GdiObject background(CreateSolidBrush(look.background));
    FillRect(canvas.Dc(), &r, static_cast<HBRUSH>(background.get()));
    LOGFONTW lf{};
    lf.lfHeight = look.height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, look.face.c_str(), LF_FACESIZE);
    GdiObject font(CreateFontIndirectW(&lf));
    HGDIOBJ previous = SelectObject(canvas.Dc(), font.get());
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), look.color);
    DrawTextW(canvas.Dc(), text.c_str(), -1, &r, DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(canvas.Dc(), previous);
    return canvas.Pixels();
}

std::wstring TextShown(HWND window, const RECT& client, const std::vector<std::wstring>& candidates,
                       const TextLook& look) {
    const std::vector<COLORREF> shown = ScreenPixels(window, client);
    for (const std::wstring& text : candidates)
        if (DrawnText(text, SizeOf(client), look) == shown) return text;
    return L"";
}

}  // namespace e2e
