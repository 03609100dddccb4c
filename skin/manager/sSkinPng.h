#pragma once
// PNG images named by a skin's options text, decoded by the image list's PNG
// reader into the 32-bit buffers the skin tables keep.
#include <cstdint>
#include <span>

#include "skin/data/acPixelBuffer.h"

namespace zz::skin {

// Straight (not premultiplied) alpha; a damaged file raises the reader's
// error, which fails the skin load with its message.
TacPixelBuffer DecodeSkinPng(std::span<const uint8_t> data);

}  // namespace zz::skin
