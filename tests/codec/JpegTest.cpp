/*
 * Tests the JPEG codec by encoding small synthetic gradients and decoding them. The checks cover
 * round-trip accuracy, byte-identical files from every input order and row stride, decoding into
 * caller-owned rows, and the chroma sampling written to the frame header. They also check the
 * error text for empty, foreign, cut-short, over-limit and empty-image input. Gradient builds the
 * input pictures, ErrorOf turns a thrown ECodecError into its message, and FirstSampling reads the
 * sampling byte straight from the encoded file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "codec/Jpeg.h"

namespace zz::codec {
namespace {

using Bytes = std::vector<uint8_t>;

// Smooth colours, so the picture survives compression closely.
Image Gradient(int width, int height, PixelFormat format) {
    Image image;
    image.Width = width;
    image.Height = height;
    image.Format = format;
    // The buffer is sized from Stride() rather than width times pixel size, so Row(y) stays inside
    // it whatever padding Stride adds.
    image.Pixels.resize(image.Stride() * size_t(height));
    const bool bgr = format == PixelFormat::Bgr24 || format == PixelFormat::Bgra32;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.Row(y) + size_t(x) * BytesPerPixel(format);
            // Each channel steps by 4 per pixel, so at the widths used here nothing wraps: x = 36
            // gives red 144, and y = 20 gives green 80.
            const uint8_t r = uint8_t(x * 4), g = uint8_t(y * 4), b = 160;
            // Red and blue are swapped for the BGR orders, so every format holds the same colours;
            // the identical-file test depends on this.
            p[0] = bgr ? b : r;
            p[1] = g;
            p[2] = bgr ? r : b;
            if (BytesPerPixel(format) == 4) p[3] = uint8_t(x);  // ignored by the encoder
        }
    return image;
}

// Always decodes to Rgb24 with the given limits. Only ECodecError is caught, so any other
// exception still fails the test.
std::string ErrorOf(const Bytes& file, const ImageLimits& limits = {}) {
    try {
        DecodeJpeg(file, PixelFormat::Rgb24, limits);
    } catch (const ECodecError& e) {
        return e.what();
    }
    return "no error";
}

// The sampling factors of the first component in the baseline frame header.
int FirstSampling(const Bytes& jpeg) {
    // From the FF C0 marker at i, the bytes are: length (i+2, i+3), precision (i+4), height (i+5,
    // i+6), width (i+7, i+8), component count (i+9), first component id (i+10), then its sampling
    // byte at i+11, with horizontal in the high nibble. It returns -1 when no such marker is
    // found.
    for (size_t i = 0; i + 11 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return jpeg[i + 11];
    return -1;
}

TEST(Jpeg, EncodeThenDecodeGivesThePictureBack) {
    const Image picture = Gradient(37, 21, PixelFormat::Rgb24);
    const Bytes jpeg = EncodeJpeg(picture, 90);
    ASSERT_GT(jpeg.size(), 2u);
    // FF D8 is the start-of-image marker that every JPEG file begins with.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    const Image decoded = DecodeJpeg(jpeg);
    ASSERT_EQ(decoded.Width, 37);
    ASSERT_EQ(decoded.Height, 21);
    ASSERT_EQ(decoded.Format, PixelFormat::Rgb24);
    // Tracks the largest per-byte difference across all channels; at quality 90 it must stay
    // within 12 of 255.
    int worst = 0;
    for (size_t i = 0; i < picture.Pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(decoded.Pixels[i]) - int(picture.Pixels[i])));
    EXPECT_LE(worst, 12);
}

TEST(Jpeg, EveryInputOrderGivesTheSameFile) {
    const Bytes rgb = EncodeJpeg(Gradient(33, 17, PixelFormat::Rgb24), 90);
    EXPECT_EQ(EncodeJpeg(Gradient(33, 17, PixelFormat::Bgr24), 90), rgb);
    EXPECT_EQ(EncodeJpeg(Gradient(33, 17, PixelFormat::Rgba32), 90), rgb);
    EXPECT_EQ(EncodeJpeg(Gradient(33, 17, PixelFormat::Bgra32), 90), rgb);
}

TEST(Jpeg, RowsWithAStrideEncodeLikePackedOnes) {
    const Image packed = Gradient(33, 17, PixelFormat::Bgr24);
    // 104 bytes per row: 99 bytes of pixels plus 5 filler bytes of 0xEE, which must not reach the
    // encoded file.
    const size_t stride = 33 * 3 + 5;
    Bytes padded(stride * 17, 0xEE);
    for (int y = 0; y < 17; ++y) std::copy(packed.Row(y), packed.Row(y) + 33 * 3, padded.begin() + long(y * stride));
    EXPECT_EQ(EncodeJpeg(PixelRows{padded.data(), 33, 17, stride, PixelFormat::Bgr24}, 90), EncodeJpeg(packed, 90));
}

TEST(Jpeg, DecodingInEachOrderGivesTheSamePixels) {
    const Bytes jpeg = EncodeJpeg(Gradient(20, 10, PixelFormat::Rgb24), 90);
    const Image rgb = DecodeJpeg(jpeg, PixelFormat::Rgb24);
    const Image bgr = DecodeJpeg(jpeg, PixelFormat::Bgr24);
    const Image bgra = DecodeJpeg(jpeg, PixelFormat::Bgra32);
    // BGR must equal RGB with bytes 0 and 2 swapped, and the fourth BGRA byte must be 255.
    for (int i = 0; i < 20 * 10; ++i) {
        const uint8_t* p = &rgb.Pixels[size_t(i) * 3];
        ASSERT_EQ(bgr.Pixels[size_t(i) * 3], p[2]);
        ASSERT_EQ(bgr.Pixels[size_t(i) * 3 + 2], p[0]);
        ASSERT_EQ(bgra.Pixels[size_t(i) * 4], p[2]);
        ASSERT_EQ(bgra.Pixels[size_t(i) * 4 + 1], p[1]);
        ASSERT_EQ(bgra.Pixels[size_t(i) * 4 + 3], 255);
    }
}

TEST(Jpeg, DecoderReadsIntoTheCallersRows) {
    const Bytes jpeg = EncodeJpeg(Gradient(9, 4, PixelFormat::Rgb24), 90);
    JpegDecoder decoder(jpeg);
    ASSERT_EQ(decoder.Width(), 9);
    ASSERT_EQ(decoder.Height(), 4);
    // Each row is 28 bytes, one more than the 27 pixel bytes. The spare byte is prefilled with
    // 0xAB to show ReadRows writes only 27.
    const size_t stride = 9 * 3 + 1;
    Bytes rows(stride * 4, 0xAB);
    decoder.ReadRows(rows.data(), stride, PixelFormat::Rgb24);
    const Image packed = DecodeJpeg(jpeg);
    for (int y = 0; y < 4; ++y) {
        EXPECT_TRUE(std::equal(packed.Row(y), packed.Row(y) + 27, rows.begin() + long(y * stride))) << y;
        EXPECT_EQ(rows[y * stride + 27], 0xAB) << "the byte past the row stays";
    }
}

TEST(Jpeg, SubsampledByDefaultFullChromaOnRequest) {
    const Image picture = Gradient(16, 16, PixelFormat::Rgb24);
    // 0x22 means 2x2 luma sampling, which is the default at quality 90; JpegChroma::Full writes
    // 0x11, meaning no subsampling.
    EXPECT_EQ(FirstSampling(EncodeJpeg(picture, 90)), 0x22);
    EXPECT_EQ(FirstSampling(EncodeJpeg(picture.Rows(), JpegOptions{90, JpegChroma::Full})), 0x11);
}

TEST(Jpeg, MissingOrCutHeaderFailsWithLibjpegsMessage) {
    const Bytes jpeg = EncodeJpeg(Gradient(40, 40, PixelFormat::Rgb24), 75);
    EXPECT_EQ(ErrorOf({}), "no picture data");
    // For non-JPEG input the message names its first two bytes. The 20-byte cut below is checked
    // only for failing at all.
    EXPECT_EQ(ErrorOf(Bytes{0x12, 0x34, 0x56}), "Not a JPEG file: starts with 0x12 0x34");
    const Bytes header(jpeg.begin(), jpeg.begin() + 20);
    EXPECT_NE(ErrorOf(header), "no error") << "cut inside the header";
}

TEST(Jpeg, LimitsRefuseThePictureFromItsHeader) {
    const Bytes jpeg = EncodeJpeg(Gradient(40, 30, PixelFormat::Rgb24), 75);
    // 40 x 30 is 1200 pixels. A first limit of 39 refuses the width 40, a second limit of 1199
    // refuses the area, and {40, 1200} passes, so both limits are inclusive.
    EXPECT_EQ(ErrorOf(jpeg, ImageLimits{39, 1 << 20}), "size 40 x 30 is not supported");
    EXPECT_EQ(ErrorOf(jpeg, ImageLimits{100, 1199}), "size 40 x 30 is not supported");
    EXPECT_EQ(ErrorOf(jpeg, ImageLimits{40, 1200}), "no error");
}

TEST(Jpeg, NothingToEncodeIsAnError) {
    try {
        EncodeJpeg(PixelRows{}, 90);
        FAIL() << "no error";
    } catch (const ECodecError& e) {
        EXPECT_STREQ(e.what(), "empty image");
    }
}

}  // namespace
}  // namespace zz::codec
