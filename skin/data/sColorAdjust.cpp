/*
 * Changes the hue or saturation of a loaded skin in place: the master bitmap, each mask's own
 * bitmap and the colour fields of the section records all go through one per-colour conversion.
 * Colours travel as 0x00BBGGRR values. ForEachPixel builds them from BGR pixel bytes and writes
 * the result back, skipping key-colour pixels. A hue shift first saves the caption-button icons
 * chosen by BIKeepHue, then puts their master-bitmap pixels back after the rotation, so those
 * icons keep their colours. A saturation change makes no such exceptions.
 */
#include "skin/data/sColorAdjust.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace zz::skin {
namespace {

struct Rgb {
    int r, g, b;
};

// Red is the low byte, so 0x0000FF splits into r 255, g 0, b 0.
Rgb Split(uint32_t color) { return Rgb{int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)}; }

// Round half to even, then clamp to a channel.
int Channel(double value) { return std::clamp(int(std::nearbyint(value)), 0, 255); }

uint32_t Join(double r, double g, double b) {
    return uint32_t(Channel(r)) | uint32_t(Channel(g)) << 8 | uint32_t(Channel(b)) << 16;
}

template <typename Convert>
void ForEachPixel(TacPixelBuffer& pixels, Convert convert) {
    const int bpp = pixels.BytesPerPixel();
    for (int y = 0; y < pixels.Height(); ++y) {
        uint8_t* p = pixels.Row(y);
        for (int x = 0; x < pixels.Width(); ++x, p += bpp) {
            // Pixel bytes are stored B, G, R, so p[2] becomes the low (red) byte; a fourth byte of
            // a 32-bit pixel is never read or written, which keeps its alpha.
            const uint32_t color = uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
            // Key-colour pixels mark transparency and must keep exactly this value.
            if (color == kKeyColor) continue;
            const uint32_t changed = convert(color);
            p[0] = uint8_t(changed >> 16);
            p[1] = uint8_t(changed >> 8);
            p[2] = uint8_t(changed);
        }
    }
}

// Only the low 24 bits are converted, and the result, at most 0xFFFFFF, is stored back as a
// non-negative value.
template <typename Convert>
void ConvertColor(int32_t& color, Convert convert) {
    // -1 means "not set"; other negative values are system colours that are
    // only known at paint time, so they stay as they are.
    if (color >= 0) color = int32_t(convert(uint32_t(color) & 0xFFFFFF));
}

template <typename Convert>
void ConvertSections(TsSkinTables& skin, Convert convert) {
    // Covers the plain, hot and glow colours, both font colour arrays and every step of both
    // gradients of each section, then the two skin-wide colours; negative entries are skipped by
    // ConvertColor.
    for (TsGeneralData& g : skin.Sections) {
        ConvertColor(g.Color, convert);
        ConvertColor(g.HotColor, convert);
        ConvertColor(g.HotGlowColor, convert);
        ConvertColor(g.GlowColor, convert);
        for (int32_t& c : g.FontColor) ConvertColor(c, convert);
        for (int32_t& c : g.HotFontColor) ConvertColor(c, convert);
        for (TsGradArray* steps : {&g.GradientArray, &g.HotGradientArray})
            for (TsGradientStep& step : *steps) {
                ConvertColor(step.StartColor, convert);
                ConvertColor(step.EndColor, convert);
            }
    }
    ConvertColor(skin.SkinData.Shadow1Color, convert);
    ConvertColor(skin.SkinData.BorderColor, convert);
}

template <typename Convert>
void ConvertOwnBitmaps(TsSkinTables& skin, const std::set<int>& excluded, Convert convert) {
    for (size_t i = 0; i < skin.Masks.size(); ++i) {
        TsMaskData& mask = skin.Masks[i];
        // Masks without an own bitmap are cut from the master bitmap, which the caller converts
        // separately; excluded indices are icons that keep their hue.
        if (!mask.Bmp || excluded.count(int(i))) continue;
        // Shared images are copied first so another table is never changed.
        auto image = std::make_shared<TacPixelBuffer>(
            mask.Bmp->Format() == TacPixelFormat::Bgra32 ? *mask.Bmp : mask.Bmp->ToBgr24());
        // A Bgra32 image is copied with its alpha; any other format becomes a Bgr24 copy before
        // conversion.
        ForEachPixel(*image, convert);
        // Replacing the pointer leaves the old buffer untouched for any other holder.
        mask.Bmp = std::move(image);
    }
}

