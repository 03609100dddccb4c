#pragma once
// The tables of a stored skin that has no package data, built from its
// section, image and pattern collections instead of an options text.
#include "skin/data/sOptionsLoader.h"
#include "skin/data/sSkinTables.h"
#include "skin/data/sStoredSkins.h"

namespace zz::skin {

// Throws ESkinError for gradient data that is not numbers, as a skin's
// options text would.
void BuildStoredSkinTables(const TsStoredSkin& skin, const TsLoadSettings& settings, TsSkinTables& tables);

}  // namespace zz::skin
