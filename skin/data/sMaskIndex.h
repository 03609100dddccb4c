#pragma once
// The mask lookups of a finished table without a scan per lookup: masks and
// sections sorted by name once. Answers exactly as TsSkinTables::FindMask
// (the first record of a name wins) while the table stays as it was when the
// index was made, so it lives only as long as one pass over a fixed table.
#include <string_view>
#include <utility>
#include <vector>

#include "skin/data/sSkinTables.h"

namespace zz::skin {

class TsMaskIndex {
public:
    // The masks of one property name, found once for lookups in many sections.
    using TsKeyMasks = std::pair<std::vector<int>::const_iterator, std::vector<int>::const_iterator>;

    explicit TsMaskIndex(const TsSkinTables& tables);

    TsKeyMasks MasksOf(std::string_view key) const;
    int FindMask(int sectionIndex, std::string_view sectionName, TsKeyMasks keyMasks) const;
    int FindMask(int sectionIndex, std::string_view sectionName, std::string_view key) const;
    int FindSection(std::string_view name) const;

private:
    int FindOwnMask(TsKeyMasks keyMasks, std::string_view className) const;

    const TsSkinTables& tables_;
    std::vector<int> masks_;     // by property name, class name, then position
    std::vector<int> sections_;  // by class name, then position
};

}  // namespace zz::skin
