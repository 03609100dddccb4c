#pragma once
// The options text as sections of entries, in text order. Section and key
// lookups ignore letter case and find the first match; a later section of
// the same name stays a separate section. Names and values are views of the
// text, which the TsOptionsText keeps (shared by its copies), so parsing
// allocates nothing per entry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/sNoCaseIndex.h"

namespace zz::skin {

struct TsOptionsEntry {
    std::string_view Key;  // empty for a line without "="
    std::optional<std::string_view> Value;
};

struct TsOptionsSection {
    std::string_view Name;
    std::vector<TsOptionsEntry> Entries;
};

class TsOptionsText {
public:
    TsOptionsText() = default;
    explicit TsOptionsText(std::string_view text);

    const std::vector<TsOptionsSection>& Sections() const { return sections_; }
    // Index of the first section with this name (letter case ignored), or -1.
    int SectionIndex(std::string_view name) const;
    bool HasSection(std::string_view name) const { return SectionIndex(name) >= 0; }

    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    std::optional<std::string_view> FindIn(int sectionIndex, std::string_view key) const;
    // A key's number in this text (letter case ignored), or -1 when no entry
    // has it: callers that look one key up in several sections (an
    // inheritance chain) hash its name once.
    int KeyId(std::string_view key) const;
    std::optional<std::string_view> FindIn(int sectionIndex, int keyId) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Adds a copy of another text's section at the end (used to merge extra
    // sections).
    void AppendSection(const TsOptionsText& from, int fromSection);
    // Puts the entries of another text's section in front of this text's
    // section, so they win.
    void PrependEntries(int sectionIndex, const TsOptionsText& from, int fromSection);

private:
    struct TsKeyEntry {
        int KeyId;
        size_t Entry;
    };
    struct TsEntryPlace {
        size_t Section;
        size_t Entry;
    };

    void Reindex();
    void ShareTexts(const TsOptionsText& from);
    std::string_view SectionName(int section) const { return sections_[size_t(section)].Name; }
    std::string_view KeyName(int keyId) const;

    std::vector<std::shared_ptr<const std::string>> texts_;  // what the views point into
    std::vector<TsOptionsSection> sections_;
    TsNoCaseIndex firstSection_;          // section numbers
    TsNoCaseIndex keyIds_;                // key numbers
    std::vector<TsEntryPlace> keyNames_;  // first entry of each key number
    // The first entry of each key, per section: section s owns
    // keyEntries_[sectionStart_[s] .. sectionStart_[s + 1]), sorted by key id.
    std::vector<TsKeyEntry> keyEntries_;
    std::vector<size_t> sectionStart_;
};

}  // namespace zz::skin
