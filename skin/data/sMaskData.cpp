/*
 * Parses the image-reference notations of the options text into mask records, and derives
 * per-state sizes and border widths from those records. ParseImageReference picks a notation first
 * by the leading character, then by a '#' anywhere in the value, then by a .BMP name used whole.
 * Fixed-column notations read their numbers at set 1-based columns through Column and Coordinate,
 * which reject text that is too short and coordinates beyond ±65535. Records whose border widths
 * sum to zero get them from BorderWidth or from the thirds rule.
 */
#include "skin/data/sMaskData.h"

#include <algorithm>
#include <vector>

#include "skin/data/SkinError.h"
#include "skin/data/sValues.h"

namespace zz::skin {
namespace {

// Rectangles of skin images lie in bitmaps of at most kMaxImageSide pixels;
// anything far outside is a broken reference, refused so that no later
// arithmetic on it can overflow.
constexpr int kMaxCoordinate = 65535;

// Clamps to the int16 range, so an oversized number saturates instead of wrapping: 40000 becomes
// 32767.
int16_t Small(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

int Coordinate(std::string_view text) {
    // The range is inclusive, so -65535 and 65535 pass and 65536 throws.
    const int value = StrictInteger(text);
    if (value < -kMaxCoordinate || value > kMaxCoordinate)
        throw ESkinError("Image reference coordinate " + std::string(text) + " is out of range");
    return value;
}

// Fixed-column field: `length` characters starting at the 1-based `column`.
std::string_view Column(std::string_view value, size_t column, size_t length) {
    // Column 2 with length 4 needs at least 5 characters and yields characters 2 to 5; column must
    // be at least 1.
    if (value.size() < column - 1 + length)
        throw ESkinError("Image reference \"" + std::string(value) + "\" is too short");
    return value.substr(column - 1, length);
}

TacRect FixedRect(std::string_view value) {
    // Four 4-character numbers at columns 2, 7, 12 and 17; the single characters between them are
    // never checked.
    return TacRect{Coordinate(Column(value, 2, 4)), Coordinate(Column(value, 7, 4)), Coordinate(Column(value, 12, 4)),
                   Coordinate(Column(value, 17, 4))};
}

TacImageReference ParseBorder(std::string_view value) {
    TacImageReference ref;
    TsMaskData& m = ref.Mask;
    // Kind keeps its default, MasterBorder.
    m.ImgType = TacImgType::itisaBorder;
    m.R = FixedRect(value);
    // Widths follow at columns 22, 27, 32 and 37, then one-digit image count, mask type, draw mode
    // and border width at 42, 44, 46 and 48, so a border reference needs at least 48 characters.
    m.WL = Small(Coordinate(Column(value, 22, 4)));
    m.WT = Small(Coordinate(Column(value, 27, 4)));
    m.WR = Small(Coordinate(Column(value, 32, 4)));
    m.WB = Small(Coordinate(Column(value, 37, 4)));
    m.ImageCount = Small(StrictInteger(Column(value, 42, 1)));
    m.MaskType = Small(StrictInteger(Column(value, 44, 1)));
    m.DrawMode = Small(StrictInteger(Column(value, 46, 1)));
    m.BorderWidth = Small(StrictInteger(Column(value, 48, 1)));
    // Explicit widths win; only widths that sum to zero are filled.
    FillBorderWidths(m);
    return ref;
}

TacImageReference ParseGlyph(std::string_view value) {
    TacImageReference ref;
    ref.Kind = TacReferenceKind::MasterGlyph;
    ref.Mask.ImgType = TacImgType::itisaGlyph;
    ref.Mask.R = FixedRect(value);
    // A glyph needs 24 characters: the rectangle, then a one-digit image count at 22 and a mask
    // type at 24.
    ref.Mask.ImageCount = Small(StrictInteger(Column(value, 22, 1)));
    ref.Mask.MaskType = Small(StrictInteger(Column(value, 24, 1)));
    return ref;
}

TacImageReference ParseTexture(std::string_view value) {
    TacImageReference ref;
    ref.Kind = TacReferenceKind::MasterTexture;
    ref.Mask.ImgType = TacImgType::itisaTexture;
    ref.Mask.R = FixedRect(value);
    // The draw mode is two characters at column 22. The mask type at 25 is optional and is 0 when
    // the text ends before it.
    ref.Mask.DrawMode = Small(StrictInteger(Column(value, 22, 2)));
    ref.Mask.MaskType = value.size() >= 25 ? Small(StrictInteger(Column(value, 25, 1))) : 0;
    ref.Mask.ImageCount = 1;
    return ref;
}

std::optional<TacImageReference> ParseSeparate(std::string_view value) {
    // The leading '!' leaves fields[0] empty. fields[1] is the file name, followed by image count,
    // mask type, image type and optionally four border widths.
    const std::vector<std::string_view> fields = Split(value, '!');  // fields[0] is before the first "!"
    const std::string_view name = fields.size() > 1 ? fields[1] : std::string_view();
    // The extension tests here are case-sensitive, unlike the whole-file test in
    // ParseImageReference. A name containing ".BMP" is taken as BMP even if it also contains
    // ".PNG".
    const bool isBmp = name.find(".BMP") != std::string_view::npos;
    if (!isBmp && name.find(".PNG") == std::string_view::npos) return std::nullopt;
    // Missing fields read as empty text instead of indexing past the vector.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    TacImageReference ref;
    ref.Kind = TacReferenceKind::SeparateImage;
    ref.FileName = std::string(name);
    ref.IsPng = !isBmp;
    TsMaskData& m = ref.Mask;
    m.ImageCount = Small(StrictInteger(field(2)));
    m.MaskType = Small(StrictInteger(field(3)));
    // Clamped to the five TacImgType values.
    m.ImgType = static_cast<TacImgType>(std::clamp(StrictInteger(field(4)), 0, 4));
    m.DrawMode = 4;
    // Widths are read only when a sixth field exists; HasBorderWidths then tells AddReference not
    // to apply the thirds rule.
    if (fields.size() > 5) {
        ref.HasBorderWidths = true;
        m.WL = Small(Coordinate(field(5)));
        m.WT = Small(Coordinate(field(6)));
        m.WR = Small(Coordinate(field(7)));
        m.WB = Small(Coordinate(field(8)));
    }
    return ref;
}

std::vector<std::string_view> HashWords(std::string_view value) {
    // Splits on spaces and parentheses and drops empty pieces: "X# (0,0,60,20) (3,1)" gives "X#",
    // "0,0,60,20" and "3,1".
    std::vector<std::string_view> words;
    size_t start = std::string_view::npos;
    for (size_t i = 0; i <= value.size(); ++i) {
        const bool separator = i == value.size() || value[i] == ' ' || value[i] == '(' || value[i] == ')';
        if (!separator && start == std::string_view::npos) start = i;
        if (separator && start != std::string_view::npos) {
            words.push_back(value.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return words;
}

std::optional<TacImageReference> ParseHash(std::string_view value) {
    // A value that is only "#" after trimming is no reference.
    if (Trim(value) == "#") return std::nullopt;
    const std::vector<std::string_view> words = HashWords(value);
    if (words.size() < 3) throw ESkinError("Image reference \"" + std::string(value) + "\" is incomplete");
    // words[1] must hold exactly four comma-separated coordinates, and words[2] at least an image
    // count and a mask type. Optional third and fourth counts are the border width and the draw
    // mode.
    const std::vector<std::string_view> rect = Split(words[1], ',');
    const std::vector<std::string_view> counts = Split(words[2], ',');
    if (rect.size() != 4 || counts.size() < 2)
        throw ESkinError("Image reference \"" + std::string(value) + "\" is malformed");
    TacImageReference ref;
    ref.UpperCaseNames = true;
    TsMaskData& m = ref.Mask;
    m.ImgType = TacImgType::itisaBorder;
    m.R = TacRect{Coordinate(rect[0]), Coordinate(rect[1]), Coordinate(rect[2]), Coordinate(rect[3])};
    // The image count is at least 1, and the mask type and border width at least 0, so later
    // divisions by ImageCount and MaskType + 1 never see a zero divisor.
    m.ImageCount = Small(std::max(1, StrictInteger(counts[0])));
    m.MaskType = Small(std::max(0, StrictInteger(counts[1])));
    m.BorderWidth = counts.size() > 2 ? Small(std::max(0, StrictInteger(counts[2]))) : 0;
    m.DrawMode = counts.size() > 3 ? Small(StrictInteger(counts[3])) : 1;
    FillBorderWidths(m);
    return ref;
}

// A zero divisor yields 0 instead of dividing.
int SafeDiv(int a, int b) { return b == 0 ? 0 : a / b; }

}  // namespace

std::optional<TacImageReference> ParseImageReference(std::string_view value) {
    if (value.empty()) return std::nullopt;
    // A leading marker character selects a fixed notation, and these notations never fall through
    // to the '#' or .BMP tests.
    switch (value.front()) {
    case '^': return ParseBorder(value);
    case '@': return ParseGlyph(value);
    case '~': return ParseTexture(value);
    case '!': return ParseSeparate(value);
    default: break;
    }
    if (value.find('#') != std::string_view::npos) return ParseHash(value);
    // Whole-file names are matched without regard to case and stored upper case, with three states
    // and one mask row.
    if (!ContainsNoCase(value, ".BMP")) return std::nullopt;
    TacImageReference ref;
    ref.Kind = TacReferenceKind::WholeFile;
    ref.FileName = UpperAscii(value);
    ref.UpperCaseNames = true;
    ref.Mask.ImageCount = 3;
    ref.Mask.MaskType = 1;
    ref.Mask.DrawMode = 0;
    ref.Mask.ImgType = TacImgType::itisaBorder;
    return ref;
}

// For example, R 90 wide with ImageCount 3 gives 30, and ImageCount 0 gives 0.
int StateImageWidth(const TsMaskData& mask) { return SafeDiv(mask.R.Width(), mask.ImageCount); }

// MaskType counts the extra rows below the states: R 40 high with MaskType 1 gives 20.
int StateImageHeight(const TsMaskData& mask) { return SafeDiv(mask.R.Height(), mask.MaskType + 1); }

void FillBorderWidthsByThirds(TsMaskData& mask) {
    // R 90 by 40 with ImageCount 3 and MaskType 1 gives side widths 90/9 = 10 and top and bottom
    // widths 40/6 = 6. The widths are overwritten whatever they held before.
    mask.WL = mask.WR = Small(SafeDiv(mask.R.Width(), mask.ImageCount * 3));
    mask.WT = mask.WB = Small(SafeDiv(mask.R.Height(), (mask.MaskType + 1) * 3));
}

void FillBorderWidths(TsMaskData& mask) {
    // Widths that sum to non-zero are kept; otherwise a non-zero BorderWidth sets all four alike.
    if (mask.WL + mask.WT + mask.WR + mask.WB != 0) return;
    if (mask.BorderWidth != 0) {
        mask.WL = mask.WT = mask.WR = mask.WB = mask.BorderWidth;
        return;
    }
    FillBorderWidthsByThirds(mask);
}

}  // namespace zz::skin
