#pragma once
// The loaded skin: master bitmap, mask, pattern and section tables and the
// skin-wide record, with the lookups the painters use. Lookups never fail:
// they answer -1 (or a fallback) for anything not found or out of range.
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/acPixelBuffer.h"
#include "skin/data/sMaskData.h"
#include "skin/data/sSectionData.h"

namespace zz::skin {

// Walks from a section up its parents until `match` answers with a record
// (not -1); parents are found by class name through `findSection`. A chain
// longer than the section table must run in a circle (a skin error the
// lookup has to survive).
template <typename Match, typename FindSection>
int FindInheritedRecord(const std::vector<TsGeneralData>& sections, int sectionIndex, std::string_view sectionName,
                        Match match, FindSection findSection) {
    std::string_view name = sectionName;
    for (size_t depth = 0; sectionIndex >= 0 && !name.empty() && depth <= sections.size(); ++depth) {
        const int found = match(name);
        if (found >= 0) return found;
        if (size_t(sectionIndex) >= sections.size()) return -1;
        const TsGeneralData& section = sections[size_t(sectionIndex)];
        if (section.ParentClass.empty() || section.ParentClass == name) return -1;
        name = section.ParentClass;
        sectionIndex = findSection(name);
    }
    return -1;
}

class TsSkinTables {
public:
    TacPixelBuffer MasterBitmap;  // Bgr24, magenta is transparent
    std::vector<TsMaskData> Masks;
    std::vector<TsPatternData> Patterns;
    std::vector<TsGeneralData> Sections;
    TsSkinData SkinData;

    void Clear();

    int FindSection(std::string_view name) const;
    int FindMask(int sectionIndex, std::string_view sectionName, std::string_view key) const;
    int FindTexture(int sectionIndex, std::string_view sectionName, std::string_view key) const;
    int FindPattern(int sectionIndex, std::string_view sectionName, std::string_view key) const;

    int MarginLeft(int maskIndex) const;
    int MarginTop(int maskIndex) const;
    int MarginRight(int maskIndex) const;
    int MarginBottom(int maskIndex) const;
    int StateImageWidth(int maskIndex) const;
    int StateImageHeight(int maskIndex) const;
    // Own bitmap: width div 3 and height div 2; otherwise the state size.
    int MaskWidth(int maskIndex) const;
    int MaskHeight(int maskIndex) const;

    const TsMaskData* Mask(int index) const;
    const TsGeneralData* Section(int index) const;

private:
    template <typename Match>
    int FindInherited(int sectionIndex, std::string_view sectionName, Match match) const;
};

}  // namespace zz::skin
