#include "skin/manager/sSkinPng.h"

#include "skin/pixels/acPNG.h"

namespace zz::skin {

TacPixelBuffer DecodeSkinPng(std::span<const uint8_t> data) {
    const TacPngImage png = LoadPng(data);
    TacPixelBuffer out(png.Width, png.Height, TacPixelFormat::Bgra32);
    for (int y = 0; y < png.Height; ++y) {
        uint8_t* row = out.Row(y);
        for (int x = 0; x < png.Width; ++x) {
            const uint32_t color = uint32_t(png.ColorAt(x, y));  // 0x00BBGGRR
            row[x * 4 + 0] = uint8_t(color >> 16);
            row[x * 4 + 1] = uint8_t(color >> 8);
            row[x * 4 + 2] = uint8_t(color);
            // A colour marked transparent (tRNS of a palette-less image)
            // is left out like an alpha of zero.
            const bool keyed = png.TransparentColor && TColor(color) == *png.TransparentColor;
            row[x * 4 + 3] = keyed ? 0 : uint8_t(png.AlphaAt(x, y));
        }
    }
    return out;
}

}  // namespace zz::skin
