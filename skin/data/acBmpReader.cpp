/*
 * Decodes an in-memory BMP file into a top-down TacPixelBuffer. ReadHeader validates the file and
 * info headers and fixes bit depth, orientation, palette length and offsets. DecodeBmp then checks
 * that every source row lies inside the file and reads the palette for depths up to 8 bits. It
 * walks the output rows top to bottom, copying 24 and 32-bit rows as stored, expanding 8-bit rows
 * through precomputed pixel words and unpacking 1 and 4-bit rows index by index. Malformed input
 * ends in ESkinError through Fail.
 */
#include "skin/data/acBmpReader.h"

#include <array>
#include <cstring>
#include <string>

#include "skin/data/SkinError.h"

namespace zz::skin {
namespace {

// Fixed file header size and smallest accepted info header; a larger info header is allowed and
// only moves where the palette starts.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void Fail(const std::string& what) { throw ESkinError("Invalid bitmap: " + what); }

struct TacBmpHeader {
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t paletteSize = 0;
    size_t paletteOffset = 0;
    size_t pixelOffset = 0;
};

TacBmpHeader ReadHeader(std::span<const uint8_t> file) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') Fail("not a BMP file");
    const uint8_t* info = file.data() + kFileHeaderSize;
    const uint32_t infoSize = U32(info);
    // The file is already at least 54 bytes here, so the subtraction cannot wrap.
    if (infoSize < kInfoHeaderSize || infoSize > file.size() - kFileHeaderSize) Fail("unsupported header");
    TacBmpHeader h;
    h.width = static_cast<int32_t>(U32(info + 4));
    h.height = static_cast<int32_t>(U32(info + 8));
    h.bitCount = U16(info + 14);
    h.compression = U32(info + 16);
    h.pixelOffset = U32(file.data() + 10);
    h.paletteOffset = kFileHeaderSize + infoSize;
    // A negative height marks a top-down file; INT32_MIN is refused because its negation does not
    // fit in int32_t.
    if (h.height < 0) {
        if (h.height == INT32_MIN) Fail("bad height");
        h.topDown = true;
        h.height = -h.height;
    }
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxImageSide || h.height > kMaxImageSide ||
        int64_t(h.width) * h.height > kMaxImagePixels)
        Fail("size " + std::to_string(h.width) + " x " + std::to_string(h.height) + " is not supported");
    const bool palettised = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8;
    if (!palettised && h.bitCount != 24 && h.bitCount != 32)
        Fail(std::to_string(h.bitCount) + " bits per pixel are not supported");
    if (h.compression != kBiRgb && !(h.bitCount == 32 && h.compression == kBiBitfields))
        Fail("compressed bitmaps are not supported");
    if (palettised) {
        const uint32_t used = U32(info + 32);
        const uint32_t maxColors = 1u << h.bitCount;
        // A used-colour count of zero, or one above what the depth can address, means a full
        // palette: a 4-bit file stating 0 gets 16 entries.
        h.paletteSize = used == 0 || used > maxColors ? maxColors : used;
    }
    return h;
}

std::array<uint32_t, 256> ReadPalette(std::span<const uint8_t> file, const TacBmpHeader& h) {
    std::array<uint32_t, 256> palette{};
    if (h.paletteOffset + size_t(h.paletteSize) * 4 > file.size()) Fail("the palette is truncated");
    for (uint32_t i = 0; i < h.paletteSize; ++i) {
        const uint8_t* q = file.data() + h.paletteOffset + size_t(i) * 4;  // B, G, R, reserved
        // Packed as 0x00BBGGRR, the layout TacPixelBuffer::Pixel returns; entries past paletteSize
        // stay zero, that is black.
        palette[i] = uint32_t(q[2]) | uint32_t(q[1]) << 8 | uint32_t(q[0]) << 16;
    }
    return palette;
}

