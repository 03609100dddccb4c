// Icon files: which directory entry a display gets, and decoding of entries.
#include <gtest/gtest.h>

#include "skin/pixels/acIcon.h"
#include "TestFiles.h"

using namespace zz::skin;

namespace {

TacIconDirEntry Entry(int size, int colorCount, int bits) {
    // Entry fills in only the fields the selection reads, with one plane.
    TacIconDirEntry e;
    e.Width = e.Height = uint8_t(size);
    e.ColorCount = uint8_t(colorCount);
    e.Planes = 1;
    e.BitCount = uint16_t(bits);
    return e;
}

struct SelectionCase {
    const char* what;
    std::vector<TacIconDirEntry> entries;
    int displayBits;
    int expected;
};

TEST(IconSelection, FollowsTheDirectoryRule) {
    const std::vector<SelectionCase> cases = {
        {"48/32/16 at 4, 8 and 32 bits on a 32-bit display: the last 32 x 32",
         {Entry(48, 16, 4), Entry(32, 16, 4), Entry(16, 16, 4), Entry(48, 0, 8), Entry(32, 0, 8), Entry(16, 0, 8),
          Entry(48, 0, 32), Entry(32, 0, 32), Entry(16, 0, 32)},
         32,
         7},
        {"the same on a 4-bit display: only 16-colour entries qualify",
         {Entry(48, 16, 4), Entry(32, 16, 4), Entry(16, 16, 4), Entry(48, 0, 8), Entry(32, 0, 8), Entry(16, 0, 8)},
         4,
         1},
        {"16 then 40: a larger entry never replaces a smaller choice", {Entry(16, 0, 32), Entry(40, 0, 32)}, 32, 0},
        {"40 then 24: the nearer smaller entry wins", {Entry(40, 0, 32), Entry(24, 0, 32)}, 32, 1},
        {"a single 48 x 48 entry", {Entry(48, 0, 32)}, 32, 0},
        {"equal entries: the last wins", {Entry(32, 0, 32), Entry(32, 0, 32), Entry(32, 0, 32)}, 32, 2},
        {"fewer colours never replace more", {Entry(32, 0, 32), Entry(32, 16, 4)}, 32, 0},
        {"a 0-byte width counts as 0, far from 32", {Entry(32, 0, 32), Entry(0, 0, 32)}, 32, 0},
    };
    // Each case picks a 32 x 32 entry on a display of the given depth; the cases pin the rules:
    // nearest size not above the target, colours the display can show, the last of equal entries,
    // and no swap for fewer colours.
    for (const auto& c : cases) EXPECT_EQ(SelectIconEntry(c.entries, 32, 32, 1, c.displayBits), c.expected) << c.what;
}

TEST(IconSelection, ReservedByteIsTheHighByteOfTheColourCount) {
    TacIconDirEntry many = Entry(32, 0, 32);
    // The reserved byte counts as the high byte of the colour count, so 0 colours plus 1 * 256
    // gives 256.
    many.Reserved = 1;  // 256 colours: more than a 4-bit display shows
    // On a 4-bit display 256 colours are too many, so the 16 x 16 entry wins; on an 8-bit display
    // the 32 x 32 entry does.
    EXPECT_EQ(SelectIconEntry({Entry(16, 16, 4), many}, 32, 32, 1, 4), 0);
    EXPECT_EQ(SelectIconEntry({Entry(16, 16, 4), many}, 32, 32, 1, 8), 1);
}

TEST(IconFiles, PlayerIconsGiveTheir32PixelImageAndTheBadgeIts48) {
    for (const char* name : {"icons/00-open.ico", "icons/01-play.ico", "icons/12-exit.ico", "icons/Ziduzuz.ico"}) {
        const TsBitmap bmp = LoadIconForDisplay(ReadTestFile(Resource(name)), 32, 32, 1, 32);
        EXPECT_EQ(bmp.Width(), 32) << name;
        EXPECT_EQ(bmp.BitsPerPixel(), 32) << name;
    }
    // The badge comes back at 48 x 48 even though the target is 32, which agrees with the
    // single-entry case above, where a larger entry is still chosen when it is the only one.
    const TsBitmap badge = LoadIconForDisplay(ReadTestFile(Resource("icons/08-player.ico")), 32, 32, 1, 32);
    EXPECT_EQ(badge.Width(), 48);
    EXPECT_EQ(badge.Height(), 48);
    EXPECT_EQ(badge.Pixel(0, 0)[3], 0);      // outside the rounded badge
    EXPECT_EQ(badge.Pixel(24, 24)[3], 255);  // its middle
}

// A 2 x 2, 4-bit icon with a palette of two colours and one masked pixel.
std::vector<uint8_t> FourBitIcon() {
    // Directory header with type 1 and one entry: 2 x 2, 16 colours, one plane, 4 bits; its length
    // goes at byte 14 and its data offset, 22, at byte 18.
    std::vector<uint8_t> f = {0, 0, 1, 0, 1, 0, 2, 2, 16, 0, 1, 0, 4, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    const uint32_t size = 40 + 16 * 4 + 2 * 4 + 2 * 4;
    // The entry's length of 40 + 64 + 8 + 8 = 120 fits in the low byte, so the other three bytes
    // stay 0.
    f[14] = uint8_t(size);
    auto le32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) f.push_back(uint8_t(v >> (8 * i)));
    };
    auto le16 = [&](uint16_t v) {
        f.push_back(uint8_t(v));
        f.push_back(uint8_t(v >> 8));
    };
    le32(40);
    // The height is 4, twice the picture's 2, because the colour rows and the mask rows are
    // counted together.
    le32(2);
    le32(4);
    le16(1);
    le16(4);
    // The six header fields after the bit count are all 0.
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    le32(0x000000FF);  // entry 0: blue (BGRX)
    le32(0x0000FF00);  // entry 1: green
    // The palette is padded out to the 16 entries a 4-bit image has.
    for (int i = 2; i < 16; ++i) le32(0);
    // Each row of two 4-bit pixels is padded to 4 bytes, with the high nibble as the left pixel.
    f.insert(f.end(), {0x01, 0, 0, 0});  // bottom row: entry 0, entry 1
    f.insert(f.end(), {0x10, 0, 0, 0});  // top row: entry 1, entry 0
    // The mask uses one bit per pixel in rows padded to 4 bytes; 0x40 sets the second pixel's bit.
    f.insert(f.end(), {0x40, 0, 0, 0});  // bottom row mask: right pixel transparent
    f.insert(f.end(), {0x00, 0, 0, 0});
    return f;
}

