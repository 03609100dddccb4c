/*
 * Parses an options text into sections of key/value entries and indexes them for lookups that
 * ignore letter case. The constructor copies the source into a shared string, splits and trims its
 * lines, and drops blanks, ";" comments and everything before the first section. Reindex then
 * gives each key name one number across the text and keeps, per section, a list of each key's
 * first entry sorted by that number, which FindIn binary-searches. The merge methods share the
 * other text's strings so borrowed views stay valid, then run Reindex again.
 */
#include "skin/data/sOptionsText.h"

#include <algorithm>

#include "skin/data/sValues.h"

namespace zz::skin {
namespace {

// Breaks at CR, LF or a CRLF pair, which counts as one break: "a\r\nb\n" gives "a" and "b", and an
// empty text gives no lines. A break at the very end adds no empty last line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 16 + 16);  // lines of options texts are seldom shorter
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The first test alone skips every character above CR; the second matters only for the
        // control characters below it.
        if (static_cast<unsigned char>(text[i]) > '\r' || (text[i] != '\r' && text[i] != '\n')) continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Splits at the first "=", so "k = a=b" gives key "k" and value "a=b". A line without "=" gives an
// empty key and no value, and Reindex leaves such entries out of lookups.
TsOptionsEntry ParseEntry(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return TsOptionsEntry{};
    return TsOptionsEntry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

bool IsSectionLine(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

}  // namespace

TsOptionsText::TsOptionsText(std::string_view source) {
    texts_.push_back(std::make_shared<const std::string>(source));
    std::vector<std::string_view> lines = SplitLines(*texts_.back());
    for (std::string_view& line : lines) line = Trim(line);
    // Entries of each section are counted first so each list is allocated once.
    std::vector<size_t> entryCounts;
    entryCounts.reserve(lines.size());
    for (std::string_view line : lines) {
        if (IsSectionLine(line)) entryCounts.push_back(0);
        else if (!line.empty() && line.front() != ';' && !entryCounts.empty()) ++entryCounts.back();
    }
    sections_.reserve(entryCounts.size());
    for (std::string_view line : lines) {
        if (line.empty() || line.front() == ';') continue;
        if (IsSectionLine(line)) {
            // The name is trimmed again inside the brackets, so "[ Form ]" is named "Form"; "[]"
            // gives an empty name.
            sections_.push_back(TsOptionsSection{Trim(line.substr(1, line.size() - 2)), {}});
            sections_.back().Entries.reserve(entryCounts[sections_.size() - 1]);
            continue;
        }
        // Entries before the first section header have no section and are dropped.
        if (!sections_.empty()) sections_.back().Entries.push_back(ParseEntry(line));
    }
    Reindex();
}

// Rebuilds every index from scratch over all sections, so each merge call costs time in proportion
// to the whole text.
void TsOptionsText::Reindex() {
    size_t entries = 0;
    for (const TsOptionsSection& section : sections_) entries += section.Entries.size();
    firstSection_.Reset(sections_.size());
    keyIds_.Reset(entries);
    keyNames_.clear();
    keyNames_.reserve(entries);
    keyEntries_.clear();
    keyEntries_.reserve(entries);
    sectionStart_.assign(1, 0);
    sectionStart_.reserve(sections_.size() + 1);
    for (size_t s = 0; s < sections_.size(); ++s) {
        firstSection_.Insert(sections_[s].Name, int(s), [this](int i) { return SectionName(i); });
        const size_t start = keyEntries_.size();
        const auto& entries = sections_[s].Entries;
        for (size_t e = 0; e < entries.size(); ++e) {
            if (!entries[e].Value) continue;
            // Insert answers with the number the name already has, compared without letter case,
            // or with the offered next number; only a new number is recorded as the place of its
            // name.
            const int id = keyIds_.Insert(entries[e].Key, int(keyNames_.size()), [this](int i) { return KeyName(i); });
            if (size_t(id) == keyNames_.size()) keyNames_.push_back(TsEntryPlace{s, e});
            keyEntries_.push_back(TsKeyEntry{id, e});
        }
        // Entries of a key in text order, so the first of each run is the one
        // lookups answer with.
        const auto begin = keyEntries_.begin() + std::ptrdiff_t(start);
        std::sort(begin, keyEntries_.end(), [](const TsKeyEntry& a, const TsKeyEntry& b) {
            return a.KeyId != b.KeyId ? a.KeyId < b.KeyId : a.Entry < b.Entry;
        });
        // Keeps only the first entry of each key in this section, so "a=1" followed by "A=2" makes
        // lookups give "1".
        const auto end = std::unique(begin, keyEntries_.end(),
                                     [](const TsKeyEntry& a, const TsKeyEntry& b) { return a.KeyId == b.KeyId; });
        keyEntries_.erase(end, keyEntries_.end());
        sectionStart_.push_back(keyEntries_.size());
    }
}

std::string_view TsOptionsText::KeyName(int keyId) const {
    const TsEntryPlace& place = keyNames_[size_t(keyId)];
    return sections_[place.Section].Entries[place.Entry].Key;
}

int TsOptionsText::SectionIndex(std::string_view name) const {
    return firstSection_.Find(name, [this](int i) { return SectionName(i); });
}

int TsOptionsText::KeyId(std::string_view key) const {
    return keyIds_.Find(key, [this](int i) { return KeyName(i); });
}

std::optional<std::string_view> TsOptionsText::Find(std::string_view section, std::string_view key) const {
    return FindIn(SectionIndex(section), key);
}

std::optional<std::string_view> TsOptionsText::FindIn(int s, std::string_view key) const {
    if (s < 0 || size_t(s) >= sections_.size()) return std::nullopt;
    return FindIn(s, KeyId(key));
}

std::optional<std::string_view> TsOptionsText::FindIn(int s, int keyId) const {
    if (s < 0 || size_t(s) >= sections_.size() || keyId < 0) return std::nullopt;
    const auto begin = keyEntries_.begin() + std::ptrdiff_t(sectionStart_[size_t(s)]);
    const auto end = keyEntries_.begin() + std::ptrdiff_t(sectionStart_[size_t(s) + 1]);
    // The section's slice is sorted by key id and holds one entry per key, so a binary search
    // finds it.
    const auto found =
        std::lower_bound(begin, end, keyId, [](const TsKeyEntry& entry, int id) { return entry.KeyId < id; });
    if (found == end || found->KeyId != keyId) return std::nullopt;
    return *sections_[size_t(s)].Entries[found->Entry].Value;
}

std::string TsOptionsText::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return std::string(Find(section, key).value_or(fallback));
}

int32_t TsOptionsText::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    const auto value = Find(section, key);
    // A present value that does not parse as an integer also gives the fallback.
    return value ? ParseIntegerOr(*value, fallback) : fallback;
}

bool TsOptionsText::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    const auto value = Find(section, key);
    return value ? ParseBoolean(*value) : fallback;
}

void TsOptionsText::ShareTexts(const TsOptionsText& from) {
    // Copied names and values still point into the other text's strings, so those strings are kept
    // alive here; a text sharing with itself adds nothing.
    if (&from != this) texts_.insert(texts_.end(), from.texts_.begin(), from.texts_.end());
}

void TsOptionsText::AppendSection(const TsOptionsText& from, int fromSection) {
    // Copied before anything changes, since from may be this text and push_back could move the
    // section being read.
    TsOptionsSection section = from.sections_.at(size_t(fromSection));
    ShareTexts(from);
    sections_.push_back(std::move(section));
    Reindex();
}

void TsOptionsText::PrependEntries(int sectionIndex, const TsOptionsText& from, int fromSection) {
    // Copied before inserting, since from may be this text and inserting into the same vector
    // would disturb the entries being read.
    const std::vector<TsOptionsEntry> entries = from.sections_.at(size_t(fromSection)).Entries;
    auto& target = sections_.at(size_t(sectionIndex)).Entries;
    ShareTexts(from);
    target.insert(target.begin(), entries.begin(), entries.end());
    // After Reindex the prepended entries come first in their section, so they answer lookups for
    // keys the section also had.
    Reindex();
}

}  // namespace zz::skin
