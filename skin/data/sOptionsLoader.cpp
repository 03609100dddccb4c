/*
 * Turns a skin's options text and its images into skin tables. These hold mask records from image
 * references, large JPEG pictures as patterns, and one section record per options section, with
 * values inherited along PARENTCLASS chains, plus the GLOBALINFO skin data. The constructor puts
 * the common sections' entries in front of the skin's own whenever a non-GLOBALINFO common section
 * exists, and records each section's parent once. BuildAll then builds masks, patterns and
 * sections in that order, because small JPEGs become masks and the section table ends by looking
 * masks up. Masks and patterns come from the skin's own text plus common sections, section values
 * from the merged text.
 */
#include "skin/data/sOptionsLoader.h"

#include <algorithm>
#include <array>

#include "codec/Bmp.h"
#include "codec/Jpeg.h"
#include "skin/data/SkinError.h"
#include "skin/data/sMaskIndex.h"
#include "skin/data/sValues.h"

namespace zz::skin {
namespace {

constexpr const char* kGlobalInfo = "GLOBALINFO";

// Both decoders get the same size limits, so an oversized image fails as a codec error.
constexpr codec::ImageLimits kImageLimits{kMaxImageSide, kMaxImagePixels};

// The skin's BMP files (uncompressed 1, 4, 8, 24 and 32 bits per pixel):
// palettised and 24-bit images become Bgr24, 32-bit images Bgra32.
TacPixelBuffer DecodeBmp(std::span<const uint8_t> file) {
    try {
        const codec::BmpDecoder decoder(file, kImageLimits);
        // The decoder writes every pixel of every row.
        TacPixelBuffer out = TacPixelBuffer::ForOverwrite(
            decoder.Width(), decoder.Height(),
            decoder.Format() == codec::PixelFormat::Bgra32 ? TacPixelFormat::Bgra32 : TacPixelFormat::Bgr24);
        // Rows are written starting at the first row, using the buffer's stride.
        decoder.ReadRows(out.Row(0), out.Stride());
        return out;
    } catch (const codec::ECodecError& e) {
        // Codec failures become ESkinError, so a single exception type reaches the loader's
        // callers.
        throw ESkinError(std::string("Invalid bitmap: ") + e.what());
    }
}

// JPEG pictures of skins (patterns and small textures), as Bgr24.
TacPixelBuffer DecodeJpeg(std::span<const uint8_t> file) {
    try {
        codec::JpegDecoder decoder(file, kImageLimits);
        TacPixelBuffer out(decoder.Width(), decoder.Height(), TacPixelFormat::Bgr24);
        // The decoder is asked for Bgr24 output, which matches the buffer's format.
        decoder.ReadRows(out.Row(0), out.Stride(), codec::PixelFormat::Bgr24);
        return out;
    } catch (const codec::ECodecError& e) {
        throw ESkinError(std::string("Invalid JPEG image: ") + e.what());
    }
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last one included, ends in a newline.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool HasSectionsToMerge(const TsOptionsText& common) {
    // Common sections that are only GLOBALINFO give nothing to merge, since Merge skips that
    // section.
    return std::any_of(common.Sections().begin(), common.Sections().end(),
                       [](const TsOptionsSection& section) { return section.Name != kGlobalInfo; });
}

// The options text with the extra sections merged in: a section of the same
// name gets their entries in front (so they win), others are appended.
TsOptionsText Merge(const TsOptionsText& options, const TsOptionsText& common) {
    TsOptionsText merged = options;
    for (size_t c = 0; c < common.Sections().size(); ++c) {
        const TsOptionsSection& section = common.Sections()[c];
        // The skin's GLOBALINFO is never changed by the common sections.
        if (section.Name == kGlobalInfo) continue;
        int existing = -1;
        // Names are compared exactly, and the first section with the name receives the entries.
        for (size_t i = 0; i < merged.Sections().size() && existing < 0; ++i)
            if (merged.Sections()[i].Name == section.Name) existing = int(i);
        if (existing >= 0) merged.PrependEntries(existing, common, int(c));
        else merged.AppendSection(common, int(c));
    }
    return merged;
}

// The keys of a section record. Their numbers in the options text are found
// once per load, not once per section and parent.
constexpr std::array<std::string_view, 32> kSectionKeys = {"PARENTCLASS",
                                                           "COLOR",
                                                           "FONTCOLOR",
                                                           "TCLEFT",
                                                           "TCTOP",
                                                           "TCRIGHT",
                                                           "TCBOTTOM",
                                                           "HOTFONTCOLOR",
                                                           "HOTTCLEFT",
                                                           "HOTTCTOP",
                                                           "HOTTCRIGHT",
                                                           "HOTTCBOTTOM",
                                                           "GIVEOWNFONT",
                                                           "GLOW",
                                                           "GLOWMARGIN",
                                                           "RESERVEDBOOLEAN",
                                                           "TRANSPARENCY",
                                                           "GRADIENTPERCENT",
                                                           "GRADIENTDATA",
                                                           "IMAGEPERCENT",
                                                           "SHOWFOCUS",
                                                           "FADINGENABLED",
                                                           "FADINGITERATIONS",
                                                           "HOTCOLOR",
                                                           "HOTTRANSPARENCY",
                                                           "HOTGRADIENTPERCENT",
                                                           "HOTGRADIENTDATA",
                                                           "HOTIMAGEPERCENT",
                                                           "HGCOL",
                                                           "GCOL",
                                                           "HGSIZE",
                                                           "GSIZE"};

// Because the function is consteval, a name missing from kSectionKeys stops compilation at the
// throw instead of failing at run time.
consteval size_t Key(std::string_view name) {
    for (size_t i = 0; i < kSectionKeys.size(); ++i)
        if (kSectionKeys[i] == name) return i;
    throw "not a section record key";
}

int16_t Small(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }
// Percentages are clamped to 0..100, so 150 becomes 100.
int32_t Percent(int32_t value) { return std::clamp(value, 0, 100); }

}  // namespace

int32_t ClassicSystemColor(int index) {
    // The classic Windows scheme, for hosts without a system to ask.
    static constexpr std::array<int32_t, 31> kColors = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC8D0D4,
        0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040,
        0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xC8D0D4};
    // Indices outside the table's 31 entries give 0.
    return index >= 0 && size_t(index) < kColors.size() ? kColors[size_t(index)] : 0;
}

int32_t ResolveColor(int32_t color, const TacSystemColor& systemColor) {
    // A non-negative value is already a colour. A negative one names a system colour by its low
    // byte, which is taken from the host callback or, failing that, from the classic table.
    if (color >= 0) return color;
    return systemColor ? systemColor(color & 0xFF) : ClassicSystemColor(color & 0xFF);
}

std::vector<std::string> NormalizeCommonSections(const std::vector<std::string>& lines) {
    std::vector<std::string> normalized;
    for (std::string line : lines) {
        // Spaces are removed from every line except lines starting with ';', which keep their text
        // as is.
        if (line.empty() || line.front() != ';') line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
        normalized.push_back(std::move(line));
    }
    return normalized;
}

// merged_ stays empty when the common sections hold only GLOBALINFO or nothing, and options_ is
// then taken from the original text.
TsOptionsLoader::TsOptionsLoader(const TsOptionsText& options, const TsSkinImageSource& images,
                                 const TsLoadSettings& settings, TsSkinTables& tables)
    : original_(options),
      common_(JoinLines(settings.CommonSections)),
      merged_(HasSectionsToMerge(common_) ? Merge(options, common_) : TsOptionsText()),
      options_(HasSectionsToMerge(common_) ? merged_ : original_),
      images_(images),
      settings_(settings),
      tables_(tables) {
    // Every inherited read walks the parents; find each section's once.
    parents_.reserve(options_.Sections().size());
    // parents_[i] is the index of section i's parent, or -1.
    for (size_t i = 0; i < options_.Sections().size(); ++i) parents_.push_back(ParentOf(int(i)));
}

void TsOptionsLoader::BuildAll() {
    // The order matters: AddPattern adds small JPEGs to the mask table, and BuildSectionTable ends
    // by indexing that table.
    BuildMaskTable();
    BuildPatternTable();
    BuildSectionTable();
}

TacPixelBuffer TsOptionsLoader::DecodeImage(std::span<const uint8_t> bytes, bool png) const {
    // PNG decoding is optional. Without the callback, or when it returns nothing, the result is an
    // empty buffer, which AddReference drops.
    if (!png) return DecodeBmp(bytes);
    if (!settings_.DecodePng) return TacPixelBuffer();
    return settings_.DecodePng(bytes).value_or(TacPixelBuffer());
}

void TsOptionsLoader::LoadMasterBitmap() {
    // Read from the skin's own text only, so common sections never set the master bitmap.
    const std::string name = original_.ReadString(kGlobalInfo, "MASTERBITMAP", "");
    if (name.empty()) return;
    TacBytes storage;
    // The master bitmap is always stored as Bgr24 and stays empty when the image is not found; a
    // decoding failure surfaces as ESkinError.
    if (const auto bytes = images_.View(name, storage)) tables_.MasterBitmap = DecodeBmp(*bytes).ToBgr24();
}

void TsOptionsLoader::BuildMaskTable() {
    tables_.Masks.clear();
    // Reset before loading, so a rebuild keeps nothing from the previous skin's bitmap or masks.
    tables_.MasterBitmap = TacPixelBuffer();
    LoadMasterBitmap();
    for (const TsOptionsSection& section : original_.Sections())
        for (const TsOptionsEntry& entry : section.Entries) {
            // A line without "=" (or with nothing before it) names no key.
            if (!entry.Value || entry.Key.empty()) continue;
            // The MASTERBITMAP entry is itself a .BMP name and would otherwise become a whole-file
            // mask.
            if (section.Name == kGlobalInfo && EqualsNoCase(entry.Key, "MASTERBITMAP")) continue;
            AddReference(section.Name, entry.Key, *entry.Value);
        }
    // Common masks come after the skin's own, so for the same class and property the skin's mask
    // holds the earlier position that lookups prefer.
    AddCommonMasks();
}

void TsOptionsLoader::AddReference(std::string_view section, std::string_view key, std::string_view value) {
    std::optional<TacImageReference> ref = ParseImageReference(value);
    if (!ref) return;
    TsMaskData mask = ref->Mask;
    // '#' and whole-file references store their names upper case; other references keep the
    // spelling of the text.
    mask.ClassName = ref->UpperCaseNames ? UpperAscii(section) : std::string(section);
    mask.PropertyName = ref->UpperCaseNames ? UpperAscii(key) : std::string(key);
    mask.Manager = settings_.Manager;
    if (ref->Kind == TacReferenceKind::SeparateImage || ref->Kind == TacReferenceKind::WholeFile) {
        TacBytes storage;
        const auto bytes = images_.View(ref->FileName, storage);
        // An image that cannot be found or decoded adds no mask at all.
        if (!bytes) return;
        TacPixelBuffer image = DecodeImage(*bytes, ref->IsPng);
        if (image.Empty()) return;
        // BMP images other than textures become Bgr24. PNGs and BMP textures keep their decoded
        // format, so a 32-bit texture keeps its alpha.
        if (!ref->IsPng && mask.ImgType != TacImgType::itisaTexture) image = std::move(image).ToBgr24();
        // The mask covers the whole image, and without explicit widths the thirds rule overwrites
        // them.
        mask.R = TacRect{0, 0, image.Width(), image.Height()};
        mask.Bmp = std::make_shared<TacPixelBuffer>(std::move(image));
        if (!ref->HasBorderWidths) FillBorderWidthsByThirds(mask);
    }
    tables_.Masks.push_back(std::move(mask));
}

void TsOptionsLoader::AddCommonMasks() {
    // Files are read by name from the skin folder.
    const TsFolderImages files(settings_.SkinPath, settings_.ToWide);
    for (const TsOptionsSection& section : common_.Sections()) {
        if (section.Name == kGlobalInfo) continue;
        for (const TsOptionsEntry& entry : section.Entries) {
            if (!entry.Value || entry.Key.empty()) continue;
            const std::string_view value = *entry.Value;
            // '#' references cut from the master bitmap, so they are added only when one was
            // loaded; their names are upper-cased like the skin's own '#' masks.
            if (!tables_.MasterBitmap.Empty() && value.find('#') != std::string_view::npos && Trim(value) != "#") {
                AddReference(UpperAscii(section.Name), UpperAscii(entry.Key), value);
                continue;
            }
            if (!ContainsNoCase(value, ".BMP")) continue;
            const auto bytes = files.Read(value);
            if (!bytes) continue;
            // A decoding failure throws ESkinError here and stops the load; only a missing file is
            // skipped.
            TacPixelBuffer image = DecodeBmp(*bytes).ToBgr24();
            if (image.Empty()) continue;
            // A whole bitmap with three states and a mask row, as the options
            // text's own whole-file notation has it, so it can be painted.
            TsMaskData mask;
            mask.ClassName = UpperAscii(section.Name);
            mask.PropertyName = UpperAscii(entry.Key);
            mask.Manager = settings_.Manager;
            mask.R = TacRect{0, 0, image.Width(), image.Height()};
            // Three states side by side and one mask row, the same layout ParseImageReference
            // gives to whole-file names. A 90 by 40 image thus gets side widths of 10 and top and
            // bottom widths of 6.
            mask.ImageCount = 3;
            mask.MaskType = 1;
            mask.Bmp = std::make_shared<TacPixelBuffer>(std::move(image));
            FillBorderWidthsByThirds(mask);
            tables_.Masks.push_back(std::move(mask));
        }
    }
}

void TsOptionsLoader::BuildPatternTable() {
    tables_.Patterns.clear();
    for (const TsOptionsSection& section : original_.Sections())
        for (const TsOptionsEntry& entry : section.Entries)
            if (entry.Value && !entry.Key.empty()) AddPattern(section.Name, entry.Key, *entry.Value);
}

void TsOptionsLoader::AddPattern(std::string_view section, std::string_view key, std::string_view value) {
    // The extension can appear anywhere in the value, in any case.
    if (!ContainsNoCase(value, ".JPG") && !ContainsNoCase(value, ".JPEG")) return;
    TacBytes storage;
    const auto bytes = images_.View(value, storage);
    if (!bytes) return;
    auto image = std::make_shared<TacPixelBuffer>(DecodeJpeg(*bytes));
    // The 64-bit product cannot overflow. Pictures of 90000 pixels or more, such as 300 by 300,
    // are stored as patterns. Smaller ones, such as 299 by 300 (89700), become single-image
    // texture masks.
    if (int64_t(image->Width()) * image->Height() > 89999) {
        tables_.Patterns.push_back(TsPatternData{std::move(image), UpperAscii(section), UpperAscii(key)});
        return;
    }
    TsMaskData mask;
    mask.ClassName = UpperAscii(section);
    mask.PropertyName = UpperAscii(key);
    mask.Manager = settings_.Manager;
    mask.ImgType = TacImgType::itisaTexture;
    mask.ImageCount = 1;
    mask.R = TacRect{0, 0, image->Width(), image->Height()};
    mask.Bmp = std::move(image);
    tables_.Masks.push_back(std::move(mask));
}

// Index of the section's parent, or -1 when it has none (no entry, an empty
// one, or itself).
int TsOptionsLoader::ParentOf(int section) const {
    const auto parent = options_.FindIn(section, "PARENTCLASS");
    // Only the section's own PARENTCLASS entry counts, and a parent naming the section itself is
    // treated as none.
    if (!parent || parent->empty() || EqualsNoCase(*parent, options_.Sections()[size_t(section)].Name)) return -1;
    return options_.SectionIndex(*parent);
}

// Walks from the section up its parents until `read` finds a value. A chain
// longer than the number of sections must run in a circle.
template <typename Read>
auto TsOptionsLoader::Inherit(int section, std::string_view sectionName, Read read) const -> decltype(read(0)) {
    // A section index below 0 reads nothing and returns nullopt.
    int current = section;
    for (size_t depth = 0; current >= 0; ++depth) {
        // Any value that is present stops the walk, so an empty entry in a child hides its
        // parent's value in FindInherited.
        if (auto value = read(current)) return value;
        current = parents_[size_t(current)];
        // An acyclic chain visits each section at most once, so a depth beyond the section count
        // means a loop; the load then fails instead of running forever.
        if (depth > options_.Sections().size())
            throw ESkinError("The skin section \"" + std::string(sectionName) + "\" has a circular PARENTCLASS chain");
    }
    return std::nullopt;
}

std::optional<std::string_view> TsOptionsLoader::FindInherited(int section, std::string_view sectionName,
                                                               int keyId) const {
    return Inherit(section, sectionName, [&](int index) { return options_.FindIn(index, keyId); });
}

// A value of -1 (or no number) counts as unset, so the parent's is taken.
std::optional<int32_t> TsOptionsLoader::FindInheritedInteger(int section, std::string_view sectionName,
                                                             int keyId) const {
    return Inherit(section, sectionName, [&](int index) -> std::optional<int32_t> {
        const auto text = options_.FindIn(index, keyId);
        // -1 stands both for unset and for unparsable text, so a child holding "-1" or a
        // non-number takes its parent's value.
        const int32_t read = text ? ParseIntegerOr(*text, -1) : -1;
        return read == -1 ? std::nullopt : std::optional<int32_t>(read);
    });
}

std::string TsOptionsLoader::ReadInherited(std::string_view section, std::string_view key,
                                           std::string_view fallback) const {
    // The section index and key id are looked up on every call, while ReadSection resolves its key
    // ids once.
    const auto value = FindInherited(options_.SectionIndex(section), section, options_.KeyId(key));
    return std::string(value.value_or(fallback));
}

int32_t TsOptionsLoader::ReadInheritedInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    return FindInheritedInteger(options_.SectionIndex(section), section, options_.KeyId(key)).value_or(fallback);
}

