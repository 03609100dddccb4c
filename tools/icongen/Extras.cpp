/*
 * Builds two RGBA pictures in memory from a few pixel helpers. AboutPicture lays a vertical
 * gradient, draws a light top edge and dark bottom and side edges over it, then stamps a word in
 * white bitmap letters. FrameShadow leaves a central box transparent and gives every pixel around
 * it a black pixel whose alpha falls off with distance from a shadow box. Both start from Blank,
 * which is all transparent black, and draw only through Put, which clips to the image.
 */
#include "tools/icongen/Extras.h"

#include <algorithm>
#include <cmath>

namespace icongen {
namespace {

// Coordinates outside the image are ignored, so callers can draw without bounds checks. The colour
// is 0xRRGGBB, stored as bytes R, G, B and then alpha.
void Put(Image& img, int x, int y, uint32_t rgb, uint8_t alpha = 255) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    uint8_t* p = &img.rgba[size_t(y * img.width + x) * 4];
    p[0] = uint8_t(rgb >> 16);
    p[1] = uint8_t(rgb >> 8);
    p[2] = uint8_t(rgb);
    p[3] = alpha;
}

// Every byte is zero, so any pixel never drawn stays fully transparent. FrameShadow's clear centre
// depends on this.
Image Blank(int w, int h) { return {w, h, std::vector<uint8_t>(size_t(w * h * 4), 0)}; }

// 5 x 7 letters (3 wide for I), enough for the player's name.
struct Letter {
    // How many characters of each row are used: 5, or 3 for the narrow letter.
    int width;
    // Seven rows, top to bottom; '#' marks a lit pixel and '.' a blank one.
    const char* rows[7];
};
const Letter kZ{5, {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}};
const Letter kI{3, {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}};
const Letter kD{5, {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}};
const Letter kU{5, {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}};

// Works channel by channel at shifts 0, 8 and 16, and rounds each result. For example, a channel
// going from 0x3C (60) to 0x12 (18) at t = 0.5 gives 39.
uint32_t Lerp(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int s = 0; s <= 16; s += 8) {
        const float ca = float((a >> s) & 255), cb = float((b >> s) & 255);
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << s;
    }
    return out;
}

}  // namespace

Image AboutPicture() {
    // Row y uses t = y / 12, so row 0 gets the first colour and row 12 the second.
    Image img = Blank(45, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 45; ++x) Put(img, x, y, Lerp(0x3C7FC8, 0x123E78, y / 12.0f));
    // The edges are drawn after the gradient so that they overwrite it.
    for (int x = 0; x < 45; ++x) {
        Put(img, x, 0, 0x9CCBF4);
        Put(img, x, 12, 0x0A2448);
    }
    for (int y = 0; y < 13; ++y) {
        Put(img, 0, y, 0x0A2448);
        Put(img, 44, y, 0x0A2448);
    }
    const Letter* word[] = {&kZ, &kI, &kD, &kU, &kZ, &kU, &kZ};
    // Each letter advances the pen by its width plus one blank column. The seven letters take 33 +
    // 7 = 40 columns, so the last one ends at column 41, inside the right edge at 44.
    int x = 3;
    for (const Letter* l : word) {
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < l->width; ++c)
                if (l->rows[r][c] == '#') Put(img, x + c, 3 + r, 0xFFFFFF);
        x += l->width + 1;
    }
    return img;
}

// The content box spans columns 11..36 and rows 7..36. The shadow box is that box moved down by
// two: x 11..37, y 9..39.
Image FrameShadow(bool active) {
    constexpr int kSize = 48, kLeft = 11, kTop = 7, kRight = 11, kBottom = 11;
    Image img = Blank(kSize, kSize);
    const float peak = active ? 0.45f : 0.25f;
    const float spread = active ? 4.0f : 3.0f;
    // The shadow falls a little downwards: its box is the content box moved
    // down by two pixels, blurred by a Gaussian-like falloff.
    const float l = kLeft, t = kTop + 2.0f, r = kSize - kRight, b = kSize - kBottom + 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= kLeft && x < kSize - kRight && y >= kTop && y < kSize - kBottom;
            // Content pixels are left as Blank made them, fully transparent.
            if (inside) continue;
            const float cx = x + 0.5f, cy = y + 0.5f;
            // This is the distance from the pixel centre to the shadow box along each axis, zero
            // inside it. The pixel at (5, 20) gives dx = 5.5 and dy = 0.
            const float dx = std::max({l - cx, 0.0f, cx - r}), dy = std::max({t - cy, 0.0f, cy - b});
            const float d = std::hypot(dx, dy);
            // Continuing that example for the active shadow: 0.45 * exp(-30.25 / 32) ≈ 0.175,
            // which becomes alpha 45. Pixels just below the content box lie inside the shadow box,
            // so d = 0 and they get the full peak of 115.
            const float a = peak * std::exp(-(d * d) / (2 * spread * spread));
            Put(img, x, y, 0x000000, uint8_t(std::lround(a * 255)));
        }
    }
    return img;
}

}  // namespace icongen
