#pragma once
// The image list's own PNG reader: every colour type and bit depth of the PNG
// format, Adam7 interlacing, filters 0-4, gAMA, bKGD, tRNS and CRC checks.
// Input is untrusted bytes; every failure is an EPNGError with one of the
// fixed messages below.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "skin/pixels/sGeometry.h"

namespace zz::skin {

class EPNGError : public std::runtime_error {
public:
    explicit EPNGError(const std::string& message) : std::runtime_error(message) {}
};

namespace png_messages {
inline constexpr const char* kInvalidFormat = "Cannot load image. Invalid or unexpected PNG image format.";
inline constexpr const char* kCompressionScheme =
    "Cannot load image. The compression scheme is not supported for PNG files.";
inline constexpr const char* kInvalidPalette = "Cannot load image. Palette in PNG file is invalid.";
inline constexpr const char* kCrcError = "Cannot load image. CRC error found in PNG file.";
inline constexpr const char* kCompressionError = "Cannot load image. Compression error found in PNG file.";
inline constexpr const char* kExtraData = "Cannot load image. Extra compressed data found in PNG file.";
inline constexpr const char* kInvalidColorFormat = "Invalid color format in PNG file.";
inline constexpr const char* kCriticalChunk = "Cannot load PNG image. Unexpected but critical chunk detected.";
inline constexpr const char* kLz77Error = "LZ77 decompression error.";
inline constexpr const char* kBadDepth = "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
inline constexpr const char* kSampleCount = "Sample count per pixel does not correspond to the given color scheme.";
inline constexpr const char* kIndexedMix = "Conversion between indexed and non-indexed pixel formats is not supported.";
inline constexpr const char* kNoConversion = "Color conversion failed. Could not find a proper method.";
}  // namespace png_messages

// A decoded picture in the form the toolkit's bitmap would hold it:
// 1, 4 or 8 bits per pixel with a palette (greyscale and palette images),
// 24-bit BGR (truecolour) or 32-bit BGRA with straight alpha (truecolour with
// alpha). Rows are top-down and padded to four bytes; indexed rows pack the
// leftmost pixel into the high bits.
struct TacPngImage {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    int Stride = 0;
    std::vector<uint8_t> Pixels;
    std::vector<TColor> Palette;
    TColor BackgroundColor = 0xFFFFFF;
    // From tRNS: the colour the toolkit's transparent drawing leaves out.
    std::optional<TColor> TransparentColor;

    bool Indexed() const { return BitsPerPixel <= 8; }
    const uint8_t* Row(int y) const { return Pixels.data() + size_t(y) * size_t(Stride); }
    int IndexAt(int x, int y) const;
    TColor ColorAt(int x, int y) const;  // resolved through the palette
    int AlphaAt(int x, int y) const;     // 255 unless 32-bit
};

// Largest number of pixels the reader accepts (a 4096 x 4096 picture).
inline constexpr int64_t kMaxPngPixels = int64_t(4096) * 4096;

TacPngImage LoadPng(std::span<const uint8_t> data);
bool HasPngSignature(std::span<const uint8_t> data);

}  // namespace zz::skin
