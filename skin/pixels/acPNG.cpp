/*
 * Reads a PNG byte stream chunk by chunk, checks each checksum and gathers the header, palette,
 * transparency, background, gamma and the joined IDAT data into Chunks. It then inflates that data
 * to the raw size the header implies and hands both to BuildImage. Every rejection goes through
 * Fail, which throws EPNGError with one of the fixed messages. The header must be the first chunk
 * and is validated at once, so the later chunk readers can rely on c.Ihdr. The TacPngImage
 * accessors read pixels back out of the decoded rows.
 */
#include "skin/pixels/acPNG.h"

#include <cmath>
#include <cstring>

#include "codec/SizeMath.h"
#include "codec/Zlib.h"
#include "skin/pixels/acPngInternal.h"

namespace zz::skin {
namespace png_detail {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// PNG stores its numbers big-endian: the bytes 00 00 01 2C read as 300.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t Be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

bool IsType(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }
// Bit 5 of the first type letter clear: the chunk is critical.
bool IsCritical(const uint8_t* type) { return (type[0] & 0x20) == 0; }

bool CrcMatches(const uint8_t* type, std::span<const uint8_t> body, uint32_t stored) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Lets the fuzzer reach past the checksums; never set in the player.
    return true;
#else
    // The checksum covers the four type bytes and then the body, so the type's checksum is passed
    // as the starting value for the body's.
    return codec::Crc32(body, codec::Crc32({type, 4})) == stored;
#endif
}

void ValidateFormat(const Header& h) {
    const bool knownType = h.ColorType == kGrey || h.ColorType == kTruecolor || h.ColorType == kPalette ||
                           h.ColorType == kGreyAlpha || h.ColorType == kTruecolorAlpha;
    if (!knownType) Fail(png_messages::kInvalidColorFormat);
    const uint8_t d = h.BitDepth;
    if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16) Fail(png_messages::kBadDepth);
    // Grey allows every depth, palette only 1 to 8, and the other types only 8 and 16. Truecolour
    // at depth 4 therefore fails here with kNoConversion.
    const bool allowed = h.ColorType == kGrey || (h.ColorType == kPalette ? d <= 8 : d >= 8);
    if (!allowed) Fail(png_messages::kNoConversion);
}

Header ReadHeader(std::span<const uint8_t> body) {
    if (body.size() != 13) Fail(png_messages::kInvalidFormat);
    Header h;
    h.Width = Be32(&body[0]);
    h.Height = Be32(&body[4]);
    h.BitDepth = body[8];
    h.ColorType = body[9];
    if (h.Width == 0 || h.Height == 0 || h.Width > 0x7FFFFFFFu || h.Height > 0x7FFFFFFFu)
        Fail(png_messages::kInvalidFormat);
    if (body[10] != 0) Fail(png_messages::kCompressionScheme);
    // The filter method byte must be 0, and the interlace byte must be 0 (none) or 1 (Adam7).
    if (body[11] != 0 || body[12] > 1) Fail(png_messages::kInvalidFormat);
    h.Interlaced = body[12] == 1;
    ValidateFormat(h);
    // The product is taken in 64 bits so that two sides near 2^31 cannot overflow before the limit
    // check. A 4097 x 4096 picture fails.
    if (int64_t(h.Width) * int64_t(h.Height) > kMaxPngPixels) Fail(png_messages::kInvalidFormat);
    return h;
}

void ReadPalette(Chunks& c, std::span<const uint8_t> body) {
    // A palette in a grey image is rejected; one in a truecolour image is read and kept.
    if (c.Ihdr.ColorType == kGrey || c.Ihdr.ColorType == kGreyAlpha) Fail(png_messages::kIndexedMix);
    // The body must hold 1 to 256 whole RGB triples, so a 10-byte body fails.
    if (body.empty() || body.size() % 3 != 0 || body.size() > 256 * 3) Fail(png_messages::kInvalidPalette);
    // A later PLTE replaces the earlier one instead of adding to it.
    c.Palette.clear();
    for (size_t i = 0; i < body.size(); i += 3) c.Palette.push_back(RGBColor(body[i], body[i + 1], body[i + 2]));
    c.HasPalette = true;
}

