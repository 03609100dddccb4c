// File writers of the icon generator: PNG (8-bit RGBA), ICO (32-bit entries
// with an AND mask) and baseline JPEG. Pixels are straight-alpha RGBA,
// rows top-down.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace icongen {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

void WritePng(const std::string& path, const Image& img);
// Entries are written in the given order.
void WriteIco(const std::string& path, const std::vector<Image>& entries);
void WriteJpeg(const std::string& path, const Image& img, int quality);

}  // namespace icongen
