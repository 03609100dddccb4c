// The PNG reader against files written by an independent encoder, compared
// with ImageMagick's decoding of the same files (tests/data/png, made by
// tools/pngcorpus/make_png_corpus.py).
#include <gtest/gtest.h>

#include <cmath>

#include "skin/pixels/acPNG.h"
#include "codec/Png.h"
#include "skin/pixels/acPngInternal.h"
#include "TestFiles.h"

using namespace zz::skin;

namespace {

struct Reference {
    int Width, Height;
    std::vector<uint8_t> Rgba16;  // big-endian R, G, B, A
    int High(int x, int y, int c) const { return Rgba16[(size_t(y) * Width + x) * 8 + size_t(c) * 2]; }
};

// Header values read straight from the file, not through the reader.
struct FileHeader {
    int Width, Height, Depth, ColorType;
};
FileHeader ReadFileHeader(const std::vector<uint8_t>& f) {
    auto be32 = [&](size_t at) { return f[at] << 24 | f[at + 1] << 16 | f[at + 2] << 8 | f[at + 3]; };
    return {be32(16), be32(20), f[24], f[25]};
}

int ExpectedBits(const FileHeader& h) {
    switch (h.ColorType) {
    case 2: return 24;
    case 6: return 32;
    case 4: return 8;
    default: return h.Depth == 1 ? 1 : h.Depth <= 4 ? 4 : 8;
    }
}

class PngCorpusTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PngCorpusTest, MatchesIndependentDecoderPixelForPixel) {
    const std::string name = GetParam();
    const auto file = ReadTestFile(PngCorpus(name + ".png"));
    ASSERT_FALSE(file.empty()) << name;
    const FileHeader h = ReadFileHeader(file);
    const Reference ref{h.Width, h.Height, ReadTestFile(PngCorpus(name + ".rgba"))};
    ASSERT_EQ(ref.Rgba16.size(), size_t(h.Width) * h.Height * 8);

