/*
 * Reads screen pixels back into TsBitmap for tests and reports where two pictures differ.
 * ScreenOfWindow and ScreenOfClient turn a window's rectangle into screen coordinates for
 * ScreenRect. ScreenRect copies that area into a 24-bit DIB section, including whatever covers the
 * window.
 */
#include "ScreenPixels.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/Handles.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/pixels/sBlend.h"

namespace zz::skin::test {
namespace {

TsBitmap ScreenRect(POINT origin, int width, int height) {
    TsDibSection shot(width, height, 24);
    platform::WindowDc screen(nullptr);
    platform::UniqueMemoryDc mem(CreateCompatibleDC(screen.get()));
    {
        platform::ScopedSelect select(mem.get(), shot.Handle());
        BitBlt(mem.get(), 0, 0, width, height, screen.get(), origin.x, origin.y, SRCCOPY);
        // GdiFlush makes the batched copy finish before the DIB section's bits are read.
        GdiFlush();
    }
    return shot.Pixels().Clone();
}

}  // namespace

TsBitmap ScreenOfWindow(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return ScreenRect({r.left, r.top}, r.right - r.left, r.bottom - r.top);
}

TsBitmap ScreenOfClient(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    // A client rectangle always starts at 0, 0, so its right and bottom are the size. Only the
    // origin needs converting to screen coordinates.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return ScreenRect(origin, r.right, r.bottom);
}

std::string FirstDifference(const TsBitmap& actual, const TsBitmap& expected) {
    std::ostringstream out;
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        out << "size " << actual.Width() << "x" << actual.Height() << " instead of " << expected.Width() << "x"
            << expected.Height();
        return out.str();
    }
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.ColorAt(x, y) != expected.ColorAt(x, y)) {
                out << "pixel (" << x << ", " << y << ") is 0x" << std::hex << actual.ColorAt(x, y) << " instead of 0x"
                    << expected.ColorAt(x, y);
                return out.str();
            }
    return {};
}

TsBitmap StackedSheet(const std::vector<TsBitmap>& pictures) {
    constexpr int kGap = 8;
    int width = 0, height = kGap;
    for (const TsBitmap& picture : pictures) {
        width = std::max(width, picture.Width());
        height += picture.Height() + kGap;
    }
    // Pictures of 10 x 5 and 20 x 7 give a 36 x 36 sheet: the widest picture plus a gap on each
    // side, and gaps above, between and below.
    TsBitmap sheet = NewBitmap24(width + 2 * kGap, height);
    FillRectColor(sheet, sheet.Bounds(), RGBColor(96, 96, 96));
    int top = kGap;
    for (const TsBitmap& picture : pictures) {
        for (int y = 0; y < picture.Height(); ++y)
            std::memcpy(sheet.Pixel(kGap, top + y), picture.Row(y), size_t(picture.Width()) * 3);
        top += picture.Height() + kGap;
    }
    return sheet;
}

}  // namespace zz::skin::test
