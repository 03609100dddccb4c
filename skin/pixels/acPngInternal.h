#pragma once
// Shared between the PNG reader's chunk walker and its pixel decoder.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "skin/pixels/acPNG.h"

namespace zz::skin::png_detail {

enum ColorType : uint8_t { kGrey = 0, kTruecolor = 2, kPalette = 3, kGreyAlpha = 4, kTruecolorAlpha = 6 };

struct Header {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint8_t BitDepth = 0;
    uint8_t ColorType = 0;
    bool Interlaced = false;

    int Channels() const;
    int BitsPerRawPixel() const { return Channels() * BitDepth; }
    size_t RowBytes(uint32_t width) const { return (size_t(width) * BitsPerRawPixel() + 7) / 8; }
};

// Everything the chunks say, gathered before the pixels are decoded.
struct Chunks {
    Header Ihdr;
    std::vector<TColor> Palette;
    bool HasPalette = false;
    std::vector<uint8_t> PaletteAlpha;                         // tRNS of a palette image
    std::optional<std::array<uint16_t, 3>> TransparentSample;  // tRNS of grey (one) or RGB (three)
    std::optional<std::array<uint16_t, 3>> BackgroundSample;   // bKGD: grey, RGB or palette index
    std::optional<double> FileGamma;
    std::vector<uint8_t> Compressed;  // all IDAT data in order
};

[[noreturn]] void Fail(const char* message);

Chunks ReadChunks(std::span<const uint8_t> data);
std::vector<uint8_t> InflateImageData(const Chunks& chunks, size_t expectedSize);
TacPngImage BuildImage(const Chunks& chunks, std::vector<uint8_t> raw);

// The Paeth predictor of filter type 4: whichever of left (a), upper (b) and
// upper-left (c) is nearest to a + b - c, ties going to a, then b.
uint8_t Paeth(int a, int b, int c);

// Bytes of raw (filtered) data the whole image needs, with one filter byte
// per row of every interlace pass.
size_t RawDataSize(const Header& h);

struct Pass {
    int X0, Y0, DX, DY;
};
inline constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
inline constexpr Pass kProgressive[1] = {{0, 0, 1, 1}};
inline uint32_t PassSize(uint32_t full, int start, int step) {
    return full > uint32_t(start) ? (full - uint32_t(start) + uint32_t(step) - 1) / uint32_t(step) : 0;
}

}  // namespace zz::skin::png_detail
