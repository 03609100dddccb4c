#pragma once
#include "Canvas.h"

namespace skingen {

// The review sheet: both bitmaps enlarged (transparent pixels as a
// checkerboard) and a few controls composed from the pieces.
Canvas DrawPreview(const Canvas& master, const Canvas& huge);

}  // namespace skingen