TEST(IconFiles, ClassicEntriesTakeTheirTransparencyFromTheMask) {
    const TsBitmap bmp = LoadIconForDisplay(FourBitIcon(), 32, 32, 1, 32);
    ASSERT_EQ(bmp.Width(), 2);
    // The rows are stored bottom-up, so row 0 of the result is the stored top row: green, then
    // blue.
    EXPECT_EQ(bmp.ColorAt(0, 0), RGBColor(0, 255, 0));
    EXPECT_EQ(bmp.ColorAt(1, 0), RGBColor(0, 0, 255));
    EXPECT_EQ(bmp.ColorAt(0, 1), RGBColor(0, 0, 255));
    EXPECT_EQ(bmp.Pixel(0, 1)[3], 255);
    // The bottom row's right pixel has its mask bit set and so gets alpha 0, while the left pixel
    // stays opaque.
    EXPECT_EQ(bmp.Pixel(1, 1)[3], 0);
}

TEST(IconFiles, DamagedFilesRaiseTheInvalidIconError) {
    const std::vector<uint8_t> good = FourBitIcon();
    // These inputs are an empty file, a header that claims two entries but holds none, and a
    // header with zero entries.
    std::vector<std::vector<uint8_t>> bad = {{}, {0, 0, 2, 0, 1, 0}, {0, 0, 1, 0, 0, 0}};
    auto cut = good;
    // At 60 bytes the entry's 120 bytes of data are cut short.
    cut.resize(60);
    bad.push_back(cut);
    auto wrongOffset = good;
    // An offset of 255 lies past the end of the 142-byte file.
    wrongOffset[18] = 0xFF;
    bad.push_back(wrongOffset);
    // The entry's offset and length near 4 GiB: their sum wraps a 32-bit
    // size to a few bytes inside the file.
    auto offsetNear4G = good;
    // The offset becomes 0xFFFFFFF0 and the length 0x20, and their sum 0x100000010 keeps only 16
    // in 32 bits.
    for (int i = 18; i < 22; ++i) offsetNear4G[size_t(i)] = 0xFF;
    offsetNear4G[18] = 0xF0;
    offsetNear4G[14] = 0x20;
    for (int i = 15; i < 18; ++i) offsetNear4G[size_t(i)] = 0;
    bad.push_back(offsetNear4G);
    auto lengthNear4G = good;
    // A length of 0xFFFFFFFF, read from the original offset of 22.
    for (int i = 14; i < 18; ++i) lengthNear4G[size_t(i)] = 0xFF;
    bad.push_back(lengthNear4G);
    for (const auto& file : bad) {
        EXPECT_THROW(LoadIconForDisplay(file, 32, 32, 1, 32), EInvalidGraphic);
    }
}

}  // namespace
