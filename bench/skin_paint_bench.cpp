// Painting the player's control strip: one "PANEL" of 357 x 35 into its
// cache and the nine "TABBOTTOM" icon buttons (25 x 27) into theirs over it,
// against one plain block copy of the same 357 x 35 area.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "BenchSupport.h"
#include "skin/data/sSkinLoading.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/gdi/sGdiPaint.h"
#include "skin/paint/sSectionPaint.h"
#include "platform/Handles.h"

using namespace zz::skin;

using namespace bench;

namespace {

TsSectionRef Ref(const TsSkinTables& skin, const char* name) {
    TsSectionRef ref;
    ref.Skin = &skin;
    ref.SectionName = name;
    ref.SectionIndex = skin.FindSection(name);
    ref.TextureIndex = skin.FindTexture(ref.SectionIndex, name, "PATTERN");
    ref.HotTextureIndex = skin.FindTexture(ref.SectionIndex, name, "HOTPATTERN");
    return ref;
}

}  // namespace

int main() {
    std::ifstream in(ZZ_SKIN_PACKAGE, std::ios::binary);
    const TacBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TsSkinTables skin;
    LoadPackageSkin(bytes, TsLoadSettings{}, skin);
    InstallPlatformPainting();
    const TsSectionRef panel = Ref(skin, "PANEL"), button = Ref(skin, "TABBOTTOM");

    TsDibSection strip(357, 35, 24), copy(357, 35, 24);
    std::vector<TsBitmap> buttons;
    for (int i = 0; i < 9; ++i) buttons.push_back(NewBitmap24(25, 27));

    const int runs = 2000;
    const double paint = MicrosecondsPerRun(runs, [&] {
        TsBitmap& bmp = strip.Pixels();
        PaintSectionLayers(panel, {}, bmp, {0, 0}, bmp.Bounds(), 0, {});
        const TsParentCacheInfo parent = TsParentCacheInfo::Over(bmp);
        for (int i = 0; i < 9; ++i)
            PaintSectionLayers(button, parent, buttons[size_t(i)], {4 + 28 * i, 4}, buttons[size_t(i)].Bounds(), i % 3,
                               {true, true, false});
    });

    platform::UniqueMemoryDc from(CreateCompatibleDC(nullptr)), to(CreateCompatibleDC(nullptr));
    platform::ScopedSelect a(from.get(), strip.Handle()), b(to.get(), copy.Handle());
    const double blit = MicrosecondsPerRun(runs, [&] {
        BitBlt(to.get(), 0, 0, 357, 35, from.get(), 0, 0, SRCCOPY);
        GdiFlush();
    });

    std::printf("skin paint: PANEL 357x35 + 9 TABBOTTOM 25x27 into caches: %.1f us per strip\n", paint);
    std::printf("skin paint: plain block copy of 357x35:                   %.1f us\n", blit);
    std::printf("skin paint: ratio %.1f\n", blit > 0 ? paint / blit : 0.0);
    return 0;
}
