#pragma once
// Icon files: the directory, the rule that picks one entry for the display,
// and decoding of the picked entry (classic bitmap entries of 1, 4, 8, 24 or
// 32 bits with their AND mask, or PNG entries) into a 32-bit bitmap.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "skin/pixels/sBitmap.h"

namespace zz::skin {

// The toolkit's error for icon data it cannot read.
class EInvalidGraphic : public std::runtime_error {
public:
    explicit EInvalidGraphic(const std::string& message) : std::runtime_error(message) {}
};
inline constexpr const char* kInvalidIconMessage = "Invalid icon";

struct TacIconDirEntry {
    uint8_t Width = 0;
    uint8_t Height = 0;
    uint8_t ColorCount = 0;
    uint8_t Reserved = 0;
    uint16_t Planes = 0;
    uint16_t BitCount = 0;
    uint32_t BytesInRes = 0;
    uint32_t ImageOffset = 0;
};

std::vector<TacIconDirEntry> ReadIconDirectory(std::span<const uint8_t> file);

// The entry a display with planes x bitsPerPixel colour bits gets for the
// target size: see the selection rule in acIcon.cpp. Answers -1 for an empty
// directory.
int SelectIconEntry(const std::vector<TacIconDirEntry>& entries, int targetWidth, int targetHeight, int displayPlanes,
                    int displayBitsPerPixel);

// One entry as 32-bit BGRA with straight alpha (a bottom-up TsBitmap).
TsBitmap DecodeIconEntry(std::span<const uint8_t> file, const TacIconDirEntry& entry);

// Directory, selection and decoding in one step.
TsBitmap LoadIconForDisplay(std::span<const uint8_t> file, int targetWidth, int targetHeight, int displayPlanes,
                            int displayBitsPerPixel);

}  // namespace zz::skin
