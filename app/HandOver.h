#pragma once
// The files a second start hands to the running player, as the bytes of one
// copy-data message. The receiver reads bytes any program may send, so this
// reader is portable (no Windows header) and fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The message's own mark (its dwData): "ZZF1". A message without it is not
// the player's and is ignored before its bytes are read.
inline constexpr std::uint32_t kHandOverMark = 0x5A5A4631;

// More than any shell start carries; a payload past these is refused whole.
inline constexpr std::size_t kHandOverMaxFiles = 4096;
inline constexpr std::size_t kHandOverMaxPathUnits = 32767;  // the longest Windows path
inline constexpr std::size_t kHandOverMaxBytes = 4 * 1024 * 1024;

// Layout, little-endian: the file count (32 bits), then per file its length
// in UTF-16 units (32 bits) and those units. Nothing may follow the last file.
std::vector<std::uint8_t> EncodeHandOver(const std::vector<std::u16string>& files);

// The files of a payload, or nothing when it is not exactly one well-formed
// payload within the limits (a length past the end, an empty or over-long
// path, a NUL inside a path, trailing bytes).
std::optional<std::vector<std::u16string>> DecodeHandOver(const std::uint8_t* data, std::size_t size);

}  // namespace app
