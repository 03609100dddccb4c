/*
 * Recognises painted text by comparing pixels. ScreenPixels copies a client rectangle from the
 * screen into a memory bitmap, DrawnText renders a candidate into a bitmap of the same size with
 * the same font and colours, and TextShown returns the first candidate whose pixels match exactly.
 * Canvas is the bitmap holder both paths read from; TextBox measures a string so callers can pick
 * a rectangle no wider than it.
 */
#include "ScreenText.h"

#include <optional>

#include "ui/Graphics.h"
#include "ui/Picture.h"
#include "platform/Handles.h"

namespace e2e {

namespace {

// A 32-bit top-down bitmap selected into a memory DC; its pixels readable.
class Canvas {
public:
    explicit Canvas(SIZE size) : size_(size), dc_(CreateCompatibleDC(nullptr)) {
        bitmap_.reset(ui::CreateTopDownDib(size.cx, size.cy, 32, reinterpret_cast<void**>(&bits_)));
        select_.emplace(dc_.get(), bitmap_.get());
    }

    HDC Dc() const { return dc_.get(); }
    std::vector<COLORREF> Pixels() const {
        // Pending GDI drawing is flushed first; otherwise the bits read could miss it.
        GdiFlush();
        std::vector<COLORREF> pixels(static_cast<size_t>(size_.cx) * size_.cy);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const DWORD bgr = bits_[i];
            // DIB pixels hold 0x00RRGGBB while COLORREF is 0x00BBGGRR, so red and blue swap.
            // Because the bitmap is top-down, pixel (x, y) sits at index y * width + x; in a 3 x 2
            // box, (1, 1) is index 4.
            pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
        }
        return pixels;
    }

private:
    SIZE size_;
    platform::UniqueMemoryDc dc_;
    platform::UniqueBitmap bitmap_;
    DWORD* bits_ = nullptr;
    std::optional<platform::ScopedSelect> select_;  // released before the bitmap and the DC
};

SIZE SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

}  // namespace

std::vector<COLORREF> ScreenPixels(HWND window, const RECT& client) {
    POINT origin{client.left, client.top};
    ClientToScreen(window, &origin);
    Canvas canvas(SizeOf(client));
    platform::WindowDc screen(nullptr);
    // The screen DC copies whatever is shown there, including any window covering the player.
    BitBlt(canvas.Dc(), 0, 0, client.right - client.left, client.bottom - client.top, screen.get(), origin.x, origin.y,
           SRCCOPY);
    return canvas.Pixels();
}

std::vector<COLORREF> DrawnText(const std::wstring& text, SIZE box, const TextLook& look) {
    Canvas canvas(box);
    RECT r{0, 0, box.cx, box.cy};
    platform::UniqueBrush background(CreateSolidBrush(look.background));
    FillRect(canvas.Dc(), &r, background.get());
    // The toolkit's own font object: the same font the player's label asks for.
    ui::TFont font;
    font.SetName(look.face);
    font.SetHeight(look.height);
    platform::ScopedSelect selectFont(canvas.Dc(), font.Handle());
    // Transparent mode stops the glyphs from painting their own background over the filled box.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), look.color);
    // DT_NOPREFIX keeps "&" literal instead of underlining the next character.
    DrawTextW(canvas.Dc(), text.c_str(), -1, &r, DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS);
    return canvas.Pixels();
}

RECT TextBox(const std::wstring& text, int left, int top, const TextLook& look) {
    platform::WindowDc screen(nullptr);
    ui::TFont font;
    font.SetName(look.face);
    font.SetHeight(look.height);
    platform::ScopedSelect select(screen.get(), font.Handle());
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return RECT{left, top, left + size.cx, top + size.cy};
}

std::wstring TextShown(HWND window, const RECT& client, const std::vector<std::wstring>& candidates,
                       const TextLook& look) {
    const std::vector<COLORREF> shown = ScreenPixels(window, client);
    for (const std::wstring& text : candidates)
        if (DrawnText(text, SizeOf(client), look) == shown) return text;
    return L"";
}

}  // namespace e2e
