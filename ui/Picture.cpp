#include "ui/Picture.h"

#include <cstring>

#include "platform/Exceptions.h"
#include "ui/Jpeg.h"

namespace ui {

HBITMAP CreateTopDownDib(int width, int height, int bitCount, void** bits) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    bi.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

void TPicture::Clear() {
    bitmap_.reset();
    width_ = height_ = 0;
}

void TPicture::AssignBitmap(HBITMAP bitmap) {
    bitmap_.reset(bitmap);
    BITMAP bm{};
    if (bitmap && GetObjectW(bitmap, sizeof(bm), &bm)) {
        width_ = bm.bmWidth;
        height_ = bm.bmHeight;
    } else {
        width_ = height_ = 0;
    }
}

void TPicture::LoadJpeg(const std::uint8_t* data, size_t size) {
    RgbImage image = DecodeJpeg(data, size);
    void* bits = nullptr;
    HBITMAP bmp = CreateTopDownDib(image.width, image.height, 24, &bits);
    if (!bmp) throw platform::Exception(L"Out of system resources");
    const int stride = (image.width * 3 + 3) & ~3;
    auto* dst = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* src = image.rgb.data() + static_cast<size_t>(y) * image.width * 3;
        std::uint8_t* row = dst + static_cast<size_t>(y) * stride;
        for (int x = 0; x < image.width; ++x) {
            row[x * 3 + 0] = src[x * 3 + 2];
            row[x * 3 + 1] = src[x * 3 + 1];
            row[x * 3 + 2] = src[x * 3 + 0];
        }
    }
    AssignBitmap(bmp);
}

void TPicture::LoadFromResource(const wchar_t* name, const wchar_t* type) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(module, name, type);
    HGLOBAL mem = res ? LoadResource(module, res) : nullptr;
    const void* data = mem ? LockResource(mem) : nullptr;
    if (!data) throw platform::Exception(L"Resource not found");
    LoadJpeg(static_cast<const std::uint8_t*>(data), SizeofResource(module, res));
}

void TPicture::Draw(HDC dc, const RECT& target) const {
    if (!bitmap_) return;
    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    platform::ScopedSelect sel(mem.get(), bitmap_.get());
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, mem.get(), 0, 0,
               width_, height_, SRCCOPY);
}

}  // namespace ui
