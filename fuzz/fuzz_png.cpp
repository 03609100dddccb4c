// Feeds arbitrary bytes to the image list's PNG reader, and, when they decode,
// through the conversions the list applies to a PNG item.
#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/pixels/acImageConvert.h"
#include "skin/pixels/acPNG.h"
#include "skin/pixels/acResample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zz::skin;
    try {
        const TacPngImage img = LoadPng(std::span<const uint8_t>(data, size));
        if (int64_t(img.Width) * img.Height > 256 * 256) return 0;
        TsBitmap bmp = ToBitmapKeepingAlpha(img);
        TsBitmap icon = WidenForIcon(img);
        if (bmp.Width() >= 2 && bmp.Height() >= 2) (void)ResampleMitchell(bmp, 16, 16);
        RepairAlpha(icon);
    } catch (const EPNGError&) {
    }
    return 0;
}