// A grey sample is two bytes, an RGB sample six, a palette entry one byte.
std::array<uint16_t, 3> ReadSample(const Header& h, std::span<const uint8_t> body, bool allowPaletteIndex) {
    const bool grey = h.ColorType == kGrey || h.ColorType == kGreyAlpha;
    const bool rgb = h.ColorType == kTruecolor || h.ColorType == kTruecolorAlpha;
    // The samples are read as 16-bit big-endian values at every bit depth; GreyTo8 and ChannelTo8
    // scale them later.
    if (grey && body.size() == 2) return {Be16(&body[0]), 0, 0};
    if (rgb && body.size() == 6) return {Be16(&body[0]), Be16(&body[2]), Be16(&body[4])};
    if (allowPaletteIndex && h.ColorType == kPalette && body.size() == 1) return {body[0], 0, 0};
    Fail(png_messages::kSampleCount);
}

void ReadTransparency(Chunks& c, std::span<const uint8_t> body) {
    const Header& h = c.Ihdr;
    if (h.ColorType == kPalette) {
        // The alpha list may be shorter than the palette. Only the entries it lists are examined
        // later.
        if (body.size() > 256) Fail(png_messages::kSampleCount);
        c.PaletteAlpha.assign(body.begin(), body.end());
        return;
    }
    // Types that carry their own alpha channel may not also have a tRNS chunk.
    if (h.ColorType == kGreyAlpha || h.ColorType == kTruecolorAlpha) Fail(png_messages::kSampleCount);
    c.TransparentSample = ReadSample(h, body, false);
}

void ReadGamma(Chunks& c, std::span<const uint8_t> body) {
    // A zero gamma would divide by zero; such a chunk is ignored like a
    // missing one.
    if (body.size() == 4 && Be32(&body[0]) != 0) c.FileGamma = Be32(&body[0]) / 100000.0;
}

}  // namespace

[[noreturn]] void Fail(const char* message) { throw EPNGError(message); }

// Grey and palette pixels hold one sample each, which is the default case.
int Header::Channels() const {
    switch (ColorType) {
    case kTruecolor: return 3;
    case kGreyAlpha: return 2;
    case kTruecolorAlpha: return 4;
    default: return 1;
    }
}

Chunks ReadChunks(std::span<const uint8_t> data) {
    if (!HasPngSignature(data)) Fail(png_messages::kInvalidFormat);
    Chunks c;
    // Chunk reading starts just after the eight signature bytes.
    size_t pos = sizeof kSignature;
    bool first = true;
    while (pos < data.size()) {
        // Every chunk needs at least 12 bytes: a length, a type and a checksum.
        if (data.size() - pos < 12) Fail(png_messages::kInvalidFormat);
        const uint32_t length = Be32(&data[pos]);
        const uint8_t* type = &data[pos + 4];
        // The length is capped at 2^31-1, and the body together with its four checksum bytes is
        // checked against the size of the data.
        if (length > 0x7FFFFFFFu || !codec::RangeWithin<size_t>(pos + 8, size_t(length) + 4, data.size()))
            Fail(png_messages::kInvalidFormat);
        const std::span<const uint8_t> body = data.subspan(pos + 8, length);
        const uint32_t stored = Be32(&data[pos + 8 + length]);
        if (!CrcMatches(type, body, stored)) Fail(png_messages::kCrcError);
        pos += 12 + size_t(length);
        // The first chunk must be IHDR, and no later chunk may be. A second IHDR fails, and so
        // does a stream that opens with any other chunk.
        if (first != IsType(type, "IHDR")) Fail(png_messages::kInvalidFormat);
        if (first) {
            c.Ihdr = ReadHeader(body);
            first = false;
        } else if (IsType(type, "IDAT")) {
            // The IDAT bodies are joined in file order because together they form one compressed
            // stream.
            c.Compressed.insert(c.Compressed.end(), body.begin(), body.end());
        } else if (IsType(type, "PLTE")) {
            ReadPalette(c, body);
        } else if (IsType(type, "tRNS")) {
            ReadTransparency(c, body);
        } else if (IsType(type, "bKGD")) {
            c.BackgroundSample = ReadSample(c.Ihdr, body, true);
        } else if (IsType(type, "gAMA")) {
            ReadGamma(c, body);
        } else if (IsType(type, "IEND")) {
            // Reading stops at IEND, and any bytes after it are ignored.
            break;
        } else if (IsCritical(type)) {
            Fail(png_messages::kCriticalChunk);
        }
    }
    // Data that ends without an IEND is accepted as long as a header and some IDAT data were seen.
    if (first || c.Compressed.empty()) Fail(png_messages::kInvalidFormat);
    if (c.Ihdr.ColorType == kPalette && !c.HasPalette) Fail(png_messages::kInvalidPalette);
    return c;
}

