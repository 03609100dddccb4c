/*
 * Turns a TsBitmap into a PNG file. Each pixel's first three bytes are copied into a tightly
 * packed top-down blue-green-red buffer, and the codec encodes that buffer. An encoding exception
 * and a failed file write both come back as false.
 */
#include "SheetPng.h"

#include <fstream>
#include <vector>

#include "codec/Png.h"

bool WritePng24(const std::string& path, const zz::skin::TsBitmap& bmp) {
    // Packed top-down blue-green-red rows, whatever the bitmap's row order.
    std::vector<uint8_t> bgr;
    bgr.reserve(size_t(bmp.Width()) * size_t(bmp.Height()) * 3);
    for (int y = 0; y < bmp.Height(); ++y) {
        const uint8_t* px = bmp.Row(y);
        // Only the first three bytes of each pixel are kept, so any fourth byte is dropped; this
        // is why the stride given to the encoder is width × 3.
        for (int x = 0; x < bmp.Width(); ++x, px += bmp.BytesPerPixel()) bgr.insert(bgr.end(), {px[0], px[1], px[2]});
    }
    std::vector<uint8_t> png;
    try {
        png = zz::codec::EncodePng(zz::codec::PixelRows{bgr.data(), bmp.Width(), bmp.Height(), size_t(bmp.Width()) * 3,
                                                        zz::codec::PixelFormat::Bgr24});
    } catch (const std::exception&) {
        return false;
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(f);
}
