/*
 * Holds a loaded skin's tables and answers the painters' lookups, either by index or by section
 * and property name. Name lookups walk the section's parent chain through FindInheritedRecord: at
 * each class name a table-specific match is tried, and FindSection resolves each parent. Margin
 * and size queries take a mask index and fall back from explicit widths to the border width to the
 * size of one state image.
 */
#include "skin/data/sSkinTables.h"

namespace zz::skin {

// SkinData is not reset here.
void TsSkinTables::Clear() {
    MasterBitmap = TacPixelBuffer();
    Masks.clear();
    Patterns.clear();
    Sections.clear();
}

const TsMaskData* TsSkinTables::Mask(int index) const {
    return index >= 0 && size_t(index) < Masks.size() ? &Masks[size_t(index)] : nullptr;
}

const TsGeneralData* TsSkinTables::Section(int index) const {
    return index >= 0 && size_t(index) < Sections.size() ? &Sections[size_t(index)] : nullptr;
}

// Exact, case-sensitive comparison; the first section with the name wins.
int TsSkinTables::FindSection(std::string_view name) const {
    for (size_t i = 0; i < Sections.size(); ++i)
        if (Sections[i].ClassName == name) return int(i);
    return -1;
}

template <typename Match>
int TsSkinTables::FindInherited(int sectionIndex, std::string_view sectionName, Match match) const {
    return FindInheritedRecord(Sections, sectionIndex, sectionName, match,
                               [this](std::string_view name) { return FindSection(name); });
}

int TsSkinTables::FindMask(int sectionIndex, std::string_view sectionName, std::string_view key) const {
    // The first mask whose class and property match exactly is returned. Each level of the parent
    // chain is tried in turn, so a section's own mask beats an inherited one.
    return FindInherited(sectionIndex, sectionName, [&](std::string_view name) {
        for (size_t i = 0; i < Masks.size(); ++i)
            if (Masks[i].ClassName == name && Masks[i].PropertyName == key) return int(i);
        return -1;
    });
}

int TsSkinTables::FindTexture(int sectionIndex, std::string_view sectionName, std::string_view key) const {
    return FindInherited(sectionIndex, sectionName, [&](std::string_view name) {
        // Like FindMask, but only texture masks count, so a border mask with the same key is
        // passed over.
        for (size_t i = 0; i < Masks.size(); ++i)
            if (Masks[i].ImgType == TacImgType::itisaTexture && Masks[i].ClassName == name &&
                Masks[i].PropertyName == key)
                return int(i);
        return -1;
    });
}

int TsSkinTables::FindPattern(int sectionIndex, std::string_view sectionName, std::string_view key) const {
    return FindInherited(sectionIndex, sectionName, [&](std::string_view name) {
        for (size_t i = 0; i < Patterns.size(); ++i)
            if (Patterns[i].ClassName == name && Patterns[i].PropertyName == key) return int(i);
        return -1;
    });
}

int TsSkinTables::StateImageWidth(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    return m ? zz::skin::StateImageWidth(*m) : 0;
}

int TsSkinTables::StateImageHeight(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    return m ? zz::skin::StateImageHeight(*m) : 0;
}

int TsSkinTables::MarginLeft(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    if (!m) return 0;
    // The copy lets an ImageCount of 0 count as one image for the width without changing the
    // stored mask.
    TsMaskData mask = *m;
    if (mask.ImageCount == 0) mask.ImageCount = 1;
    // The fallback order is explicit WL, then BorderWidth, then the width of one state image; the
    // other three margins follow the same order.
    if (mask.WL > 0) return mask.WL;
    return mask.BorderWidth > 0 ? mask.BorderWidth : zz::skin::StateImageWidth(mask);
}

int TsSkinTables::MarginRight(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    if (!m) return 0;
    if (m->WR > 0) return m->WR;
    return m->BorderWidth > 0 ? m->BorderWidth : zz::skin::StateImageWidth(*m);
}

int TsSkinTables::MarginTop(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    if (!m) return 0;
    if (m->WT > 0) return m->WT;
    return m->BorderWidth > 0 ? m->BorderWidth : zz::skin::StateImageHeight(*m);
}

int TsSkinTables::MarginBottom(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    if (!m) return 0;
    if (m->WB > 0) return m->WB;
    return m->BorderWidth > 0 ? m->BorderWidth : zz::skin::StateImageHeight(*m);
}

int TsSkinTables::MaskWidth(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    if (!m) return 0;
    // An own bitmap 90 pixels wide gives 30; without an own bitmap the state image width is used.
    return m->Bmp ? m->Bmp->Width() / 3 : StateImageWidth(maskIndex);
}

int TsSkinTables::MaskHeight(int maskIndex) const {
    const TsMaskData* m = Mask(maskIndex);
    if (!m) return 0;
    return m->Bmp ? m->Bmp->Height() / 2 : StateImageHeight(maskIndex);
}

}  // namespace zz::skin
