/*
 * Holds the icon designs as functions that draw on a Canvas in its 16-unit grid. Each combines
 * Raster shapes and paints them through Glyph: a rim-outlined sticker filled with a vertical
 * gradient from the Tone's top colour to its bottom colour, then a white sheen over the upper
 * half. Later fills composite over earlier ones, so the order of calls inside a design is its
 * stacking order. ImageListDesigns pairs every function with a file stem in a static list, and
 * that list's order is what the generator and the preview sheet follow.
 */
#include "tools/icongen/Icons.h"

namespace icongen {
namespace {

// One palette per meaning, so the set reads as a family: every glyph has a
// dark rim of its own hue, a top-lit vertical gradient and a soft sheen.
struct Tone {
    // Each value is 0xRRGGBB and is turned into a colour by Hex.
    uint32_t top, bottom, rim;
};
constexpr Tone kGreen{0xA8F08C, 0x2C9A28, 0x16441A};
constexpr Tone kAmber{0xFFE48C, 0xE68C0E, 0x5A3406};
constexpr Tone kRed{0xFFA08E, 0xC8281C, 0x520E08};
constexpr Tone kSilver{0xFFFFFF, 0xAFC2DA, 0x1A2E4E};
constexpr Tone kFolderFront{0xFFEDA8, 0xF0B22C, 0x674006};
constexpr Tone kFolderBack{0xEDB446, 0xC0820E, 0x674006};
constexpr Tone kBlue{0x84CAFF, 0x1C5CBE, 0x0C244C};
constexpr Tone kSlate{0x8A9BB2, 0x2C394C, 0x101824};

// y0 and y1 set the gradient span and should match the shape's vertical extent. The sheen fades
// from y0 to the midpoint, so with the default 2..14 it is gone by row 8.
void Glyph(Canvas& c, const Shape& s, Tone t, float y0 = 2, float y1 = 14) {
    c.Sticker(s, Vertical(Hex(t.top), Hex(t.bottom), y0, y1), Hex(t.rim));
    c.Sheen(s, y0, (y0 + y1) / 2, 0.35f);
}

// Gives a vertical left edge at x0 from y0 to y1 and an apex at (x1, ym), so the triangle points
// right.
Shape Triangle(float x0, float y0, float x1, float ym, float y1) { return Polygon({{x0, y0}, {x1, ym}, {x0, y1}}); }

void DrawOpen(Canvas& c) {
    // The back of the folder is drawn first so that the front polygon covers its lower part.
    Glyph(c, Union(Box(1, 2, 7, 6, 1), Box(1, 4, 14, 14, 1)), kFolderBack);
    Glyph(c, Polygon({{4, 7}, {15, 7}, {13, 14}, {1, 14}}), kFolderFront, 7, 14);
}

void DrawPlay(Canvas& c) { Glyph(c, Triangle(4, 2, 14, 8, 14), kGreen); }

void DrawPause(Canvas& c) { Glyph(c, Union(Box(3, 2, 7, 14, 0.5f), Box(9, 2, 13, 14, 0.5f)), kAmber); }

// A bar on the left, then a right-pointing triangle; each gets its own tone and rim.
void DrawResume(Canvas& c) {
    Glyph(c, Box(2, 2, 5, 14, 0.5f), kAmber);
    Glyph(c, Triangle(7, 2, 14.5f, 8, 14), kGreen);
}

// The box spans 3..13, so the gradient and the sheen use the same span.
void DrawStop(Canvas& c) { Glyph(c, Box(3, 3, 13, 13, 1.5f), kRed, 3, 13); }

// A bar at the left plus two left-pointing triangles. DrawNext mirrors this about x = 8.
void DrawPrevious(Canvas& c) {
    Glyph(c, Union({Box(2, 3, 4, 13), Polygon({{9, 3}, {4, 8}, {9, 13}}), Polygon({{14, 3}, {9, 8}, {14, 13}})}),
          kSilver, 3, 13);
}

void DrawNext(Canvas& c) {
    Glyph(c, Union({Box(12, 3, 14, 13), Polygon({{7, 3}, {12, 8}, {7, 13}}), Polygon({{2, 3}, {7, 8}, {2, 13}})}),
          kSilver, 3, 13);
}

void DrawSnapshot(Canvas& c) {
    // The body and the raised top block share one outline because they form a single union.
    Glyph(c, Union(Box(1, 5, 15, 14, 1.5f), Box(5, 3, 10, 6, 1)), kSlate, 3, 14);
    c.Fill(Box(11.5f, 6.5f, 13.5f, 7.5f), Solid(Hex(0xFFD24A)));
    const Shape lens = Circle(8, 9.5f, 3);
    // The lens gets its own rim and gradient over the body, and the white dot added after it sits
    // on top as a highlight.
    c.Sticker(lens, Vertical(Hex(0xA6DCFF), Hex(0x1A52B0), 6.5f, 12.5f), Hex(0x0A1830));
    c.Fill(Circle(7, 8.5f, 1), Solid(Hex(0xFFFFFF, 0.9f)));
}

void DrawAdd(Canvas& c) { Glyph(c, Union(Box(6, 2, 10, 14, 0.5f), Box(2, 6, 14, 10, 0.5f)), kGreen); }

void DrawRemove(Canvas& c) { Glyph(c, Box(2, 6, 14, 10, 0.5f), kRed, 6, 10); }

// Two crossing 1.9-unit half-width segments form an X.
void DrawRemoveAll(Canvas& c) { Glyph(c, Union(Segment(4, 4, 12, 12, 1.9f), Segment(12, 4, 4, 12, 1.9f)), kRed); }

void DrawExit(Canvas& c) {
    // The ring has a wedge cut out above its centre, opening a gap at the top. A vertical segment
    // from y 2.5 down to the centre then runs through that gap.
    const Shape arc = Subtract(Ring(8, 8.5f, 5, 1.3f), Polygon({{8, 8.5f}, {3, -1}, {13, -1}}));
    Glyph(c, Union(arc, Segment(8, 2.5f, 8, 8, 1.3f)), kRed);
}

}  // namespace

void DrawPlayerBadge(Canvas& c) {
    const Shape badge = Box(1, 1, 15, 15, 3);
    Glyph(c, badge, kBlue, 1, 15);
    // The white triangle is filled after Glyph, so it lies over both the gradient and the sheen.
    c.Fill(Triangle(6, 4.5f, 12, 8, 11.5f), Solid(Hex(0xFFFFFF)));
}

const std::vector<IconDesign>& ImageListDesigns() {
    // A function-local static is built once, on the first call, and the reference returned stays
    // valid for the rest of the program.
    static const std::vector<IconDesign> designs = {
        {"00-open", DrawOpen},     {"01-play", DrawPlay},         {"02-pause", DrawPause},
        {"03-resume", DrawResume}, {"04-stop", DrawStop},         {"05-previous", DrawPrevious},
        {"06-next", DrawNext},     {"07-snapshot", DrawSnapshot}, {"08-player", DrawPlayerBadge},
        {"09-add", DrawAdd},       {"10-remove", DrawRemove},     {"11-remove-all", DrawRemoveAll},
        {"12-exit", DrawExit},
    };
    return designs;
}

}  // namespace icongen