// Counts, over every pass, rows times (1 + row bytes). A non-interlaced 10 x 3 RGB picture at
// depth 8 needs 3 x (1 + 30) = 93 bytes. A pass with no columns or no rows adds nothing, because
// it has no filter bytes.
size_t RawDataSize(const Header& h) {
    size_t total = 0;
    const std::span<const Pass> passes =
        h.Interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kProgressive);
    for (const Pass& p : passes) {
        const uint32_t w = PassSize(h.Width, p.X0, p.DX), rows = PassSize(h.Height, p.Y0, p.DY);
        if (w != 0 && rows != 0) total += size_t(rows) * (1 + h.RowBytes(w));
    }
    return total;
}

std::vector<uint8_t> InflateImageData(const Chunks& chunks, size_t expectedSize) {
    // The size follows from the header, which the pixel limit has bounded.
    codec::InflateLimits limits;
    limits.AllocateExpectedSize = true;
    try {
        return codec::Inflate(chunks.Compressed, expectedSize, limits).Data;
    } catch (const codec::EInflateError& e) {
        switch (e.Failure()) {
        // Fail never returns, so no case runs on into the next label.
        case codec::InflateFailure::Setup: Fail(png_messages::kLz77Error);
        // More output than the picture needs, or data after the stream.
        case codec::InflateFailure::Surplus:
        case codec::InflateFailure::TrailingInput: Fail(png_messages::kExtraData);
        default: Fail(png_messages::kCompressionError);
        }
    }
}

}  // namespace png_detail

bool HasPngSignature(std::span<const uint8_t> data) {
    return data.size() >= 8 && std::memcmp(data.data(), png_detail::kSignature, 8) == 0;
}

// The chunks must be read first, because the raw size and the pixel decoding both depend on the
// header and palette they supply.
TacPngImage LoadPng(std::span<const uint8_t> data) {
    using namespace png_detail;
    Chunks chunks = ReadChunks(data);
    std::vector<uint8_t> raw = InflateImageData(chunks, RawDataSize(chunks.Ihdr));
    return BuildImage(chunks, std::move(raw));
}

int TacPngImage::IndexAt(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (BitsPerPixel) {
    // In a 1-bit row the leftmost pixel sits in bit 7. For x = 10 this reads bit 5 of byte 1.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    // In a 4-bit row an even x is in the high nibble and an odd x in the low nibble.
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default: return row[x];
    }
}

TColor TacPngImage::ColorAt(int x, int y) const {
    if (Indexed()) {
        const size_t i = size_t(IndexAt(x, y));
        // An index past the end of the palette yields colour 0 instead of reading out of range.
        return i < Palette.size() ? Palette[i] : 0;
    }
    const uint8_t* p = Row(y) + size_t(x) * (BitsPerPixel / 8);
    // Rows are stored BGR(A), so byte 2 is red. A 32-bit row steps 4 bytes per pixel, and the
    // alpha byte is ignored here.
    return RGBColor(p[2], p[1], p[0]);
}

int TacPngImage::AlphaAt(int x, int y) const { return BitsPerPixel == 32 ? Row(y)[size_t(x) * 4 + 3] : 255; }

}  // namespace zz::skin