void TsOptionsLoader::ReadSkinData() {
    TsSkinData& d = tables_.SkinData;
    // Active survives the reset, and every other field returns to its default before being read.
    const bool active = d.Active;
    d = TsSkinData();
    d.Active = active;
    d.SkinPath = settings_.SkinPath;
    auto integer = [&](const char* key, int32_t fallback) { return options_.ReadInteger(kGlobalInfo, key, fallback); };
    // These are read as text and converted strictly: a non-number fails.
    auto strict = [&](const char* key, const char* fallback) {
        return Small(StrictInteger(options_.ReadString(kGlobalInfo, key, fallback)));
    };
    // A version that is not a real number reads as 0.
    d.Version = ParseReal(options_.ReadString(kGlobalInfo, "VERSION", "0")).value_or(0);
    d.Author = options_.ReadString(kGlobalInfo, "AUTHOR", "");
    d.Description = options_.ReadString(kGlobalInfo, "DESCRIPTION", "");
    d.BorderWidth = Small(integer("BORDERWIDTH", 4));
    d.TitleHeight = Small(integer("TITLEHEIGHT", 30));
    d.MaxTitleHeight = Small(integer("MAXHEIGHT", 0));
    // A MAXHEIGHT of 0 or none means the normal title height, so TITLEHEIGHT 24 gives
    // MaxTitleHeight 24.
    if (d.MaxTitleHeight == 0) d.MaxTitleHeight = d.TitleHeight;
    d.FormOffset = Small(integer("FORMOFFSET", 8));
    d.CenterOffset = Small(integer("CENTEROFFSET", 0));
    d.BorderMode = Small(integer("BORDERMODE", 0));
    d.Shadow1Color = integer("SHADOW1COLOR", 0);
    d.Shadow1Offset = strict("SHADOW1OFFSET", "0");
    d.Shadow1Blur = strict("SHADOW1BLUR", "-1");
    d.Shadow1Transparency = strict("SHADOW1TRANSPARENCY", "0");
    d.BISpacing = Small(integer("BISPACE", 0));
    d.BIVAlign = Small(integer("BIVALIGN", 0));
    d.BIRightMargin = Small(integer("BIRIGHT", 0));
    d.BILeftMargin = Small(integer("BILEFT", 0));
    d.BITopMargin = Small(integer("BITOP", 0));
    d.BorderColor = integer("BORDERCOLOR", 0);
    d.BIKeepHue = Small(integer("BIKEEPHUE", 0));
    d.BICloseGlow = strict("BICONCLOSEGLOW", "0");
    d.BICloseGlowMargin = strict("BICONCLOSEGLOWMARGIN", "0");
    d.BIMaxGlow = strict("BICONMAXGLOW", "0");
    d.BIMaxGlowMargin = strict("BICONMAXGLOWMARGIN", "0");
    d.BIMinGlow = strict("BICONMINGLOW", "0");
    d.BIMinGlowMargin = strict("BICONMINGLOWMARGIN", "0");
}

