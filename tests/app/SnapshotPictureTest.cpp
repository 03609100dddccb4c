#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "app/SnapshotPicture.h"
#include "codec/Bmp.h"
#include "codec/Jpeg.h"
#include "platform/Handles.h"

namespace {

// A bottom-up 24-bit DIB section whose width leaves padding at each row's
// end, filled with a pattern that differs in every channel.
platform::UniqueBitmap PatternBitmap(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB};
    void* bits = nullptr;
    platform::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const int stride = (width * 3 + 3) & ~3;
    auto* p = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) p[y * stride + x * 3 + c] = static_cast<std::uint8_t>(x * 9 + y * 5 + c * 80);
    return bitmap;
}

}  // namespace

// The snapshot's JPEG comes from the DIB's own rows; it must be the file
// that encoding the picture's RGB rows gives.
TEST(SnapshotPicture, JpegFromTheFrameRowsEqualsTheRgbEncoding) {
    for (const SIZE size : {SIZE{33, 17}, SIZE{64, 48}}) {
        const platform::UniqueBitmap bitmap = PatternBitmap(size.cx, size.cy);
        const std::vector<std::uint8_t> jpeg = app::SnapshotFileBytes(bitmap.get(), app::TSnapshotFormat::Jpeg);
        EXPECT_EQ(jpeg, zz::codec::EncodeJpeg(app::RgbRows(bitmap.get()), 90)) << size.cx << " x " << size.cy;
        const zz::codec::Image decoded = zz::codec::DecodeJpeg(jpeg);
        EXPECT_EQ(decoded.Width, size.cx);
        EXPECT_EQ(decoded.Height, size.cy);
    }
}

// The BMP file is the clipboard's packed DIB behind a file header, and reads
// back as the frame's pixels.
TEST(SnapshotPicture, BitmapFileIsThePackedDibBehindAFileHeader) {
    const platform::UniqueBitmap bitmap = PatternBitmap(33, 17);
    const std::vector<std::uint8_t> file = app::SnapshotFileBytes(bitmap.get(), app::TSnapshotFormat::Bitmap);
    const std::vector<std::uint8_t> dib = app::PackedDib(bitmap.get());
    ASSERT_EQ(file.size(), sizeof(BITMAPFILEHEADER) + dib.size());
    EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file.begin() + sizeof(BITMAPFILEHEADER)));
    BITMAPFILEHEADER header;
    std::memcpy(&header, file.data(), sizeof header);
    EXPECT_EQ(header.bfType, 0x4D42);
    EXPECT_EQ(header.bfSize, file.size());
    EXPECT_EQ(header.bfOffBits, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER info;
    std::memcpy(&info, dib.data(), sizeof info);
    EXPECT_EQ(info.biWidth, 33);
    EXPECT_EQ(info.biHeight, 17);  // bottom-up
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biSizeImage, dib.size() - sizeof info);

    const zz::codec::Image read = zz::codec::DecodeBmp(file);
    const zz::codec::Image rgb = app::RgbRows(bitmap.get());
    ASSERT_EQ(read.Width, 33);
    ASSERT_EQ(read.Height, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(read.Row(y)[x * 3 + c], rgb.Row(y)[x * 3 + 2 - c]) << x << "," << y;
}
