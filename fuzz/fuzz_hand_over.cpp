// Feeds arbitrary bytes to the reader of the files a second start hands to
// the running player; what it accepts must come back byte for byte.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "app/HandOver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto files = app::DecodeHandOver(data, size);
    if (!files) return 0;
    const auto again = app::EncodeHandOver(*files);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    return 0;
}
