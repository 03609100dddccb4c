#pragma once
// Skins stored inside the program. The player's items hold a complete
// package in Data; the section, image and pattern collections that a stored
// skin without package data would carry are not supported here.
#include <cstdint>
#include <string>
#include <vector>

#include "skin/data/acSkinPack.h"

namespace zz::skin {

struct TsStoredSkin {
    std::wstring Name;
    TacBytes Data;   // a whole package, saved with the form byte for byte
    int32_t Shadow1Color = 0;
    int Shadow1Offset = 0;
    int Shadow1Blur = -1;
    int Shadow1Transparency = 0;
    int32_t BorderColor = 0xFF00FF;
    double Version = 0;
    std::wstring Author;
    std::wstring Description;
};

class TsStoredSkins {
public:
    // Index of the first item whose Name equals name exactly, or -1.
    int IndexOf(const std::wstring& name) const;
    int Count() const { return int(items_.size()); }
    TsStoredSkin& Items(int index) { return items_.at(size_t(index)); }
    const TsStoredSkin& Items(int index) const { return items_.at(size_t(index)); }
    TsStoredSkin& Add();
    void Clear() { items_.clear(); }

private:
    std::vector<TsStoredSkin> items_;
};

} // namespace zz::skin
