#include "MasterArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Layers.h"
#include "Palette.h"

namespace skingen {
namespace {

using namespace tide;

enum State { Normal, Hot, Pressed };

FrameStyle ButtonFrame(State state, double radius) {
    FrameStyle s;
    s.radius = radius;
    switch (state) {
    case Normal:
        s.outline = kOutline;
        s.highlightAlpha = 0.55;
        break;
    case Hot:
        s.outline = kOutlineHot;
        s.highlightAlpha = 0.8;
        s.fillTop = Rgb{236, 246, 255};
        s.fillBottom = Rgb{200, 228, 255};
        s.fillAlpha = 0.12;
        break;
    case Pressed:
        s.outline = kOutlinePressed;
        s.highlight = Rgb{120, 150, 190};
        s.highlightAlpha = 0.35;
        s.shadow = Rgb{20, 50, 100};
        s.shadowAlpha = 0.3;
        break;
    }
    return s;
}

// Three states side by side over their mask row.
void StateFrames(Canvas& c, int x, int y, int w, int h, double radius) {
    for (int state = 0; state < 3; ++state)
        WriteMasked(c, x + state * w, y, w, h, FrameLayers(w, h, ButtonFrame(State(state), radius)));
}

// The four 24 x 24 frames at (45, 0): normal, hot, pressed and the caption
// bar; panels, sliders, scroll buttons, dialogs and menus cut them.
void DrawBigFrames(Canvas& c) {
    StateFrames(c, 45, 0, 24, 24, 5);
    FrameStyle title;
    title.radius = 6;
    title.topOnly = true;
    title.outline = Rgb{58, 96, 146};
    title.highlightAlpha = 0.6;
    WriteMasked(c, 117, 0, 24, 24, FrameLayers(24, 24, title));
    // The menu separator is the top row of the piece at (102, 20); there the
    // pressed frame is transparent, so the row is free for it.
    for (int x = 102; x < 108; ++x) c.Set(x, 20, kSeparator);
}

void DrawTexture(Canvas& c) {
    // A soft sheen that repeats seamlessly over 45 x 42.
    constexpr double kPi = 3.14159265358979;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 45; ++x) {
            const double a = std::sin(2 * kPi * (double(x) / 45 + double(y) / 42));
            const double b = std::sin(2 * kPi * (2.0 * x / 45 - double(y) / 42));
            const double t = 0.5 + 0.32 * a + 0.18 * b;
            c.Set(x, y, Mix(Rgb{214, 228, 244}, Rgb{236, 244, 252}, t));
        }
}

void DrawMenuTexture(Canvas& c) {
    const Rgb rows[3] = {{250, 252, 255}, {244, 248, 254}, {247, 250, 255}};
    for (int y = 0; y < 3; ++y) c.Fill(133, 68 + y, 145, 69 + y, rows[y]);
}

void DrawFormFrame(Canvas& c) {
    // 12 x 12, borders of 4: dark edge, two rows of frame blue, light inner edge.
    const Rgb rings[4] = {{52, 86, 134}, {135, 185, 211}, {150, 196, 222}, {196, 218, 240}};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const int ring = std::min({x, y, 11 - x, 11 - y});
            c.Set(x, 42 + y, ring < 4 ? rings[ring] : Rgb{226, 236, 247});
        }
    for (int x : {0, 11})
        for (int y : {0, 11}) c.Set(x, 42 + y, kMagenta);
}

void DrawPanels(Canvas& c) {
    FrameStyle tab = ButtonFrame(Normal, 3);
    tab.highlightAlpha = 0.45;
    WriteMasked(c, 9, 54, 9, 9, FrameLayers(9, 9, tab));

    FrameStyle sunken;
    sunken.radius = 7;
    sunken.outline = kOutlineSoft;
    sunken.highlight = Rgb{110, 140, 180};
    sunken.highlightAlpha = 0.25;
    sunken.shadow = Rgb{40, 70, 120};
    sunken.shadowAlpha = 0.25;
    WriteMasked(c, 0, 102, 45, 45, FrameLayers(45, 45, sunken));
}

void DrawMenuItems(Canvas& c) {
    // State 0 is never drawn; hot and pressed are soft rounded highlights.
    WriteMasked(c, 30, 48, 24, 24, {});
    FrameStyle hot = ButtonFrame(Hot, 3);
    hot.outline = Rgb{90, 140, 208};
    hot.fillAlpha = 0.2;
    WriteMasked(c, 54, 48, 24, 24, FrameLayers(24, 24, hot));
    FrameStyle pressed = ButtonFrame(Pressed, 3);
    WriteMasked(c, 78, 48, 24, 24, FrameLayers(24, 24, pressed));
}

}  // namespace

Canvas DrawMaster() {
    Canvas c(192, 222);
    DrawTexture(c);
    DrawBigFrames(c);
    DrawFormFrame(c);
    DrawPanels(c);
    DrawMenuItems(c);
    DrawMenuTexture(c);
    StateFrames(c, 138, 112, 18, 18, 4);  // BUTTON
    DrawCheckBoxes(c);
    DrawCaptionButtons(c);
    DrawSmallGlyphs(c);
    return c;
}

Canvas DrawButtonHuge() {
    Canvas c(288, 192);
    for (int state = 0; state < 3; ++state) {
        FrameStyle s = ButtonFrame(State(state), 16);
        s.fillTop = state == Pressed ? Rgb{170, 196, 230} : kWhite;
        s.fillBottom = state == Hot ? Rgb{190, 222, 255} : Rgb{206, 224, 246};
        s.fillAlpha = state == Pressed ? 0.3 : 0.18;
        std::vector<Layer> layers = FrameLayers(96, 96, s);
        // A glossy upper half.
        layers.push_back({RoundRect(4, 4, 92, 46, 12), Vertical(kWhite, Rgb{236, 244, 255}, 46),
                          state == Pressed ? 0.15 : 0.45, false});
        WriteMasked(c, state * 96, 0, 96, 96, layers);
    }
    return c;
}

}  // namespace skingen
