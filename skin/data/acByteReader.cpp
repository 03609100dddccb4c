/*
 * Bounds-checked reads over the span given to TacByteReader. Each read calls Require first, so
 * position_ never passes the end and Remaining cannot wrap.
 */
#include "skin/data/acByteReader.h"

#include "skin/data/SkinError.h"

namespace zz::skin {

void TacByteReader::Require(size_t count) const {
    if (count > Remaining()) throw ESkinError("Stream read error: the skin data ends unexpectedly");
}

void TacByteReader::Seek(size_t position) {
    // Seeking exactly to the end is allowed and leaves nothing to read.
    if (position > data_.size()) throw ESkinError("Stream read error: position beyond the end of the skin data");
    position_ = position;
}

void TacByteReader::Skip(size_t count) {
    Require(count);
    position_ += count;
}

uint32_t TacByteReader::ReadU32() {
    Require(4);
    const uint8_t* p = data_.data() + position_;
    position_ += 4;
    // Little-endian: bytes 01 02 03 04 give 0x04030201.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string TacByteReader::ReadText(size_t length) {
    Require(length);
    std::string text(reinterpret_cast<const char*>(data_.data() + position_), length);
    position_ += length;
    return text;
}

}  // namespace zz::skin
