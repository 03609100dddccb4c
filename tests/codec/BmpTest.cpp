/*
 * Checks the BMP header layouts, the writer (EncodeBmp, EncodeDib, BmpFileOfDib) and the reader
 * (DecodeBmp, BmpDecoder) against byte offsets counted by hand. Test files come either from the
 * writer, fed Pattern images, or from File, which builds a DIB field by field. File lets reader
 * tests set things the writer is not shown producing: negative heights, sparse palettes,
 * compression values. Written files are decoded back and compared channel by channel, with red and
 * blue exchanged wherever the stored order is blue first. Failures are compared by the exact text
 * ErrorOf catches, so any change to a message breaks these tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codec/Bmp.h"

namespace zz::codec {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads four bytes at `at` as a little-endian value, the byte order of every BMP field; for
// example, 0x44 0x33 0x22 0x11 gives 0x11223344.
uint32_t U32At(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

Image Pattern(int width, int height, PixelFormat format) {
    Image image;
    image.Width = width;
    image.Height = height;
    image.Format = format;
    image.Pixels.resize(image.Stride() * size_t(height));
    // Fills every byte of the Stride() * height buffer with i * 13 + i / 7, cut to eight bits, so
    // neighbouring channels differ and a swapped or shifted channel shows.
    for (size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = uint8_t(i * 13 + i / 7);
    return image;
}

// A BMP file as its headers describe it: `rows` in stored order, each padded
// here to four bytes.
Bytes File(int width, int signedHeight, int bitCount, const std::vector<uint32_t>& palette,
           const std::vector<Bytes>& rows, uint32_t compression = kBmpRgb) {
    BmpInfoHeader info;
    info.Size.Set(40);
    info.Width.Set(uint32_t(width));
    // A negative height is stored as its two's-complement bits, and DecodeBmp then reads the rows
    // top-down.
    info.Height.Set(uint32_t(signedHeight));
    info.Planes.Set(1);
    info.BitCount.Set(uint16_t(bitCount));
    info.Compression.Set(compression);
    // An empty palette leaves ColorsUsed at 0; the palette-truncation case below depends on an
    // 8-bit file then wanting 256 entries.
    info.ColorsUsed.Set(uint32_t(palette.size()));
    Bytes body(sizeof info);
    WriteHeaderBytes(info, body);
    if (compression == kBmpBitfields) body.insert(body.end(), 12, 0);  // the three masks
    // Each entry goes out low byte first, as blue, green, red and a zero byte: 0x123456 becomes 56
    // 34 12 00.
    for (uint32_t c : palette) body.insert(body.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
    for (Bytes row : rows) {
        // Rounds each row up to a multiple of four: 2 bytes become 4, 9 become 12. `row` is a
        // copy, so the caller's rows stay as given.
        row.resize((row.size() + 3) & ~size_t(3), 0);
        body.insert(body.end(), row.begin(), row.end());
    }
    // The 14-byte file header goes in front, so the tests' offsets count the info header from byte
    // 14.
    return BmpFileOfDib(body);
}

// Any exception other than ECodecError passes through and fails the calling test.
std::string ErrorOf(const Bytes& file, const ImageLimits& limits = {}) {
    try {
        DecodeBmp(file, limits);
    } catch (const ECodecError& e) {
        return e.what();
    }
    return "no error";
}

TEST(BmpHeaders, FieldsSitAtTheirFileOffsets) {
    BmpFileHeader file;
    file.FileSize.Set(0x11223344);
    file.PixelOffset.Set(54);
    Bytes bytes(sizeof file);
    WriteHeaderBytes(file, bytes);
    // The layout is 'B','M', the size, two zero reserved words, then the pixel offset, with no
    // padding between fields.
    EXPECT_EQ(bytes, (Bytes{'B', 'M', 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 54, 0, 0, 0}));

    BmpInfoHeader info;
    info.Height.Set(uint32_t(-7));
    info.BitCount.Set(24);
    info.ColorsUsed.Set(3);
    Bytes infoBytes(sizeof info);
    WriteHeaderBytes(info, infoBytes);
    EXPECT_EQ(U32At(infoBytes, 8), uint32_t(-7));
    EXPECT_EQ(infoBytes[14], 24);
    EXPECT_EQ(U32At(infoBytes, 32), 3u);
    // GetSigned turns the stored 0xFFFFFFF9 back into -7.
    EXPECT_EQ(ReadHeaderBytes<BmpInfoHeader>(infoBytes).Height.GetSigned(), -7);
}

TEST(BmpWriter, TwentyFourBitFileIsBottomUpWithPaddedRowsAndReadsBack) {
    const Image picture = Pattern(5, 3, PixelFormat::Rgb24);  // 15 bytes a row: one byte of padding
    const Bytes file = EncodeBmp(picture.Rows());
    // 5 pixels × 3 bytes = 15, padded to 16; three rows give 48 bytes, plus the 14 + 40 header
    // bytes, 102 in all.
    ASSERT_EQ(file.size(), 14u + 40u + 16u * 3u);
    EXPECT_EQ(U32At(file, 2), file.size());
    EXPECT_EQ(U32At(file, 10), 54u);
    EXPECT_EQ(U32At(file, 14 + 8), 3u) << "positive height: bottom-up";
    EXPECT_EQ(U32At(file, 14 + 20), 16u * 3u) << "image size";
    // The first stored row is the picture's last, blue-green-red, padded with zero.
    const uint8_t* last = picture.Row(2);
    // Rows are stored last first and each pixel blue first, so byte 54 holds the last row's red
    // byte, last[2].
    EXPECT_EQ(file[54], last[2]);
    EXPECT_EQ(file[55], last[1]);
    EXPECT_EQ(file[56], last[0]);
    EXPECT_EQ(file[54 + 15], 0);

    const Image read = DecodeBmp(file);
    ASSERT_EQ(read.Format, PixelFormat::Bgr24);
    ASSERT_EQ(read.Width, 5);
    ASSERT_EQ(read.Height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(read.Row(y)[x * 3 + c], picture.Row(y)[x * 3 + 2 - c]);
}

TEST(BmpWriter, ThirtyTwoBitRowsKeepTheirAlpha) {
    const Image bgra = Pattern(3, 4, PixelFormat::Bgra32);
    // Bgra32 already has the stored order, so the bytes come back unchanged.
    const Image read = DecodeBmp(EncodeBmp(bgra.Rows()));
    EXPECT_EQ(read.Format, PixelFormat::Bgra32);
    EXPECT_EQ(read.Pixels, bgra.Pixels);

    const Image rgba = Pattern(3, 4, PixelFormat::Rgba32);
    // Rgba32 rows are written with red and blue exchanged and read back as Bgra32, so bytes 0 and
    // 2 of each pixel trade places while alpha stays put.
    const Image swapped = DecodeBmp(EncodeBmp(rgba.Rows()));
    for (size_t i = 0; i < rgba.Pixels.size(); i += 4) {
        EXPECT_EQ(swapped.Pixels[i], rgba.Pixels[i + 2]);
        EXPECT_EQ(swapped.Pixels[i + 2], rgba.Pixels[i]);
        EXPECT_EQ(swapped.Pixels[i + 3], rgba.Pixels[i + 3]);
    }
}

TEST(BmpWriter, EightBitFileCarriesItsPaletteAndResolution) {
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    const Bytes indexes = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0};  // 5 x 2
    BmpWriteOptions options;
    options.Palette = palette;
    options.PixelsPerMeter = 2835;
    const Bytes file = EncodeBmp(PixelRows{indexes.data(), 5, 2, 5, PixelFormat::Index8}, options);
    // The pixels start after the 54 header bytes and five four-byte entries: 54 + 20 = 74.
    EXPECT_EQ(U32At(file, 10), 14u + 40u + 5u * 4u);
    EXPECT_EQ(file[14 + 14], 8);
    EXPECT_EQ(U32At(file, 14 + 24), 2835u);
    EXPECT_EQ(U32At(file, 14 + 28), 2835u);
    EXPECT_EQ(U32At(file, 14 + 32), 5u) << "colours used";
    // Byte 54 + 16 opens the fifth entry, 0x123456, and its blue byte 0x56 comes first.
    EXPECT_EQ(file[54 + 4 * 4], 0x56) << "palette entries blue first";

    const Image read = DecodeBmp(file);
    ASSERT_EQ(read.Format, PixelFormat::Bgr24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            // Indexes are expanded through the palette into Bgr24, so p[0] is the colour's low
            // byte: index 1, 0xFF0000, reads 0x00, 0x00, 0xFF.
            const uint32_t c = palette[indexes[size_t(y * 5 + x)]];
            const uint8_t* p = read.Row(y) + x * 3;
            EXPECT_EQ(p[0], uint8_t(c));
            EXPECT_EQ(p[1], uint8_t(c >> 8));
            EXPECT_EQ(p[2], uint8_t(c >> 16));
        }
}

TEST(BmpWriter, NothingToWriteIsAnErrorAndAnEmptyDibGetsABareFileHeader) {
    EXPECT_THROW(EncodeDib(PixelRows{}), ECodecError);
    const Bytes bare = BmpFileOfDib({});
    ASSERT_EQ(bare.size(), 14u);
    EXPECT_EQ(U32At(bare, 2), 14u);
    // The pixel offset still reads 54, although the file holds only its 14 header bytes.
    EXPECT_EQ(U32At(bare, 10), 54u);
}

TEST(BmpReader, OneAndFourBitTopDownRowsUseThePalette) {
    // Two colours given of the 16 a 4-bit file may have: indexes past them are black.
    const Bytes four = File(3, -2, 4, {0x112233, 0x445566}, {{0x01, 0x20}, {0x10, 0x00}});
    const Image a = DecodeBmp(four);
    ASSERT_EQ(a.Height, 2);
    // The high nibble comes first, so row 0's 0x01 0x20 holds indexes 0, 1, 2; index 2 has no
    // entry and reads black. Row 1's 0x10 0x00 gives 1, 0, 0.
    const Bytes expectedA = {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0,    0,    0,
                             0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x33, 0x22, 0x11};
    EXPECT_EQ(a.Pixels, expectedA);

    const Bytes one = File(10, 2, 1, {0x000000, 0xFFFFFF}, {{0b10000000, 0b01000000}, {0b00000001, 0}});
    const Image b = DecodeBmp(one);
    // Bottom-up: the second stored row is the top one.
    EXPECT_EQ(b.Row(0)[7 * 3], 0xFF);
    EXPECT_EQ(b.Row(0)[6 * 3], 0x00);
    EXPECT_EQ(b.Row(1)[0], 0xFF);
    EXPECT_EQ(b.Row(1)[9 * 3], 0xFF);
    EXPECT_EQ(b.Row(1)[8 * 3], 0x00);
}

TEST(BmpReader, DecoderLeavesTheBytesPastEachRow) {
    const Image picture = Pattern(3, 2, PixelFormat::Bgr24);
    const Bytes file = EncodeBmp(picture.Rows());
    const BmpDecoder decoder(file);
    Bytes rows(2 * 12, 0xAB);
    // The 9-byte rows go, top row first, into slots 12 bytes apart; bytes 9..11 and 21..23 must
    // keep 0xAB.
    decoder.ReadRows(rows.data(), 12);
    EXPECT_TRUE(std::equal(picture.Row(1), picture.Row(1) + 9, rows.begin() + 12));
    EXPECT_EQ(rows[9], 0xAB);
    EXPECT_EQ(rows[23], 0xAB);
}

TEST(BmpReader, EveryMalformedFileFailsWithItsText) {
    // A 4 x 2 image, 78 bytes in all; each malformed copy below changes one thing in it.
    const Bytes good = File(4, 2, 24, {}, {Bytes(12, 1), Bytes(12, 2)});
    ASSERT_EQ(ErrorOf(good), "no error");

    Bytes notBmp = good;
    notBmp[0] = 'X';
    Bytes header = good;
    header[14] = 12;  // an OS/2 core header
    Bytes cut = good;
    cut.resize(cut.size() - 1);
    Bytes hugeOffset = good;
    // Byte 13 is the high byte of the pixel offset at byte 10, so the offset rises past
    // 0x7F000000.
    hugeOffset[13] = 0x7F;
    // The info header's size field: one byte more than the file holds after
    // the file header, and a value near 4 GiB.
    Bytes longHeader = good;
    // 78 - 14 + 1 = 65, one byte more than follows the file header.
    longHeader[14] = uint8_t(good.size() - 14 + 1);
    Bytes hugeHeader = good;
    for (int i = 14; i < 18; ++i) hugeHeader[size_t(i)] = 0xFF;
    struct Case {
        const char* what;
        Bytes file;
        std::string expected;
    };
    const Case cases[] = {
        {"not BM", notBmp, "not a BMP file"},
        {"too short", Bytes(good.begin(), good.begin() + 53), "not a BMP file"},
        {"core header", header, "unsupported header"},
        {"header longer than the file", longHeader, "unsupported header"},
        {"header size near 4 GiB", hugeHeader, "unsupported header"},
        {"lowest height", File(4, INT32_MIN, 24, {}, {}), "bad height"},
        {"no width", File(0, 2, 24, {}, {}), "size 0 x 2 is not supported"},
        {"16 bits", File(4, 2, 16, {}, {Bytes(8), Bytes(8)}), "16 bits per pixel are not supported"},
        {"run-length", File(4, 2, 8, {0}, {Bytes(4), Bytes(4)}, 1), "compressed bitmaps are not supported"},
        {"24-bit bit fields", File(4, 2, 24, {}, {Bytes(12), Bytes(12)}, kBmpBitfields),
         "compressed bitmaps are not supported"},
        {"pixels cut", cut, "the pixel data is truncated"},
        {"pixels past the end", hugeOffset, "the pixel data is truncated"},
        {"8 bits, neither palette nor pixels", File(1, 1, 8, {}, {}), "the pixel data is truncated"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.file), c.expected) << c.what;

    // The palette lies before the pixels: a file whose pixel offset points
    // into the info header holds the pixels but not the 256 colours.
    Bytes palette = File(1, 1, 8, {}, {Bytes(4)});
    // Offset 14 leaves no room for 256 four-byte colours before the pixels, yet the single padded
    // row still fits in the file.
    palette[10] = 14;
    palette[11] = 0;
    EXPECT_EQ(ErrorOf(palette), "the palette is truncated");

    // A first limit of 3 is below the width 4, and a second of 7 is below the 8 pixels of 4 x 2;
    // {4, 8} passes, so a size equal to a limit is allowed.
    EXPECT_EQ(ErrorOf(good, ImageLimits{3, 100}), "size 4 x 2 is not supported");
    EXPECT_EQ(ErrorOf(good, ImageLimits{100, 7}), "size 4 x 2 is not supported");
    EXPECT_EQ(ErrorOf(good, ImageLimits{4, 8}), "no error");
}

TEST(BmpReader, ThirtyTwoBitBitFieldsAreReadAsPlainPixels) {
    // The three masks File adds are zero, yet the 32-bit pixel decodes unchanged, as it would with
    // no compression.
    const Bytes file = File(1, 1, 32, {}, {{1, 2, 3, 4}}, kBmpBitfields);
    EXPECT_EQ(DecodeBmp(file).Pixels, (Bytes{1, 2, 3, 4}));
}

}  // namespace
}  // namespace zz::codec
