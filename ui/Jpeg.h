#pragma once
// JPEG through libjpeg: decoding into RGB rows and baseline encoding.
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top-down, 3 bytes a pixel, no padding
};

// Rows of 3-byte pixels to encode, top-down, `stride` bytes apart; in
// blue-green-red order they can come straight from a 24-bit DIB.
struct PixelRows {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;
    bool bgr = false;
};

// Raises platform::Exception with libjpeg's message on damaged data.
RgbImage DecodeJpeg(const std::uint8_t* data, size_t size);
std::vector<std::uint8_t> EncodeJpeg(const PixelRows& rows, int quality);
std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, int quality);

}  // namespace ui
