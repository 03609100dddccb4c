#pragma once
// Finding a skin by name and loading it into tables, without any window:
// package file first, then a skin folder, then the internal skin of that
// name, then the first internal skin, else no skin.
#include <string>
#include <vector>

#include "skin/data/sOptionsLoader.h"
#include "skin/data/sSkinTables.h"
#include "skin/data/sStoredSkins.h"

namespace zz::skin {

enum class TsSkinSourceKind { Package, Folder, Internal, None };

struct TsSkinLocation {
    std::wstring SkinDirectory;  // as set on the manager, unresolved
    std::wstring ExeFolder;      // ends with a separator
};

struct TsSkinChoice {
    TsSkinSourceKind Kind = TsSkinSourceKind::None;
    std::wstring Name;  // may become the first internal skin's name
    std::wstring PackageFile;
    std::wstring SkinPath;  // folder of separate image files
    int InternalIndex = -1;
};

TsSkinChoice ChooseSkinSource(const std::wstring& name, const TsSkinLocation& location, const TsStoredSkins& internal);

struct TsColorChange {
    int HueOffset = 0;
    int Saturation = 0;  // the manager's property; the amount is derived
};

// Loads the chosen skin into `tables` (which are replaced only when the
// whole load succeeds). Throws ESkinError.
void LoadSkin(const TsSkinChoice& choice, const TsStoredSkins& internal, const TsLoadSettings& settings,
              const TsColorChange& colors, TsSkinTables& tables);

// Loads tables straight from package bytes (the internal skin's Data).
void LoadPackageSkin(std::span<const uint8_t> package, const TsLoadSettings& settings, TsSkinTables& tables);

// kind 0: folders, 1: packages, 2: both. Returns the first internal skin's
// name, else the first accepted directory entry in directory order.
std::wstring ListSkins(std::vector<std::wstring>& list, int kind, const std::wstring& resolvedDirectory,
                       const TsStoredSkins& internal);

}  // namespace zz::skin
