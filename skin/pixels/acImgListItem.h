#pragma once
// The stored items of the alpha image list: the file bytes of an ICO or PNG
// picture kept exactly as given, with their format and a pixel-format value
// that is stored and copied but never used for drawing.
#include <cstdint>
#include <span>
#include <vector>

#include "skin/pixels/sBitmap.h"

namespace zz::skin {

enum class TsImageFormat : uint8_t { ifPNG, ifICO };

// Same order as the toolkit's pixel formats, so stored ordinals match.
enum class TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

struct TsImgListItem {
    TsImageFormat ImageFormat = TsImageFormat::ifPNG;
    TPixelFormat PixelFormat = TPixelFormat::pf32bit;
    std::vector<uint8_t> ImgData;  // the file, byte for byte

    bool operator==(const TsImgListItem&) const = default;
};

// The raw-data form of ImgData in a form stream: a 32-bit little-endian
// length, then the bytes unchanged.
std::vector<uint8_t> WriteImgData(const TsImgListItem& item);
// Reads what WriteImgData wrote from the start of `stream`; answers the
// number of bytes used, or 0 when the stream is too short.
size_t ReadImgData(TsImgListItem& item, std::span<const uint8_t> stream);

// The 32-bit image of a PNG item at the cell size: decoded, copied when its
// size is the cell's, else resampled with the Mitchell filter; a picture
// without alpha is widened and its alpha repaired. Throws the PNG reader's
// errors.
TsBitmap FetchPngImage32(std::span<const uint8_t> png, int cellWidth, int cellHeight);

}  // namespace zz::skin
