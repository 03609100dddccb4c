/*
 * Builds the PNG preview sheet. The master bitmap is enlarged four times with magenta shown as a
 * checkerboard; beside it sits a small window assembled from master pieces at 2x, and below that
 * the huge button. Scene tiles textures, parses gradient strings in the options format,
 * nine-slices frames with Border and places glyphs. Put applies magenta keying or the mask rule to
 * each pixel. Each Piece rectangle has to match where DrawMaster drew it.
 */
#include "Preview.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace skingen {
namespace {

constexpr Rgb kSheet{58, 68, 82};

// left and top locate state 0's image. State n lies n widths to the right, and a masked piece's
// mask lies height rows below its image.
struct Piece {
    int left, top, width, height;  // one state image
    int states;
    bool masked;
};

// Squares are 6 pixels measured in sheet pixels, so the pattern does not grow with the scale.
Rgb Checker(int x, int y) { return ((x / 6 + y / 6) % 2) ? Rgb{204, 204, 204} : Rgb{244, 244, 244}; }

// Nearest-neighbour scaling by integer division of the sheet position.
void Enlarged(Canvas& sheet, const Canvas& image, int ox, int oy, int scale, bool checker) {
    for (int y = 0; y < image.Height() * scale; ++y)
        for (int x = 0; x < image.Width() * scale; ++x) {
            const Rgb c = image.At(x / scale, y / scale);
            sheet.Set(ox + x, oy + y, checker && c == kMagenta ? Checker(x, y) : c);
        }
}

// Gradient data as in the options text: start;end;percent;mode;unused...
void Gradient(Canvas& c, int x0, int y0, int w, int h, const std::string& data) {
    // Numbers come in groups of five, and only the first group's mode sets the direction, 0
    // meaning top to bottom. Each group takes its percent of the length, except the last complete
    // group, which takes what is left. buttonNormal on 25 rows: 28 percent is 7 rows, 70 percent
    // is 17, and the third group gets the last row.
    std::vector<long> n;
    std::stringstream in(data);
    for (std::string word; std::getline(in, word, ';');) n.push_back(std::stol(word));
    const bool vertical = n.size() >= 4 && n[3] == 0;
    const int length = vertical ? h : w;
    int at = 0;
    for (size_t i = 0; i + 5 <= n.size(); i += 5) {
        const int span = i + 10 > n.size() ? length - at : length * int(n[i + 2]) / 100;
        for (int k = 0; k < span && at + k < length; ++k) {
            const Rgb color = Mix(FromColorRef(uint32_t(n[i])), FromColorRef(uint32_t(n[i + 1])),
                                  span > 1 ? double(k) / (span - 1) : 0);
            if (vertical) c.Fill(x0, y0 + at + k, x0 + w, y0 + at + k + 1, color);
            else c.Fill(x0 + at + k, y0, x0 + at + k + 1, y0 + h, color);
        }
        at += span;
    }
}

// Repeats the source rectangle by taking the target offsets modulo its size.
void Tile(Canvas& c, const Canvas& master, int sx, int sy, int sw, int sh, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.Set(x0 + x, y0 + y, master.At(sx + x % sw, sy + y % sh));
}

// One pixel of a state image put over the canvas: masked pieces by the mask
// rule, the others skipping magenta.
void Put(Canvas& c, const Canvas& master, const Piece& p, int state, int sx, int sy, int x, int y) {
    const int px = p.left + state * p.width + sx, py = p.top + sy;
    const Rgb image = master.At(px, py);
    if (!p.masked) {
        if (!(image == kMagenta)) c.Set(x, y, image);
        return;
    }
    // The mask value comes from the red channel of the pixel height rows below.
    const int m = master.At(px, py + p.height).r;
    const Rgb bg = c.At(x, y);
    // Mask 0 keeps the image exactly and 255 gives nearly all background; grey 119 weights
    // background 119/256 and image 137/256.
    auto blend = [&](int b, int i) { return uint8_t((b * m + i * (256 - m)) / 256); };
    c.Set(x, y, Rgb{blend(bg.r, image.r), blend(bg.g, image.g), blend(bg.b, image.b)});
}

// Nine-slice with tiled edges and centre, borders of `b` pixels.
void Border(Canvas& c, const Canvas& master, const Piece& p, int state, int b, int x0, int y0, int w, int h) {
    // Corners are copied, and edges and centre repeat modulo the middle size, which must not be
    // zero. Title piece, 24 wide with b 8, over 292: x 0 to 7 copy, x 284 to 291 read 16 to 23,
    // the rest read 8 + (x - 8) % 8. A 16 x 16 target with b 8 uses corners only.
    const int mw = p.width - 2 * b, mh = p.height - 2 * b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x < b ? x : x >= w - b ? p.width - (w - x) : b + (x - b) % mw;
            const int sy = y < b ? y : y >= h - b ? p.height - (h - y) : b + (y - b) % mh;
            Put(c, master, p, state, sx, sy, x0 + x, y0 + y);
        }
}

void Glyph(Canvas& c, const Canvas& master, const Piece& p, int state, int x0, int y0) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) Put(c, master, p, state, x, y, x0 + x, y0 + y);
}

