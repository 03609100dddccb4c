/*
 * Alpha-blends a 32-bit source onto the colour bytes of a 24- or 32-bit target, pixel by pixel.
 * Each source pixel can first be tinted to a grey scaled by a colour, and a fading mirror image
 * can be added below the drawing. DrawAlphaImage clips, then composes each pixel through Compose
 * with the opacity from BlendedOpacity, then draws the reflection from the unclipped position.
 * DrawImageFrame picks one frame of a horizontal strip and hands its rectangle to DrawAlphaImage.
 */
#include "skin/pixels/acAlphaDraw.h"

#include <cmath>

namespace zz::skin {
namespace {

constexpr uint32_t kSkippedValue = 0x00FF00FF;  // magenta with alpha 0

void Tint(uint8_t rgb[3], TColor grey) {
    // Averages the three channels, then scales that grey by each channel of `grey`: an average of
    // 200 with a channel of 128 gives round(200*128/255) = 100.
    const int v = (rgb[0] + rgb[1] + rgb[2]) / 3;
    const int channel[3] = {BlueOf(grey), GreenOf(grey), RedOf(grey)};
    for (int c = 0; c < 3; ++c) rgb[c] = uint8_t(std::min(255, int(std::nearbyint(double(v) * channel[c] / 255.0))));
}

// One source pixel over one target pixel at opacity a (0..255).
void Compose(uint8_t* t, const uint8_t* s, int a, const std::optional<TColor>& grey) {
    uint8_t rgb[3] = {s[0], s[1], s[2]};
    if (grey) Tint(rgb, *grey);
    // Fixed-point mix t + (s - t) * a / 256. Because a is at most 255, the sum stays non-negative
    // and within 0..255; for example, s 255 over t 0 at a 128 gives 127.
    for (int c = 0; c < 3; ++c) t[c] = uint8_t(((rgb[c] - t[c]) * a + t[c] * 256) >> 8);
}

uint32_t Value32(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The mirror image under the drawn one: about half the height, fading out.
void DrawReflection(TsBitmap& target, TsPoint dst, const TsBitmap& image, TsRect src,
                    const TsAlphaDrawOptions& options) {
    const int h = src.Height(), half = h / 2;
    if (half <= 0) return;
    // The mirror starts right under the drawn rows and reads source rows upward from src.Bottom -
    // 1; rows that fall outside the target or the image are skipped one by one.
    const int top = dst.Y + h;
    const int rows = std::min(half, target.Height() - top);
    // Opacity falls by 255 / half on each row: for a 20-row source, half is 10, so f runs 255,
    // 230, 205 and so on.
    const int fadeStep = 255 / half;
    const int tbpp = target.BytesPerPixel();
    int f = 255;
    for (int k = 0; k < rows; ++k, f -= fadeStep) {
        const int ty = top + k, sy = src.Bottom - k - 1;
        if (ty < 0 || sy < 0 || sy >= image.Height()) continue;
        for (int i = 0; i < src.Width(); ++i) {
            const int tx = dst.X + i, sx = src.Left + i;
            if (tx < 0 || tx >= target.Width() || sx < 0 || sx >= image.Width()) continue;
            const uint8_t* s = image.Pixel(sx, sy);
            if (Value32(s) == kSkippedValue) continue;
            const int alpha = s[3];
            // The reflection never gets more than a third of the alpha: alpha 255 on the first row
            // gives 85 with no blend, and 60 * 255 / 300 = 51 at blend 40.
            const int a = options.BlendPercent == 0 ? f * (alpha / 3) / 255
                                                    : (100 - options.BlendPercent) * alpha / 300 * f / 255;
            Compose(target.Row(ty) + size_t(tx) * tbpp, s, std::max(0, a), options.GreyColor);
        }
    }
}

}  // namespace

void DrawAlphaImage(TsBitmap& target, TsPoint dst, const TsBitmap& image, TsRect srcRect,
                    const TsAlphaDrawOptions& options) {
    if (target.Empty() || image.Empty() || image.BitsPerPixel() != 32) return;
    // Clip both rectangles; a negative offset on either side shifts both.
    TsRect src = srcRect;
    TsPoint to = dst;
    // A negative source offset moves the destination right or down by the same amount, and a
    // negative destination offset moves the source. For example, dst.X of -5 starts drawing at
    // source column 5 and target column 0.
    if (src.Left < 0) to.X -= src.Left, src.Left = 0;
    if (src.Top < 0) to.Y -= src.Top, src.Top = 0;
    if (to.X < 0) src.Left -= to.X, to.X = 0;
    if (to.Y < 0) src.Top -= to.Y, to.Y = 0;
    // Right and bottom are cut to the image and to what fits in the target; if the result is
    // empty, neither loop runs.
    src.Right = std::min({src.Right, image.Width(), src.Left + target.Width() - to.X});
    src.Bottom = std::min({src.Bottom, image.Height(), src.Top + target.Height() - to.Y});
    const int blend = std::clamp(options.BlendPercent, 0, 100);
    const int tbpp = target.BytesPerPixel();
    for (int y = src.Top; y < src.Bottom; ++y) {
        const uint8_t* s = image.Pixel(src.Left, y);
        uint8_t* t = target.Pixel(to.X, to.Y + y - src.Top);
        for (int x = src.Left; x < src.Right; ++x, s += 4, t += tbpp) {
            if (Value32(s) == kSkippedValue) continue;
            Compose(t, s, BlendedOpacity(s[3], blend), options.GreyColor);
        }
    }
    if (options.Reflected) {
        TsAlphaDrawOptions clamped = options;
        clamped.BlendPercent = blend;
        // The reflection gets the original dst and the source rectangle cut to the image, and it
        // clips each pixel itself.
        DrawReflection(target, dst, image, srcRect.Intersect(image.Bounds()), clamped);
    }
}

void DrawImageFrame(TsBitmap& target, TsPoint dst, const TsBitmap& image, int cellWidth, int cellHeight, int frames,
                    int frameIndex, const TsAlphaDrawOptions& options) {
    if (target.Width() <= 0) return;
    frames = std::max(frames, 1);  // a frame count of 0 would divide by zero
    // Each frame is cellWidth / frames wide: a 64-wide cell of 4 frames gives 16, and a frameIndex
    // of 7 is clamped to 3, so columns 48..64 are drawn.
    const int fw = cellWidth / frames;
    const int frame = std::clamp(frameIndex, 0, frames - 1);
    DrawAlphaImage(target, dst, image, RectOfSize(fw * frame, 0, fw, cellHeight), options);
}

}  // namespace zz::skin
