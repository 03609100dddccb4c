#pragma once
// Reads the BMP files of skins (uncompressed 1, 4, 8, 24 and 32 bits per
// pixel, bottom-up or top-down) into a TacPixelBuffer: palettised and 24-bit
// images become Bgr24, 32-bit images Bgra32. Throws ESkinError on anything
// malformed.
#include <cstdint>
#include <span>

#include "skin/data/acPixelBuffer.h"

namespace zz::skin {

TacPixelBuffer DecodeBmp(std::span<const uint8_t> file);

}  // namespace zz::skin
