#pragma once
// Builds the tables of a skin from its options text, in the order the skin
// manager runs them: masks (with the master bitmap), patterns, sections.
// Every malformed value raises ESkinError and fails the whole load.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/sOptionsText.h"
#include "skin/data/sSkinImages.h"
#include "skin/data/sSkinTables.h"

namespace zz::skin {

// Colours with the top bit set name a system colour by the index in their
// low byte; the Windows side answers with GetSysColor.
using TacSystemColor = std::function<int32_t(int index)>;
int32_t ClassicSystemColor(int index);
int32_t ResolveColor(int32_t color, const TacSystemColor& systemColor);

using TacPngDecoder = std::function<std::optional<TacPixelBuffer>(std::span<const uint8_t>)>;

struct TsLoadSettings {
    const void* Manager = nullptr;
    TacSystemColor SystemColor = ClassicSystemColor;
    TacPngDecoder DecodePng;                  // none: PNG references are skipped
    std::vector<std::string> CommonSections;  // lines, blanks already removed
    std::wstring SkinPath;                    // copied into TsSkinData; base of CommonSections files
    TacAnsiToWide ToWide = WidenBytes;
    // Told of a skin newer than this engine fully supports, as soon as the
    // skin-wide values are read; the load goes on. None: nothing is told.
    std::function<void(const char* message)> Warn;
};

constexpr double kHighestSupportedVersion = 6.99;
constexpr const char* kVersionWarning =
    "This version of the skin have not complete support by used Ostrelkit package release.\r\n"
    "Components must be updated up to latest version for using this skin.";
inline bool NeedsVersionWarning(const TsSkinData& data) { return data.Version > kHighestSupportedVersion; }

class TsOptionsLoader {
public:
    TsOptionsLoader(const TsOptionsText& options, const TsSkinImageSource& images, const TsLoadSettings& settings,
                    TsSkinTables& tables);

    void BuildMaskTable();
    void BuildPatternTable();
    void BuildSectionTable();
    void BuildAll();

    std::string ReadInherited(std::string_view section, std::string_view key, std::string_view fallback) const;
    int32_t ReadInheritedInteger(std::string_view section, std::string_view key, int32_t fallback) const;

private:
    void LoadMasterBitmap();
    void AddReference(std::string_view section, std::string_view key, std::string_view value);
    void AddCommonMasks();
    void AddPattern(std::string_view section, std::string_view key, std::string_view value);
    void ReadSkinData();
    TsGeneralData ReadSection(std::string_view name, std::span<const int> keyIds);
    void ReadGradient(int section, std::string_view name, int keyId, size_t slot, std::string_view fallback,
                      size_t record, std::string& text, TsGradArray& steps);
    void FillSectionMasks();
    TacPixelBuffer DecodeImage(std::span<const uint8_t> bytes, bool png) const;
    int ParentOf(int section) const;
    std::optional<std::string_view> FindInherited(int section, std::string_view sectionName, int keyId) const;
    std::optional<int32_t> FindInheritedInteger(int section, std::string_view sectionName, int keyId) const;
    template <typename Read>
    auto Inherit(int section, std::string_view sectionName, Read read) const -> decltype(read(0));

    const TsOptionsText& original_;
    TsOptionsText common_;
    TsOptionsText merged_;          // the original with CommonSections merged in, when there are any
    const TsOptionsText& options_;  // what the section table reads: merged_ or the original
    std::vector<int> parents_;      // per section of options_, see ParentOf
    // Per section of options_ and gradient key (plain, hot): the record whose
    // steps were parsed from that section's text, or -1.
    std::vector<int> gradientOwners_;
    const TsSkinImageSource& images_;
    const TsLoadSettings& settings_;
    TsSkinTables& tables_;
};

// Blanks are removed from every line that is not a comment.
std::vector<std::string> NormalizeCommonSections(const std::vector<std::string>& lines);

}  // namespace zz::skin
