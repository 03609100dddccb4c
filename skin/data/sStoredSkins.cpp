/*
 * Keeps stored skins in a vector; IndexOf scans them in order for an exact, case-sensitive name.
 */
#include "skin/data/sStoredSkins.h"

namespace zz::skin {

int TsStoredSkins::IndexOf(const std::wstring& name) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Name == name) return int(i);
    return -1;
}

TsStoredSkin& TsStoredSkins::Add() {
    items_.emplace_back();
    return items_.back();
}

}  // namespace zz::skin
