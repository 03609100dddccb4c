#include "media/PictureFit.h"

#include <algorithm>

namespace media {

namespace {

TPictureRect Clamped(const TPictureRect& r) {
    return TPictureRect{r.Left, r.Top, r.Left + std::max(r.Width(), 0), r.Top + std::max(r.Height(), 0)};
}

bool IsEmpty(const TPictureRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// A width x height rectangle centred in `area`; the offset truncates toward
// zero like the layout arithmetic everywhere else.
TPictureRect CentredIn(const TPictureRect& area, int width, int height) {
    const int left = area.Left + (area.Width() - width) / 2;
    const int top = area.Top + (area.Height() - height) / 2;
    return TPictureRect{left, top, left + width, top + height};
}

// Whether the width is what limits a picture of proportions `sw` : `sh`
// inside `dw` x `dh`; compared by cross-multiplying, which is the same as
// dh / sh > dw / sw for positive sizes, without the floating point.
bool WidthLimits(int dw, int dh, int sw, int sh) {
    return static_cast<std::int64_t>(dh) * sw > static_cast<std::int64_t>(dw) * sh;
}

}  // namespace

int MulDivNearest(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -rounded : rounded);
}

TPictureRect FitRectToAspect(const TPictureRect& destination, const TPictureRect& source) {
    if (IsEmpty(destination) || IsEmpty(source)) return Clamped(destination);
    const int dw = destination.Width(), dh = destination.Height();
    const int sw = source.Width(), sh = source.Height();
    if (WidthLimits(dw, dh, sw, sh)) return CentredIn(destination, dw, MulDivNearest(sh, dw, sw));
    return CentredIn(destination, MulDivNearest(sw, dh, sh), dh);
}

TPictureRect CropRectToAspect(const TPictureRect& source, const TPictureRect& destination) {
    if (IsEmpty(destination) || IsEmpty(source)) return Clamped(source);
    const int dw = destination.Width(), dh = destination.Height();
    const int sw = source.Width(), sh = source.Height();
    // A destination relatively taller than the source keeps the source's
    // full height and cuts its sides; otherwise the full width is kept.
    if (WidthLimits(dw, dh, sw, sh)) return CentredIn(source, std::max(MulDivNearest(dw, sh, dh), 1), sh);
    return CentredIn(source, sw, std::max(MulDivNearest(dh, sw, dw), 1));
}

}  // namespace media
