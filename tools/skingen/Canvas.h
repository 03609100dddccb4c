#pragma once
// Full-colour drawing surface of the skin generator. Pieces are drawn with
// analytic coverage (4 x 4 supersampling) and quantised to a palette only
// when the bitmap is written.
#include <cstdint>
#include <functional>
#include <vector>

namespace skingen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb Grey(int level);
// 0x00BBGGRR, the options text's colour layout.
Rgb FromColorRef(uint32_t color);

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = kMagenta);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void Set(int x, int y, Rgb c);
    void Fill(int x0, int y0, int x1, int y1, Rgb c);  // [x0, x1) x [y0, y1)

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// Coverage (0..1) of pixel (x, y) by a shape given as an inside test in
// continuous coordinates, where the pixel spans [x, x+1) x [y, y+1).
using Shape = std::function<bool(double x, double y)>;
double Coverage(const Shape& shape, int x, int y);

Shape RoundRect(double x0, double y0, double x1, double y1, double radius);
Shape TopRoundRect(double x0, double y0, double x1, double y1, double radius);
Shape Circle(double cx, double cy, double radius);
// A thick line segment with round ends.
Shape Stroke(double ax, double ay, double bx, double by, double halfWidth);
Shape Union(std::vector<Shape> shapes);

}  // namespace skingen
