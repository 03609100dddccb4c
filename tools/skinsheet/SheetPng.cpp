#include "SheetPng.h"

#include <zlib.h>

#include <fstream>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void Chunk(std::ofstream& f, const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    std::vector<uint8_t> head;
    Put32(head, uint32_t(data.size()));
    std::vector<uint8_t> tail;
    Put32(tail, uint32_t(crc32(0, body.data(), uInt(body.size()))));
    f.write(reinterpret_cast<const char*>(head.data()), 4);
    f.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
    f.write(reinterpret_cast<const char*>(tail.data()), 4);
}

}  // namespace

bool WritePng24(const std::string& path, const zz::skin::TsBitmap& bmp) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < bmp.Height(); ++y) {
        raw.push_back(0);
        const uint8_t* px = bmp.Row(y);
        for (int x = 0; x < bmp.Width(); ++x, px += bmp.BytesPerPixel()) raw.insert(raw.end(), {px[2], px[1], px[0]});
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
    packed.resize(size);
    std::ofstream f(path, std::ios::binary);
    const uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    f.write(reinterpret_cast<const char*>(signature), 8);
    std::vector<uint8_t> ihdr;
    Put32(ihdr, uint32_t(bmp.Width()));
    Put32(ihdr, uint32_t(bmp.Height()));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(f, "IHDR", ihdr);
    Chunk(f, "IDAT", packed);
    Chunk(f, "IEND", {});
    return bool(f);
}
