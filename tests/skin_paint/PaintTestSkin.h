#pragma once
// The committed internal skin, loaded once for the painter tests.
#include <string>

#include "skin/data/sSkinTables.h"
#include "skin/paint/sSectionPaint.h"

namespace zz::skin::test {

const TsSkinTables& Tideglaze();
// A section of the internal skin by name, with its indexes looked up.
TsSectionRef SectionRef(const std::string& name);
int BorderMaskOf(const std::string& section);

inline uint32_t Rgb(const TsBitmap& bmp, int x, int y) { return uint32_t(bmp.ColorAt(x, y)); }

}  // namespace zz::skin::test