unsigned PaletteIndex(const uint8_t* row, int x, int bitCount) {
    if (bitCount == 8) return row[x];
    // In 4-bit rows the even pixel is the high nibble; in 1-bit rows the leftmost pixel is the top
    // bit, so x = 3 reads bit 4 of byte 0.
    if (bitCount == 4) return (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

// The palette as the numbers whose three low bytes, lowest first, are the
// bytes a pixel is stored as (B, G, R). Entries past the palette stay black.
std::array<uint32_t, 256> PixelWords(const std::array<uint32_t, 256>& palette) {
    std::array<uint32_t, 256> words{};
    for (size_t i = 0; i < palette.size(); ++i)
        words[i] = (palette[i] >> 16 & 0xFF) | (palette[i] & 0xFF00) | (palette[i] & 0xFF) << 16;
    return words;
}

void StoreLittleEndian(uint8_t* p, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    std::memcpy(p, bytes, 4);
}

// One 8-bit row. Four pixels fill exactly three 32-bit words, so most of the
// row is written a word at a time; no byte past the row is touched.
void DecodeRow8(const uint8_t* src, int width, const std::array<uint32_t, 256>& words, uint8_t* dst) {
    int x = 0;
    for (; x + 4 <= width; x += 4, dst += 12) {
        const uint32_t a = words[src[x]], b = words[src[x + 1]], c = words[src[x + 2]], d = words[src[x + 3]];
        // The three words hold bytes a0 a1 a2 b0, then b1 b2 c0 c1, then c2 d0 d1 d2, where a0 is
        // the lowest byte of a, that is blue.
        StoreLittleEndian(dst, a | b << 24);
        StoreLittleEndian(dst + 4, b >> 8 | c << 16);
        StoreLittleEndian(dst + 8, c >> 16 | d << 8);
    }
    for (; x < width; ++x, dst += 3) {
        const uint32_t pixel = words[src[x]];
        dst[0] = uint8_t(pixel);
        dst[1] = uint8_t(pixel >> 8);
        dst[2] = uint8_t(pixel >> 16);
    }
}

}  // namespace

TacPixelBuffer DecodeBmp(std::span<const uint8_t> file) {
    const TacBmpHeader h = ReadHeader(file);
    // Rows are padded to 4 bytes: 5 pixels at 24 bits need 15 bytes and take 16; 3 pixels at 4
    // bits take 4.
    const size_t rowBytes = ((size_t(h.width) * h.bitCount + 31) / 32) * 4;
    // Testing pixelOffset first keeps file.size() - pixelOffset from wrapping.
    if (h.pixelOffset > file.size() || rowBytes * size_t(h.height) > file.size() - h.pixelOffset)
        Fail("the pixel data is truncated");
    const bool palettised = h.bitCount <= 8;
    const auto palette = palettised ? ReadPalette(file, h) : std::array<uint32_t, 256>{};
    const auto pixelWords = PixelWords(palette);
    // Every path below writes each pixel of each row.
    TacPixelBuffer out = TacPixelBuffer::ForOverwrite(
        h.width, h.height, h.bitCount == 32 ? TacPixelFormat::Bgra32 : TacPixelFormat::Bgr24);
    for (int y = 0; y < h.height; ++y) {
        // Bottom-up files store the last output row first.
        const int sourceRow = h.topDown ? y : h.height - 1 - y;
        const uint8_t* src = file.data() + h.pixelOffset + size_t(sourceRow) * rowBytes;
        uint8_t* dst = out.Row(y);
        if (!palettised) {
            // Only width times bytes per pixel are copied; the padding of dst was already cleared
            // by ForOverwrite.
            std::memcpy(dst, src, size_t(h.width) * (h.bitCount / 8));
            continue;
        }
        if (h.bitCount == 8) {
            DecodeRow8(src, h.width, pixelWords, dst);
            continue;
        }
        for (int x = 0; x < h.width; ++x) {
            const unsigned index = PaletteIndex(src, x, h.bitCount);
            // Indexes past the palette read as black, like the zeroed words used for 8-bit rows.
            const uint32_t color = index < h.paletteSize ? palette[index] : 0;
            dst[3 * x] = uint8_t(color >> 16);
            dst[3 * x + 1] = uint8_t(color >> 8);
            dst[3 * x + 2] = uint8_t(color);
        }
    }
    return out;
}

}  // namespace zz::skin
