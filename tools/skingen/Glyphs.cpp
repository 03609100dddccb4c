/*
 * Draws the skin's check boxes, radio buttons, caption buttons and small glyphs into the master
 * canvas at fixed pixel positions. Each piece is built as a stack of Layer values. It then goes
 * either to WriteKeyed, which leaves magenta where coverage is low and blends the rest over the
 * colour the piece will stand on, or to WriteMasked, which also writes a grey mask below the
 * image. Normal, hot and pressed states sit side by side one cell apart, and the state number 0, 1
 * or 2 picks the colours. Where two pieces share a pixel row, a magenta Fill after drawing keeps
 * that row empty.
 */
#include "Glyphs.h"

#include <cmath>
#include <vector>

#include "Layers.h"
#include "Palette.h"

namespace skingen {
namespace {

using namespace tide;

enum class Mark { None, Tick, Grey, Dot };

// State 0 is normal and 1 is hot; any other value gets the pressed colour.
Rgb StateOutline(int state) { return state == 0 ? kOutline : state == 1 ? kOutlineHot : kOutlinePressed; }
Rgb StateGlyph(int state) { return state == 0 ? kGlyph : state == 1 ? kGlyphHot : kGlyphPressed; }

// A check mark in units of `scale` from (x, y): a short stroke from (0, 2.2) to (1.6, 4), then a
// long one up to (5, 0), so it spans 5 by 4 units plus the stroke half width. The menu tick uses
// scale 1.55 at (1.2, 1.2) and reaches x 8.95, y 7.4 inside its 11 x 9 cell.
Shape TickShape(double x, double y, double scale, double halfWidth) {
    return Union({Stroke(x + 0 * scale, y + 2.2 * scale, x + 1.6 * scale, y + 4 * scale, halfWidth),
                  Stroke(x + 1.6 * scale, y + 4 * scale, x + 5 * scale, y + 0 * scale, halfWidth)});
}

// One box of `size` pixels (round for radio buttons) in a state.
std::vector<Layer> BoxLayers(double size, bool round, int state, Mark mark) {
    // Pressed boxes start darker at the top, and their bottom is white, so the pressed gradient
    // runs from dark to light; hot boxes only change the bottom.
    const Rgb top = state == 2 ? kBoxPressedTop : kBoxTop;
    const Rgb bottom = state == 1 ? kBoxHotBottom : state == 2 ? kBoxTop : kBoxBottom;
    const int h = int(size);
    std::vector<Layer> layers;
    if (round) {
        const double c = size / 2;
        // Both layers replace what is under them, so the inner disc one pixel smaller overwrites
        // the outline disc and leaves a one-pixel ring instead of a blend of the two.
        layers.push_back({Circle(c, c, c), Solid(StateOutline(state)), 1.0, true});
        layers.push_back({Circle(c, c, c - 1), Vertical(top, bottom, h), 1.0, true});
    } else {
        layers.push_back({RoundRect(0, 0, size, size, 2.5), Solid(StateOutline(state)), 1.0, true});
        layers.push_back({RoundRect(1, 1, size - 1, size - 1, 1.5), Vertical(top, bottom, h), 1.0, true});
    }
    const Rgb ink = StateGlyph(state);
    switch (mark) {
    case Mark::None: break;
    case Mark::Tick:
        // Tick unit and stroke half width both grow with the box: for size 13 the unit is about
        // 1.18 and the tick starts at (3.12, 3.9).
        layers.push_back({TickShape(size * 0.24, size * 0.3, size / 11.0, size / 11.0), Solid(ink)});
        break;
    case Mark::Grey:
        layers.push_back({RoundRect(size * 0.3, size * 0.3, size * 0.7, size * 0.7, 1), Solid(kGrey)});
        break;
    case Mark::Dot: layers.push_back({Circle(size / 2, size / 2, size * 0.2), Solid(ink)}); break;
    }
    return layers;
}

// The cell may be larger than the box, as with 11-pixel small boxes in 12-pixel cells; the
// uncovered last row and column come out magenta.
void BoxRow(Canvas& c, int x, int y, int cell, double size, bool round, Mark mark) {
    for (int state = 0; state < 3; ++state)
        WriteKeyed(c, x + state * cell, y, cell, cell, BoxLayers(size, round, state, mark), kBackdrop);
}

std::vector<Layer> CaptionFace(int state, bool close, double w, double h) {
    std::vector<Layer> layers;
    if (state == 0) return layers;
    // The close button uses its red face for both hot and pressed; only the other buttons change
    // colour between those two states.
    const Rgb top = close ? kCloseHot : (state == 1 ? Rgb{250, 252, 255} : Rgb{168, 196, 232});
    const Rgb bottom = close ? kCloseHotBottom : (state == 1 ? Rgb{196, 222, 250} : Rgb{214, 230, 250});
    const Rgb outline = close ? Rgb{140, 40, 36} : StateOutline(state);
    layers.push_back({RoundRect(0, 0, w, h, 4), Solid(outline), 1.0, true});
    layers.push_back({RoundRect(1, 1, w - 1, h - 1, 3), Vertical(top, bottom, int(h)), 1.0, true});
    return layers;
}

Rgb CaptionInk(int state, bool close) { return close && state > 0 ? kWhite : StateGlyph(state); }

void CaptionRow(Canvas& c, int x, int y, bool close, const std::function<Shape()>& glyph) {
    for (int state = 0; state < 3; ++state) {
        std::vector<Layer> layers = CaptionFace(state, close, 18, 18);
        layers.push_back({glyph(), Solid(CaptionInk(state, close))});
        WriteKeyed(c, x + state * 18, y, 18, 18, layers, kTitleBackdrop);
    }
}

Shape QuestionMark() {
    std::vector<Shape> parts = {Stroke(6.2, 6.2, 7.2, 4.6, 0.9),   Stroke(7.2, 4.6, 9, 4.1, 0.9),
                                Stroke(9, 4.1, 10.8, 4.6, 0.9),    Stroke(10.8, 4.6, 11.6, 6.2, 0.9),
                                Stroke(11.6, 6.2, 10.8, 7.8, 0.9), Stroke(10.8, 7.8, 9, 9.2, 0.9),
                                Stroke(9, 9.2, 9, 10.6, 0.9),      Circle(9, 13.2, 1.1)};
    return Union(parts);
}

void DrawArrows(Canvas& c) {
    for (int state = 0; state < 3; ++state) {
        // Right arrow: a triangle with its flat side at x 1.5 and its tip at (5, 4). At y 4 it
        // spans x 1.5 to 5, at y 1 only 1.5 to 2.15. The left arrow mirrors it, with its tip at x
        // 1 and its base at x 4.5.
        const Shape right = [](double x, double y) { return x >= 1.5 && x - 1.5 <= 3.5 - std::abs(y - 4) * 0.95; };
        const Shape left = [](double x, double y) { return x <= 4.5 && 4.5 - x <= 3.5 - std::abs(y - 4) * 0.95; };
        WriteKeyed(c, 174 + state * 6, 47, 6, 8, {{right, Solid(StateGlyph(state))}}, kBackdrop);
        WriteKeyed(c, 174 + state * 6, 57, 6, 8, {{left, Solid(StateGlyph(state))}}, kBackdrop);
    }
    for (int state = 0; state < 3; ++state) {
        // The same triangles turned: the up arrow has its tip at (4, 1) and its base at y 4.5, and
        // the down arrow has its base at y 1.5 and its tip at (4, 5).
        const Shape up = [](double x, double y) { return y <= 4.5 && 4.5 - y <= 3.5 - std::abs(x - 4) * 0.95; };
        const Shape down = [](double x, double y) { return y >= 1.5 && y - 1.5 <= 3.5 - std::abs(x - 4) * 0.95; };
        WriteKeyed(c, 141 + state * 8, 14, 8, 6, {{up, Solid(StateGlyph(state))}}, kBackdrop);
        WriteKeyed(c, 141 + state * 8, 22, 8, 6, {{down, Solid(StateGlyph(state))}}, kBackdrop);
    }
    // The left arrows' last row is also the grip's first row: keep it empty.
    c.Fill(174, 64, 192, 65, kMagenta);
}

void DrawSliderGrip(Canvas& c) {
    for (int state = 0; state < 3; ++state) {
        std::vector<Layer> layers;
        for (double x : {1.0, 3.5, 6.0}) {
            // Each ridge is a dark bar one pixel wide with a 0.6-pixel white highlight beside it,
            // both at partial alpha, so the mask gets intermediate grey steps.
            layers.push_back({RoundRect(x, 1, x + 1, 6, 0.5), Solid(StateGlyph(state)), 0.85});
            layers.push_back({RoundRect(x + 1, 1, x + 1.6, 6, 0.3), Solid(kWhite), 0.7});
        }
        WriteMasked(c, 168 + state * 8, 31, 8, 7, layers);
        std::vector<Layer> vertical;
        for (double y : {1.0, 3.5, 6.0}) {
            vertical.push_back({RoundRect(1, y, 6, y + 1, 0.5), Solid(StateGlyph(state)), 0.85});
            vertical.push_back({RoundRect(1, y + 1, 6, y + 1.6, 0.3), Solid(kWhite), 0.7});
        }
        WriteMasked(c, 141 + state * 7, 31, 7, 8, vertical);
    }
}

// Six dots fill the lower-right corner as a triangle, 4 pixels apart: three in the bottom row, two
// above and one on top. Each dark dot is drawn after, and 0.6 up-left of, its white highlight.
void DrawSizeGrip(Canvas& c) {
    std::vector<Layer> layers;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3 - row; ++col) {
            const double x = 13 - col * 4, y = 13 - row * 4;
            layers.push_back({Circle(x + 1.4, y + 1.4, 1.1), Solid(kWhite), 0.9});
            layers.push_back({Circle(x + 0.8, y + 0.8, 1.1), Solid(kOutline)});
        }
    WriteMasked(c, 174, 64, 17, 17, layers);
    c.Fill(174, 64, 191, 65, kMagenta);  // shared with the left arrows
}

void DrawTitleButtons(Canvas& c) {
    for (int state = 0; state < 3; ++state) {
        // State 0 borrows the hot face, because CaptionFace draws nothing for 0, and then repaints
        // its fill with a paler gradient. layers[1] is that inner fill layer.
        std::vector<Layer> layers = CaptionFace(state == 0 ? 1 : state, false, 18, 18);
        if (state == 0) layers[1].paint = Vertical(Rgb{236, 244, 252}, Rgb{206, 224, 246}, 18);
        WriteKeyed(c, state * 18, 192, 18, 18, layers, kTitleBackdrop);
    }
    // Row 18 of the title buttons is the small check boxes' first row.
    c.Fill(0, 210, 108, 211, kMagenta);
}

}  // namespace

