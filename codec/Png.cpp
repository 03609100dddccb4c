/*
 * Writes a PNG by building the raw scanlines itself. Each row starts with filter byte 0, BGR input
 * is reordered to RGB, and alpha is dropped on request. All rows are deflated at level 9 as one
 * zlib stream in a single IDAT. The signature comes first, then the IHDR, IDAT and IEND chunks in
 * that order.
 */
#include "codec/Png.h"

#include <span>

#include "codec/CodecError.h"
#include "codec/Zlib.h"

namespace zz::codec {
namespace {

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Length, type, body and the CRC of type and body.
void PutChunk(std::vector<uint8_t>& png, const char (&type)[5], std::span<const uint8_t> body) {
    PutBigEndian32(png, uint32_t(body.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian32(png, Crc32(std::span<const uint8_t>(png).subspan(typeAt)));
}

}  // namespace

std::vector<uint8_t> EncodePng(const PixelRows& rows, PngAlpha alpha) {
    if (rows.Empty()) throw ECodecError("empty image");
    if (rows.Format == PixelFormat::Index8) throw ECodecError("indexed rows are not written as PNG");
    const int inBytes = BytesPerPixel(rows.Format);
    const bool swap = rows.Format == PixelFormat::Bgr24 || rows.Format == PixelFormat::Bgra32;
    // Bgra32 with Drop gives inBytes 4, outBytes 3 and swap true, so each pixel is written as
    // px[2], px[1], px[0].
    const int outBytes = inBytes == 4 && alpha == PngAlpha::Keep ? 4 : 3;

    std::vector<uint8_t> raw;
    // Each row is one filter byte plus Width * outBytes bytes.
    raw.reserve(size_t(rows.Height) * (1 + size_t(rows.Width) * outBytes));
    for (int y = 0; y < rows.Height; ++y) {
        raw.push_back(0);  // no filter
        const uint8_t* px = rows.Row(y);
        for (int x = 0; x < rows.Width; ++x, px += inBytes) {
            raw.insert(raw.end(), {px[swap ? 2 : 0], px[1], px[swap ? 0 : 2]});
            if (outBytes == 4) raw.push_back(px[3]);
        }
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian32(header, uint32_t(rows.Width));
    PutBigEndian32(header, uint32_t(rows.Height));
    // 8 bits, colour type 2 (RGB) or 6 (RGBA), deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, uint8_t(outBytes == 4 ? 6 : 2), 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Deflate(raw, 9));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace zz::codec
