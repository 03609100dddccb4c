#pragma once
// Helpers shared by the skin data tests: the committed internal package,
// small packages and tables built from options text.
#include <string>
#include <vector>

#include "skin/data/acPixelBuffer.h"
#include "skin/data/acSkinPack.h"
#include "skin/data/sSkinTables.h"

namespace zz::skin::test {

// The committed Tideglaze.kvz (copied next to the test exe by the build).
const TacBytes& InternalPackage();
TsSkinTables LoadInternalSkin(int hueOffset = 0, int saturation = 0);

TacBytes Bytes(const std::string& text);
// Options text plus images, packed and loaded as a package skin.
TsSkinTables LoadOptions(const std::string& options, const std::vector<std::pair<std::string, TacBytes>>& images = {});

TacBytes EncodeBmp24(const TacPixelBuffer& pixels);
TacBytes EncodeJpeg(int width, int height);

}  // namespace zz::skin::test
