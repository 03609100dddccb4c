// A preview sheet of the icon set: every image at 16, 32 and 48 pixels on the
// player's button face, on white (menus) and on a dark ground, plus the 16-pixel
// image enlarged four times, the about picture and the shadow frames.
#pragma once
#include <vector>

#include "tools/icongen/Icons.h"
#include "tools/icongen/Writers.h"

namespace icongen {

Image PreviewSheet(const std::vector<IconDesign>& designs);

}  // namespace icongen
