#pragma once
// Inflates one zlib stream that starts at the reader's position, delivers
// exactly `size` bytes and leaves the reader on the first byte after the
// stream's Adler-32 trailer.
#include <cstddef>
#include <string>

#include "skin/data/acByteReader.h"
#include "skin/data/acSkinPack.h"

namespace zz::skin {

TacBytes InflateMember(TacByteReader& reader, size_t size, const std::string& memberName);

}  // namespace zz::skin
