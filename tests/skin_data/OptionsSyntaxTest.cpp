/*
 * Checks the text parsing that skin loading builds on: sections and entries, integer, boolean,
 * real and gradient values, and image references in their several notations. The expected fields
 * act as a specification of each notation. An empty optional means the text is not that kind of
 * value, while malformed text of a recognised kind throws ESkinError.
 */
#include <gtest/gtest.h>

#include "skin/data/SkinError.h"
#include "skin/data/sMaskData.h"
#include "skin/data/sOptionsText.h"
#include "skin/data/sValues.h"

namespace zz::skin {
namespace {

TEST(OptionsText, SectionsEntriesCommentsAndKeyLinesWithoutEquals) {
    // A key before any header belongs to no section, and both CRLF and bare LF end lines. Header
    // names are trimmed, and the two PANEL headers stay two sections.
    const TsOptionsText text(
        "Stray=1\r\n[ Panel ]\r\n; comment=9\r\n  Color = 123 \r\n\r\nBORDERSMASK\r\n"
        "=@0099@0096@0138@0109@3@0\r\ncolor=456\n[PANEL]\nCOLOR=789\n");
    ASSERT_EQ(text.Sections().size(), 2u);
    EXPECT_EQ(text.Sections()[0].Name, "Panel");
    // Lookups ignore case and return the first match, so the later 456 and 789 never win.
    EXPECT_EQ(text.ReadInteger("PANEL", "COLOR", 0), 123);  // first section, first entry
    // A key line without '=' gets no value, and the next '=...' line is not joined to it, so the
    // default comes back.
    EXPECT_EQ(text.ReadString("panel", "BORDERSMASK", "none"), "none");
    EXPECT_EQ(text.Sections()[0].Entries.size(), 4u);
    EXPECT_EQ(text.Sections()[0].Entries[1].Key, "");
    EXPECT_FALSE(text.Sections()[0].Entries[1].Value.has_value());
    EXPECT_EQ(text.ReadString("PANEL", "STRAY", "-"), "-");
}

TEST(OptionsValues, IntegersBooleansAndReals) {
    // Decimal, 0x hex, $ hex and signed text all parse, and hex wraps at 32 bits, so 0xFFFFFFFF is
    // -1. Empty, prefix-only or trailing-garbage text gives nullopt, where StrictInteger throws
    // instead.
    EXPECT_EQ(ParseInteger("14070917"), 14070917);
    EXPECT_EQ(ParseInteger("0xFF00FF"), 0xFF00FF);
    EXPECT_EQ(ParseInteger("$10"), 16);
    EXPECT_EQ(ParseInteger("-1"), -1);
    EXPECT_EQ(ParseInteger("0xFFFFFFFF"), -1);
    EXPECT_EQ(ParseInteger("0x"), std::nullopt);
    EXPECT_EQ(ParseInteger("12a"), std::nullopt);
    EXPECT_EQ(ParseInteger(""), std::nullopt);
    EXPECT_THROW(StrictInteger("abc"), ESkinError);
    // Booleans match true in any case, and 1 is not true; reals accept only a dot as the
    // separator.
    EXPECT_TRUE(ParseBoolean("True"));
    EXPECT_TRUE(ParseBoolean("TRUE"));
    EXPECT_FALSE(ParseBoolean("1"));
    EXPECT_EQ(ParseReal("6.5"), 6.5);
    EXPECT_EQ(ParseReal("6,5"), std::nullopt);
}

TEST(OptionsValues, GradientStepsComeInGroupsOfFive) {
    const TsGradArray steps =
        ParseGradient("15457477;11572070;15;0;0;11572070;14138252;84;0;0;14138252;14138252;0;0;0");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].StartColor, 15457477);
    EXPECT_EQ(steps[0].EndColor, 11572070);
    EXPECT_EQ(steps[0].Percent, 15);
    EXPECT_EQ(steps[1].Percent, 84);
    EXPECT_EQ(steps[2].Percent, 0);
    EXPECT_EQ(steps[0].Mode, 0);
    EXPECT_TRUE(ParseGradient(" ").empty());
    // Fields are pulled into range: a start colour of -5 becomes 0 and a percent of 150 becomes
    // 100.
    EXPECT_EQ(ParseGradient("-5;1;150;1;0;7;7").size(), 1u);  // trailing words ignored
    EXPECT_EQ(ParseGradient("-5;1;150;1;0")[0].StartColor, 0);
    EXPECT_EQ(ParseGradient("-5;1;150;1;0")[0].Percent, 100);
    EXPECT_THROW(ParseGradient("1;2;x;0;0"), ESkinError);
}

struct ReferenceCase {
    const char* value;
    TacImgType type;
    TacRect rect;
    int imageCount, maskType, drawMode, borderWidth;
    int wl, wt, wr, wb;
    int stateWidth, stateHeight;
};

