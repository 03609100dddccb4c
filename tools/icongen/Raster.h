// Anti-aliased vector drawing for the icon generator.
// Shapes are signed distance functions in a 16-unit design grid; a canvas of
// N pixels maps the grid onto itself with a scale of N / 16, so designs that
// keep their straight edges on whole grid units stay crisp at 16, 32 and 48.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace icongen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);

using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

Shape Circle(float cx, float cy, float r);
Shape Box(float left, float top, float right, float bottom, float radius = 0);
Shape Polygon(std::vector<std::pair<float, float>> points);
Shape Segment(float ax, float ay, float bx, float by, float halfWidth);
Shape Ring(float cx, float cy, float r, float halfWidth);
Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape s, float by);

Paint Solid(Rgba c);
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);

// Premultiplied float canvas of Size x Size pixels.
class Canvas {
public:
    explicit Canvas(int size);
    int Size() const { return size_; }
    float Scale() const { return size_ / 16.0f; }
    // Outline width in grid units that gives about one pixel at 16, 1.5 at 32,
    // 2 at 48 and 4 at 128: heavy enough to read, light enough at large sizes.
    float OutlineWidth() const;

    void Fill(const Shape& s, const Paint& p);
    // The "sticker" look: a dark rim outside the shape, then the shape itself.
    void Sticker(const Shape& s, const Paint& p, Rgba rim);
    // A soft top-half sheen clipped to the shape.
    void Sheen(const Shape& s, float yTop, float yBottom, float strength);

    // 8-bit straight-alpha RGBA, rows top-down.
    std::vector<uint8_t> ToRgba() const;

private:
    int size_;
    std::vector<Rgba> px_;  // premultiplied
};

}  // namespace icongen