// Linear search for the first GLOBALINFO mask with exactly this property name (case matters), or
// -1.
int FindGlobalMask(const TsSkinTables& skin, const std::string& key) {
    for (size_t i = 0; i < skin.Masks.size(); ++i)
        if (skin.Masks[i].ClassName == "GLOBALINFO" && skin.Masks[i].PropertyName == key) return int(i);
    return -1;
}

struct SavedIcon {
    TacRect rect;
    TacPixelBuffer pixels;
};

// The caption-button icons that keep their hue: their master-bitmap pixels
// are saved (and put back later), their own bitmaps left out.
std::vector<SavedIcon> ProtectIcons(const TsSkinTables& skin, std::set<int>& excluded) {
    std::vector<SavedIcon> saved;
    // BIKeepHue 0 protects nothing, 1 adds the BICONMAX, BICONMIN, BICONNORM, BICONHELP and three
    // SICON keys, and any other non-zero value protects only the two close keys.
    const int keep = skin.SkinData.BIKeepHue;
    if (keep == 0) return saved;
    std::vector<std::string> keys = {"BICONCLOSE", "SICONCLOSE"};
    if (keep == 1)
        keys.insert(keys.end(),
                    {"BICONMAX", "BICONMIN", "BICONNORM", "BICONHELP", "SICONMAX", "SICONMIN", "SICONNORM"});
    for (const std::string& key : keys) {
        const int index = FindGlobalMask(skin, key);
        if (index >= 0) {
            const TsMaskData& mask = skin.Masks[size_t(index)];
            // An icon with its own bitmap is simply left out of the conversion. One cut from the
            // master bitmap cannot be skipped, so its pixels are copied now, before the master
            // rotates, and blitted back afterwards.
            if (mask.Bmp) excluded.insert(index);
            else
                saved.push_back({mask.R, skin.MasterBitmap.Crop(mask.R.Left, mask.R.Top, mask.R.Right, mask.R.Bottom)});
        }
        // The matching glow image is left out only when it has its own bitmap; a glow cut from the
        // master bitmap is not saved and rotates with it.
        const int glow = FindGlobalMask(skin, key + "GLOW0");
        if (glow >= 0 && skin.Masks[size_t(glow)].Bmp) excluded.insert(glow);
    }
    return saved;
}

}  // namespace

uint32_t RotateHue(uint32_t color, int offsetDegrees) {
    const Rgb c = Split(color);
    // HSV conversion: v is the largest channel and delta the spread between the largest and
    // smallest.
    const int v = std::max({c.r, c.g, c.b});
    const int delta = v - std::min({c.r, c.g, c.b});
    // Black and grey have no hue and come back unchanged.
    if (v == 0 || delta == 0) return color;
    const double s = double(delta) / v;
    double h;
    // Hue in degrees, from the sector of the largest channel, with ties going to red, then green.
    // For example, (255,128,0) gives h = 60*128/255, about 30.1.
    if (c.r == v) h = 60.0 * (c.g - c.b) / delta;
    else if (c.g == v) h = 120.0 + 60.0 * (c.b - c.r) / delta;
    else h = 240.0 + 60.0 * (c.r - c.g) / delta;
    if (h < 0) h += 360;
    const int64_t rotated = int64_t(std::nearbyint(h + double(offsetDegrees)));
    // The double modulo also wraps negative results: h 10 with offset -30 rounds to -20, which
    // becomes 340.
    const int hue = int(((rotated % 360) + 360) % 360);
    const int i = hue / 60;
    const double f = hue / 60.0 - i;
    // Pure red 0x0000FF rotated by 120 gives hue 120, i 2 and f 0, so p and t are 0 and case 2
    // returns Join(0,255,0), pure green 0x00FF00. The clamps keep p, q and t inside a channel.
    const double p = std::clamp(v * (1 - s), 0.0, 255.0);
    const double q = std::clamp(v * (1 - f * s), 0.0, 255.0);
    const double t = std::clamp(v * (1 - (1 - f) * s), 0.0, 255.0);
    // The default case handles only i == 5, since hue is below 360.
    switch (i) {
    case 0: return Join(v, t, p);
    case 1: return Join(q, v, p);
    case 2: return Join(p, v, t);
    case 3: return Join(p, q, v);
    case 4: return Join(t, p, v);
    default: return Join(v, p, q);
    }
}