// A small window made from the pieces, roughly as the painters will show it.
Canvas Scene(const Canvas& master) {
    Canvas c(300, 190, kSheet);
    // frameB is the hot frame at (69, 0), used here as a single state.
    const Piece frameA{45, 0, 24, 24, 3, true}, frameB{69, 0, 24, 24, 1, true}, title{117, 0, 24, 24, 1, true};
    const Piece button{138, 112, 18, 18, 3, true}, tab{9, 54, 9, 9, 1, true}, menuItem{30, 48, 24, 24, 3, true};
    const Piece close{45, 96, 18, 18, 3, false}, maxi{45, 114, 18, 18, 3, false}, mini{54, 192, 18, 18, 3, false};
    const Piece boxOn{99, 96, 13, 13, 3, false}, boxOff{99, 122, 13, 13, 3, false}, radioOn{99, 135, 13, 13, 3, false};
    const Piece arrowL{174, 57, 6, 8, 3, false}, arrowR{174, 47, 6, 8, 3, false}, grip{168, 31, 8, 7, 3, true};
    const Piece form{0, 42, 12, 12, 1, false}, sizeGrip{174, 64, 17, 17, 1, true};

    Tile(c, master, 0, 0, 45, 42, 4, 26, 292, 160);  // FORM texture
    Border(c, master, form, 0, 4, 0, 0, 300, 190);
    // The gradient goes first and the masked frame over it, so the frame's white-masked interior
    // shows the gradient.
    Gradient(c, 4, 4, 292, 24, "14139818;9664087;25;0;0;9664087;14994595;74;0;0;14994595;14994595;0;0;0");
    Border(c, master, title, 0, 8, 4, 4, 292, 24);
    Glyph(c, master, mini, 0, 222, 7);
    Glyph(c, master, maxi, 1, 242, 7);
    Glyph(c, master, close, 1, 264, 7);

    const char* buttonNormal = "14865090;10255947;28;0;0;10255947;16441519;70;0;0;16441519;16441519;0;0;0";
    const char* buttonHot =
        "16777215;6966846;22;0;0;6966846;12685600;43;0;0;12685600;16767360;34;0;0;16767360;16767360;0;0;0";
    for (int s = 0; s < 3; ++s) {
        Gradient(c, 14 + s * 90, 40, 75, 25, s == 0 ? buttonNormal : buttonHot);
        Border(c, master, button, s, 6, 14 + s * 90, 40, 75, 25);
    }
    Glyph(c, master, boxOn, 0, 16, 76);
    Glyph(c, master, boxOff, 1, 36, 76);
    Glyph(c, master, radioOn, 0, 56, 76);

    // Horizontal scroll bar: track, slider, arrow buttons.
    const char* slider = "16768678;9664087;99;0;0;9664087;9664087;0;0;0";
    Gradient(c, 90, 76, 100, 16, "16777215;13348743;99;1;0;13348743;13348743;0;1;0");
    Gradient(c, 190, 76, 70, 16, "13348743;16777215;99;1;0;16777215;16777215;0;1;0");
    for (int x : {74, 260}) {
        Gradient(c, x, 76, 16, 16, slider);
        Border(c, master, frameA, 0, 8, x, 76, 16, 16);
    }
    Glyph(c, master, arrowL, 0, 79, 80);
    Glyph(c, master, arrowR, 0, 265, 80);
    Gradient(c, 150, 76, 30, 16, slider);
    Border(c, master, frameA, 1, 8, 150, 76, 30, 16);
    Glyph(c, master, grip, 1, 161, 80);

    // A popup menu with a hot item and a separator.
    Tile(c, master, 133, 68, 12, 3, 14, 102, 120, 60);
    Border(c, master, frameB, 0, 8, 14, 102, 120, 60);
    const char* menuHot =
        "16777215;6966846;22;0;0;6966846;12158504;43;0;0;12158504;16767360;34;0;0;16767360;16767360;0;0;0";
    Gradient(c, 18, 110, 112, 20, menuHot);
    Border(c, master, menuItem, 1, 8, 18, 110, 112, 20);
    // The separator colour is read back from master pixel (102, 20), where the master art put it.
    for (int x = 22; x < 126; ++x) c.Set(x, 140, master.At(102, 20));

    // The bottom panel with the icon buttons.
    Gradient(c, 144, 100, 144, 36, "15457477;11572070;15;0;0;11572070;14138252;84;0;0;14138252;14138252;0;0;0");
    Border(c, master, frameA, 0, 8, 144, 100, 144, 36);
    const char* tabNormal = "12689277;10255947;28;0;0;10255947;16441519;71;0;0;16441519;16441519;0;0;0";
    const char* tabHot =
        "13611915;12685600;28;0;0;12685600;6966846;50;0;0;6966846;16767360;20;0;0;16767360;16767360;0;0;0";
    for (int i = 0; i < 4; ++i) {
        Gradient(c, 152 + i * 32, 106, 28, 24, i == 1 ? tabHot : tabNormal);
        Border(c, master, tab, 0, 3, 152 + i * 32, 106, 28, 24);
    }
    Glyph(c, master, sizeGrip, 0, 279, 169);
    return c;
}

}  // namespace

Canvas DrawPreview(const Canvas& master, const Canvas& huge) {
    const int scale = 4;
    // With 16-pixel margins and a 192-pixel master at scale 4, the width is 16 + 768 + 16 + 600 +
    // 16 = 1416; the 600 is the 300-pixel scene at 2x.
    Canvas sheet(16 + master.Width() * scale + 16 + 600 + 16, 16 + master.Height() * scale + 16, kSheet);
    Enlarged(sheet, master, 16, 16, scale, true);
    const int right = 32 + master.Width() * scale;
    Enlarged(sheet, Scene(master), right, 16, 2, false);
    // The huge button, 576 x 384 at 2x, goes below the 380-row scene with a 16-row gap.
    Enlarged(sheet, huge, right + 12, 16 + 380 + 16, 2, true);
    return sheet;
}

}  // namespace skingen