    const TacPngImage img = LoadPng(file);
    ASSERT_EQ(img.Width, h.Width);
    ASSERT_EQ(img.Height, h.Height);
    EXPECT_EQ(img.BitsPerPixel, ExpectedBits(h));
    EXPECT_EQ(img.Stride % 4, 0);
    for (int y = 0; y < h.Height; ++y)
        for (int x = 0; x < h.Width; ++x) {
            const TColor c = img.ColorAt(x, y);
            ASSERT_EQ(RedOf(c), ref.High(x, y, 0)) << name << " at " << x << "," << y;
            ASSERT_EQ(GreenOf(c), ref.High(x, y, 1)) << name << " at " << x << "," << y;
            ASSERT_EQ(BlueOf(c), ref.High(x, y, 2)) << name << " at " << x << "," << y;
            if (img.BitsPerPixel == 32) {
                ASSERT_EQ(img.AlphaAt(x, y), ref.High(x, y, 3)) << name;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(EveryTypeDepthAndInterlace, PngCorpusTest,
                         ::testing::Values("grey-1-p", "grey-1-i", "grey-2-p", "grey-2-i", "grey-4-p", "grey-4-i",
                                           "grey-8-p", "grey-8-i", "grey-16-p", "grey-16-i", "rgb-8-p", "rgb-8-i",
                                           "rgb-16-p", "rgb-16-i", "palette-1-p", "palette-1-i", "palette-2-p",
                                           "palette-2-i", "palette-4-p", "palette-4-i", "palette-8-p", "palette-8-i",
                                           "greyalpha-8-p", "greyalpha-8-i", "greyalpha-16-p", "greyalpha-16-i",
                                           "rgba-8-p", "rgba-8-i", "rgba-16-p", "rgba-16-i", "tiny-rgba-8-i-1x1",
                                           "tiny-grey-1-i-3x2", "tiny-palette-2-i-5x9", "trns-grey-8-p",
                                           "trns-rgb-16-p", "trns-palette-4-p", "im-png24-i", "im-png32-p", "im-png8-p",
                                           "im-grey-i"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

TEST(PngReader, GammaCorrectsBetweenFileGammaAndDisplayGamma) {
    // gAMA 100000 is a file gamma of 1.0: every sample v shows as
    // 255 * (v / 255) ^ (1 / 2.2). The file holds the samples of rgb-8-p.png,
    // whose plain decoding is the reference (ImageMagick would apply the
    // chunk itself).
    const auto file = ReadTestFile(PngCorpus("gama-rgb-8-p.png"));
    const Reference ref{13, 11, ReadTestFile(PngCorpus("rgb-8-p.rgba"))};
    const TacPngImage img = LoadPng(file);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) {
            const auto expect = [&](int c) {
                return int(std::lround(255 * std::pow(ref.High(x, y, c) / 255.0, 1 / 2.2)));
            };
            const TColor c = img.ColorAt(x, y);
            ASSERT_EQ(RedOf(c), expect(0));
            ASSERT_EQ(GreenOf(c), expect(1));
            ASSERT_EQ(BlueOf(c), expect(2));
        }
}

TEST(PngReader, TransparencyChunkNamesAColourWithoutAddingAlpha) {
    struct Case {
        const char* file;
        int bits;
        TColor transparent;
        TColor background;
    };
    const Case cases[] = {
        {"trns-grey-8-p.png", 8, RGBColor(255, 255, 255), RGBColor(128, 128, 128)},
        // 16-bit samples keep their high byte: 0x1234, 0xFF00, 0x00FF.
        {"trns-rgb-16-p.png", 24, RGBColor(0x12, 0xFF, 0x00), RGBColor(0x80, 0x40, 0x20)},
        // Palette entry 2 (alpha 0) is (106, 234, 197); bKGD names entry 5.
        {"trns-palette-4-p.png", 4, RGBColor(106, 234, 197), RGBColor(9, 13, 110)},
    };
    for (const Case& c : cases) {
        const TacPngImage img = LoadPng(ReadTestFile(PngCorpus(c.file)));
        EXPECT_EQ(img.BitsPerPixel, c.bits) << c.file;
        ASSERT_TRUE(img.TransparentColor.has_value()) << c.file;
        EXPECT_EQ(*img.TransparentColor, c.transparent) << c.file;
        EXPECT_EQ(img.BackgroundColor, c.background) << c.file;
    }
}

TEST(PngReader, WithoutBackgroundChunkTheBackgroundIsWhite) {
    const TacPngImage img = LoadPng(ReadTestFile(PngCorpus("rgb-8-p.png")));
    EXPECT_EQ(img.BackgroundColor, 0xFFFFFF);
    EXPECT_FALSE(img.TransparentColor.has_value());
}

TEST(PngReader, ReadsThePlayersStopImage) {
    const TacPngImage img = LoadPng(ReadTestFile(Resource("icons/04-stop.png")));
    EXPECT_EQ(img.Width, 128);
    EXPECT_EQ(img.Height, 128);
    EXPECT_EQ(img.BitsPerPixel, 32);
    EXPECT_EQ(img.AlphaAt(0, 0), 0);
    EXPECT_EQ(img.AlphaAt(64, 64), 255);
}

TEST(PngFilter, PaethPicksTheNearestNeighbourWithTiesToLeftThenUpper) {
    // Estimate p = a + b - c; distances to left a, upper b, upper-left c.
    struct Case {
        int A, B, C, Expected;
    };
    const Case cases[] = {
        {100, 0, 0, 100},      // p 100: a at 0, b and c at 100
        {0, 100, 0, 100},      // p 100: b at 0
        {10, 30, 20, 20},      // p 20: c at 0, a and b at 10
        {200, 250, 255, 200},  // p 195: a 5, b 55, c 60
        // Upper against upper-left, equally near (2a + b = 3c, b != c): upper.
        {5, 20, 10, 20},   // p 15: a 10, b 5, c 5
        {40, 10, 30, 10},  // p 20: a 20, b 10, c 10
        // Left against upper-left, equally near (a + 2b = 3c, a != c): left.
        {0, 15, 10, 0},      // p 5: a 5, b 10, c 5
        {30, 0, 10, 30},     // p 20: a 10, b 20, c 10
        {255, 255, 0, 255},  // p 510: a and b 255, c 510
    };
    for (const Case& c : cases)
        EXPECT_EQ(png_detail::Paeth(c.A, c.B, c.C), c.Expected) << c.A << ", " << c.B << ", " << c.C;
}

}  // namespace

// The tools' one PNG writer, read back by the player's reader: every channel
// in its place for each row layout the tools hand over.
TEST(PngWriter, RowsOfEachLayoutReadBackThroughTheReader) {
    // Two rows of three pixels, colours (R, G, B, A) chosen so that a swapped
    // channel or a row read from the wrong end shows.
    const uint8_t kPixels[2][3][4] = {{{255, 0, 0, 10}, {0, 255, 0, 20}, {0, 0, 255, 30}},
                                      {{1, 2, 3, 40}, {250, 128, 7, 50}, {9, 99, 199, 255}}};
    const struct {
        const char* What;
        zz::codec::PixelFormat Format;
        zz::codec::PngAlpha Alpha;
        int Bits;
    } kCases[] = {
        {"RGB", zz::codec::PixelFormat::Rgb24, zz::codec::PngAlpha::Keep, 24},
        {"BGR", zz::codec::PixelFormat::Bgr24, zz::codec::PngAlpha::Keep, 24},
        {"RGBA", zz::codec::PixelFormat::Rgba32, zz::codec::PngAlpha::Keep, 32},
        {"BGRA kept", zz::codec::PixelFormat::Bgra32, zz::codec::PngAlpha::Keep, 32},
        {"BGRA, alpha dropped", zz::codec::PixelFormat::Bgra32, zz::codec::PngAlpha::Drop, 24},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.What);
        const int bytes = zz::codec::BytesPerPixel(c.Format);
        const bool bgr = c.Format == zz::codec::PixelFormat::Bgr24 || c.Format == zz::codec::PixelFormat::Bgra32;
        std::vector<uint8_t> rows;
        for (const auto& row : kPixels)
            for (const auto& p : row) {
                rows.insert(rows.end(), {bgr ? p[2] : p[0], p[1], bgr ? p[0] : p[2]});
                if (bytes == 4) rows.push_back(p[3]);
            }
        const auto file =
            zz::codec::EncodePng(zz::codec::PixelRows{rows.data(), 3, 2, size_t(3 * bytes), c.Format}, c.Alpha);
        const FileHeader header = ReadFileHeader(file);
        EXPECT_EQ(header.Width, 3);
        EXPECT_EQ(header.Height, 2);
        EXPECT_EQ(header.Depth, 8);
        EXPECT_EQ(header.ColorType, c.Bits == 32 ? 6 : 2);
        const TacPngImage image = LoadPng(file);
        ASSERT_EQ(image.BitsPerPixel, c.Bits);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const uint8_t* p = kPixels[y][x];
                EXPECT_EQ(image.ColorAt(x, y), RGBColor(p[0], p[1], p[2])) << x << "," << y;
                EXPECT_EQ(image.AlphaAt(x, y), c.Bits == 32 ? p[3] : 255) << x << "," << y;
            }
    }
    EXPECT_THROW(zz::codec::EncodePng(zz::codec::PixelRows{}), zz::codec::ECodecError);
}
