#pragma once
// Where a moved window comes to rest when it snaps to the work area: each
// edge within the snap distance of the same edge of the work area is pulled
// onto it; the window keeps its size. Portable.
#include "skin/pixels/sGeometry.h"

namespace zz::skin {

// The window's new top-left corner for the place it is being moved to.
TsPoint SnappedPosition(TsRect window, TsRect workArea, int buffer);

}  // namespace zz::skin
