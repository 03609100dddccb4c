/*
 * Checks the tables built from an Options.dat text: per-class sections and their defaults,
 * PARENTCLASS inheritance, clamping, strict keys, GLOBALINFO values and the version warning. It
 * also checks the mask and pattern tables filled from image members. Most tests go through
 * LoadOptions, which packs the text with any images and loads it as a package. The ordering and
 * common-section tests drive TsOptionsLoader directly to reach its settings.
 */
#include <gtest/gtest.h>

#include "SkinTestData.h"
#include "skin/data/SkinError.h"
#include "skin/data/sOptionsLoader.h"
#include "skin/data/sSkinLoading.h"

namespace zz::skin {
namespace {

using test::LoadOptions;

// A missing section records a failure and then makes at() throw on the wrapped index, which ends
// the test instead of reading out of range.
const TsGeneralData& Section(const TsSkinTables& t, const char* name) {
    const int index = t.FindSection(name);
    EXPECT_GE(index, 0) << name;
    return t.Sections.at(size_t(index));
}

// Returns the load's error text, or 'no error' when it succeeds.
std::string LoadError(const std::string& options) {
    try {
        LoadOptions(options);
    } catch (const ESkinError& e) {
        return e.what();
    }
    return "no error";
}

TEST(SectionTable, DefaultsOfAnEmptySection) {
    // A section with no keys shows the defaults. GradientData defaults to a single space while
    // HotGradientData is empty, and the font colours set only their first slot.
    const TsSkinTables t = LoadOptions("[EMPTY]\r\n");
    const TsGeneralData& g = Section(t, "EMPTY");
    EXPECT_EQ(g.ParentClass, "");
    EXPECT_EQ(g.Color, 0xFFFFFF);
    EXPECT_EQ(g.FontColor, (std::array<int32_t, 5>{0, -1, -1, -1, -1}));
    EXPECT_EQ(g.HotFontColor, (std::array<int32_t, 5>{0, -1, -1, -1, -1}));
    EXPECT_FALSE(g.GiveOwnFont);
    EXPECT_EQ(g.Transparency, 0);
    EXPECT_EQ(g.GradientData, " ");
    EXPECT_TRUE(g.GradientArray.empty());
    EXPECT_FALSE(g.ShowFocus);
    EXPECT_FALSE(g.FadingEnabled);
    EXPECT_EQ(g.FadingIterations, 5);
    EXPECT_EQ(g.HotColor, 0xFFFFFF);
    EXPECT_EQ(g.HotGradientData, "");
    EXPECT_EQ(g.HotGlowColor, 0xFFFFFF);
    EXPECT_EQ(g.GlowColor, 0xFFFFFF);
    EXPECT_EQ(g.GlowSize, 0);
    EXPECT_EQ(g.BorderMaskIndex, -1);
    EXPECT_EQ(g.ImgTL, -1);
}

TEST(SectionTable, SkinDataDefaultsWithoutGlobalInfo) {
    const TsSkinData d = LoadOptions("[PANEL]\r\n").SkinData;
    EXPECT_EQ(d.Version, 0);
    EXPECT_EQ(d.BorderWidth, 4);
    EXPECT_EQ(d.TitleHeight, 30);
    EXPECT_EQ(d.MaxTitleHeight, 30);
    EXPECT_EQ(d.FormOffset, 8);
    EXPECT_EQ(d.Shadow1Blur, -1);
    EXPECT_EQ(d.BIKeepHue, 0);
}

TEST(SectionTable, InheritanceThroughParentClass) {
    const TsSkinTables t = LoadOptions(
        "[BUTTON]\r\nCOLOR=16771765\r\nTRANSPARENCY=30\r\nSHOWFOCUS=TRUE\r\n"
        "BORDERSMASK=^0138^0112^0192^0148^0000^0000^0000^0000^3^1^5^0\r\n"
        "[KID]\r\nPARENTCLASS=BUTTON\r\nTRANSPARENCY=0\r\n"
        "[MINUS]\r\nPARENTCLASS=BUTTON\r\nCOLOR=-1\r\n"
        "[SELF]\r\nPARENTCLASS=SELF\r\nCOLOR=-1\r\n");
    // KID takes COLOR and SHOWFOCUS from BUTTON but keeps its own TRANSPARENCY=0, so zero counts
    // as set. MINUS shows that -1 means unset and is inherited. SELF names itself and ends at the
    // default colour instead of looping.
    EXPECT_EQ(Section(t, "KID").Color, 16771765);
    EXPECT_EQ(Section(t, "KID").Transparency, 0);
    EXPECT_TRUE(Section(t, "KID").ShowFocus);
    EXPECT_EQ(Section(t, "KID").ParentClass, "BUTTON");
    EXPECT_EQ(Section(t, "MINUS").Color, 16771765);
    EXPECT_EQ(Section(t, "SELF").Color, 0xFFFFFF);
    // Mask indexes follow the parents too.
    EXPECT_EQ(Section(t, "KID").BorderMaskIndex, Section(t, "BUTTON").BorderMaskIndex);
    EXPECT_GE(Section(t, "KID").BorderMaskIndex, 0);
}

TEST(SectionTable, FindMaskStopsOnSelfAndCircularParents) {
    TsSkinTables t = LoadOptions("[SELF]\r\nPARENTCLASS=SELF\r\n");
    // A circle of parents cannot come out of a load (it fails); build it by hand.
    t.Sections.push_back(TsGeneralData{.ParentClass = "B", .ClassName = "A"});
    t.Sections.push_back(TsGeneralData{.ParentClass = "A", .ClassName = "B"});
    // Lookups stop with -1 on a self parent, on a two-section circle, on an index of -1 and on an
    // empty class name.
    EXPECT_EQ(t.FindMask(t.FindSection("SELF"), "SELF", "BORDERSMASK"), -1);
    EXPECT_EQ(t.FindMask(t.FindSection("A"), "A", "BORDERSMASK"), -1);
    EXPECT_EQ(t.FindMask(-1, "A", "BORDERSMASK"), -1);
    EXPECT_EQ(t.FindMask(0, "", "BORDERSMASK"), -1);
}

TEST(SectionTable, CircularParentChainFailsTheLoadWhenAKeyIsMissing) {
    // Both sections lack every key and name each other as parent, so resolving any key meets the
    // circle and the load fails.
    const std::string error = LoadError("[A]\r\nPARENTCLASS=B\r\n[B]\r\nPARENTCLASS=A\r\n");
    EXPECT_NE(error.find("circular PARENTCLASS"), std::string::npos) << error;
}

TEST(SectionTable, ShowFocusValues) {
    // Only the text true, in any case, turns ShowFocus on; 1 does not.
    const TsSkinTables t = LoadOptions("[A]\r\nSHOWFOCUS=True\r\n[B]\r\nSHOWFOCUS=1\r\n[C]\r\nSHOWFOCUS=tRuE\r\n");
    EXPECT_TRUE(Section(t, "A").ShowFocus);
    EXPECT_FALSE(Section(t, "B").ShowFocus);
    EXPECT_TRUE(Section(t, "C").ShowFocus);
}

TEST(SectionTable, SystemColoursAreResolved) {
    // The same system-colour value is resolved through ClassicSystemColor for COLOR but kept raw
    // for HOTCOLOR.
    const TsSkinTables t = LoadOptions("[A]\r\nCOLOR=-2147483633\r\nHOTCOLOR=-2147483633\r\n");
    EXPECT_EQ(Section(t, "A").Color, ClassicSystemColor(15));
    EXPECT_EQ(Section(t, "A").HotColor, -2147483633);  // not resolved
}

TEST(SectionTable, PercentKeysAreClampedToZeroToHundred) {
    // Every percent key alike, over both ends and just past them; -1 would be
    // "unset" and is covered by the inheritance test.
    struct Case {
        const char* Key;
        int32_t TsGeneralData::*Field;
    };
    const Case keys[] = {
        {"TRANSPARENCY", &TsGeneralData::Transparency},
        {"HOTTRANSPARENCY", &TsGeneralData::HotTransparency},
        {"GRADIENTPERCENT", &TsGeneralData::GradientPercent},
        {"HOTGRADIENTPERCENT", &TsGeneralData::HotGradientPercent},
        {"IMAGEPERCENT", &TsGeneralData::ImagePercent},
        {"HOTIMAGEPERCENT", &TsGeneralData::HotImagePercent},
    };
    const std::pair<const char*, int32_t> values[] = {{"150", 100}, {"101", 100}, {"100", 100}, {"99", 99},
                                                      {"1", 1},     {"0", 0},     {"-5", 0},    {"-2", 0}};
    // Every key is tried with every text, each as its own one-section skin: 48 loads.
    for (const Case& key : keys)
        for (const auto& [text, expected] : values) {
            const TsSkinTables t = LoadOptions("[A]\r\n" + std::string(key.Key) + "=" + text + "\r\n");
            EXPECT_EQ(Section(t, "A").*key.Field, expected) << key.Key << "=" << text;
        }
}

TEST(SkinData, StrictKeysFailTheLoad) {
    // SHADOW1OFFSET and BICONCLOSEGLOW are read strictly, so bad or empty text fails the load.
    // BORDERWIDTH is lenient and keeps its default of 4.
    EXPECT_NE(LoadError("[GLOBALINFO]\r\nSHADOW1OFFSET=abc\r\n").find("not a valid integer"), std::string::npos);
    EXPECT_NE(LoadError("[GLOBALINFO]\r\nBICONCLOSEGLOW=\r\n"), "no error");
    EXPECT_EQ(LoadError("[GLOBALINFO]\r\nBORDERWIDTH=abc\r\n"), "no error");  // lenient key
    EXPECT_EQ(LoadOptions("[GLOBALINFO]\r\nBORDERWIDTH=abc\r\n").SkinData.BorderWidth, 4);
}

TEST(SkinData, VersionWarningAboveSixNinetyNine) {
    EXPECT_FALSE(NeedsVersionWarning(LoadOptions("[GLOBALINFO]\r\nVERSION=6.99\r\n").SkinData));
    EXPECT_TRUE(NeedsVersionWarning(LoadOptions("[GLOBALINFO]\r\nVERSION=7.0\r\n").SkinData));
}

TEST(SkinData, VersionWarningComesAfterTheSkinValuesAndBeforeTheSections) {
    struct Seen {
        double Version;
        size_t Sections;
    };
    for (const auto& [text, warned] : {std::pair<const char*, bool>{"6.99", false}, {"7.0", true}}) {
        std::vector<Seen> seen;
        TsSkinTables t;
        TsLoadSettings settings;
        // Records the version and section count at the moment of the warning. This shows that the
        // skin values are stored first and no section exists yet.
        settings.Warn = [&](const char* message) {
            EXPECT_STREQ(message, kVersionWarning);
            seen.push_back({t.SkinData.Version, t.Sections.size()});
        };
        // The section table then fails on the circle: the warning has been given.
        const TsOptionsText options("[GLOBALINFO]\r\nVERSION=" + std::string(text) +
                                    "\r\n[A]\r\nPARENTCLASS=B\r\n[B]\r\nPARENTCLASS=A\r\n");
        TsNoImages images;
        TsOptionsLoader loader(options, images, settings, t);
        // The circle of parents makes BuildAll throw, but only after the version has been checked.
        EXPECT_THROW(loader.BuildAll(), ESkinError);
        ASSERT_EQ(seen.size(), warned ? 1u : 0u) << text;
        if (warned) {
            EXPECT_EQ(seen[0].Version, 7.0);
            EXPECT_EQ(seen[0].Sections, 0u);
        }
    }
}

TEST(MaskTable, MalformedReferenceFailsTheLoad) {
    EXPECT_NE(LoadError("[A]\r\nBORDERSMASK=^0138^0112^01x2^0148^0000^0000^0000^0000^3^1^5^0\r\n"), "no error");
}

TEST(MaskTable, SeparateImageMemberAndMissingImages) {
    // A 288 by 192 member with three images and two rows gives 96 by 96 states, and a third of
    // that, 32, is each border width. The member name matches BUTTONHUGE.BMP in any case.
    TacPixelBuffer image(288, 192, TacPixelFormat::Bgr24);
    const TsSkinTables t = LoadOptions(
        "[BUTTON_HUGE]\r\nBORDERSMASK=!BUTTONHUGE.BMP!3!1!0\r\n"
        "[OTHER]\r\nBORDERSMASK=!MISSING.BMP!3!1!0\r\nFRAME=frame.bmp\r\n",
        {{"ButtonHuge.bmp", test::EncodeBmp24(image)}});
    // The missing separate member and the missing whole-file FRAME image add no mask, so only one
    // mask remains.
    ASSERT_EQ(t.Masks.size(), 1u);
    const TsMaskData& m = t.Masks[0];
    EXPECT_EQ(m.R, (TacRect{0, 0, 288, 192}));
    EXPECT_EQ(m.ImgType, TacImgType::itisaBorder);
    EXPECT_EQ(m.DrawMode, 4);
    EXPECT_EQ((std::array<int, 4>{m.WL, m.WT, m.WR, m.WB}), (std::array<int, 4>{32, 32, 32, 32}));
    ASSERT_NE(m.Bmp, nullptr);
    EXPECT_EQ(t.MaskWidth(0), 96);
    EXPECT_EQ(t.MaskHeight(0), 96);
}

TEST(PatternTable, LargeJpegIsAPatternSmallOneATexture) {
    // Member names match in any case, and table names are upper-cased. The 300 by 300 image
    // becomes a pattern, and the 100 by 100 one a one-image texture over the whole picture.
    const TsSkinTables t =
        LoadOptions("[Form]\r\nPattern=big.jpg\r\nHotPattern=small.JPG\r\n",
                    {{"BIG.JPG", test::EncodeJpeg(300, 300)}, {"small.jpg", test::EncodeJpeg(100, 100)}});
    ASSERT_EQ(t.Patterns.size(), 1u);
    EXPECT_EQ(t.Patterns[0].ClassName, "FORM");
    EXPECT_EQ(t.Patterns[0].PropertyName, "PATTERN");
    EXPECT_EQ(t.Patterns[0].Img->Width(), 300);
    EXPECT_EQ(t.FindPattern(0, "FORM", "PATTERN"), 0);
    const int texture = t.FindTexture(0, "FORM", "HOTPATTERN");
    ASSERT_GE(texture, 0);
    EXPECT_EQ(t.Masks[size_t(texture)].ImgType, TacImgType::itisaTexture);
    EXPECT_EQ(t.Masks[size_t(texture)].ImageCount, 1);
    EXPECT_EQ(t.Masks[size_t(texture)].R, (TacRect{0, 0, 100, 100}));
}

TEST(PatternTable, DamagedJpegFailsTheLoad) {
    TacBytes jpeg = test::EncodeJpeg(40, 40);
    // Cutting the file to a third and filling it with 0xFF from byte 20 leaves JPEG data that must
    // fail to decode and fail the load.
    jpeg.resize(jpeg.size() / 3);
    for (size_t i = 20; i < jpeg.size(); ++i) jpeg[i] = 0xFF;
    EXPECT_THROW(LoadOptions("[A]\r\nPATTERN=x.jpg\r\n", {{"X.JPG", jpeg}}), ESkinError);
}

TEST(CommonSections, OverrideExistingAndAddNewSections) {
    TsLoadSettings settings;
    // Common-section lines override keys of existing sections and add new sections. Keys they do
    // not set, such as PANEL's TRANSPARENCY, stay from the file, and EXTRA inherits that value
    // through PARENTCLASS.
    settings.CommonSections = NormalizeCommonSections(
        {"[PANEL]", "COLOR = 255", "[EXTRA]", "PARENTCLASS=PANEL", "BORDERSMASK=#(0,0,30,30)(1,1)"});
    const TacBytes package = test::Bytes("KVzf");
    TsSkinTables t;
    const TsOptionsText options("[PANEL]\r\nCOLOR=1\r\nTRANSPARENCY=40\r\n");
    TsNoImages images;
    t.MasterBitmap = TacPixelBuffer();
    TsOptionsLoader loader(options, images, settings, t);
    loader.BuildAll();
    EXPECT_EQ(Section(t, "PANEL").Color, 255);
    EXPECT_EQ(Section(t, "PANEL").Transparency, 40);
    EXPECT_EQ(Section(t, "EXTRA").Transparency, 40);
    EXPECT_EQ(t.Sections.size(), 2u);
}

}  // namespace
}  // namespace zz::skin
