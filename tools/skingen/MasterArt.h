#pragma once
#include "Canvas.h"

namespace skingen {

// Master.bmp: 192 x 222, every piece at the rectangle its options entry names.
Canvas DrawMaster();
// ButtonHuge.bmp: 288 x 192, three 96 x 96 states over their masks.
Canvas DrawButtonHuge();

}  // namespace skingen
