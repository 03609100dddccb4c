/*
 * Turns stacks of Layer values into pixels. Composite folds the layers of one pixel, bottom first,
 * into a premultiplied colour. WriteMasked quantises that alpha into mask greys written under the
 * image, while WriteKeyed either keys the pixel to magenta or blends it over a backdrop. Paints
 * are functions of pixel position, and FrameLayers builds the outline, highlight and fill stack.
 */
#include "Layers.h"

#include <algorithm>
#include <cmath>

namespace skingen {
namespace {

struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

// A replacing layer removes what is under it in proportion to its coverage even at low alpha, so a
// fully covering replace layer of alpha 0 leaves the pixel transparent. Example: a full outline,
// then a replace highlight of alpha 0.5, leaves half the highlight colour with a = 0.5.
Premultiplied Composite(const std::vector<Layer>& layers, int x, int y) {
    Premultiplied p;
    for (const Layer& layer : layers) {
        const double c = Coverage(layer.shape, x, y);
        if (c <= 0) continue;
        const Rgb col = layer.paint(x, y);
        const double keep = layer.replace ? 1 - c : 1 - c * layer.alpha;
        const double add = layer.alpha * c;
        p.r = p.r * keep + col.r * add;
        p.g = p.g * keep + col.g * add;
        p.b = p.b * keep + col.b * add;
        p.a = p.a * keep + add;
    }
    return p;
}

// Its callers reach it only with alpha above zero: opacity of at least 1 in 15 in WriteMasked, and
// 0.34 in WriteKeyed.
Rgb Unpremultiply(const Premultiplied& p) {
    auto ch = [&](double v) { return uint8_t(std::clamp(std::lround(v / p.a), 0L, 255L)); };
    return Rgb{ch(p.r), ch(p.g), ch(p.b)};
}

}  // namespace

Paint Solid(Rgb c) {
    return [c](int, int) { return c; };
}

// The Mix weight runs from 0 on row 0 to 1 on row height - 1; a height of 1 or less gives weight 0
// on every row.
Paint Vertical(Rgb top, Rgb bottom, int height) {
    return [=](int, int y) { return Mix(top, bottom, height > 1 ? double(y) / (height - 1) : 0.0); };
}

void WriteMasked(Canvas& canvas, int x0, int y0, int w, int h, const std::vector<Layer>& layers) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Premultiplied p = Composite(layers, x, y);
            // 17 grey levels keep the palette small; the mask rule only needs
            // a few steps for smooth rounded edges.
            const int opacity = int(std::lround(std::clamp(p.a, 0.0, 1.0) * 15));
            // Alpha 0.5 gives opacity lround(7.5) = 8 and mask grey 255 - 136 = 119; full coverage
            // gives black and none gives white.
            canvas.Set(x0 + x, y0 + y, opacity == 0 ? kMagenta : Unpremultiply(p));
            canvas.Set(x0 + x, y0 + h + y, Grey(255 - opacity * 17));
        }
}

void WriteKeyed(Canvas& canvas, int x0, int y0, int w, int h, const std::vector<Layer>& layers, Rgb backdrop) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Premultiplied p = Composite(layers, x, y);
            if (p.a < 0.34) {
                canvas.Set(x0 + x, y0 + y, kMagenta);
                continue;
            }
            canvas.Set(x0 + x, y0 + y, Mix(backdrop, Unpremultiply(p), p.a));
        }
}

std::vector<Layer> FrameLayers(int w, int h, const FrameStyle& s) {
    // The radius shrinks with each inset but never below 0.5, so the rings stay concentric.
    auto shape = [&](double inset) {
        const double r = std::max(0.5, s.radius - inset);
        return s.topOnly ? TopRoundRect(inset, inset, w - inset, h - inset, r)
                         : RoundRect(inset, inset, w - inset, h - inset, r);
    };
    std::vector<Layer> layers;
    layers.push_back({shape(0), Solid(s.outline), 1.0, true});
    layers.push_back({shape(1), Solid(s.highlight), s.highlightAlpha, true});
    // With the default fillAlpha of 0, this replacing layer clears the inside, so the frame is
    // only a ring unless a fill is set.
    layers.push_back({shape(2), Vertical(s.fillTop, s.fillBottom, h), s.fillAlpha, true});
    if (s.shadowAlpha > 0) {
        const Shape inner = shape(1);
        const double alpha = s.shadowAlpha;
        // The two shadow bands overlap above y 2.5, so the topmost rows are shaded twice and come
        // out darker.
        layers.push_back(
            {[inner](double x, double y) { return y < 4 && inner(x, y); }, Solid(s.shadow), alpha * 0.6, false});
        layers.push_back(
            {[inner](double x, double y) { return y < 2.5 && inner(x, y); }, Solid(s.shadow), alpha * 0.6, false});
    }
    return layers;
}

}  // namespace skingen
