#pragma once
// The generator's file formats: 8-bit palettised bottom-up BMP (the skin's
// bitmaps) and 24-bit PNG (the preview sheet).
#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace skingen {

using Bytes = std::vector<uint8_t>;

// Magenta and the 16 mask greys are kept exact; the other colours share the
// rest of the 256 entries (median cut when there are more).
Bytes EncodeBmp8(const Canvas& canvas);
Bytes EncodePng(const Canvas& canvas);

}  // namespace skingen
