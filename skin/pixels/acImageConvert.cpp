/*
 * Converts decoded PNG images and bitmaps between 24-bit and 32-bit BGR(A) layouts. Each function
 * carries alpha its own way: dropping it, copying it, deriving it from the key colour, zeroing it,
 * or rebuilding it from the colour at (0, Height - 1) in RepairAlpha.
 */
#include "skin/pixels/acImageConvert.h"

namespace zz::skin {

TsBitmap ToBitmap24(const TacPngImage& img) {
    TsBitmap out(img.Width, img.Height, 24);
    for (int y = 0; y < img.Height; ++y) {
        uint8_t* px = out.Row(y);
        for (int x = 0; x < img.Width; ++x, px += 3) {
            const TColor c = img.ColorAt(x, y);
            px[0] = uint8_t(BlueOf(c)), px[1] = uint8_t(GreenOf(c)), px[2] = uint8_t(RedOf(c));
        }
    }
    return out;
}

TsBitmap ToBitmapKeepingAlpha(const TacPngImage& img) {
    if (img.BitsPerPixel != 32) return ToBitmap24(img);
    TsBitmap out(img.Width, img.Height, 32);
    // 32-bit PNG rows are copied byte for byte, Width * 4 bytes per row.
    for (int y = 0; y < img.Height; ++y) std::copy_n(img.Row(y), size_t(img.Width) * 4, out.Row(y));
    return out;
}

TsBitmap WidenForIcon(const TacPngImage& img) {
    if (img.BitsPerPixel == 32) return ToBitmapKeepingAlpha(img);
    TsBitmap out(img.Width, img.Height, 32);
    for (int y = 0; y < img.Height; ++y) {
        uint8_t* px = out.Row(y);
        for (int x = 0; x < img.Width; ++x, px += 4) {
            const TColor c = img.ColorAt(x, y);
            px[0] = uint8_t(BlueOf(c)), px[1] = uint8_t(GreenOf(c)), px[2] = uint8_t(RedOf(c));
            // An image without alpha gets it from the key colour: pixels equal to clKeyColor
            // become fully transparent and all others opaque.
            px[3] = c == clKeyColor ? 0 : 255;
        }
    }
    return out;
}

TsBitmap Widen32(const TsBitmap& bmp) {
    if (bmp.BitsPerPixel() == 32) return bmp.Clone();
    TsBitmap out(bmp.Width(), bmp.Height(), 32);
    for (int y = 0; y < bmp.Height(); ++y) {
        const uint8_t* s = bmp.Row(y);
        uint8_t* d = out.Row(y);
        // The added alpha is 0 for every pixel.
        for (int x = 0; x < bmp.Width(); ++x, s += 3, d += 4) d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0;
    }
    return out;
}

void RepairAlpha(TsBitmap& bmp) {
    if (bmp.BitsPerPixel() != 32 || bmp.Empty()) return;
    for (int y = 0; y < bmp.Height(); ++y) {
        const uint8_t* px = bmp.Row(y);
        // Any nonzero alpha means the bitmap carries real alpha, and it is left unchanged.
        for (int x = 0; x < bmp.Width(); ++x)
            if (px[size_t(x) * 4 + 3] != 0) return;
    }
    // Otherwise the pixel at (0, Height - 1) names the transparent colour: pixels of that colour
    // keep alpha 0, and all others become opaque.
    const TColor transparent = bmp.ColorAt(0, bmp.Height() - 1);
    for (int y = 0; y < bmp.Height(); ++y) {
        uint8_t* px = bmp.Row(y);
        for (int x = 0; x < bmp.Width(); ++x, px += 4)
            if (RGBColor(px[2], px[1], px[0]) != transparent) px[3] = 255;
    }
}

}  // namespace zz::skin
