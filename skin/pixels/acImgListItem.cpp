/*
 * Stores an image list item's file bytes behind a four-byte little-endian length and reads them
 * back, and turns a PNG item into a 32-bit bitmap at the list's cell size. The PNG path decodes,
 * keeps a 32-bit picture's alpha, resamples only when the size differs, and widens any other
 * picture before repairing its alpha.
 */
#include "skin/pixels/acImgListItem.h"

#include <algorithm>

#include "skin/pixels/acImageConvert.h"
#include "skin/pixels/acPNG.h"
#include "skin/pixels/acResample.h"

namespace zz::skin {

std::vector<uint8_t> WriteImgData(const TsImgListItem& item) {
    const uint32_t n = uint32_t(item.ImgData.size());
    std::vector<uint8_t> out(4 + item.ImgData.size());
    // Byte i holds bits 8i to 8i+7 of the length, so 300 bytes are written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(n >> (8 * i));
    std::copy(item.ImgData.begin(), item.ImgData.end(), out.begin() + 4);
    return out;
}

size_t ReadImgData(TsImgListItem& item, std::span<const uint8_t> stream) {
    if (stream.size() < 4) return 0;
    const uint32_t n = stream[0] | uint32_t(stream[1]) << 8 | uint32_t(stream[2]) << 16 | uint32_t(stream[3]) << 24;
    // Subtracting from the size instead of adding 4 to n cannot overflow; the size is already
    // known to be at least 4.
    if (stream.size() - 4 < n) return 0;
    item.ImgData.assign(stream.begin() + 4, stream.begin() + 4 + n);
    return 4 + size_t(n);
}

TsBitmap FetchPngImage32(std::span<const uint8_t> png, int cellWidth, int cellHeight) {
    const TacPngImage decoded = LoadPng(png);
    TsBitmap picture = ToBitmapKeepingAlpha(decoded);
    if (picture.Width() != cellWidth || picture.Height() != cellHeight)
        picture = ResampleMitchell(picture, cellWidth, cellHeight);
    if (picture.BitsPerPixel() == 32) return picture;
    TsBitmap wide = Widen32(picture);
    RepairAlpha(wide);
    return wide;
}

}  // namespace zz::skin