// Gradient texts are mostly inherited: each is parsed once, for the first
// record that takes it, and later records inheriting the same text copy that
// record's steps. `record` is the index this section's record will have.
void TsOptionsLoader::ReadGradient(int section, std::string_view name, int keyId, size_t slot,
                                   std::string_view fallback, size_t record, std::string& text, TsGradArray& steps) {
    int source = -1;
    // source records which section in the chain actually holds the text.
    const auto value = Inherit(section, name, [&](int index) {
        const auto found = options_.FindIn(index, keyId);
        if (found) source = index;
        return found;
    });
    text = std::string(value.value_or(fallback));
    // When no section in the chain has the key, the fallback text is parsed afresh for each
    // record, with nothing shared.
    if (source < 0) {
        steps = ParseGradient(text);
        return;
    }
    // There are two slots per source section, 0 for GRADIENTDATA and 1 for HOTGRADIENTDATA. Each
    // holds the index of the record that parsed that section's text, or -1.
    int& owner = gradientOwners_[size_t(source) * 2 + slot];
    // Example: A holds GRADIENTDATA and B and C inherit it. If B's record is read first, it parses
    // the text and becomes owner of A's slot 0, and C later copies B's GradientArray. The owner is
    // already in tables_.Sections, because each record is pushed before the next one is read.
    if (owner >= 0) {
        const TsGeneralData& parsed = tables_.Sections[size_t(owner)];
        steps = slot == 0 ? parsed.GradientArray : parsed.HotGradientArray;
        return;
    }
    steps = ParseGradient(text);
    // record is the index this record takes when BuildSectionTable pushes it, after ReadSection
    // returns.
    owner = int(record);
}

