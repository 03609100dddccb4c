/*
 * Paints vertical and horizontal gradients from a list of steps, each running from its start
 * colour to its end colour over part of the clipped rectangle. FillGradient takes the direction
 * from the first step's mode. Vertical and Horizontal walk the steps, carry the colour in doubles
 * through RealColor, and paint whole rows or columns.
 */
#include "skin/pixels/sGradient.h"

#include <cmath>

namespace zz::skin {
namespace {

struct RealColor {
    double R, G, B;
    explicit RealColor(TColor c) : R(RedOf(c)), G(GreenOf(c)), B(BlueOf(c)) {}
    RealColor(double r, double g, double b) : R(r), G(g), B(b) {}
    TColor Rounded() const {
        auto ch = [](double v) { return std::clamp(int(std::nearbyint(v)), 0, 255); };
        return RGBColor(ch(R), ch(G), ch(B));
    }
};

// Start and per-pixel increment of one step spread over `span` + 1 pixels.
RealColor Increment(const TsGradientStep& s, int span) {
    // A step only one pixel long gets no increment and paints just its start colour.
    if (span <= 0) return {0, 0, 0};
    const RealColor a(s.StartColor), b(s.EndColor);
    return {(b.R - a.R) / span, (b.G - a.G) / span, (b.B - a.B) / span};
}

void PutRow(TsBitmap& bmp, int y, int left, int right, TColor c) {
    uint8_t* px = bmp.Pixel(left, y);
    const int bpp = bmp.BytesPerPixel();
    for (int x = left; x <= right; ++x, px += bpp) {
        px[0] = uint8_t(BlueOf(c)), px[1] = uint8_t(GreenOf(c)), px[2] = uint8_t(RedOf(c));
        if (bpp == 4) px[3] = 255;
    }
}

void PutColumn(TsBitmap& bmp, int x, int top, int bottom, TColor c) {
    for (int y = top; y <= bottom; ++y) PutRow(bmp, y, x, x, c);
}

void Vertical(TsBitmap& bmp, TsRect r, const TsGradArray& steps, int offset) {
    const int lastRow = r.Bottom - 1, height = r.Height();
    int y = r.Top + offset;
    for (size_t i = 0; i < steps.size(); ++i) {
        const int y0 = y;
        // The last step always ends on the last row. Every other step ends Percent of (height +
        // offset) rows after its start, capped at the last row. Its end row is also the next
        // step's first row, so the next step's start colour overwrites it.
        y = i + 1 == steps.size() ? lastRow : std::min(lastRow, y0 + steps[i].Percent * (height + offset) / 100);
        const RealColor step = Increment(steps[i], y - y0);
        RealColor c(steps[i].StartColor);
        // With a negative offset the first rows lie above the rectangle. They are skipped but
        // still advance the colour, which shifts the gradient up.
        for (int row = y0; row <= y; ++row) {
            if (row >= r.Top && row < r.Bottom) PutRow(bmp, row, r.Left, r.Right - 1, c.Rounded());
            c = {c.R + step.R, c.G + step.G, c.B + step.B};
        }
    }
}

void Horizontal(TsBitmap& bmp, TsRect r, const TsGradArray& steps) {
    const int lastColumn = r.Right - 1, width = r.Width();
    int x = r.Left;
    for (size_t i = 0; i < steps.size(); ++i) {
        const int x0 = x;
        // Columns use the plain width, rounded to the nearest column, and take no offset.
        x = i + 1 == steps.size()
                ? lastColumn
                : std::min(lastColumn, int(std::nearbyint(x0 + steps[i].Percent * double(width) / 100)));
        const RealColor step = Increment(steps[i], x - x0);
        RealColor c(steps[i].StartColor);
        for (int col = x0; col <= x; ++col) {
            if (col >= r.Left && col < r.Right) PutColumn(bmp, col, r.Top, r.Bottom - 1, c.Rounded());
            c = {c.R + step.R, c.G + step.G, c.B + step.B};
        }
    }
}

}  // namespace

bool FillGradient(TsBitmap& bmp, TsRect rect, const TsGradArray& steps, int offset) {
    const TsRect r = rect.Intersect(bmp.Bounds());
    if (r.IsEmpty() || steps.empty()) return true;
    switch (steps.front().Mode) {
    case 0: Vertical(bmp, r, steps, offset); return true;
    case 1: Horizontal(bmp, r, steps); return true;
    // Any other mode, triangles included, is reported with false.
    default: return false;
    }
}

}  // namespace zz::skin
