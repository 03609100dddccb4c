// The PNG writer the tools use: the pixel bytes in its image data, for each
// input order, read back by inflating the one IDAT chunk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/Png.h"
#include "codec/Zlib.h"

namespace zz::codec {
namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The filter-type byte and the pixels of each row, as stored: the signature
// (8 bytes) and IHDR (4 + 4 + 13 + 4) come first, then IDAT.
std::vector<uint8_t> StoredRows(const std::vector<uint8_t>& png, size_t expectedSize, int& colourType) {
    colourType = png.at(8 + 8 + 9);
    const size_t idat = 8 + 25;
    EXPECT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    const uint32_t length = BigEndian32(png, idat);
    const std::span<const uint8_t> body(png.data() + idat + 8, length);
    return Inflate(body, expectedSize, InflateLimits{}).Data;
}

TEST(PngWriter, PixelsAreStoredRedGreenBlueWhateverTheInputOrder) {
    // Two pixels: red, green, blue 10, 20, 30 and 40, 50, 60; alpha 70 and 80.
    struct Case {
        const char* name;
        PixelFormat format;
        std::vector<uint8_t> input;
        PngAlpha alpha;
        int colourType;
        std::vector<uint8_t> stored;
    } cases[] = {
        {"RGB", PixelFormat::Rgb24, {10, 20, 30, 40, 50, 60}, PngAlpha::Keep, 2, {0, 10, 20, 30, 40, 50, 60}},
        {"BGR", PixelFormat::Bgr24, {30, 20, 10, 60, 50, 40}, PngAlpha::Keep, 2, {0, 10, 20, 30, 40, 50, 60}},
        {"RGBA kept",
         PixelFormat::Rgba32,
         {10, 20, 30, 70, 40, 50, 60, 80},
         PngAlpha::Keep,
         6,
         {0, 10, 20, 30, 70, 40, 50, 60, 80}},
        {"BGRA kept",
         PixelFormat::Bgra32,
         {30, 20, 10, 70, 60, 50, 40, 80},
         PngAlpha::Keep,
         6,
         {0, 10, 20, 30, 70, 40, 50, 60, 80}},
        {"BGRA dropped",
         PixelFormat::Bgra32,
         {30, 20, 10, 70, 60, 50, 40, 80},
         PngAlpha::Drop,
         2,
         {0, 10, 20, 30, 40, 50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelRows rows;
        rows.Data = c.input.data();
        rows.Width = 2;
        rows.Height = 1;
        rows.Stride = c.input.size();
        rows.Format = c.format;
        int colourType = -1;
        EXPECT_EQ(StoredRows(EncodePng(rows, c.alpha), c.stored.size(), colourType), c.stored);
        EXPECT_EQ(colourType, c.colourType);
    }
}

}  // namespace
}  // namespace zz::codec
