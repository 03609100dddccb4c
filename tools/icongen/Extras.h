// The non-icon pictures: the small about picture of the bottom bar and the
// two window-shadow frames used when a skin has no frame image of its own.
#pragma once
#include "tools/icongen/Writers.h"

namespace icongen {

Image AboutPicture();  // 45 x 13
// A nine-slice frame shadow with margins 11, 7, 11, 11 around a clear centre;
// the active window's shadow is darker than the inactive one's.
Image FrameShadow(bool active);

}  // namespace icongen
