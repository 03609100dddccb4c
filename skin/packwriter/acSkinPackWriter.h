#pragma once
// Writes skin packages in the layout the reader expects: "KVzf", the member
// count, then per member its name, unpacked size and one zlib stream
// (default compression). Used by the skin generator and by tests; the player
// itself only reads packages.
#include <cstdint>
#include <string>
#include <vector>

#include "skin/data/acSkinPack.h"

namespace zz::skin {

struct TacPackageMember {
    std::string Name;
    TacBytes Data;
};

TacBytes WritePackage(const std::vector<TacPackageMember>& members);
// One zlib stream of the bytes (RFC 1950, default compression).
TacBytes CompressStream(const TacBytes& data);

}  // namespace zz::skin
