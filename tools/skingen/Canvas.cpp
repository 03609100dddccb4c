/*
 * Provides a plain 8-bit RGB raster for the skin generator; the whole raster starts in one fill
 * colour, magenta unless another is given. Set silently drops out-of-range coordinates, and Fill
 * relies on that. Shapes here are boolean inside tests rather than distances, and Coverage samples
 * 16 points per pixel to turn a shape into a fraction from 0 to 1. The shape builders capture
 * their parameters by value, so a Shape keeps working after its arguments are gone.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace skingen {

// t is clamped first and each channel is rounded. Black to white at 0.5 gives 127.5, which rounds
// to 128.
Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [&](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Levels outside 0..255 are clamped, so 300 gives white.
Rgb Grey(int level) {
    const uint8_t v = uint8_t(std::clamp(level, 0, 255));
    return Rgb{v, v, v};
}

// The low byte is red and the third byte is blue.
Rgb FromColorRef(uint32_t color) { return Rgb{uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16)}; }

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

void Canvas::Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * width_ + x] = c;
}

// The rectangle is half-open and empty when x1 <= x0 or y1 <= y0.
void Canvas::Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Set(x, y, c);
}

// Samples sit at quarter-pixel centres (0.125, 0.375, 0.625, 0.875). A shape covering the left
// half of a pixel gives 8 / 16 = 0.5.
double Coverage(const Shape& shape, int x, int y) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) inside += shape(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
    return inside / 16.0;
}

Shape RoundRect(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        // The bounding-box test comes first. Clamping to the inner rectangle then leaves a
        // non-zero offset only in the corner squares, where the test becomes a circle check.
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape TopRoundRect(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // Everything below the top arc band is inside, so only the top corners are rounded.
        if (y > y0 + radius) return true;
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = y0 + radius;
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape Circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape Stroke(double ax, double ay, double bx, double by, double halfWidth) {
    return [=](double x, double y) {
        const double dx = bx - ax, dy = by - ay;
        const double len2 = dx * dx + dy * dy;
        // A zero-length segment uses t = 0, which makes the shape a disc around (ax, ay).
        double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double px = ax + t * dx - x, py = ay + t * dy - y;
        return px * px + py * py <= halfWidth * halfWidth;
    };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](double x, double y) {
        // A union of no shapes is never inside.
        return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(x, y); });
    };
}

}  // namespace skingen
