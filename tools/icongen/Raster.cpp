/*
 * Implements the drawing primitives. A Shape is a signed distance in grid units: negative inside,
 * zero on the edge, positive outside. A Paint gives a straight-alpha colour for a point.
 * Combinators wrap other shapes in closures that hold copies of them. Canvas::Fill samples each
 * pixel 8 x 8 times and keeps the samples where the shape is not positive. It averages their
 * premultiplied colour over all 64 samples and composites that over the stored premultiplied
 * pixel. Sticker and Sheen are layered Fills, and ToRgba converts back to straight-alpha bytes
 * only at the end.
 */
#include "tools/icongen/Raster.h"

#include <algorithm>
#include <cmath>

namespace icongen {

// Splits 0xRRGGBB into channels from 0 to 1 and passes alpha through as given.
Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// Interpolation is not clamped; Vertical clamps t before calling it.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape Box(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hw = (right - left) / 2 - radius, hh = (bottom - top) / 2 - radius;
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hw, qy = std::fabs(y - cy) - hh;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// Exact signed distance to a simple polygon (winding-number sign).
Shape Polygon(std::vector<std::pair<float, float>> pts) {
    return [pts = std::move(pts)](float x, float y) {
        const size_t n = pts.size();
        float best = 1e9f;
        float sign = 1.0f;
        // The magnitude is the smallest distance to any edge. The sign starts positive and flips
        // for each edge the horizontal line through the point crosses on a consistent side, so
        // points inside come out negative.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float ex = pts[j].first - pts[i].first, ey = pts[j].second - pts[i].second;
            const float wx = x - pts[i].first, wy = y - pts[i].second;
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            const bool c1 = y >= pts[i].second, c2 = y<pts[j].second, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * best;
    };
}

Shape Segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
        // Clamping the projection to [0, 1] gives the round ends.
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        return std::hypot(wx - ex * t, wy - ey * t) - halfWidth;
    };
}

Shape Ring(float cx, float cy, float r, float halfWidth) {
    // The distance to the circle line minus halfWidth gives a band 2 * halfWidth wide.
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Shape Union(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](float x, float y) {
        float d = 1e9f;
        for (const auto& s : shapes) d = std::min(d, s(x, y));
        return d;
    };
}

Shape Subtract(Shape a, Shape b) {
    // Taking the max with the negated cut removes b's inside from a. Away from the edges the value
    // is only a bound, not an exact distance.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Grow(Shape s, float by) {
    // Subtracting a distance moves the boundary out by that many grid units; Sticker uses this for
    // its rim.
    return [=](float x, float y) { return s(x, y) - by; };
}

Paint Solid(Rgba c) {
    return [=](float, float) { return c; };
}

Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Canvas::Canvas(int size) : size_(size), px_(size_t(size) * size) {}

// Pixel width equals this value times size / 16. A size between the listed ones, for example 24,
// gets 0.75 * 1.5 = 1.125 pixels.
float Canvas::OutlineWidth() const {
    if (size_ <= 16) return 1.0f;
    if (size_ <= 32) return 0.75f;
    if (size_ <= 48) return 2.0f / 3.0f;
    return 0.5f;
}

void Canvas::Fill(const Shape& s, const Paint& p) {
    constexpr int kSub = 8;  // 64 samples per pixel
    // Grid units per pixel: at size 32 each pixel spans 0.5 units, and its samples fall at steps
    // of 1/16 unit.
    const float unit = 16.0f / size_;
    for (int py = 0; py < size_; ++py) {
        for (int px = 0; px < size_; ++px) {
            float cover = 0;
            Rgba sum;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSub) * unit, y = (py + (sy + 0.5f) / kSub) * unit;
                    // Samples exactly on the edge, with distance 0, count as inside.
                    if (s(x, y) > 0) continue;
                    const Rgba c = p(x, y);
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                    cover += 1;
                }
            }
            // Pixels with no sample inside are left untouched.
            if (cover == 0) continue;
            const float n = kSub * kSub;
            Rgba& d = px_[size_t(py) * size_ + px];
            // Uncovered samples add zero alpha, so partial coverage becomes partial alpha. An
            // opaque paint that covers half the samples gives 0.5.
            const float srcA = sum.a / n;
            // Premultiplied source-over: the result is src + dst * (1 - srcA).
            d.r = sum.r / n + d.r * (1 - srcA);
            d.g = sum.g / n + d.g * (1 - srcA);
            d.b = sum.b / n + d.b * (1 - srcA);
            d.a = srcA + d.a * (1 - srcA);
        }
    }
}

void Canvas::Sticker(const Shape& s, const Paint& p, Rgba rim) {
    // The grown shape is filled with the rim colour first, and the shape itself is painted over
    // it. Only a band of OutlineWidth outside the shape keeps the rim colour.
    Fill(Grow(s, OutlineWidth()), Solid(rim));
    Fill(s, p);
}

void Canvas::Sheen(const Shape& s, float yTop, float yBottom, float strength) {
    Fill(s, [=](float, float y) {
        const float t = std::clamp((y - yTop) / (yBottom - yTop), 0.0f, 1.0f);
        // The white's alpha falls linearly from strength at yTop to zero at yBottom and stays zero
        // below.
        return Hex(0xFFFFFF, y > yBottom ? 0.0f : strength * (1 - t));
    });
}

std::vector<uint8_t> Canvas::ToRgba() const {
    std::vector<uint8_t> out(px_.size() * 4);
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        // A fully transparent pixel is divided by 1 instead of 0, so its colour bytes come out as
        // 0.
        const float a = p.a > 0 ? p.a : 1;
        out[i * 4 + 0] = byte(p.r / a);
        out[i * 4 + 1] = byte(p.g / a);
        out[i * 4 + 2] = byte(p.b / a);
        out[i * 4 + 3] = byte(p.a);
    }
    return out;
}

}  // namespace icongen
