/*
 * Reads icon files and decodes one entry for a display. ReadIconDirectory parses the header and
 * the 16-byte entries, SelectIconEntry picks one entry for a display's colour depth and a target
 * size, and DecodeIconEntry turns that entry's bytes into a 32-bit bitmap. It uses the PNG loader
 * when the body has a PNG signature; otherwise it decodes a DIB with palette, colour rows and AND
 * mask. Every read that runs past the data, and every header value out of range, throws
 * EInvalidGraphic. LoadIconForDisplay runs the three steps in order.
 */
#include "skin/pixels/acIcon.h"

#include <cstdlib>
#include <limits>

#include "codec/Bmp.h"
#include "codec/SizeMath.h"
#include "skin/pixels/acPNG.h"
#include "skin/pixels/acImageConvert.h"

namespace zz::skin {
namespace {

// Icons larger than this are not icons; refusing them bounds the allocation.
constexpr int kMaxIconSide = 1024;

[[noreturn]] void Invalid() { throw EInvalidGraphic(kInvalidIconMessage); }

// Every multi-byte read checks its bounds first, so a truncated file throws instead of reading
// past the span; Le32 is two checked Le16 reads, low word first.
uint16_t Le16(std::span<const uint8_t> d, size_t at) {
    if (at + 2 > d.size()) Invalid();
    return uint16_t(d[at] | d[at + 1] << 8);
}
uint32_t Le32(std::span<const uint8_t> d, size_t at) { return Le16(d, at) | uint32_t(Le16(d, at + 2)) << 16; }

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

// Colour-count and reserved bytes read as one 16-bit value; 0 is unlimited.
uint64_t EntryColors(const TacIconDirEntry& e) {
    // For example, a ColorCount of 16 with Reserved 0 gives 16; both zero gives kUnlimited, which
    // only an unlimited display accepts.
    const uint32_t n = e.ColorCount | uint32_t(e.Reserved) << 8;
    return n == 0 ? kUnlimited : n;
}

uint64_t DisplayColors(int planes, int bitsPerPixel) {
    const int bits = planes * bitsPerPixel;
    // Depths of 0 to 8 bits count 2^bits colours, so 1 plane at 8 bits gives 256; anything deeper,
    // or negative, is unlimited.
    return bits >= 0 && bits < 9 ? uint64_t(1) << bits : kUnlimited;
}

// In one dimension: no farther from the target than the choice, and not
// trading a smaller choice for a larger-than-target entry.
bool FitsAtLeastAsWell(int entry, int choice, int target) {
    // With target 32 and choice 24: entry 48 is farther away (16 > 8) and loses. Entry 40 is as
    // close, but it would trade a smaller choice for a larger entry, so it loses. Entry 24 ties
    // and wins.
    if (std::abs(entry - target) > std::abs(choice - target)) return false;
    return !(entry > target && choice < target);
}

TsBitmap DecodePngEntry(std::span<const uint8_t> body) {
    try {
        return WidenForIcon(LoadPng(body));
    } catch (const EPNGError&) {
        Invalid();
    }
}

struct BitmapHeader {
    int Width, Height, Bits;
    uint32_t Colors;
    size_t Size;
};

// An entry's DIB header: a BMP info header whose height counts the colour
// rows and the AND mask's rows together.
BitmapHeader ReadBitmapHeader(std::span<const uint8_t> body) {
    if (body.size() < sizeof(codec::BmpInfoHeader)) Invalid();
    const auto info = codec::ReadHeaderBytes<codec::BmpInfoHeader>(body);
    BitmapHeader h{};
    h.Size = info.Size.Get();
    const int32_t width = info.Width.GetSigned(), doubleHeight = info.Height.GetSigned();
    h.Bits = info.BitCount.Get();
    h.Colors = info.ColorsUsed.Get();
    const uint32_t compression = info.Compression.Get();
    // The header's own size is where the palette starts, so it must be at least 40 and lie inside
    // the body; only uncompressed data is accepted.
    if (h.Size < 40 || h.Size > body.size() || compression != codec::kBmpRgb) Invalid();
    if (width <= 0 || width > kMaxIconSide || doubleHeight <= 0 || doubleHeight > 2 * kMaxIconSide) Invalid();
    if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 24 && h.Bits != 32) Invalid();
    h.Width = width;
    // The height field counts colour rows and mask rows together, so it is halved; a field of 1
    // halves to 0 and is rejected.
    h.Height = doubleHeight / 2;
    if (h.Height == 0) Invalid();
    return h;
}

TsBitmap DecodeBitmapEntry(std::span<const uint8_t> body) {
    const BitmapHeader h = ReadBitmapHeader(body);
    size_t pos = h.Size;
    std::vector<uint32_t> palette;
    if (h.Bits <= 8) {
        // ColorsUsed trims the palette only when it is nonzero and below 2^bits. For example, a
        // 4-bit entry with ColorsUsed 0 reads 16 colours (64 bytes), and each read is
        // bounds-checked.
        const uint32_t count = h.Colors != 0 && h.Colors < (1u << h.Bits) ? h.Colors : 1u << h.Bits;
        for (uint32_t i = 0; i < count; ++i, pos += 4) palette.push_back(Le32(body, pos));
    }
    const size_t xorStride = size_t(TsBitmap::StrideFor(h.Width, h.Bits));
    const size_t andStride = size_t(TsBitmap::StrideFor(h.Width, 1));
    // Colour rows follow the palette and the AND mask follows them. Requiring andAt to lie within
    // the body means every colour row can be read, while a truncated mask just leaves the alpha
    // set by the colour pass.
    const size_t xorAt = pos, andAt = pos + xorStride * size_t(h.Height);
    const bool hasMask = andAt + andStride * size_t(h.Height) <= body.size();
    if (andAt > body.size()) Invalid();

    TsBitmap out(h.Width, h.Height, 32);
    bool anyAlpha = false;
    for (int row = 0; row < h.Height; ++row) {
        const uint8_t* src = body.data() + xorAt + size_t(row) * xorStride;  // stored bottom-up
        uint8_t* dst = out.Row(h.Height - 1 - row);
        for (int x = 0; x < h.Width; ++x) {
            uint8_t* px = dst + size_t(x) * 4;
            if (h.Bits >= 24) {
                const uint8_t* s = src + size_t(x) * (h.Bits / 8);
                px[0] = s[0], px[1] = s[1], px[2] = s[2];
                px[3] = h.Bits == 32 ? s[3] : 255;
                anyAlpha = anyAlpha || (h.Bits == 32 && s[3] != 0);
                continue;
            }
            const size_t bit = size_t(x) * h.Bits;
            // Indices are packed from the high bit: at 4 bits, pixel 0 is the high nibble (shift
            // 4) and pixel 1 the low nibble (shift 0). An index beyond the palette gives black.
            const uint32_t index = (src[bit / 8] >> (8 - h.Bits - bit % 8)) & ((1u << h.Bits) - 1);
            const uint32_t c = index < palette.size() ? palette[index] : 0;
            px[0] = uint8_t(c), px[1] = uint8_t(c >> 8), px[2] = uint8_t(c >> 16), px[3] = 255;
        }
    }
    // The AND mask carries the transparency of every entry without its own
    // alpha (all 32-bit entries whose alpha bytes are all zero included).
    if (hasMask && !(h.Bits == 32 && anyAlpha)) {
        for (int row = 0; row < h.Height; ++row) {
            const uint8_t* mask = body.data() + andAt + size_t(row) * andStride;
            uint8_t* dst = out.Row(h.Height - 1 - row);
            // Mask bit 1 makes the pixel fully transparent and bit 0 fully opaque, overriding the
            // alpha set by the colour pass.
            for (int x = 0; x < h.Width; ++x) dst[size_t(x) * 4 + 3] = (mask[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
        }
    }
    return out;
}

}  // namespace

std::vector<TacIconDirEntry> ReadIconDirectory(std::span<const uint8_t> file) {
    // The reserved word must be 0, the type 1, and there must be at least one entry, so callers
    // never receive an empty list.
    if (Le16(file, 0) != 0 || Le16(file, 2) != 1) Invalid();
    const uint16_t count = Le16(file, 4);
    if (count == 0) Invalid();
    std::vector<TacIconDirEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 6 + 16 * i;
        if (at + 16 > file.size()) Invalid();
        TacIconDirEntry e;
        e.Width = file[at];
        e.Height = file[at + 1];
        e.ColorCount = file[at + 2];
        e.Reserved = file[at + 3];
        e.Planes = Le16(file, at + 4);
        e.BitCount = Le16(file, at + 6);
        e.BytesInRes = Le32(file, at + 8);
        e.ImageOffset = Le32(file, at + 12);
        entries.push_back(e);
    }
    return entries;
}

int SelectIconEntry(const std::vector<TacIconDirEntry>& entries, int targetWidth, int targetHeight, int displayPlanes,
                    int displayBitsPerPixel) {
    if (entries.empty()) return -1;
    const uint64_t display = DisplayColors(displayPlanes, displayBitsPerPixel);
    int choice = 0;
    for (int i = 1; i < int(entries.size()); ++i) {
        const TacIconDirEntry& e = entries[size_t(i)];
        const TacIconDirEntry& c = entries[size_t(choice)];
        // Entry 0 is the starting choice whatever its colours. A later entry replaces the choice
        // only if the display can show its colours, it has at least as many colours as the choice,
        // and it fits width and height at least as well; among equal entries the last one wins.
        if (display < EntryColors(e) || EntryColors(e) < EntryColors(c)) continue;
        if (!FitsAtLeastAsWell(e.Width, c.Width, targetWidth)) continue;
        if (!FitsAtLeastAsWell(e.Height, c.Height, targetHeight)) continue;
        choice = i;
    }
    return choice;
}

TsBitmap DecodeIconEntry(std::span<const uint8_t> file, const TacIconDirEntry& entry) {
    // The entry's offset and size must lie inside the file before the body is cut out.
    if (!codec::RangeWithin<size_t>(entry.ImageOffset, entry.BytesInRes, file.size())) Invalid();
    const std::span<const uint8_t> body = file.subspan(entry.ImageOffset, entry.BytesInRes);
    return HasPngSignature(body) ? DecodePngEntry(body) : DecodeBitmapEntry(body);
}

TsBitmap LoadIconForDisplay(std::span<const uint8_t> file, int targetWidth, int targetHeight, int displayPlanes,
                            int displayBitsPerPixel) {
    const auto entries = ReadIconDirectory(file);
    const int chosen = SelectIconEntry(entries, targetWidth, targetHeight, displayPlanes, displayBitsPerPixel);
    // chosen is never -1 here, because ReadIconDirectory throws on an empty directory.
    return DecodeIconEntry(file, entries[size_t(chosen)]);
}

}  // namespace zz::skin
