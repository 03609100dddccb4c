// Feeds arbitrary bytes to the icon reader: directory, the entry selection
// for a 32 x 32 target on a 32-bit and on a 4-bit display, and decoding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/pixels/acIcon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zz::skin;
    const std::span<const uint8_t> file(data, size);
    try {
        const auto entries = ReadIconDirectory(file);
        (void)SelectIconEntry(entries, 32, 32, 1, 4);
        const int chosen = SelectIconEntry(entries, 32, 32, 1, 32);
        (void)DecodeIconEntry(file, entries[size_t(chosen)]);
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
