#pragma once
// The options text as sections of entries, in text order. Section and key
// lookups ignore letter case and find the first match; a later section of
// the same name stays a separate section.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zz::skin {

struct TsOptionsEntry {
    std::string Key;              // empty for a line without "="
    std::optional<std::string> Value;
};

struct TsOptionsSection {
    std::string Name;
    std::vector<TsOptionsEntry> Entries;
};

// Hashing and comparing that ignore ASCII letter case, usable with
// string_view keys so lookups allocate nothing.
struct TsNoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
};
struct TsNoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
template <typename T>
using TsNoCaseMap = std::unordered_map<std::string, T, TsNoCaseHash, TsNoCaseEqual>;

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

    // Adds a section at the end (used to merge extra sections).
    void AppendSection(TsOptionsSection section);
    // Puts entries in front of the first section of that name, so they win.
    void PrependEntries(int sectionIndex, const std::vector<TsOptionsEntry>& entries);

private:
    struct TsKeyEntry {
        int KeyId;
        size_t Entry;
    };

    void Reindex();

    std::vector<TsOptionsSection> sections_;
    TsNoCaseMap<int> firstSection_;
    TsNoCaseMap<int> keyIds_;
    // The first entry of each key, per section: section s owns
    // keyEntries_[sectionStart_[s] .. sectionStart_[s + 1]), sorted by key id.
    std::vector<TsKeyEntry> keyEntries_;
    std::vector<size_t> sectionStart_;
};

} // namespace zz::skin
