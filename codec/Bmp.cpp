#include "codec/Bmp.h"

#include <algorithm>
#include <string>

namespace zz::codec {
namespace {

constexpr size_t kFileHeaderSize = sizeof(BmpFileHeader);
constexpr size_t kInfoHeaderSize = sizeof(BmpInfoHeader);

[[noreturn]] void Fail(const std::string& what) { throw ECodecError(what); }

size_t RowBytes(int width, int bitCount) { return ((size_t(width) * bitCount + 31) / 32) * 4; }

unsigned PaletteIndex(const uint8_t* row, int x, int bitCount) {
    if (bitCount == 8) return row[x];
    if (bitCount == 4) return (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

// The palette as the numbers whose three low bytes, lowest first, are the
// bytes a pixel is stored as (B, G, R). Entries past the palette stay black.
std::array<uint32_t, 256> PixelWords(const std::array<uint32_t, 256>& palette) {
    std::array<uint32_t, 256> words{};
    for (size_t i = 0; i < palette.size(); ++i)
        words[i] = (palette[i] >> 16 & 0xFF) | (palette[i] & 0xFF00) | (palette[i] & 0xFF) << 16;
    return words;
}

void StoreLittleEndian(uint8_t* p, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    std::memcpy(p, bytes, 4);
}

// One 8-bit row. Four pixels fill exactly three 32-bit words, so most of the
// row is written a word at a time; no byte past the row is touched.
void DecodeRow8(const uint8_t* src, int width, const std::array<uint32_t, 256>& words, uint8_t* dst) {
    int x = 0;
    for (; x + 4 <= width; x += 4, dst += 12) {
        const uint32_t a = words[src[x]], b = words[src[x + 1]], c = words[src[x + 2]], d = words[src[x + 3]];
        StoreLittleEndian(dst, a | b << 24);
        StoreLittleEndian(dst + 4, b >> 8 | c << 16);
        StoreLittleEndian(dst + 8, c >> 16 | d << 8);
    }
    for (; x < width; ++x, dst += 3) {
        const uint32_t pixel = words[src[x]];
        dst[0] = uint8_t(pixel);
        dst[1] = uint8_t(pixel >> 8);
        dst[2] = uint8_t(pixel >> 16);
    }
}

}  // namespace

BmpDecoder::BmpDecoder(std::span<const uint8_t> file, const ImageLimits& limits) : file_(file) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') Fail("not a BMP file");
    const auto fileHeader = ReadHeaderBytes<BmpFileHeader>(file);
    const auto info = ReadHeaderBytes<BmpInfoHeader>(file.subspan(kFileHeaderSize));
    const uint32_t infoSize = info.Size.Get();
    if (const char* fault = BmpLayoutFault<size_t>(file.size(), infoSize, 0, 0, 0, 0)) Fail(fault);
    width_ = info.Width.GetSigned();
    height_ = info.Height.GetSigned();
    bitCount_ = info.BitCount.Get();
    const uint32_t compression = info.Compression.Get();
    pixelOffset_ = fileHeader.PixelOffset.Get();
    if (height_ < 0) {
        if (height_ == INT32_MIN) Fail("bad height");
        topDown_ = true;
        height_ = -height_;
    }
    limits.Check(width_, height_);
    const bool palettised = bitCount_ == 1 || bitCount_ == 4 || bitCount_ == 8;
    if (!palettised && bitCount_ != 24 && bitCount_ != 32)
        Fail(std::to_string(bitCount_) + " bits per pixel are not supported");
    if (compression != kBmpRgb && !(bitCount_ == 32 && compression == kBmpBitfields))
        Fail("compressed bitmaps are not supported");

    // In 64 bits: a wide row of a 32-bit file would wrap a 32-bit size_t.
    const uint64_t rowBytes = (uint64_t(width_) * uint64_t(bitCount_) + 31) / 32 * 4;
    if (rowBytes > file.size()) Fail("the pixel data is truncated");
    rowBytes_ = size_t(rowBytes);
    if (palettised) {
        const uint32_t used = info.ColorsUsed.Get();
        const uint32_t maxColors = 1u << bitCount_;
        paletteSize_ = used == 0 || used > maxColors ? maxColors : used;
    }
    if (const char* fault = BmpLayoutFault<size_t>(file.size(), infoSize, fileHeader.PixelOffset.Get(), rowBytes_,
                                                   size_t(height_), paletteSize_))
        Fail(fault);
    if (!palettised) return;
    const size_t paletteOffset = kFileHeaderSize + infoSize;
    for (uint32_t i = 0; i < paletteSize_; ++i) {
        const uint8_t* q = file.data() + paletteOffset + size_t(i) * 4;  // B, G, R, reserved
        palette_[i] = uint32_t(q[2]) | uint32_t(q[1]) << 8 | uint32_t(q[0]) << 16;
    }
}

void BmpDecoder::ReadRows(uint8_t* first, size_t stride) const {
    const bool palettised = bitCount_ <= 8;
    const auto pixelWords = PixelWords(palette_);
    for (int y = 0; y < height_; ++y) {
        const int sourceRow = topDown_ ? y : height_ - 1 - y;
        const uint8_t* src = file_.data() + pixelOffset_ + size_t(sourceRow) * rowBytes_;
        uint8_t* dst = first + size_t(y) * stride;
        if (!palettised) {
            std::memcpy(dst, src, size_t(width_) * (bitCount_ / 8));
            continue;
        }
        if (bitCount_ == 8) {
            DecodeRow8(src, width_, pixelWords, dst);
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const unsigned index = PaletteIndex(src, x, bitCount_);
            const uint32_t color = index < paletteSize_ ? palette_[index] : 0;
            dst[3 * x] = uint8_t(color >> 16);
            dst[3 * x + 1] = uint8_t(color >> 8);
            dst[3 * x + 2] = uint8_t(color);
        }
    }
}

Image DecodeBmp(std::span<const uint8_t> file, const ImageLimits& limits) {
    const BmpDecoder decoder(file, limits);
    Image image;
    image.Width = decoder.Width();
    image.Height = decoder.Height();
    image.Format = decoder.Format();
    image.Pixels.resize(image.Stride() * size_t(image.Height));
    decoder.ReadRows(image.Pixels.data(), image.Stride());
    return image;
}

std::vector<uint8_t> EncodeDib(const PixelRows& rows, const BmpWriteOptions& options) {
    if (rows.Empty()) throw ECodecError("empty image");
    const bool indexed = rows.Format == PixelFormat::Index8;
    const int bitCount = indexed ? 8 : BytesPerPixel(rows.Format) * 8;
    const size_t rowBytes = RowBytes(rows.Width, bitCount);
    const size_t paletteSize = indexed ? options.Palette.size() : 0;
    if (paletteSize > 256) throw ECodecError("a palette holds at most 256 colours");

    BmpInfoHeader info;
    info.Size.Set(kInfoHeaderSize);
    info.Width.Set(uint32_t(rows.Width));
    info.Height.Set(uint32_t(rows.Height));  // positive: bottom-up
    info.Planes.Set(1);
    info.BitCount.Set(uint16_t(bitCount));
    info.Compression.Set(kBmpRgb);
    info.SizeImage.Set(uint32_t(rowBytes * size_t(rows.Height)));
    info.XPelsPerMeter.Set(uint32_t(options.PixelsPerMeter));
    info.YPelsPerMeter.Set(uint32_t(options.PixelsPerMeter));
    info.ColorsUsed.Set(uint32_t(paletteSize));

    std::vector<uint8_t> out(kInfoHeaderSize + paletteSize * 4 + rowBytes * size_t(rows.Height));
    WriteHeaderBytes(info, out);
    uint8_t* p = out.data() + kInfoHeaderSize;
    for (size_t i = 0; i < paletteSize; ++i, p += 4) {
        const uint32_t c = options.Palette[i];
        p[0] = uint8_t(c);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c >> 16);
    }
    const bool swap = rows.Format == PixelFormat::Rgb24 || rows.Format == PixelFormat::Rgba32;
    const int bytes = BytesPerPixel(rows.Format);
    for (int y = rows.Height - 1; y >= 0; --y, p += rowBytes) {
        const uint8_t* src = rows.Row(y);
        if (!swap) {
            std::memcpy(p, src, size_t(rows.Width) * bytes);
            continue;
        }
        for (int x = 0; x < rows.Width; ++x, src += bytes) {
            uint8_t* dst = p + size_t(x) * bytes;
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            if (bytes == 4) dst[3] = src[3];
        }
    }
    return out;
}

std::vector<uint8_t> BmpFileOfDib(std::span<const uint8_t> dib) {
    size_t headers = kInfoHeaderSize;
    if (dib.size() >= kInfoHeaderSize) {
        const auto info = ReadHeaderBytes<BmpInfoHeader>(dib);
        const int bitCount = info.BitCount.Get();
        const uint32_t used = info.ColorsUsed.Get();
        const size_t colors = bitCount > 8 ? used : used != 0 ? used : size_t(1) << bitCount;
        // A 40-byte header with bit fields is followed by the three masks.
        const size_t masks = info.Size.Get() == kInfoHeaderSize && info.Compression.Get() == kBmpBitfields ? 3 : 0;
        headers = info.Size.Get() + (colors + masks) * 4;
    }
    BmpFileHeader file;
    file.FileSize.Set(uint32_t(kFileHeaderSize + dib.size()));
    file.PixelOffset.Set(uint32_t(kFileHeaderSize + headers));
    std::vector<uint8_t> out(kFileHeaderSize + dib.size());
    WriteHeaderBytes(file, out);
    std::copy(dib.begin(), dib.end(), out.begin() + kFileHeaderSize);
    return out;
}

std::vector<uint8_t> EncodeBmp(const PixelRows& rows, const BmpWriteOptions& options) {
    return BmpFileOfDib(EncodeDib(rows, options));
}

}  // namespace zz::codec
