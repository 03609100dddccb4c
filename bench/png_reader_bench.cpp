// The image list's PNG reader against zlib's inflate of the same image data:
// how much the chunk walk, CRC checks, unfiltering and pixel conversion add.
// Usage: bench_png_reader [png file]  (default: the player's stop image)
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "skin/pixels/acPNG.h"

using namespace bench;

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The joined IDAT data and the inflated size, found by walking the chunks.
std::vector<uint8_t> ImageData(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> out;
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const uint32_t n = Be32(&png[pos]);
        if (std::string(reinterpret_cast<const char*>(&png[pos + 4]), 4) == "IDAT")
            out.insert(out.end(), png.begin() + long(pos) + 8, png.begin() + long(pos) + 8 + n);
        pos += 12 + n;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : std::string(ZZ_RESOURCES_DIR) + "/icons/04-stop.png";
    const auto png = ReadFile(path);
    const auto idat = ImageData(png);
    const zz::skin::TacPngImage probe = zz::skin::LoadPng(png);
    std::vector<uint8_t> raw(size_t(probe.Height) * (1 + size_t(probe.Width) * 4) * 2);
    constexpr int kRuns = 2000;
    const double reader = MicrosecondsPerRun(kRuns, [&] { (void)zz::skin::LoadPng(png); });
    const double inflateOnly = MicrosecondsPerRun(kRuns, [&] {
        uLongf size = uLongf(raw.size());
        uncompress(raw.data(), &size, idat.data(), uLong(idat.size()));
    });
    std::printf("png reader: %s %dx%d, %.1f us per decode; zlib inflate of its data %.1f us (%.2fx)\n", path.c_str(),
                probe.Width, probe.Height, reader, inflateOnly, reader / inflateOnly);
    return 0;
}
