#pragma once
// PNG files written from rows: 8 bits a channel, truecolour with or without
// alpha, every row unfiltered, the pixels in one zlib stream.
#include <cstdint>
#include <vector>

#include "codec/Image.h"

namespace zz::codec {

enum class PngAlpha : uint8_t { Keep, Drop };

// Rgb24 and Bgr24 rows give an RGB file; Rgba32 and Bgra32 rows an RGBA
// file, or an RGB one when the alpha is dropped. Raises ECodecError for
// empty or indexed rows.
std::vector<uint8_t> EncodePng(const PixelRows& rows, PngAlpha alpha = PngAlpha::Keep);

}  // namespace zz::codec
