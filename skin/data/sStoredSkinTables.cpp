/*
 * Converts a stored skin's collections into the same tables a package load produces. Images become
 * masks, patterns with non-empty images get upper-cased names, skin-wide fields are copied, and
 * section records get their colours resolved and their gradients parsed. Section mask indexes are
 * filled last by FindMask, which needs the mask and section tables already in place.
 */
#include "skin/data/sStoredSkinTables.h"

#include "skin/data/sValues.h"

namespace zz::skin {
namespace {

TsMaskData MaskOf(const TsSkinImage& image, const void* manager) {
    TsMaskData m;
    m.R = TacRect{image.Left, image.Top, image.Right, image.Bottom};
    m.Bmp = image.Image;
    m.ClassName = image.SectionName;
    m.PropertyName = image.PropertyName;
    m.ImageCount = int16_t(image.ImageCount);
    m.MaskType = int16_t(image.MaskType);
    m.BorderWidth = int16_t(image.BorderWidth);
    m.DrawMode = int16_t(image.StretchMode);
    m.ImgType = image.ImgType;
    m.Manager = manager;
    m.WL = int16_t(image.WL), m.WT = int16_t(image.WT), m.WR = int16_t(image.WR), m.WB = int16_t(image.WB);
    // An ImageCount of 0 stands for three states with a mask row, so it becomes 3 with MaskType 1.
    if (m.ImageCount == 0) {
        m.ImageCount = 3;
        m.MaskType = 1;
    }
    // Side widths are derived by FillBorderWidths only when none is given explicitly.
    if (m.WL + m.WT + m.WR + m.WB == 0) FillBorderWidths(m);
    return m;
}

// Five numbers: the caption colour and the four outline colours; anything
// else gives black without outlines.
std::array<int32_t, 5> FontColors(const std::string& text) {
    std::array<int32_t, 5> colors = {0, kNoColor, kNoColor, kNoColor, kNoColor};
    const std::vector<std::string_view> words = Split(text, ';');
    // All five words must be integers. Text like 255;0, or a non-number in any place, falls back
    // to black with every outline set to kNoColor.
    if (words.size() != colors.size()) return colors;
    std::array<int32_t, 5> parsed{};
    for (size_t i = 0; i < words.size(); ++i) {
        const std::optional<int32_t> value = ParseInteger(Trim(words[i]));
        if (!value) return colors;
        parsed[i] = *value;
    }
    return parsed;
}

TsGeneralData SectionOf(const TsSkinGeneral& item, const TacSystemColor& systemColor) {
    TsGeneralData g = item.Values;
    g.Color = ResolveColor(g.Color, systemColor);
    g.HotGlowColor = ResolveColor(g.HotGlowColor, systemColor);
    g.GlowColor = ResolveColor(g.GlowColor, systemColor);
    g.FontColor = FontColors(item.FontColor);
    g.HotFontColor = FontColors(item.HotFontColor);
    // ParseGradient throws ESkinError on a non-numeric word, which aborts the whole build.
    g.GradientArray = ParseGradient(g.GradientData);
    g.HotGradientArray = ParseGradient(g.HotGradientData);
    // These start at -1 and are filled by FillSectionMasks once every section exists, since
    // inherited lookups need the parents.
    g.BorderMaskIndex = g.ImgTL = g.ImgTR = g.ImgBL = g.ImgBR = -1;
    return g;
}

// The skin-wide strings are kept in the ANSI code page; a stored skin's
// names are expected to be plain ASCII.
std::string Narrow(const std::wstring& text) {
    std::string out;
    // Every non-ASCII character becomes a question mark.
    for (wchar_t c : text) out.push_back(c < 0x80 ? char(c) : '?');
    return out;
}

void FillSectionMasks(TsSkinTables& tables) {
    for (size_t i = 0; i < tables.Sections.size(); ++i) {
        TsGeneralData& g = tables.Sections[i];
        // GLOBALINFO keeps its -1 indexes.
        if (g.ClassName == "GLOBALINFO") continue;
        const int index = int(i);
        g.BorderMaskIndex = tables.FindMask(index, g.ClassName, "BORDERSMASK");
        g.ImgTL = tables.FindMask(index, g.ClassName, "IMGTOPLEFT");
        g.ImgTR = tables.FindMask(index, g.ClassName, "IMGTOPRIGHT");
        g.ImgBL = tables.FindMask(index, g.ClassName, "IMGBTMLEFT");
        g.ImgBR = tables.FindMask(index, g.ClassName, "IMGBTMRIGHT");
    }
}

}  // namespace

void BuildStoredSkinTables(const TsStoredSkin& skin, const TsLoadSettings& settings, TsSkinTables& tables) {
    tables.MasterBitmap = skin.MasterBitmap.ToBgr24();
    tables.Masks.clear();
    for (const TsSkinImage& image : skin.Images) tables.Masks.push_back(MaskOf(image, settings.Manager));
    tables.Patterns.clear();
    for (const TsSkinPattern& pattern : skin.Patterns)
        if (pattern.Image && !pattern.Image->Empty())
            tables.Patterns.push_back(
                {pattern.Image, UpperAscii(pattern.SectionName), UpperAscii(pattern.PropertyName)});
    TsSkinData& data = tables.SkinData;
    data.SkinPath = settings.SkinPath;
    data.Version = skin.Version;
    data.Author = Narrow(skin.Author);
    data.Description = Narrow(skin.Description);
    data.Shadow1Color = skin.Shadow1Color;
    data.Shadow1Offset = int16_t(skin.Shadow1Offset);
    data.Shadow1Blur = int16_t(skin.Shadow1Blur);
    data.Shadow1Transparency = int16_t(skin.Shadow1Transparency);
    data.BorderColor = skin.BorderColor;
    // The check runs after Version is stored and is skipped when no Warn callback is set.
    if (NeedsVersionWarning(data) && settings.Warn) settings.Warn(kVersionWarning);
    tables.Sections.clear();
    for (const TsSkinGeneral& item : skin.GeneralData) tables.Sections.push_back(SectionOf(item, settings.SystemColor));
    // This must follow both loops: FindMask searches Masks and walks parents through Sections.
    FillSectionMasks(tables);
}

}  // namespace zz::skin
