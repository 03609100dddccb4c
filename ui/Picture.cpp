/*
 * Loads pictures into 24-bit top-down DIB sections and draws them stretched. LoadFromResource
 * finds the bytes in the running module's resources and passes them to LoadJpeg. LoadJpeg decodes
 * into a fresh DIB and hands it to AssignBitmap, which takes ownership and reads the size back
 * from the bitmap, so width_ and height_ follow bitmap_. Codec failures are rethrown through
 * JpegError as platform exceptions. Draw stretches the whole bitmap over the target rectangle.
 */
#include "ui/Picture.h"

#include <span>

#include "codec/Jpeg.h"
#include "platform/Dib.h"
#include "platform/Text.h"

namespace ui {

HBITMAP CreateTopDownDib(int width, int height, int bitCount, void** bits) {
    const BITMAPINFO bi = platform::TopDownDibInfo(width, height, bitCount);
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

platform::Exception JpegError(const zz::codec::ECodecError& error) {
    return platform::Exception(L"JPEG error: " + platform::AnsiToWide(error.what()));
}

void TPicture::Clear() {
    bitmap_.reset();
    width_ = height_ = 0;
}

void TPicture::AssignBitmap(HBITMAP bitmap) {
    bitmap_.reset(bitmap);
    BITMAP bm{};
    // A null handle or a failed GetObjectW leaves a 0 by 0 picture.
    if (bitmap && GetObjectW(bitmap, sizeof(bm), &bm)) {
        width_ = bm.bmWidth;
        height_ = bm.bmHeight;
    } else {
        width_ = height_ = 0;
    }
}

void TPicture::LoadJpeg(const std::uint8_t* data, size_t size) {
    // Checked here because the codec is never asked about empty input.
    if (!data || size == 0) throw platform::Exception(L"JPEG error: empty data");
    try {
        zz::codec::JpegDecoder decoder(std::span(data, size));
        void* bits = nullptr;
        platform::UniqueBitmap bmp(CreateTopDownDib(decoder.Width(), decoder.Height(), 24, &bits));
        if (!bmp) throw platform::Exception(L"Out of system resources");
        // Straight into the DIB's own rows, in its blue-green-red order.
        const size_t stride = (static_cast<size_t>(decoder.Width()) * 3 + 3) & ~size_t(3);
        decoder.ReadRows(static_cast<std::uint8_t*>(bits), stride, zz::codec::PixelFormat::Bgr24);
        // Released only after decoding succeeds, so a codec error thrown by ReadRows frees the DIB
        // through bmp.
        AssignBitmap(bmp.release());
    } catch (const zz::codec::ECodecError& e) {
        throw JpegError(e);
    }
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
    // Stretching drops rows and columns instead of blending them.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, mem.get(), 0, 0,
               width_, height_, SRCCOPY);
}

}  // namespace ui
