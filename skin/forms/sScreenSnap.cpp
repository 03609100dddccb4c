#include "skin/forms/sScreenSnap.h"

#include <cstdlib>

namespace zz::skin {
namespace {

// One axis: the near edge wins over the far one when both are close.
int SnappedStart(int start, int end, int areaStart, int areaEnd, int buffer) {
    if (std::abs(start - areaStart) <= buffer) return areaStart;
    if (std::abs(end - areaEnd) <= buffer) return areaEnd - (end - start);
    return start;
}

}  // namespace

TsPoint SnappedPosition(TsRect window, TsRect workArea, int buffer) {
    if (buffer <= 0) return {window.Left, window.Top};
    return {SnappedStart(window.Left, window.Right, workArea.Left, workArea.Right, buffer),
            SnappedStart(window.Top, window.Bottom, workArea.Top, workArea.Bottom, buffer)};
}

}  // namespace zz::skin
