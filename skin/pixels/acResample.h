#pragma once
// Mitchell-filter resampling (B = C = 1/3, support 2) in two separable
// passes with 16-bit fixed-point weights and mirrored edges. Used to bring a
// PNG item of any size to the image list's cell size.
#include <stdexcept>

#include "skin/pixels/sBitmap.h"

namespace zz::skin {

class EResampleError : public std::runtime_error {
public:
    explicit EResampleError(const std::string& message) : std::runtime_error(message) {}
};
inline constexpr const char* kSourceTooSmall = "Source bitmap is too small";

double MitchellFilter(double x);

// Same format as the source (24 or 32 bits; 32-bit sources resample alpha
// too). Throws EResampleError when the source is narrower or lower than 2.
TsBitmap ResampleMitchell(const TsBitmap& src, int width, int height);

}  // namespace zz::skin
