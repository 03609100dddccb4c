#pragma once
// Rectangle arithmetic of the video picture inside its pane: letter-box
// (the whole picture, bars beside it), crop (the pane filled, the picture's
// edges cut away) and the rounding multiply-divide they share. Portable: no
// platform headers, so the native test build can check it too.
#include <cstdint>

namespace media {

// Edges as the window system counts them: right and bottom are exclusive.
struct TPictureRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TPictureRect&) const = default;
};

// a * b / c with a 64-bit intermediate, rounded to the nearest integer
// (halves away from zero); -1 when c is 0, as the window system's MulDiv.
int MulDivNearest(int a, int b, int c);

// The largest rectangle of the source's proportions inside the destination,
// centred. An empty source or destination gives the destination itself with
// its width and height clamped to zero or more, so no caller ever divides by
// zero or gets a negative size.
TPictureRect FitRectToAspect(const TPictureRect& destination, const TPictureRect& source);

// The part of the source that fills the destination when the picture is
// cropped: the largest centred piece of the source with the destination's
// proportions. Empty inputs give the source unchanged (clamped likewise).
TPictureRect CropRectToAspect(const TPictureRect& source, const TPictureRect& destination);

}  // namespace media