TsGeneralData TsOptionsLoader::ReadSection(std::string_view name, std::span<const int> keyIds) {
    TsGeneralData g;
    const int section = options_.SectionIndex(name);
    // keyIds is indexed by Key positions in kSectionKeys, matching the ids array that
    // BuildSectionTable fills in the same order.
    auto integer = [&](size_t key, int32_t fallback) {
        return FindInheritedInteger(section, name, keyIds[key]).value_or(fallback);
    };
    auto boolean = [&](size_t key) {
        // A missing boolean reads as FALSE.
        return ParseBoolean(FindInherited(section, name, keyIds[key]).value_or("FALSE"));
    };
    const auto resolve = [&](int32_t color) { return ResolveColor(color, settings_.SystemColor); };
    // ParentClass is the section's own entry and is not inherited.
    g.ParentClass = std::string(options_.FindIn(section, keyIds[Key("PARENTCLASS")]).value_or(""));
    g.ClassName = std::string(name);
    // Color and both glow colours resolve system colours here. The font colours and HotColor keep
    // negative values, which ConvertColor skips.
    g.Color = resolve(integer(Key("COLOR"), 0xFFFFFF));
    // The four TC entries default to -1.
    g.FontColor = {integer(Key("FONTCOLOR"), 0), integer(Key("TCLEFT"), -1), integer(Key("TCTOP"), -1),
                   integer(Key("TCRIGHT"), -1), integer(Key("TCBOTTOM"), -1)};
    g.HotFontColor = {integer(Key("HOTFONTCOLOR"), 0), integer(Key("HOTTCLEFT"), -1), integer(Key("HOTTCTOP"), -1),
                      integer(Key("HOTTCRIGHT"), -1), integer(Key("HOTTCBOTTOM"), -1)};
    g.GiveOwnFont = boolean(Key("GIVEOWNFONT"));
    g.GlowCount = integer(Key("GLOW"), 0);
    g.GlowMargin = integer(Key("GLOWMARGIN"), 0);
    g.ReservedBoolean = boolean(Key("RESERVEDBOOLEAN"));
    g.Transparency = Percent(integer(Key("TRANSPARENCY"), 0));
    g.GradientPercent = Percent(integer(Key("GRADIENTPERCENT"), 0));
    const size_t record = tables_.Sections.size();
    // The normal gradient falls back to a single space, the hot gradient to empty text.
    ReadGradient(section, name, keyIds[Key("GRADIENTDATA")], 0, " ", record, g.GradientData, g.GradientArray);
    g.ImagePercent = Percent(integer(Key("IMAGEPERCENT"), 0));
    g.ShowFocus = boolean(Key("SHOWFOCUS"));
    g.FadingEnabled = boolean(Key("FADINGENABLED"));
    g.FadingIterations = integer(Key("FADINGITERATIONS"), 5);
    g.HotColor = integer(Key("HOTCOLOR"), 0xFFFFFF);
    g.HotTransparency = Percent(integer(Key("HOTTRANSPARENCY"), 0));
    g.HotGradientPercent = Percent(integer(Key("HOTGRADIENTPERCENT"), 0));
    ReadGradient(section, name, keyIds[Key("HOTGRADIENTDATA")], 1, "", record, g.HotGradientData, g.HotGradientArray);
    g.HotImagePercent = Percent(integer(Key("HOTIMAGEPERCENT"), 0));
    g.HotGlowColor = resolve(integer(Key("HGCOL"), 0xFFFFFF));
    g.GlowColor = resolve(integer(Key("GCOL"), 0xFFFFFF));
    // Glow sizes are clamped to 0..255, so the cast to uint8_t cannot wrap.
    g.HotGlowSize = static_cast<uint8_t>(std::clamp(integer(Key("HGSIZE"), 0), 0, 255));
    g.GlowSize = static_cast<uint8_t>(std::clamp(integer(Key("GSIZE"), 0), 0, 255));
    return g;
}

