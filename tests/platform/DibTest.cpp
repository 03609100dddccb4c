#include <gtest/gtest.h>

#include <windows.h>

#include "platform/Dib.h"
#include "platform/Handles.h"

// The platform draws the bitmap's first stored row at the top: the first
// pixel in memory is the top-left one, the first of the second row is below.
TEST(TopDownDib, FirstStoredRowIsTheTopOne) {
    const BITMAPINFO info = platform::TopDownDibInfo(2, 2, 32);
    void* bits = nullptr;
    platform::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bitmap && bits);
    auto* pixels = static_cast<DWORD*>(bits);
    pixels[0] = 0x000000FF;  // blue-green-red-reserved: pure blue
    pixels[2] = 0x00FF0000;  // pure red
    GdiFlush();
    platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    platform::ScopedSelect select(dc.get(), bitmap.get());
    EXPECT_EQ(GetPixel(dc.get(), 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc.get(), 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc.get(), 1, 1), RGB(0, 0, 0));
}
