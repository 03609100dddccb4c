/*
 * Composes one large opaque RGBA sheet. Each design gets a 56-pixel row with three groups: a
 * button-face gradient, white and dark. Each group shows the design at 16, 32 and 48 pixels. A
 * four-times enlargement of the 16-pixel render on a button-face strip follows. Below the rows
 * come the about picture, enlarged four times, and both frame shadows on white. Sheet's At, Fill
 * and Draw do no bounds checks, so every position is computed to fall inside the width and height
 * worked out up front.
 */
#include "tools/icongen/Preview.h"

#include <algorithm>

#include "tools/icongen/Extras.h"

namespace icongen {
namespace {

// The height given to each design; a 48-pixel image centred in it leaves 4 pixels above and below.
constexpr int kRow = 56;
constexpr int kColumnGap = 8;

struct Sheet {
    Image img;
    uint8_t* At(int x, int y) { return &img.rgba[size_t(y * img.width + x) * 4]; }
    // Writes opaque pixels, so the sheet's alpha stays 255 everywhere.
    void Fill(int x0, int y0, int w, int h, uint32_t rgb) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* p = At(x, y);
                p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb), p[3] = 255;
            }
    }
    // Alpha-over of a straight-alpha image, each source pixel drawn zoom x zoom.
    void Draw(const Image& src, int x0, int y0, int zoom = 1) {
        // Integer division by zoom repeats each source pixel zoom times in both directions. Only
        // colour is blended, so the destination alpha stays at 255.
        for (int y = 0; y < src.height * zoom; ++y)
            for (int x = 0; x < src.width * zoom; ++x) {
                const uint8_t* s = &src.rgba[size_t((y / zoom) * src.width + x / zoom) * 4];
                uint8_t* d = At(x0 + x, y0 + y);
                // The blend is rounded: a white source at alpha 128 over black gives (32640 + 127)
                // / 255 = 128.
                for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * s[3] + d[c] * (255 - s[3]) + 127) / 255);
            }
    }
};

// The icon buttons' face: steel blue darkening to a quarter, then lightening.
uint32_t ButtonFace(float t) {
    auto lerp = [](uint32_t a, uint32_t b, float k) {
        uint32_t out = 0;
        for (int s = 0; s <= 16; s += 8) {
            const float ca = float((a >> s) & 255), cb = float((b >> s) & 255);
            // Adding 0.5 before the conversion rounds non-negative channel values to the nearest
            // integer.
            out |= uint32_t(ca + (cb - ca) * k + 0.5f) << s;
        }
        return out;
    };
    // The first 28% of t blends from the first colour into the darker middle one, and the rest
    // blends towards the light end. Dividing by 0.71 reaches the end at t = 0.99, and min clamps
    // what is left. At t = 0.5 the second blend sits at 0.31.
    return t < 0.28f ? lerp(0x7D9FC1, 0x4B7E9C, t / 0.28f)
                     : lerp(0x4B7E9C, 0xAFE0FA, std::min(1.0f, (t - 0.28f) / 0.71f));
}

Image Render(void (*draw)(Canvas&), int size) {
    Canvas c(size);
    draw(c);
    return {size, size, c.ToRgba()};
}

}  // namespace

Image PreviewSheet(const std::vector<IconDesign>& designs) {
    // Three icon widths plus four gaps give 128. The full width is then 3 * 128 + 64 + 16 = 464.
    const int groupWidth = 16 + 32 + 48 + 4 * kColumnGap;
    const int width = 3 * groupWidth + 64 + 2 * kColumnGap;
    // For 13 designs this is 13 * 56 + 80 = 808 rows: the design rows plus the strip for the
    // extras.
    const int height = int(designs.size()) * kRow + 80;
    Sheet s{{width, height, std::vector<uint8_t>(size_t(width * height * 4), 0)}};
    s.Fill(0, 0, width, height, 0xE8E8E8);
    const uint32_t grounds[3] = {0, 0xFFFFFF, 0x2A2A2A};
    for (size_t i = 0; i < designs.size(); ++i) {
        const int top = int(i) * kRow;
        for (int g = 0; g < 3; ++g) {
            const int left = g * groupWidth;
            for (int y = 0; y < kRow; ++y)
                s.Fill(left, top + y, groupWidth, 1, g == 0 ? ButtonFace(float(y) / (kRow - 1)) : grounds[g]);
            int x = left + kColumnGap;
            for (int size : {16, 32, 48}) {
                // This centres each size vertically; the 16-pixel image starts 20 pixels below the
                // row's top.
                s.Draw(Render(designs[i].draw, size), x, top + (kRow - size) / 2);
                x += size + kColumnGap;
            }
        }
        // 3 * 128 + 8 = 392. The strip begins 4 pixels earlier and is 72 wide, ending at 460,
        // inside the 464-pixel sheet.
        const int zoomLeft = 3 * groupWidth + kColumnGap;
        for (int y = 0; y < kRow; ++y) s.Fill(zoomLeft - 4, top + y, 72, 1, ButtonFace(float(y) / (kRow - 1)));
        s.Draw(Render(designs[i].draw, 16), zoomLeft, top + (kRow - 64) / 2 + 4, 4);
    }
    const int bottom = int(designs.size()) * kRow + 8;
    // The 45 x 13 picture becomes 180 x 52, spanning x 8..187.
    s.Draw(AboutPicture(), kColumnGap, bottom, 4);
    // The white ground spans x 200..319. The two 48-pixel shadows are placed on it at 208 and 264.
    s.Fill(200, bottom, 2 * 48 + 24, 64, 0xFFFFFF);
    s.Draw(FrameShadow(true), 208, bottom + 8);
    s.Draw(FrameShadow(false), 264, bottom + 8);
    return s.img;
}

}  // namespace icongen
