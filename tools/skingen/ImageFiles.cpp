/*
 * Turns a finished canvas into file bytes. For the 8-bit BMP, BuildPalette counts every colour and
 * keeps magenta and the mask greys as exact entries first. It fills the rest of the 256 entries
 * with the other colours, or with MedianCut averages when there are too many. EncodeBmp8 then maps
 * each distinct colour through Nearest once and caches the index. The PNG path copies pixels as
 * 24-bit RGB rows, and both hand rows, top first, to the zz::codec encoders.
 */
#include "ImageFiles.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "codec/Bmp.h"
#include "codec/Png.h"

namespace skingen {
namespace {

// Packs a colour as 0xRRGGBB; it serves as map key, sort tiebreak and palette entry.
uint32_t Key(Rgb c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// Magenta plus greys whose level is a multiple of 17: the 16 levels from 0 to 255 that WriteMasked
// puts in mask rows.
bool Reserved(Rgb c) { return c == kMagenta || (c.r == c.g && c.g == c.b && c.r % 17 == 0); }

struct Box {
    std::vector<std::pair<Rgb, int>> colors;  // colour, pixel count
};

int Channel(Rgb c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }

// Splits the box with the widest channel range until there are `count` boxes.
std::vector<Rgb> MedianCut(std::vector<std::pair<Rgb, int>> colors, size_t count) {
    std::vector<Box> boxes{Box{std::move(colors)}};
    while (boxes.size() < count) {
        int best = -1, bestRange = 0, bestChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255, hi = 0;
                for (auto& [c, n] : boxes[i].colors) {
                    lo = std::min(lo, Channel(c, ch));
                    hi = std::max(hi, Channel(c, ch));
                }
                if (boxes[i].colors.size() > 1 && hi - lo > bestRange) {
                    best = int(i);
                    bestRange = hi - lo;
                    bestChannel = ch;
                }
            }
        if (best < 0) break;
        auto& v = boxes[size_t(best)].colors;
        // Key breaks ties so the split, and so the palette, does not depend on the input order.
        std::sort(v.begin(), v.end(), [&](auto& a, auto& b) {
            return Channel(a.first, bestChannel) != Channel(b.first, bestChannel)
                       ? Channel(a.first, bestChannel) < Channel(b.first, bestChannel)
                       : Key(a.first) < Key(b.first);
        });
        Box upper{std::vector<std::pair<Rgb, int>>(v.begin() + long(v.size() / 2), v.end())};
        v.resize(v.size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (auto& [c, count] : box.colors) {
            r += c.r * double(count);
            g += c.g * double(count);
            b += c.b * double(count);
            n += count;
        }
        palette.push_back(Rgb{uint8_t(r / n + 0.5), uint8_t(g / n + 0.5), uint8_t(b / n + 0.5)});
    }
    return palette;
}

// Squared distance weighted 3, 4 and 2 for red, green and blue. On equal distance the lower index
// wins, so the black padding never beats an earlier exact black.
int Nearest(const std::vector<Rgb>& palette, Rgb c) {
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == kMagenta && !(c == kMagenta)) continue;  // nothing else may turn transparent
        const long dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
        const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

// Colours are counted in ordered maps, so entries within each group follow Key order. firstFree
// receives the index of the first non-reserved entry, and black pads the palette to exactly 256.
std::vector<Rgb> BuildPalette(const Canvas& canvas, size_t& firstFree) {
    std::map<uint32_t, std::pair<Rgb, int>> reserved, others;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgb c = canvas.At(x, y);
            auto& bucket = Reserved(c) ? reserved : others;
            auto& entry = bucket[Key(c)];
            entry.first = c;
            ++entry.second;
        }
    std::vector<Rgb> palette;
    for (auto& [k, v] : reserved) palette.push_back(v.first);
    firstFree = palette.size();
    const size_t budget = 256 - palette.size();
    std::vector<std::pair<Rgb, int>> rest;
    for (auto& [k, v] : others) rest.push_back(v);
    if (rest.size() <= budget) {
        for (auto& [c, n] : rest) palette.push_back(c);
    } else {
        for (Rgb c : MedianCut(std::move(rest), budget)) palette.push_back(c);
    }
    palette.resize(256, kBlack);
    return palette;
}

}  // namespace

Bytes EncodeBmp8(const Canvas& canvas) {
    size_t firstFree = 0;
    const std::vector<Rgb> palette = BuildPalette(canvas, firstFree);
    std::vector<uint32_t> colors;
    for (Rgb c : palette) colors.push_back(Key(c));
    std::map<uint32_t, uint8_t> lookup;
    Bytes indexes;
    indexes.reserve(size_t(canvas.Width()) * size_t(canvas.Height()));
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgb c = canvas.At(x, y);
            auto found = lookup.find(Key(c));
            // Nearest runs once per distinct colour; colours that kept their own entry find it at
            // distance 0.
            if (found == lookup.end()) found = lookup.emplace(Key(c), uint8_t(Nearest(palette, c))).first;
            indexes.push_back(found->second);
        }
    zz::codec::BmpWriteOptions options;
    options.Palette = colors;
    // 2835 pixels per metre is about 72 dots per inch.
    options.PixelsPerMeter = 2835;
    return zz::codec::EncodeBmp(zz::codec::PixelRows{indexes.data(), canvas.Width(), canvas.Height(),
                                                     size_t(canvas.Width()), zz::codec::PixelFormat::Index8},
                                options);
}

Bytes EncodePng(const Canvas& canvas) {
    Bytes rgb;
    // Three bytes per pixel in r, g, b order, with a row stride of width times 3.
    rgb.reserve(size_t(canvas.Width()) * size_t(canvas.Height()) * 3);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgb c = canvas.At(x, y);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    return zz::codec::EncodePng(zz::codec::PixelRows{rgb.data(), canvas.Width(), canvas.Height(),
                                                     size_t(canvas.Width()) * 3, zz::codec::PixelFormat::Rgb24});
}

}  // namespace skingen
