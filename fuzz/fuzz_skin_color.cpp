// Colour math on arbitrary colours, offsets and amounts, and the pixel passes
// on a small bitmap made of the input.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "skin/data/sColorAdjust.h"

// Splits the input into a 24-bit colour, a hue offset and a saturation amount, traps if either
// single-colour function leaves 24 bits, then runs both pixel passes over the remaining bytes as a
// Bgr24 bitmap and traps if any pixel whose input bytes are 255, 0, 255 does not come out equal to
// kKeyColor.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zz::skin;
    if (size < 12) return 0;
    uint32_t color;
    int32_t offset, amount;
    std::memcpy(&color, data, 4);
    std::memcpy(&offset, data + 4, 4);
    std::memcpy(&amount, data + 8, 4);
    const uint32_t rotated = RotateHue(color & 0xFFFFFF, offset);
    const uint32_t saturated = AdjustSaturation(color & 0xFFFFFF, SaturationAmount(amount));
    if ((rotated | saturated) > 0xFFFFFF) __builtin_trap();
    // Bytes after the 12-byte header are read as three-byte pixels; one or two trailing bytes are
    // ignored.
    const size_t pixels = (size - 12) / 3;
    if (pixels == 0) return 0;
    // Rows are at most 64 pixels wide, and only whole rows are used: 200 pixels give width 64 and
    // height 3, so the last 8 are dropped.
    const int width = int(pixels < 64 ? pixels : 64);
    const int height = int(pixels / size_t(width));
    TacPixelBuffer image(width, height, TacPixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.Row(y), data + 12 + size_t(y) * size_t(width) * 3, size_t(width) * 3);
    RotateHuePixels(image, offset, true);
    AdjustSaturationPixels(image, SaturationAmount(amount));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* source = data + 12 + (size_t(y) * size_t(width) + size_t(x)) * 3;
            const bool key = source[0] == 255 && source[1] == 0 && source[2] == 255;
            if (key && image.Pixel(x, y) != kKeyColor) __builtin_trap();
        }
    return 0;
}
