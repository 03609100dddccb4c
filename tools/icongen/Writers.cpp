/*
 * Writes Image data to disk through the codec library. PNG and JPEG are encoded directly from a
 * PixelRows view of the RGBA bytes. An ICO file is assembled by hand: a 6-byte header, one 16-byte
 * directory entry per image, then each image's DIB data with offsets accumulated in entry order.
 * Every file goes through SaveBytes, which throws std::runtime_error when the stream fails; main
 * catches it.
 */
#include "tools/icongen/Writers.h"

#include <fstream>
#include <stdexcept>

#include "codec/Bmp.h"
#include "codec/Jpeg.h"
#include "codec/Png.h"

namespace icongen {
namespace {

// Only the low 16 bits of v are written, low byte first.
void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

void SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Checking the stream after the write catches both a file that could not be opened and a
    // failed write.
    if (!f) throw std::runtime_error("cannot write " + path);
}

// The view points into img's buffer with a stride of width * 4 bytes, so img must outlive the
// encode call.
zz::codec::PixelRows RowsOf(const Image& img) {
    return zz::codec::PixelRows{img.rgba.data(), img.width, img.height, size_t(img.width) * 4,
                                zz::codec::PixelFormat::Rgba32};
}

// One ICO entry: a 32-bit DIB (bottom-up BGRA colour plane) whose header
// counts the rows twice, followed by the 1-bit AND mask marking the fully
// transparent pixels.
std::vector<uint8_t> IconImage(const Image& img) {
    std::vector<uint8_t> out = zz::codec::EncodeDib(RowsOf(img));
    // Each mask row is padded to a multiple of 32 bits: 4 bytes for widths up to 32 and 8 bytes
    // for 48.
    const int maskStride = ((img.width + 31) / 32) * 4;
    const uint32_t colourSize = uint32_t(img.width * img.height * 4);
    const uint32_t maskSize = uint32_t(maskStride * img.height);
    auto info = zz::codec::ReadHeaderBytes<zz::codec::BmpInfoHeader>(out);
    // The entry's height counts the colour plane and the mask together, and SizeImage covers both.
    // For 32 x 32 that is 4096 + 128 = 4224 bytes.
    info.Height.Set(uint32_t(img.height * 2));
    info.SizeImage.Set(colourSize + maskSize);
    zz::codec::WriteHeaderBytes(info, out);
    // Mask rows go bottom-up to match the DIB's row order. A bit is set, most significant first,
    // only where alpha is 0; x = 9 sets 0x40 in byte 1.
    for (int y = img.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(maskStride), 0);
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[size_t(y * img.width + x) * 4 + 3] == 0) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

void WritePng(const std::string& path, const Image& img) { SaveBytes(path, zz::codec::EncodePng(RowsOf(img))); }

void WriteIco(const std::string& path, const std::vector<Image>& entries) {
    std::vector<uint8_t> out;
    // The header holds reserved 0, type 1 (icon), then the entry count.
    PutLe16(out, 0);
    PutLe16(out, 1);
    PutLe16(out, uint32_t(entries.size()));
    std::vector<std::vector<uint8_t>> images;
    for (const Image& e : entries) images.push_back(IconImage(e));
    // The first image starts right after the header and directory; three entries give 6 + 48 = 54.
    uint32_t offset = uint32_t(6 + 16 * entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Width and height are one byte each, so 256 wraps to 0, which the ICO format reads as
        // 256. Larger sizes do not fit.
        out.push_back(uint8_t(entries[i].width));
        out.push_back(uint8_t(entries[i].height));
        out.push_back(0);  // colour count: not palette based
        out.push_back(0);
        // One colour plane, 32 bits per pixel.
        PutLe16(out, 1);
        PutLe16(out, 32);
        PutLe32(out, uint32_t(images[i].size()));
        PutLe32(out, offset);
        // Each entry's offset is the previous offset plus the previous image's size, which matches
        // the order the images are appended below.
        offset += uint32_t(images[i].size());
    }
    for (const auto& im : images) out.insert(out.end(), im.begin(), im.end());
    SaveBytes(path, out);
}

void WriteJpeg(const std::string& path, const Image& img, int quality) {
    // Full-resolution chroma keeps the one-pixel letters of a tiny picture clean.
    SaveBytes(path, zz::codec::EncodeJpeg(RowsOf(img), zz::codec::JpegOptions{quality, zz::codec::JpegChroma::Full}));
}

}  // namespace icongen
