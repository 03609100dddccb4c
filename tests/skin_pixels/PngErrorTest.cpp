// Each error of the PNG reader on a damaged file. The files are assembled
// here chunk by chunk (with correct CRCs unless the case breaks them).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "codec/Zlib.h"
#include "skin/pixels/acPNG.h"

using namespace zz::skin;
namespace msg = zz::skin::png_messages;

namespace {

using Bytes = std::vector<uint8_t>;

void Be32(Bytes& out, uint32_t v) {
    // Writes the most significant byte first, as PNG's lengths, sizes and CRCs require.
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

Bytes Chunk(const char* type, const Bytes& body) {
    Bytes out;
    Be32(out, uint32_t(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    // The CRC covers the type and body but not the length.
    Be32(out, zz::codec::Crc32(typed));
    return out;
}

Bytes Header(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint8_t compression = 0, uint8_t interlace = 0) {
    Bytes b;
    Be32(b, w);
    Be32(b, h);
    // The byte between compression and interlace, the filter method, is always written as 0.
    b.insert(b.end(), {depth, type, compression, 0, interlace});
    return Chunk("IHDR", b);
}

Bytes Deflate(const Bytes& raw) { return zz::codec::Deflate(raw); }

// A 2 x 2 truecolour picture: filter byte 0 and six bytes per row.
Bytes RawRgb2x2() { return {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12}; }

Bytes Png(std::initializer_list<Bytes> chunks) {
    // The eight-byte PNG signature opens every file built here.
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

// The smallest well-formed file: header, one data chunk and the end chunk.
Bytes GoodRgb() { return Png({Header(2, 2, 8, 2), Chunk("IDAT", Deflate(RawRgb2x2())), Chunk("IEND", {})}); }

// Only EPNGError is caught; any other exception passes through to the test.
std::string ErrorOf(const Bytes& file) {
    try {
        LoadPng(file);
    } catch (const EPNGError& e) {
        return e.what();
    }
    return "(no error)";
}

struct DamageCase {
    const char* what;
    std::function<Bytes()> make;
    const char* message;
};

const DamageCase kCases[] = {
    {"bad signature",
     [] {
         Bytes b = GoodRgb();
         b[1] = 'Q';
         return b;
     },
     msg::kInvalidFormat},
    {"first chunk not IHDR",
     [] {
         // The data chunk comes before the header.
         return Png({Chunk("IDAT", Deflate(RawRgb2x2())), Header(2, 2, 8, 2)});
     },
     msg::kInvalidFormat},
    {"zero width",
     [] {
         return Png({Header(0, 2, 8, 2), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kInvalidFormat},
    {"truncated chunk",
     [] {
         Bytes b = GoodRgb();
         // The end chunk is 12 bytes, so cutting 20 also removes the last 8 bytes of the data
         // chunk, its CRC among them.
         b.resize(b.size() - 20);
         return b;
     },
     msg::kInvalidFormat},
    {"no image data",
     [] {
         return Png({Header(2, 2, 8, 2), Chunk("IEND", {})});
     },
     msg::kInvalidFormat},
    {"row filter 5",
     [] {
         Bytes raw = RawRgb2x2();
         // Row filter types run from 0 to 4, so 5 is out of range.
         raw[0] = 5;
         return Png({Header(2, 2, 8, 2), Chunk("IDAT", Deflate(raw))});
     },
     msg::kInvalidFormat},
    {"too large",
     [] {
         // A 5000 x 5000 header with only 2 x 2 worth of data is rejected by size first.
         return Png({Header(5000, 5000, 8, 2), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kInvalidFormat},
    {"compression method 1",
     [] {
         return Png({Header(2, 2, 8, 2, 1), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kCompressionScheme},
    {"palette of 4 bytes",
     [] {
         // A palette must be a whole number of 3-byte entries; the data is two rows of a filter
         // byte and two one-byte indices.
         return Png({Header(2, 2, 8, 3), Chunk("PLTE", {1, 2, 3, 4}), Chunk("IDAT", Deflate({0, 0, 0, 0, 0, 0}))});
     },
     msg::kInvalidPalette},
    {"palette picture without palette",
     [] {
         return Png({Header(2, 2, 8, 3), Chunk("IDAT", Deflate({0, 0, 0, 0, 0, 0}))});
     },
     msg::kInvalidPalette},
    {"CRC of IDAT broken",
     [] {
         Bytes b = GoodRgb();
         // The last 12 bytes are the end chunk, so the 13th byte from the end is the last byte of
         // the data chunk's CRC.
         b[b.size() - 13] ^= 1;
         return b;
     },
     msg::kCrcError},
    {"not a zlib stream",
     [] {
         // Five arbitrary bytes that do not begin a valid zlib stream.
         return Png({Header(2, 2, 8, 2), Chunk("IDAT", {0x12, 0x34, 0x56, 0x78, 0x9A})});
     },
     msg::kCompressionError},
    {"stream too short",
     [] {
         Bytes raw = RawRgb2x2();
         // Eight bytes hold the first 7-byte row and only the filter byte of the second.
         raw.resize(8);
         return Png({Header(2, 2, 8, 2), Chunk("IDAT", Deflate(raw))});
     },
     msg::kCompressionError},
    {"more data than the picture",
     [] {
         Bytes raw = RawRgb2x2();
         // A third 7-byte row follows, which a 2-row picture has no room for.
         raw.insert(raw.end(), {0, 1, 2, 3, 4, 5, 6});
         return Png({Header(2, 2, 8, 2), Chunk("IDAT", Deflate(raw))});
     },
     msg::kExtraData},
    {"bytes after the stream",
     [] {
         Bytes z = Deflate(RawRgb2x2());
         // The zlib stream is whole, but a stray zero byte follows it inside the chunk.
         z.push_back(0);
         return Png({Header(2, 2, 8, 2), Chunk("IDAT", z)});
     },
     msg::kExtraData},
    {"colour type 5",
     [] {
         // Colour type 5 is not a defined PNG colour type.
         return Png({Header(2, 2, 8, 5), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kInvalidColorFormat},
    {"unknown critical chunk",
     [] {
         // An uppercase first letter marks a chunk as critical, so an unknown one must stop the
         // decode; the lowercase "zzZZ" further down is ancillary and skipped.
         return Png({Header(2, 2, 8, 2), Chunk("ZZZZ", {}), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kCriticalChunk},
    {"bit depth 3",
     [] {
         return Png({Header(2, 2, 3, 0), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kBadDepth},
    {"truecolour tRNS of 3 bytes",
     [] {
         // Truecolour transparency takes three 2-byte samples, 6 bytes in all, not 3.
         return Png({Header(2, 2, 8, 2), Chunk("tRNS", {1, 2, 3}), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kSampleCount},
    {"tRNS on a picture with alpha",
     [] {
         // Colour type 6 already carries alpha, so any tRNS chunk is refused.
         return Png({Header(2, 2, 8, 6), Chunk("tRNS", {0, 1}), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kSampleCount},
    {"palette in a greyscale picture",
     [] {
         // A greyscale picture may not carry a palette.
         return Png({Header(2, 2, 8, 0), Chunk("PLTE", {1, 2, 3}), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kIndexedMix},
    {"truecolour at 4 bits",
     [] {
         // Truecolour allows only depths 8 and 16.
         return Png({Header(2, 2, 4, 2), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kNoConversion},
    {"palette at 16 bits",
     [] {
         // A palette picture allows at most 8 bits.
         return Png({Header(2, 2, 16, 3), Chunk("IDAT", Deflate(RawRgb2x2()))});
     },
     msg::kNoConversion},
};

TEST(PngErrors, EachDamageGivesItsMessage) {
    for (const DamageCase& c : kCases) EXPECT_EQ(ErrorOf(c.make()), c.message) << c.what;
}

TEST(PngErrors, TheUndamagedFileDecodes) {
    const TacPngImage img = LoadPng(GoodRgb());
    // Pixel (1, 1) is read from the second row, 0, 7, 8, 9, 10, 11, 12, after its filter byte: the
    // bytes 10, 11, 12.
    EXPECT_EQ(img.ColorAt(1, 1), RGBColor(10, 11, 12));
}

TEST(PngErrors, AncillaryChunksAreSkippedEvenWhenUnknown) {
    const Bytes file =
        Png({Header(2, 2, 8, 2), Chunk("zzZZ", {9, 9}), Chunk("IDAT", Deflate(RawRgb2x2())), Chunk("IEND", {})});
    EXPECT_EQ(LoadPng(file).ColorAt(0, 0), RGBColor(1, 2, 3));
}

}  // namespace
