// Paints the sheet of the internal skin: the player's control strip (a PANEL
// of 357 x 35 with its nine TABBOTTOM icon buttons), the buttons at 25 x 27
// and 21 x 21 and the snapshot BUTTON at 75 x 25 in the normal, hot, pressed
// and disabled looks, and the icon set at 16 and 32 pixels. Everything is
// drawn twice as large so single pixels can be judged.
// Usage: skinsheet <source root> <output png>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SheetPng.h"
#include "skin/data/sSkinLoading.h"
#include "skin/pixels/acAlphaDraw.h"
#include "skin/pixels/acIcon.h"
#include "skin/pixels/acImageConvert.h"
#include "skin/pixels/acPNG.h"
#include "skin/pixels/acResample.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/pixels/sBlend.h"

using namespace zz::skin;

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TsSectionRef Ref(const TsSkinTables& skin, const char* name) {
    TsSectionRef ref;
    ref.Skin = &skin;
    ref.SectionName = name;
    ref.SectionIndex = skin.FindSection(name);
    ref.TextureIndex = skin.FindTexture(ref.SectionIndex, name, "PATTERN");
    ref.HotTextureIndex = skin.FindTexture(ref.SectionIndex, name, "HOTPATTERN");
    return ref;
}

void Blit(TsBitmap& dst, const TsBitmap& src, int x0, int y0) {
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            if (x0 + x < 0 || y0 + y < 0 || x0 + x >= dst.Width() || y0 + y >= dst.Height()) continue;
            const uint8_t* s = src.Pixel(x, y);
            uint8_t* d = dst.Pixel(x0 + x, y0 + y);
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
        }
}

// The icon at `size` pixels: the ICO entry the display rule picks (or the
// PNG), brought to the size with the image list's resampling when needed.
TsBitmap IconAt(const std::string& path, int size) {
    const auto bytes = ReadFile(path);
    TsBitmap image =
        path.ends_with(".png") ? ToBitmapKeepingAlpha(LoadPng(bytes)) : LoadIconForDisplay(bytes, size, size, 1, 32);
    if (image.Width() == size && image.Height() == size) return image;
    return ResampleMitchell(image, size, size);
}

const char* kIcons[] = {"00-open.ico",     "01-play.ico",       "02-pause.ico",    "03-resume.ico", "04-stop.png",
                        "05-previous.ico", "06-next.ico",       "07-snapshot.ico", "08-player.ico", "09-add.ico",
                        "10-remove.ico",   "11-remove-all.ico", "12-exit.ico",     "Ziduzuz.ico"};

// One button over the strip's background in a state; state 3 is the
// disabled look of the normal image.
TsBitmap Button(const TsSectionRef& ref, const TsBitmap& parent, TsPoint at, int w, int h, int state,
                const TsBitmap* icon) {
    TsBitmap bmp = NewBitmap24(w, h);
    const TsParentCacheInfo info = TsParentCacheInfo::Over(parent);
    PaintSectionLayers(ref, info, bmp, at, bmp.Bounds(), state == 3 ? 0 : state, {true, true, false});
    if (icon) {
        const int press = state == 2 ? 1 : 0;
        DrawAlphaImage(bmp, {(w - icon->Width()) / 2 + press, (h - icon->Height()) / 2 + press}, *icon, icon->Bounds(),
                       {false, state == 3 ? 50 : 0, {}});
    }
    if (state == 3) ApplyDisabledKind(bmp, {false, true}, info.Shifted(at), 0);
    return bmp;
}

TsBitmap Enlarged(const TsBitmap& src, int factor) {
    TsBitmap out = NewBitmap24(src.Width() * factor, src.Height() * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const uint8_t* s = src.Pixel(x / factor, y / factor);
            uint8_t* d = out.Pixel(x, y);
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: skinsheet <source root> <output png>\n");
        return 2;
    }
    const std::string root = argv[1];
    TsSkinTables skin;
    LoadPackageSkin(ReadFile(root + "/resources/skin/Tideglaze.kvz"), TsLoadSettings{}, skin);
    const TsSectionRef panel = Ref(skin, "PANEL"), tab = Ref(skin, "TABBOTTOM"), button = Ref(skin, "BUTTON");

    std::vector<TsBitmap> icons16, icons32;
    for (const char* name : kIcons) {
        icons16.push_back(IconAt(root + "/resources/icons/" + name, 16));
        icons32.push_back(IconAt(root + "/resources/icons/" + name, 32));
    }

    TsBitmap sheet = NewBitmap24(381, 252);
    FillRectColor(sheet, sheet.Bounds(), skin.Sections[0].Color);

    // The control strip: the panel and its nine icon buttons, states in turn.
    TsBitmap strip = NewBitmap24(357, 35);
    PaintSectionLayers(panel, {}, strip, {0, 0}, strip.Bounds(), 0, {});
    TsBitmap stripWithButtons = strip.Clone();
    for (int i = 0; i < 9; ++i) {
        const TsPoint at{6 + 28 * i, 4};
        Blit(stripWithButtons, Button(tab, strip, at, 25, 27, i % 3, &icons16[size_t(i)]), at.X, at.Y);
    }
    Blit(sheet, stripWithButtons, 12, 10);

    // Each button size in the four looks: normal, hot, pressed, disabled.
    TsBitmap row = strip.Clone();
    for (int state = 0; state < 4; ++state) {
        const TsPoint big{6 + 30 * state, 4}, small{136 + 26 * state, 7};
        Blit(row, Button(tab, strip, big, 25, 27, state, &icons16[1]), big.X, big.Y);
        Blit(row, Button(tab, strip, small, 21, 21, state, &icons16[4]), small.X, small.Y);
    }
    Blit(sheet, row, 12, 55);

    TsBitmap snapshotRow = NewBitmap24(357, 35);
    PaintSectionLayers(Ref(skin, "FORM"), {}, snapshotRow, {0, 0}, snapshotRow.Bounds(), 0, {});
    for (int state = 0; state < 4; ++state) {
        const TsPoint at{6 + 86 * state, 5};
        Blit(snapshotRow, Button(button, snapshotRow, at, 75, 25, state, nullptr), at.X, at.Y);
    }
    Blit(sheet, snapshotRow, 12, 100);

    // The icon set on the button face: 16 pixels, then 32 pixels.
    for (size_t i = 0; i < icons16.size(); ++i) {
        DrawAlphaImage(sheet, {12 + int(i) * 26, 148}, icons16[i], icons16[i].Bounds(), {});
        DrawAlphaImage(sheet, {12 + int(i) % 7 * 50, 172 + int(i) / 7 * 38}, icons32[i], icons32[i].Bounds(), {});
    }
    if (!WritePng24(argv[2], Enlarged(sheet, 2))) return 1;
    std::printf("%s\n", argv[2]);
    return 0;
}