void TsOptionsLoader::BuildSectionTable() {
    tables_.Sections.clear();
    ReadSkinData();
    // Skin data is read first because the version warning depends on it; Warn is optional.
    if (NeedsVersionWarning(tables_.SkinData) && settings_.Warn) settings_.Warn(kVersionWarning);
    std::array<int, kSectionKeys.size()> keyIds;
    // Key ids are resolved once per load rather than once per section and parent.
    for (size_t i = 0; i < kSectionKeys.size(); ++i) keyIds[i] = options_.KeyId(kSectionKeys[i]);
    tables_.Sections.reserve(options_.Sections().size());
    // Two owner slots per section, all -1 before any record is read.
    gradientOwners_.assign(options_.Sections().size() * 2, -1);
    // One record per options section, in order, so record i matches options section i, which
    // FillSectionMasks relies on when it passes i as the section index.
    for (const TsOptionsSection& section : options_.Sections())
        tables_.Sections.push_back(ReadSection(section.Name, keyIds));
    // This runs last, once every section record exists for the parent lookups.
    FillSectionMasks();
}

void TsOptionsLoader::FillSectionMasks() {
    // Only the mask indices below change while the index is in use; the
    // names and parents it sorted stay as they are.
    const TsMaskIndex masks(tables_);
    // Each property's range is found once and reused for every section.
    const auto borders = masks.MasksOf("BORDERSMASK");
    const auto topLeft = masks.MasksOf("IMGTOPLEFT");
    const auto topRight = masks.MasksOf("IMGTOPRIGHT");
    const auto bottomLeft = masks.MasksOf("IMGBTMLEFT");
    const auto bottomRight = masks.MasksOf("IMGBTMRIGHT");
    for (size_t i = 0; i < tables_.Sections.size(); ++i) {
        TsGeneralData& g = tables_.Sections[i];
        // GLOBALINFO keeps its default mask indices.
        if (g.ClassName == kGlobalInfo) continue;
        const int index = int(i);
        g.BorderMaskIndex = masks.FindMask(index, g.ClassName, borders);
        g.ImgTL = masks.FindMask(index, g.ClassName, topLeft);
        g.ImgTR = masks.FindMask(index, g.ClassName, topRight);
        g.ImgBL = masks.FindMask(index, g.ClassName, bottomLeft);
        g.ImgBR = masks.FindMask(index, g.ClassName, bottomRight);
    }
}

}  // namespace zz::skin
