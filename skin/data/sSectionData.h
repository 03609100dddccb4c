/*
 * Plain records filled from the options text: one TsGeneralData per section, pattern images with
 * their upper-case class and property names, and the skin-wide TsSkinData.
 */
#pragma once
// Records built from the options text: one TsGeneralData per section, the
// pattern records and the skin-wide TsSkinData.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "skin/data/acPixelBuffer.h"
#include "skin/data/sValues.h"

namespace zz::skin {

// Value of colour slots that hold no colour.
constexpr int32_t kNoColor = -1;

struct TsGeneralData {
    std::string ParentClass;
    std::string ClassName;
    int32_t Color = 0xFFFFFF;
    // Five slots; only the first starts with a real colour, black, and the rest start as kNoColor.
    // HotFontColor starts the same way.
    std::array<int32_t, 5> FontColor = {0, kNoColor, kNoColor, kNoColor, kNoColor};
    std::array<int32_t, 5> HotFontColor = {0, kNoColor, kNoColor, kNoColor, kNoColor};
    bool GiveOwnFont = false;
    int32_t GlowCount = 0;
    int32_t GlowMargin = 0;
    bool ReservedBoolean = false;
    int32_t Transparency = 0;
    int32_t GradientPercent = 0;
    // Starts as one space, while HotGradientData starts empty.
    std::string GradientData = " ";
    TsGradArray GradientArray;
    int32_t ImagePercent = 0;
    bool ShowFocus = false;
    bool FadingEnabled = false;
    int32_t FadingIterations = 5;
    int32_t HotColor = 0xFFFFFF;
    int32_t HotTransparency = 0;
    int32_t HotGradientPercent = 0;
    std::string HotGradientData;
    TsGradArray HotGradientArray;
    int32_t HotImagePercent = 0;
    int32_t HotGlowColor = 0xFFFFFF;
    int32_t GlowColor = 0xFFFFFF;
    // One byte each, so sizes range from 0 to 255.
    uint8_t HotGlowSize = 0;
    uint8_t GlowSize = 0;
    // Mask and image indices start at -1, below any index into a table.
    int BorderMaskIndex = -1;
    int ImgTL = -1, ImgTR = -1, ImgBL = -1, ImgBR = -1;
};

struct TsPatternData {
    std::shared_ptr<TacPixelBuffer> Img;
    std::string ClassName;     // upper case
    std::string PropertyName;  // upper case
};

struct TsSkinData {
    std::wstring SkinPath;
    bool Active = false;
    // A value above kHighestSupportedVersion, 6.99, makes NeedsVersionWarning true.
    double Version = 0;
    std::string Author;
    std::string Description;
    int32_t Shadow1Color = 0;
    int16_t Shadow1Offset = 0;
    // Starts at -1, unlike the other shadow values, which start at 0.
    int16_t Shadow1Blur = -1;
    int16_t Shadow1Transparency = 0;
    int16_t BorderWidth = 4;
    int16_t TitleHeight = 30;
    int16_t MaxTitleHeight = 30;
    int16_t FormOffset = 8;
    int16_t CenterOffset = 0;
    int16_t BorderMode = 0;
    int32_t BorderColor = 0;
    int16_t BISpacing = 0;
    int16_t BIVAlign = 0;
    int16_t BIRightMargin = 0;
    int16_t BILeftMargin = 0;
    int16_t BITopMargin = 0;
    int16_t BIKeepHue = 0;
    int16_t BICloseGlow = 0;
    int16_t BICloseGlowMargin = 0;
    int16_t BIMaxGlow = 0;
    int16_t BIMaxGlowMargin = 0;
    int16_t BIMinGlow = 0;
    int16_t BIMinGlowMargin = 0;
};

}  // namespace zz::skin
