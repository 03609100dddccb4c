#include <gtest/gtest.h>

#include <windows.h>

#include "app/SnapshotPicture.h"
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
        EXPECT_EQ(jpeg, ui::EncodeJpeg(app::RgbRows(bitmap.get()), 90)) << size.cx << " x " << size.cy;
        const ui::RgbImage decoded = ui::DecodeJpeg(jpeg.data(), jpeg.size());
        EXPECT_EQ(decoded.width, size.cx);
        EXPECT_EQ(decoded.height, size.cy);
    }
}