void DrawCheckBoxes(Canvas& c) {
    // Rows are 13 pixels apart, so the four kinds stack from y 96 to 147 at x 99, each row 39
    // pixels wide.
    BoxRow(c, 99, 96, 13, 13, false, Mark::Tick);   // BOXCHECKED
    BoxRow(c, 99, 109, 13, 13, true, Mark::None);   // RADIOUNCHECKED
    BoxRow(c, 99, 122, 13, 13, false, Mark::None);  // BOXUNCHECKED
    BoxRow(c, 99, 135, 13, 13, true, Mark::Dot);    // RADIOCHECKED
    BoxRow(c, 141, 0, 13, 13, false, Mark::Grey);   // BOXGRAYED
}

void DrawCaptionButtons(Canvas& c) {
    CaptionRow(c, 45, 96, true, [] {
        return Union({Stroke(5.5, 5.5, 12.5, 12.5, 1.05), Stroke(12.5, 5.5, 5.5, 12.5, 1.05)});
    });
    // Maximise is a square outline with a thicker top edge: 2.7 pixels there against 1.1 on the
    // other sides.
    CaptionRow(c, 45, 114, false, [] {
        return [](double x, double y) {
            const bool outer = x >= 4.5 && x <= 13.5 && y >= 4.5 && y <= 13.5;
            const bool inner = x >= 5.6 && x <= 12.4 && y >= 7.2 && y <= 12.4;
            return outer && !inner;
        };
    });
    CaptionRow(c, 54, 192, false, [] { return RoundRect(4.5, 11, 13.5, 13.2, 0.8); });
    CaptionRow(c, 45, 132, false, QuestionMark);
}

void DrawSmallGlyphs(Canvas& c) {
    WriteKeyed(c, 180, 0, 11, 9, {{TickShape(1.2, 1.2, 1.55, 1.0), Solid(kGlyph)}}, kBackdrop);  // CHECK
    DrawArrows(c);
    DrawSliderGrip(c);
    DrawSizeGrip(c);
    DrawTitleButtons(c);
    // Small boxes: 11 x 11 in 12 x 12 cells whose first row stays empty.
    BoxRow(c, 0, 211, 12, 11, false, Mark::None);   // SMALLUNCHECKED
    BoxRow(c, 36, 211, 12, 11, false, Mark::Tick);  // SMALLCHECKED
    BoxRow(c, 72, 211, 12, 11, false, Mark::Grey);  // SMALLGRAYED
}

}  // namespace skingen
