#pragma once
// Image references of the options text and the mask records they become.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "skin/data/acPixelBuffer.h"

namespace zz::skin {

enum class TacImgType : uint8_t { itisaBorder, itisaTexture, itisaGlyph, itisaGlow, itisaPngGlyph };

struct TacRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TacRect&) const = default;
};

struct TsMaskData {
    std::shared_ptr<TacPixelBuffer> Bmp;  // own image; none when cut from the master bitmap
    std::string ClassName;
    std::string PropertyName;
    TacRect R;
    int16_t ImageCount = 0;
    int16_t MaskType = 0;
    int16_t BorderWidth = 0;
    int16_t DrawMode = 0;
    TacImgType ImgType = TacImgType::itisaBorder;
    const void* Manager = nullptr;  // the manager that owns the table (borrowed)
    int16_t WL = 0, WT = 0, WR = 0, WB = 0;
};

enum class TacReferenceKind : uint8_t {
    MasterBorder,   // "^" and "#": cut from the master bitmap
    MasterGlyph,    // "@"
    MasterTexture,  // "~"
    SeparateImage,  // "!": a member or file of its own
    WholeFile,      // a .BMP name used whole
};

// One parsed image reference; for SeparateImage and WholeFile the image
// still has to be found, and R and the widths are filled then.
struct TacImageReference {
    TacReferenceKind Kind = TacReferenceKind::MasterBorder;
    std::string FileName;
    bool IsPng = false;
    bool HasBorderWidths = false;  // "!" with fields 5 to 8
    bool UpperCaseNames = false;   // "#" and whole-file names store upper case
    TsMaskData Mask;
};

// nullopt for values that are no image reference; ESkinError for a
// reference whose numbers are malformed or absurd.
std::optional<TacImageReference> ParseImageReference(std::string_view value);

int StateImageWidth(const TsMaskData& mask);
int StateImageHeight(const TsMaskData& mask);
// Fills zero border widths: all BorderWidth when set, else the thirds rule.
void FillBorderWidths(TsMaskData& mask);
// The thirds rule alone (whole-file and "!" references without widths).
void FillBorderWidthsByThirds(TsMaskData& mask);

}  // namespace zz::skin
