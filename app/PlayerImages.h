#pragma once
#include "ui/ImageList.h"

namespace app {

// Fills the list with the player's 13 pictures from the exe's resources, at
// the list's size.
void LoadPlayerImages(ui::TCustomImageList& list);

}  // namespace app
