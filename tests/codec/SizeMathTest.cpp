// The readers' range checks at 32 bits, where a sum or product near 4 GiB
// wraps: a 64-bit run of the readers themselves can never show that, so the
// arithmetic is run here at the width of a 32-bit build's size_t.
#include <gtest/gtest.h>

#include <cstdint>

#include "codec/Bmp.h"
#include "codec/SizeMath.h"

namespace zz::codec {
namespace {

TEST(SizeMath, RangesAndProductsNear4GiBDoNotWrap) {
    const struct {
        uint32_t Offset, Length, Total;
        bool Within;
    } kRanges[] = {
        {0, 100, 100, true},              // exactly the whole
        {99, 1, 100, true},               // the last byte
        {100, 0, 100, true},              // nothing, at the end
        {100, 1, 100, false},             // one past the end
        {101, 0, 100, false},             // an offset past the end
        {0xFFFFFFF0u, 0x20, 100, false},  // offset + length = 0x1'0000'0010 wraps to 16
        {8, 0xFFFFFFFCu, 100, false},     // a chunk length near 4 GiB: 8 + it wraps to 4
        {0xFFFFFFFFu, 1, 0xFFFFFFFFu, false},
        {0, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
    };
    for (const auto& r : kRanges)
        EXPECT_EQ(RangeWithin<uint32_t>(r.Offset, r.Length, r.Total), r.Within)
            << r.Offset << " + " << r.Length << " in " << r.Total;
    const struct {
        uint32_t A, B, Limit;
        bool Within;
    } kProducts[] = {
        {0x10000, 0x10001, 0x20000, false},  // 0x1'0001'0000 wraps to 0x10000
        {0x40000001u, 4, 100, false},        // wraps to 4
        {0, 0xFFFFFFFFu, 0, true},
        {0xFFFF, 0x10001, 0xFFFFFFFFu, true},  // exactly 2^32 - 1
        {0x10000, 0x10000, 0xFFFFFFFFu, false},
        {10, 10, 100, true},
        {10, 11, 100, false},
    };
    for (const auto& p : kProducts)
        EXPECT_EQ(ProductWithin<uint32_t>(p.A, p.B, p.Limit), p.Within) << p.A << " * " << p.B << " <= " << p.Limit;
}

// A BMP file's parts as its headers place them, checked at 32 bits. A file
// of 54 header bytes, a 256-colour palette and 8 pixel bytes is 1086 bytes.
TEST(SizeMath, BmpLayoutAt32Bits) {
    const struct {
        const char* What;
        uint32_t FileSize, InfoSize, PixelOffset, RowBytes, Rows, Palette;
        const char* Fault;  // nullptr: fits
    } kCases[] = {
        {"fits", 1086, 40, 1078, 8, 1, 256, nullptr},
        {"one pixel byte short", 1085, 40, 1078, 8, 1, 256, "the pixel data is truncated"},
        {"palette up to the last byte", 1078, 40, 54, 4, 1, 256, nullptr},
        {"one colour more", 1078, 40, 54, 4, 1, 257, "the palette is truncated"},
        {"header size past the file", 100, 87, 54, 4, 1, 0, "unsupported header"},
        {"header size near 4 GiB", 100, 0xFFFFFFF8u, 54, 4, 1, 0, "unsupported header"},
        {"header shorter than 40", 100, 12, 54, 4, 1, 0, "unsupported header"},
        {"pixel offset near 4 GiB", 100, 40, 0xFFFFFFFCu, 8, 1, 0, "the pixel data is truncated"},
        {"rows times row bytes past 4 GiB", 0x20000, 40, 54, 0x10000, 0x10001, 0, "the pixel data is truncated"},
        {"palette entries near 2^30", 100, 40, 54, 4, 1, 0x40000001u, "the palette is truncated"},
    };
    for (const auto& c : kCases) {
        const char* fault =
            BmpLayoutFault<uint32_t>(c.FileSize, c.InfoSize, c.PixelOffset, c.RowBytes, c.Rows, c.Palette);
        EXPECT_STREQ(fault ? fault : "fits", c.Fault ? c.Fault : "fits") << c.What;
    }
}

}  // namespace
}  // namespace zz::codec
