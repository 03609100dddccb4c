#pragma once
// JPEG pictures of skins (patterns and small textures), decoded by libjpeg
// into a Bgr24 buffer. Throws ESkinError on a damaged or oversized picture.
#include <cstdint>
#include <span>

#include "skin/data/acPixelBuffer.h"

namespace zz::skin {

TacPixelBuffer DecodeJpeg(std::span<const uint8_t> file);

}  // namespace zz::skin
