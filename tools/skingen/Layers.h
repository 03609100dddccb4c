#pragma once
// Pieces of the skin drawn as stacks of layers, then written either with a
// mask row under them (black = image, white = background) or with magenta
// wherever the piece is transparent.
#include <functional>
#include <vector>

#include "Canvas.h"

namespace skingen {

using Paint = std::function<Rgb(int x, int y)>;
Paint Solid(Rgb c);
Paint Vertical(Rgb top, Rgb bottom, int height);

struct Layer {
    Shape shape;
    Paint paint;
    double alpha = 1.0;
    bool replace = false;  // replaces what is under it instead of covering it
};

// Writes a w x h piece at (x, y) and its mask at (x, y + h).
void WriteMasked(Canvas& canvas, int x, int y, int w, int h, const std::vector<Layer>& layers);
// Writes a w x h piece at (x, y); pixels less than a third covered become
// magenta, the others are blended over `backdrop`, the colour the piece is
// expected to stand on.
void WriteKeyed(Canvas& canvas, int x, int y, int w, int h, const std::vector<Layer>& layers, Rgb backdrop);

struct FrameStyle {
    double radius = 4;
    bool topOnly = false;
    Rgb outline;
    Rgb highlight = kWhite;
    double highlightAlpha = 0.5;
    Rgb fillTop = kWhite, fillBottom = kWhite;
    double fillAlpha = 0.0;
    Rgb shadow = kBlack;
    double shadowAlpha = 0.0;  // inner shadow along the top (pressed, sunken)
};

// A rounded outline with an inner highlight ring and an optional fill; the
// layers of a frame of size w x h.
std::vector<Layer> FrameLayers(int w, int h, const FrameStyle& style);

}  // namespace skingen
