/*
 * Wraps a DIB section so the same pixels can be reached as TsBitmap rows and through GDI. The
 * constructor creates the section and wraps its memory without owning it. Valid reports whether
 * creation succeeded, and the copies do nothing otherwise. CopyFrom and CopyTo block-copy through
 * a temporary memory DC. The two icon helpers convert between icons and 32-bit bitmaps.
 */
#include "skin/imagelist/acDibSection.h"

#include <cstring>
#include <vector>

namespace zz::skin {

TsDibSection::TsDibSection(int width, int height, int bitsPerPixel) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A positive height makes the section bottom-up.
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = WORD(bitsPerPixel);
    void* bits = nullptr;
    handle_.reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    // On failure pixels_ stays default and Valid answers false.
    if (!handle_ || !bits) return;
    // The DIB section owns the memory; the bitmap only borrows it.
    pixels_ = TsBitmap::Wrap(static_cast<uint8_t*>(bits), width, height, bitsPerPixel, TsRowOrder::BottomUp, nullptr);
}

void TsDibSection::CopyFrom(HDC dc, int x, int y) {
    if (!Valid()) return;
    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    platform::ScopedSelect sel(mem.get(), handle_.get());
    BitBlt(mem.get(), 0, 0, pixels_.Width(), pixels_.Height(), dc, x, y, SRCCOPY);
    // Flushed so that rows read directly afterwards hold the copied pixels.
    GdiFlush();
}

void TsDibSection::CopyTo(HDC dc, int x, int y) const {
    if (!Valid()) return;
    // Completes batched GDI drawing into the section before it is copied out.
    GdiFlush();
    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    platform::ScopedSelect sel(mem.get(), handle_.get());
    BitBlt(dc, x, y, pixels_.Width(), pixels_.Height(), mem.get(), 0, 0, SRCCOPY);
}

bool IconToBitmap32(HICON icon, TsBitmap& out) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return false;
    // GetIconInfo hands back two new bitmaps; wrapping both frees them on every return path.
    platform::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
    // An icon without a colour plane is refused.
    if (!colour) return false;
    BITMAP bm{};
    GetObjectW(colour.get(), sizeof bm, &bm);
    TsBitmap bmp(bm.bmWidth, bm.bmHeight, 32);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = bm.bmHeight;  // bottom-up, as TsBitmap stores it
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    platform::WindowDc screen(nullptr);
    if (!GetDIBits(screen.get(), colour.get(), 0, UINT(bm.bmHeight), bmp.Bits(), &bi, DIB_RGB_COLORS)) return false;
    out = std::move(bmp);
    return true;
}

platform::UniqueIcon IconFromBitmap32(const TsBitmap& bmp32) {
    const int w = bmp32.Width(), h = bmp32.Height();
    TsDibSection colour(w, h, 32);
    if (!colour.Valid()) return platform::UniqueIcon();
    for (int y = 0; y < h; ++y) std::memcpy(colour.Pixels().Row(y), bmp32.Row(y), size_t(w) * 4);
    // 1-bit mask, rows padded to 16 bits as CreateBitmap expects.
    const int maskStride = ((w + 15) / 16) * 2;
    // Example: w 20 gives ((20 + 15) / 16) * 2 = 4 bytes per row.
    std::vector<uint8_t> maskBits(size_t(maskStride) * size_t(h), 0);
    // A set bit marks a transparent pixel: x 9 sets bit 0x40 of byte 1 in its row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bmp32.Pixel(x, y)[3] == 0) maskBits[size_t(y) * maskStride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    platform::UniqueBitmap mask(CreateBitmap(w, h, 1, 1, maskBits.data()));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour.Handle();
    info.hbmMask = mask.get();
    return platform::UniqueIcon(CreateIconIndirect(&info));
}

}  // namespace zz::skin
