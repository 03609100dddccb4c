// Second half of the PNG reader: undoes the row filters, walks the interlace
// passes and turns raw samples into the output bitmap.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "skin/pixels/acPngInternal.h"

namespace zz::skin::png_detail {
namespace {

constexpr double kDisplayGamma = 2.2;

// Maps each 8-bit channel to round(255 * (v/255)^(1/(fileGamma * 2.2))). With no gAMA chunk the
// table is the identity. A gamma of 0.45455 gives an exponent of about 1.0, so values barely
// change.
struct GammaTable {
    uint8_t Map[256];
    explicit GammaTable(std::optional<double> fileGamma) {
        for (int i = 0; i < 256; ++i) {
            Map[i] =
                uint8_t(fileGamma ? std::lround(255.0 * std::pow(i / 255.0, 1.0 / (*fileGamma * kDisplayGamma))) : i);
        }
    }
    TColor Apply(TColor c) const { return RGBColor(Map[RedOf(c)], Map[GreenOf(c)], Map[BlueOf(c)]); }
};

// Grey and palette pictures become indexed: 1-bit stays 1-bit, depths 2 and 4 use 4-bit output,
// and everything else uses 8. Grey with alpha becomes 8-bit indexed and keeps only its grey
// sample.
int OutputBits(const Header& h) {
    switch (h.ColorType) {
    case kTruecolor: return 24;
    case kTruecolorAlpha: return 32;
    case kGreyAlpha: return 8;
    default: return h.BitDepth == 1 ? 1 : h.BitDepth <= 4 ? 4 : 8;
    }
}

// A grey sample of the file's depth scaled to 0..255; 16-bit samples keep
// their high byte.
int GreyTo8(uint32_t sample, int depth) {
    if (depth == 16) return int(sample >> 8);
    if (depth == 8) return int(sample & 0xFF);
    const uint32_t max = (1u << depth) - 1;
    // Scales to the full range: at depth 2 a sample of 2 becomes 2 * 255 / 3 = 170.
    return int((sample & max) * 255 / max);
}

int ChannelTo8(uint16_t sample, int depth) { return depth == 16 ? sample >> 8 : sample & 0xFF; }

std::vector<TColor> OutputPalette(const Chunks& c, const GammaTable& gamma) {
    std::vector<TColor> palette;
    const Header& h = c.Ihdr;
    if (h.ColorType == kPalette) {
        for (TColor entry : c.Palette) palette.push_back(gamma.Apply(entry));
    } else if (h.ColorType == kGrey || h.ColorType == kGreyAlpha) {
        // Grey at depths below 8 gets one entry per possible value, for example 16 entries for
        // 4-bit. Grey at depth 16 and grey with alpha get 256 entries, because their samples are
        // cut to one byte.
        const int depth = h.ColorType == kGrey && h.BitDepth < 8 ? h.BitDepth : 8;
        for (uint32_t i = 0; i < (1u << depth); ++i) {
            const int g = GreyTo8(i, depth);
            palette.push_back(gamma.Apply(RGBColor(g, g, g)));
        }
    }
    return palette;
}

std::optional<TColor> SampleColor(const Chunks& c, const std::optional<std::array<uint16_t, 3>>& sample,
                                  const std::vector<TColor>& palette, const GammaTable& gamma) {
    if (!sample) return std::nullopt;
    const Header& h = c.Ihdr;
    const auto& s = *sample;
    if (h.ColorType == kPalette) {
        // A bKGD index outside the palette yields no colour, so BuildImage falls back to white.
        if (s[0] >= palette.size()) return std::nullopt;
        return palette[s[0]];
    }
    if (h.ColorType == kGrey || h.ColorType == kGreyAlpha) {
        const int g = GreyTo8(s[0], h.BitDepth);
        return gamma.Apply(RGBColor(g, g, g));
    }
    return gamma.Apply(
        RGBColor(ChannelTo8(s[0], h.BitDepth), ChannelTo8(s[1], h.BitDepth), ChannelTo8(s[2], h.BitDepth)));
}

std::optional<TColor> TransparentColorOf(const Chunks& c, const std::vector<TColor>& palette, const GammaTable& gamma) {
    if (c.Ihdr.ColorType == kPalette) {
        // For a palette picture this is the first entry whose tRNS alpha is exactly 0; partly
        // transparent entries are not considered.
        for (size_t i = 0; i < c.PaletteAlpha.size() && i < palette.size(); ++i)
            if (c.PaletteAlpha[i] == 0) return palette[i];
        return std::nullopt;
    }
    return SampleColor(c, c.TransparentSample, palette, gamma);
}

// Undoes one row's filter in place; `prev` is the previous unfiltered row of
// the same pass, all zero for the first.
void Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prev, size_t length, size_t bpp) {
    switch (filter) {
    case 0: return;
    case 1:
        // Sub filter: the first bpp bytes have no left neighbour and stay as they are.
        for (size_t i = bpp; i < length; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
        return;
    case 2:
        for (size_t i = 0; i < length; ++i) row[i] = uint8_t(row[i] + prev[i]);
        return;
    case 3:
        // The sum is taken in int before halving, so 200 + 100 gives 150 with no wrap-around at 8
        // bits.
        for (size_t i = 0; i < length; ++i) row[i] = uint8_t(row[i] + (((i >= bpp ? row[i - bpp] : 0) + prev[i]) >> 1));
        return;
    case 4:
        for (size_t i = 0; i < length; ++i)
            row[i] = uint8_t(row[i] + Paeth(i >= bpp ? row[i - bpp] : 0, prev[i], i >= bpp ? prev[i - bpp] : 0));
        return;
    // Filter types above 4 reject the whole picture.
    default: Fail(png_messages::kInvalidFormat);
    }
}

// Writes decoded pixels into a TacPngImage. It holds references, so it must not outlive the image,
// header or gamma table it was given.
class PixelWriter {
public:
    PixelWriter(TacPngImage& img, const Header& h, const GammaTable& gamma) : img_(img), h_(h), gamma_(gamma) {}

    // Pixel i of an unfiltered raw row goes to (x, y) of the picture.
    void Put(const uint8_t* raw, uint32_t i, uint32_t x, uint32_t y) {
        uint8_t* out = img_.Pixels.data() + size_t(y) * size_t(img_.Stride);
        if (img_.Indexed()) return PutIndex(out, x, IndexSample(raw, i));
        const int ch = h_.Channels();
        uint8_t* px = out + size_t(x) * (img_.BitsPerPixel / 8);
        // The file orders channels R, G, B (and then A), but the bitmap stores B, G, R (and then
        // A). Gamma is applied to the colour channels only; alpha is copied unchanged.
        px[0] = gamma_.Map[Sample8(raw, i * ch + 2)];
        px[1] = gamma_.Map[Sample8(raw, i * ch + 1)];
        px[2] = gamma_.Map[Sample8(raw, i * ch + 0)];
        if (img_.BitsPerPixel == 32) px[3] = Sample8(raw, i * ch + 3);
    }

private:
    // Sample number n of an 8- or 16-bit row, reduced to its high byte.
    uint8_t Sample8(const uint8_t* raw, size_t n) const { return h_.BitDepth == 16 ? raw[n * 2] : raw[n]; }

    int IndexSample(const uint8_t* raw, uint32_t i) const {
        const int d = h_.BitDepth;
        if (d < 8) {
            const size_t bit = size_t(i) * d;
            // Samples narrower than a byte are packed high bits first. For d = 2 and i = 5 the
            // sample starts at bit 10, which is byte 1, shifted right by 8 - 2 - 2 = 4.
            return (raw[bit / 8] >> (8 - d - bit % 8)) & ((1 << d) - 1);
        }
        return Sample8(raw, size_t(i) * h_.Channels());  // grey with alpha: the grey sample
    }

    void PutIndex(uint8_t* row, uint32_t x, int v) {
        switch (img_.BitsPerPixel) {
        case 1: {
            const uint8_t mask = uint8_t(0x80 >> (x % 8));
            // The bit is cleared or set explicitly, so the result never depends on what the byte
            // held before.
            row[x / 8] = uint8_t(v ? row[x / 8] | mask : row[x / 8] & ~mask);
            return;
        }
        case 4: {
            const int shift = x % 2 ? 0 : 4;
            // The other nibble of the byte is kept, because two pixels share each byte.
            row[x / 2] = uint8_t((row[x / 2] & ~(0xF << shift)) | (v << shift));
            return;
        }
        default: row[x] = uint8_t(v);
        }
    }

    TacPngImage& img_;
    const Header& h_;
    const GammaTable& gamma_;
};

// Before decoding, paints every pixel of a truecolour picture with the background colour, with
// alpha 0 for 32-bit output. Indexed pictures keep their zero fill.
void FillBackground(TacPngImage& img) {
    if (img.Indexed()) return;
    const int bpp = img.BitsPerPixel / 8;
    const uint8_t fill[4] = {uint8_t(BlueOf(img.BackgroundColor)), uint8_t(GreenOf(img.BackgroundColor)),
                             uint8_t(RedOf(img.BackgroundColor)), 0};
    for (int y = 0; y < img.Height; ++y) {
        uint8_t* px = img.Pixels.data() + size_t(y) * size_t(img.Stride);
        for (int x = 0; x < img.Width; ++x, px += bpp) std::memcpy(px, fill, size_t(bpp));
    }
}

}  // namespace

// Example: a = 10, b = 20, c = 15 gives p = 15, pa = 5, pb = 5 and pc = 0, so the result is c.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

TacPngImage BuildImage(const Chunks& chunks, std::vector<uint8_t> raw) {
    const Header& h = chunks.Ihdr;
    const GammaTable gamma(chunks.FileGamma);
    TacPngImage img;
    img.Width = int(h.Width);
    img.Height = int(h.Height);
    img.BitsPerPixel = OutputBits(h);
    // Each row is padded to whole 32-bit words. A 5-pixel 24-bit row needs 15 bytes and gets a
    // stride of 16.
    img.Stride = int(((int64_t(img.Width) * img.BitsPerPixel + 31) / 32) * 4);
    img.Pixels.assign(size_t(img.Stride) * size_t(img.Height), 0);
    img.Palette = OutputPalette(chunks, gamma);
    // The palette must be built before this line, because SampleColor looks palette indexes up in
    // img.Palette.
    img.BackgroundColor = SampleColor(chunks, chunks.BackgroundSample, img.Palette, gamma).value_or(0xFFFFFF);
    img.TransparentColor = TransparentColorOf(chunks, img.Palette, gamma);
    FillBackground(img);

    PixelWriter writer(img, h, gamma);
    // This is the number of bytes per whole pixel for the left-neighbour filters, never less than
    // 1. Depths below 8 give 1, and 16-bit RGBA gives 8.
    const size_t bpp = std::max<size_t>(1, size_t(h.BitsPerRawPixel() / 8));
    const std::span<const Pass> passes =
        h.Interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kProgressive);
    size_t pos = 0;
    for (const Pass& p : passes) {
        const uint32_t w = PassSize(h.Width, p.X0, p.DX), rows = PassSize(h.Height, p.Y0, p.DY);
        if (w == 0 || rows == 0) continue;
        const size_t length = h.RowBytes(w);
        // The first row of each pass is unfiltered against a row of zeros.
        std::vector<uint8_t> zero(length, 0);
        const uint8_t* prev = zero.data();
        for (uint32_t r = 0; r < rows; ++r) {
            // Skips the filter byte that starts each raw row.
            uint8_t* row = raw.data() + pos + 1;
            Unfilter(raw[pos], row, prev, length, bpp);
            // Maps a pass row to a picture row. In the second Adam7 pass (Y0 = 0, DY = 8), row 1
            // lands on y = 8.
            const uint32_t y = uint32_t(p.Y0) + r * uint32_t(p.DY);
            for (uint32_t i = 0; i < w; ++i) writer.Put(row, i, uint32_t(p.X0) + i * uint32_t(p.DX), y);
            // The previous row points into raw, which now holds that row already unfiltered in
            // place.
            prev = row;
            pos += 1 + length;
        }
    }
    return img;
}

}  // namespace zz::skin::png_detail