uint32_t AdjustSaturation(uint32_t color, int amountPercent) {
    // Zero returns the colour bit-identical and skips rounding.
    if (amountPercent == 0) return color;
    const Rgb c = Split(color);
    // Each channel moves amountPercent percent of its way toward the channel mean. (200,100,0) at
    // 50 has grey 100 and gives (150,100,50). An amount of 100 gives pure grey, and negative
    // amounts push away from grey until Channel clamps.
    const double grey = (c.r + c.g + c.b) / 3.0;
    auto change = [&](int channel) { return channel + amountPercent * (grey - channel) / 100.0; };
    return Join(change(c.r), change(c.g), change(c.b));
}

int SaturationAmount(int saturation) {
    // Negating in 64 bits keeps INT_MIN from overflowing: saturation 30 gives -30, 150 gives -150
    // % 101 = -49, and -20 gives 20.
    const int64_t negated = -int64_t(saturation);
    return int(negated % 101);
}

void RotateHuePixels(TacPixelBuffer& pixels, int offsetDegrees, bool skipGrey) {
    // Skin bitmaps come from palettes: few distinct colours, many pixels.
    std::unordered_map<uint32_t, uint32_t> done;
    ForEachPixel(pixels, [&](uint32_t color) {
        // The cache maps each original colour to its result, so each distinct colour is converted
        // once per buffer.
        if (const auto found = done.find(color); found != done.end()) return found->second;
        const Rgb c = Split(color);
        // With skipGrey set, pixels with three equal channels bypass RotateHue.
        const uint32_t changed = skipGrey && c.r == c.g && c.g == c.b ? color : RotateHue(color, offsetDegrees);
        done.emplace(color, changed);
        return changed;
    });
}

void AdjustSaturationPixels(TacPixelBuffer& pixels, int amountPercent) {
    ForEachPixel(pixels, [&](uint32_t color) { return AdjustSaturation(color, amountPercent); });
}

void ShiftSkinHue(TsSkinTables& skin, int offsetDegrees) {
    // A zero offset returns before any icon is saved or any bitmap copied.
    if (offsetDegrees == 0) return;
    std::set<int> excluded;
    // This must run before the master bitmap changes, because it copies the icons' original
    // pixels.
    const std::vector<SavedIcon> saved = ProtectIcons(skin, excluded);
    RotateHuePixels(skin.MasterBitmap, offsetDegrees, true);
    for (const SavedIcon& icon : saved)
        skin.MasterBitmap.Blit(icon.pixels, std::max(icon.rect.Left, 0), std::max(icon.rect.Top, 0));
    auto rotate = [&](uint32_t color) { return RotateHue(color, offsetDegrees); };
    // Own bitmaps of protected icons and glows are left out here, but every section colour is
    // rotated.
    ConvertOwnBitmaps(skin, excluded, rotate);
    ConvertSections(skin, rotate);
}

void ShiftSkinSaturation(TsSkinTables& skin, int amountPercent) {
    if (amountPercent == 0) return;
    AdjustSaturationPixels(skin.MasterBitmap, amountPercent);
    auto adjust = [&](uint32_t color) { return AdjustSaturation(color, amountPercent); };
    // Nothing is excluded, so a saturation change reaches every icon.
    ConvertOwnBitmaps(skin, {}, adjust);
    ConvertSections(skin, adjust);
}

}  // namespace zz::skin