TEST(ImageReferences, NotationsAndTheirGeometry) {
    using enum TacImgType;
    // Expected state sizes are the width over the image count and the height over mask type plus
    // one: row one gives (192-138)/3 = 18 by (148-112)/2 = 18. Border rows whose four widths are
    // zero expect the border width when it is set (row three, 4), and otherwise a third of the
    // state size (18/3 = 6). In # rows a zero count reads as 1 and a negative mask type as 0.
    const ReferenceCase cases[] = {
        {"^0138^0112^0192^0148^0000^0000^0000^0000^3^1^5^0",
         itisaBorder,
         {138, 112, 192, 148},
         3,
         1,
         5,
         0,
         6,
         6,
         6,
         6,
         18,
         18},
        {"^0102^0020^0108^0026^0000^0001^0000^0000^1^0^1^1",
         itisaBorder,
         {102, 20, 108, 26},
         1,
         0,
         1,
         1,
         0,
         1,
         0,
         0,
         6,
         6},
        {"^0000^0042^0012^0054^0000^0000^0000^0000^1^0^1^4",
         itisaBorder,
         {0, 42, 12, 54},
         1,
         0,
         1,
         4,
         4,
         4,
         4,
         4,
         12,
         12},
        {"@0099@0096@0138@0109@3@0", itisaGlyph, {99, 96, 138, 109}, 3, 0, 0, 0, 0, 0, 0, 0, 13, 13},
        {"@0174@0064@0191@0098@1@1", itisaGlyph, {174, 64, 191, 98}, 1, 1, 0, 0, 0, 0, 0, 0, 17, 17},
        {"~0018~0054~0021~0060~10~1", itisaTexture, {18, 54, 21, 60}, 1, 1, 10, 0, 0, 0, 0, 0, 3, 3},
        {"~0000~0000~0045~0042~00", itisaTexture, {0, 0, 45, 42}, 1, 0, 0, 0, 0, 0, 0, 0, 45, 42},
        {"# (10,20,70,40) (3,1,0,1)", itisaBorder, {10, 20, 70, 40}, 3, 1, 1, 0, 6, 3, 6, 3, 20, 10},
        {"#(0,0,30,30)(0,-2)", itisaBorder, {0, 0, 30, 30}, 1, 0, 1, 0, 10, 10, 10, 10, 30, 30},
    };
    for (const ReferenceCase& c : cases) {
        const auto ref = ParseImageReference(c.value);
        ASSERT_TRUE(ref.has_value()) << c.value;
        const TsMaskData& m = ref->Mask;
        EXPECT_EQ(m.ImgType, c.type) << c.value;
        EXPECT_EQ(m.R, c.rect) << c.value;
        EXPECT_EQ(m.ImageCount, c.imageCount) << c.value;
        EXPECT_EQ(m.MaskType, c.maskType) << c.value;
        EXPECT_EQ(m.DrawMode, c.drawMode) << c.value;
        EXPECT_EQ(m.BorderWidth, c.borderWidth) << c.value;
        EXPECT_EQ((std::array<int, 4>{m.WL, m.WT, m.WR, m.WB}), (std::array<int, 4>{c.wl, c.wt, c.wr, c.wb}))
            << c.value;
        EXPECT_EQ(StateImageWidth(m), c.stateWidth) << c.value;
        EXPECT_EQ(StateImageHeight(m), c.stateHeight) << c.value;
    }
}

TEST(ImageReferences, SeparateAndWholeFileImages) {
    // A '!' reference names a separate package member and comes out with draw mode 4 and no border
    // widths.
    const auto huge = ParseImageReference("!BUTTONHUGE.BMP!3!1!0");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->Kind, TacReferenceKind::SeparateImage);
    EXPECT_EQ(huge->FileName, "BUTTONHUGE.BMP");
    EXPECT_EQ(huge->Mask.DrawMode, 4);
    EXPECT_FALSE(huge->HasBorderWidths);
    const auto png = ParseImageReference("!glow.PNG!1!0!9!2!3!4!5");
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->IsPng);
    EXPECT_EQ(png->Mask.ImgType, TacImgType::itisaPngGlyph);  // above 4 counts as 4
    EXPECT_EQ((std::array<int, 4>{png->Mask.WL, png->Mask.WT, png->Mask.WR, png->Mask.WB}),
              (std::array<int, 4>{2, 3, 4, 5}));
    // A bare file name means the whole file: the name is upper-cased, and the mask gets three
    // images with mask type 1.
    const auto whole = ParseImageReference("frame.bmp");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Kind, TacReferenceKind::WholeFile);
    EXPECT_EQ(whole->FileName, "FRAME.BMP");
    EXPECT_EQ(whole->Mask.ImageCount, 3);
    EXPECT_EQ(whole->Mask.MaskType, 1);
}

TEST(ImageReferences, ValuesThatAreNoImage) {
    for (const char* value :
         {"", "14070917", "TRUE", "15457477;11572070;15;0;0", "#", "!name.bmp", "!name!1!0!0", "pattern.jpg"})
        EXPECT_FALSE(ParseImageReference(value).has_value()) << value;
}

TEST(ImageReferences, MalformedReferencesRaiseConversionErrors) {
    // Each value starts like a reference but cannot be converted. A one-digit last field in the ~
    // notation throws, although ~00 in the table above is accepted.
    for (const char* value : {"^0138^0112", "@00x9@0096@0138@0109@3@0", "~0000~0000~0045~0042~0", "!A.BMP!x!1!0",
                              "!A.BMP!3!1!0!1", "# (1,2,3) (1,1)", "# (1,2,3,4)", "#(1,2,3,99999999)(1,1)",
                              "^9999^0000^0000^0000^0000^0000^0000^0000^a^1^5^0"})
        EXPECT_THROW(ParseImageReference(value), ESkinError) << value;
}

}  // namespace
}  // namespace zz::skin
