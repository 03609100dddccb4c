#pragma once
// Hue rotation and saturation change of a whole loaded skin. Key-colour
// (magenta) pixels stay as they are so transparency survives; grey pixels
// have no hue and are skipped by the hue pass.
#include <cstdint>

#include "skin/data/acPixelBuffer.h"
#include "skin/data/sSkinTables.h"

namespace zz::skin {

constexpr uint32_t kKeyColor = 0xFF00FF;

uint32_t RotateHue(uint32_t color, int offsetDegrees);
uint32_t AdjustSaturation(uint32_t color, int amountPercent);
// The amount the manager passes for its Saturation property: the remainder
// of -saturation divided by 101, with the sign of -saturation.
int SaturationAmount(int saturation);

void RotateHuePixels(TacPixelBuffer& pixels, int offsetDegrees, bool skipGrey);
void AdjustSaturationPixels(TacPixelBuffer& pixels, int amountPercent);

void ShiftSkinHue(TsSkinTables& skin, int offsetDegrees);
void ShiftSkinSaturation(TsSkinTables& skin, int amountPercent);

}  // namespace zz::skin
