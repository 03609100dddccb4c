#pragma once
// BMP files and packed DIBs: the reader (uncompressed 1, 4, 8, 24 and 32 bits
// per pixel, bottom-up or top-down) and the writer (8-bit with a palette,
// 24-bit, 32-bit; bottom-up). The headers are declared here as the bytes
// they are in a file, so nothing depends on <windows.h> or on the host's
// byte order.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "codec/Image.h"
#include "codec/SizeMath.h"

namespace zz::codec {

// Little-endian fields kept as their bytes: no alignment, no padding.
struct Le16 {
    uint8_t Bytes[2] = {};
    uint16_t Get() const { return uint16_t(Bytes[0] | Bytes[1] << 8); }
    void Set(uint16_t v) {
        Bytes[0] = uint8_t(v);
        Bytes[1] = uint8_t(v >> 8);
    }
};

struct Le32 {
    uint8_t Bytes[4] = {};
    uint32_t Get() const {
        return uint32_t(Bytes[0]) | uint32_t(Bytes[1]) << 8 | uint32_t(Bytes[2]) << 16 | uint32_t(Bytes[3]) << 24;
    }
    int32_t GetSigned() const { return int32_t(Get()); }
    void Set(uint32_t v) {
        for (int i = 0; i < 4; ++i) Bytes[i] = uint8_t(v >> (8 * i));
    }
};

// BITMAPFILEHEADER.
struct BmpFileHeader {
    uint8_t Type[2] = {'B', 'M'};
    Le32 FileSize;
    Le16 Reserved1;
    Le16 Reserved2;
    Le32 PixelOffset;  // from the start of the file
};

// BITMAPINFOHEADER.
struct BmpInfoHeader {
    Le32 Size;  // 40, or more for the later header versions
    Le32 Width;
    Le32 Height;  // negative: rows top-down
    Le16 Planes;
    Le16 BitCount;
    Le32 Compression;  // kBmpRgb or kBmpBitfields
    Le32 SizeImage;
    Le32 XPelsPerMeter;
    Le32 YPelsPerMeter;
    Le32 ColorsUsed;
    Le32 ColorsImportant;
};

static_assert(sizeof(BmpFileHeader) == 14 && alignof(BmpFileHeader) == 1);
static_assert(sizeof(BmpInfoHeader) == 40 && alignof(BmpInfoHeader) == 1);

constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpBitfields = 3;

// The header out of the first bytes of `bytes`, and back over them.
template <typename Header>
Header ReadHeaderBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof(Header)) throw std::out_of_range("too few bytes for a BMP header");
    Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}
template <typename Header>
void WriteHeaderBytes(const Header& header, std::span<uint8_t> bytes) {
    if (bytes.size() < sizeof(Header)) throw std::out_of_range("too few bytes for a BMP header");
    std::memcpy(bytes.data(), &header, sizeof header);
}

// What is wrong with where a BMP file's headers say its parts lie, or null:
// the info header after the file header, the palette after the info header,
// `rows` rows of `rowBytes` bytes from the pixel offset. A template so the
// tests can run it at 32 bits, where a careless sum or product wraps.
template <std::unsigned_integral Size>
const char* BmpLayoutFault(Size fileSize, uint32_t infoSize, uint32_t pixelOffset, Size rowBytes, Size rows,
                           Size paletteEntries) {
    constexpr Size kFileHeader = sizeof(BmpFileHeader);
    if (infoSize < sizeof(BmpInfoHeader) || !RangeWithin<Size>(kFileHeader, infoSize, fileSize))
        return "unsupported header";
    if (!ProductWithin<Size>(rowBytes, rows, fileSize) || !RangeWithin<Size>(pixelOffset, rowBytes * rows, fileSize))
        return "the pixel data is truncated";
    if (!ProductWithin<Size>(paletteEntries, 4, fileSize) ||
        !RangeWithin<Size>(kFileHeader + infoSize, paletteEntries * 4, fileSize))
        return "the palette is truncated";
    return nullptr;
}

// Reading a BMP file in two steps, so the caller can allocate its own rows
// between them. The constructor checks everything (header, limits, palette
// and pixel data within the file) and raises ECodecError:
//   "not a BMP file", "unsupported header", "bad height",
//   "size W x H is not supported", "N bits per pixel are not supported",
//   "compressed bitmaps are not supported", "the pixel data is truncated",
//   "the palette is truncated".
class BmpDecoder {
public:
    explicit BmpDecoder(std::span<const uint8_t> file, const ImageLimits& limits = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    // Bgra32 for 32-bit files, Bgr24 for the others (palettes resolved).
    PixelFormat Format() const { return bitCount_ == 32 ? PixelFormat::Bgra32 : PixelFormat::Bgr24; }

    // Writes every pixel of every row, top-down, `stride` bytes apart; the
    // bytes past each row's pixels are left alone.
    void ReadRows(uint8_t* first, size_t stride) const;

private:
    std::span<const uint8_t> file_;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    bool topDown_ = false;
    size_t pixelOffset_ = 0;
    size_t rowBytes_ = 0;
    uint32_t paletteSize_ = 0;
    std::array<uint32_t, 256> palette_{};  // 0x00BBGGRR
};

// The whole picture as packed rows in the decoder's format.
Image DecodeBmp(std::span<const uint8_t> file, const ImageLimits& limits = {});

struct BmpWriteOptions {
    // Index8 rows: the colours, 0x00RRGGBB; their count is ColorsUsed.
    std::span<const uint32_t> Palette;
    int32_t PixelsPerMeter = 0;
};

// A packed DIB: the info header, the palette, then the rows bottom-up, each
// padded to four bytes. Rgb24 and Bgr24 rows become 24-bit pixels, Rgba32 and
// Bgra32 32-bit ones, Index8 8-bit ones with the options' palette. Raises
// "empty image" for no rows.
std::vector<uint8_t> EncodeDib(const PixelRows& rows, const BmpWriteOptions& options = {});
// A BMP file of a packed DIB: the file header in front of it. The pixels
// start after the DIB's info header and palette (a DIB too short to hold its
// header is taken to have the 40-byte one).
std::vector<uint8_t> BmpFileOfDib(std::span<const uint8_t> dib);
// EncodeDib as a BMP file.
std::vector<uint8_t> EncodeBmp(const PixelRows& rows, const BmpWriteOptions& options = {});

}  // namespace zz::codec
