#pragma once
#include "skin/imagelist/acAlphaImageList.h"

namespace app {

// Fills the list with the player's 13 pictures from the exe's resources
// (icon files, and one PNG), kept as the files they are, at 16 x 16.
void LoadPlayerImages(zz::skin::TsAlphaImageList& list);

}  // namespace app
