// Draws the player's pictures into resources/: the image-list icons, the
// application icon, the about picture, the window-shadow frames and a preview
// sheet. Usage: zz_icongen <resources folder>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/icongen/Extras.h"
#include "tools/icongen/Icons.h"
#include "tools/icongen/Preview.h"
#include "tools/icongen/Writers.h"

using namespace icongen;

namespace {

// Draws a design onto a size x size canvas and returns the canvas as straight-alpha RGBA bytes.
Image Render(void (*draw)(Canvas&), int size) {
    Canvas c(size);
    draw(c);
    return {size, size, c.ToRgba()};
}

// Renders one image per requested size, in the order given; WriteIco keeps that order for its
// entries.
std::vector<Image> Sizes(void (*draw)(Canvas&), std::initializer_list<int> sizes) {
    std::vector<Image> out;
    for (int s : sizes) out.push_back(Render(draw, s));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // The exit code is 2 for wrong usage, 1 when any std::exception is caught, and 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::string res = argv[1];
    // The first failure stops the run, so files already written stay on disk.
    try {
        const auto& designs = ImageListDesigns();
        for (size_t i = 0; i < designs.size(); ++i) {
            const auto& d = designs[i];
            // These indices pick designs by their position in ImageListDesigns: the fifth becomes
            // a single 128-pixel PNG and the ninth a one-entry 48-pixel ICO. Reordering that list
            // changes which designs get this treatment.
            if (i == 4) {
                WritePng(res + "/icons/" + d.fileStem + ".png", Render(d.draw, 128));
            } else if (i == 8) {
                WriteIco(res + "/icons/" + d.fileStem + ".ico", {Render(d.draw, 48)});
            } else {
                WriteIco(res + "/icons/" + d.fileStem + ".ico", Sizes(d.draw, {16, 32, 48}));
            }
        }
        // The badge is drawn at the same three sizes as the ordinary icons.
        WriteIco(res + "/icons/Ziduzuz.ico", Sizes(DrawPlayerBadge, {16, 32, 48}));
        WriteJpeg(res + "/images/about.jpg", AboutPicture(), 95);
        WritePng(res + "/images/acSHDA.png", FrameShadow(true));
        WritePng(res + "/images/acSHDI.png", FrameShadow(false));
        WritePng(res + "/icons/preview.png", PreviewSheet(designs));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
