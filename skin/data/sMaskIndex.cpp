/*
 * Builds two sorted index arrays over a skin table's masks and sections, so lookups use binary
 * search instead of scans. Masks are ordered by property name, class name and position, sections
 * by class name and position. The position tiebreak puts the earliest of equal records first, so
 * every search lands on the first record of a name. The index keeps a reference to the table and
 * stores positions in it.
 */
#include "skin/data/sMaskIndex.h"

#include <algorithm>
#include <tuple>

namespace zz::skin {

TsMaskIndex::TsMaskIndex(const TsSkinTables& tables) : tables_(tables) {
    masks_.resize(tables.Masks.size());
    for (size_t i = 0; i < masks_.size(); ++i) masks_[i] = int(i);
    std::sort(masks_.begin(), masks_.end(), [&](int a, int b) {
        const TsMaskData& x = tables.Masks[size_t(a)];
        const TsMaskData& y = tables.Masks[size_t(b)];
        // Putting position last makes the earliest duplicate sort first.
        return std::tie(x.PropertyName, x.ClassName, a) < std::tie(y.PropertyName, y.ClassName, b);
    });
    sections_.resize(tables.Sections.size());
    for (size_t i = 0; i < sections_.size(); ++i) sections_[i] = int(i);
    std::sort(sections_.begin(), sections_.end(), [&](int a, int b) {
        const std::string& x = tables.Sections[size_t(a)].ClassName;
        const std::string& y = tables.Sections[size_t(b)].ClassName;
        return std::tie(x, a) < std::tie(y, b);
    });
}

TsMaskIndex::TsKeyMasks TsMaskIndex::MasksOf(std::string_view key) const {
    struct TsByProperty {
        const TsSkinTables& tables;
        std::string_view Of(int mask) const { return tables.Masks[size_t(mask)].PropertyName; }
        // The two argument orders let equal_range compare stored indices against a plain name; the
        // comparison is case-sensitive.
        bool operator()(int mask, std::string_view name) const { return Of(mask) < name; }
        bool operator()(std::string_view name, int mask) const { return name < Of(mask); }
    };
    return std::equal_range(masks_.begin(), masks_.end(), key, TsByProperty{tables_});
}

int TsMaskIndex::FindOwnMask(TsKeyMasks keyMasks, std::string_view className) const {
    const auto found =
        std::lower_bound(keyMasks.first, keyMasks.second, className, [&](int mask, std::string_view name) {
            return std::string_view(tables_.Masks[size_t(mask)].ClassName) < name;
        });
    return found != keyMasks.second && tables_.Masks[size_t(*found)].ClassName == className ? *found : -1;
}

int TsMaskIndex::FindSection(std::string_view name) const {
    // The searched value 0 is never used; the comparator tests against the captured name instead.
    const auto found = std::lower_bound(sections_.begin(), sections_.end(), 0, [&](int section, int) {
        return std::string_view(tables_.Sections[size_t(section)].ClassName) < name;
    });
    return found != sections_.end() && tables_.Sections[size_t(*found)].ClassName == name ? *found : -1;
}

int TsMaskIndex::FindMask(int sectionIndex, std::string_view sectionName, std::string_view key) const {
    // Finds the property's range on every call; for many sections, call MasksOf once and use the
    // other overload.
    return FindMask(sectionIndex, sectionName, MasksOf(key));
}

int TsMaskIndex::FindMask(int sectionIndex, std::string_view sectionName, TsKeyMasks keyMasks) const {
    // No mask has this property: nothing along the parents can match.
    if (keyMasks.first == keyMasks.second) return -1;
    // FindInheritedRecord gets two callbacks: one finds a section's own mask by class name, the
    // other finds a section's index by name.
    return FindInheritedRecord(
        tables_.Sections, sectionIndex, sectionName, [&](std::string_view name) { return FindOwnMask(keyMasks, name); },
        [&](std::string_view name) { return FindSection(name); });
}

}  // namespace zz::skin
