/*
 * Exercises the reader for packed skin files, which fills a convertor with the options text and
 * each image member. Damaged, truncated or oversized input must fail with a readable ESkinError.
 * Packages come from the bundled file or from WritePackage, and tests patch the bytes by offset.
 * The layout is a 4-byte magic, a 4-byte member count, then for each member a 4-byte name length,
 * the name, a 4-byte stated size and a compressed stream, all little-endian as the patched offsets
 * show.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "SkinTestData.h"
#include "TempDir.h"
#include "skin/data/SkinError.h"
#include "skin/data/acSkinPack.h"
#include "skin/data/sSkinLoading.h"
#include "skin/packwriter/acSkinPackWriter.h"

namespace zz::skin {
namespace {

using test::Bytes;
using test::InternalPackage;

// The convertor reads the bytes in place, so the package must outlive parsing. ParsePackage takes
// the pointer by reference because it nulls it on failure.
std::unique_ptr<TacSkinConvertor> Parse(const TacBytes& package) {
    auto convertor = std::make_unique<TacSkinConvertor>();
    convertor->SetBorrowedSource(package);
    ParsePackage(convertor);
    return convertor;
}

// Gives the error text, or 'no error' on success, so tests can search the message.
std::string ErrorOf(const TacBytes& package) {
    try {
        Parse(package);
    } catch (const ESkinError& e) {
        return e.what();
    }
    return "no error";
}

TEST(PackageReader, InternalPackageHasOptionsAndTwoBitmapsInOrder) {
    const auto convertor = Parse(InternalPackage());
    EXPECT_EQ(convertor->ImageCount, 2);
    ASSERT_TRUE(convertor->Options.has_value());
    EXPECT_EQ(TacBytes(convertor->Options->begin(), convertor->Options->begin() + 12), Bytes("[GLOBALINFO]"));
    ASSERT_EQ(convertor->ImageData.size(), 2u);
    EXPECT_EQ(convertor->ImageData[0].Name, "ButtonHuge.bmp");
    EXPECT_EQ(convertor->ImageData[1].Name, "Master.bmp");
    EXPECT_TRUE(convertor->ImageData[0].IsBitmap);
    EXPECT_TRUE(convertor->ImageData[1].IsBitmap);
    EXPECT_EQ(convertor->ImageData[0].Data.size(), 56374u);
    EXPECT_EQ(convertor->ImageData[1].Data.size(), 43702u);
}

TEST(PackageReader, StreamsUseDefaultCompressionHeader) {
    const TacBytes& p = InternalPackage();
    // Only the low byte of the first name length is read, which is enough for a short name. The
    // stream follows the magic, count, length, name and size.
    const uint32_t nameLength = p[8];
    const size_t stream = 8 + 4 + nameLength + 4;
    // 0x78 0x9C is the zlib header for default compression.
    EXPECT_EQ(p[stream], 0x78);
    EXPECT_EQ(p[stream + 1], 0x9C);
}

TEST(PackageReader, NextRecordStartsRightAfterAStreamThatInflatesToMoreThanItsSize) {
    // The first member states 3 bytes but its stream holds 6: the reader
    // must still skip the whole stream and find the second record.
    TacBytes package = WritePackage({{"A.bmp", Bytes("abcdef")}, {"Options.dat", Bytes("[X]\r\n")}});
    package[4 + 4 + 4 + 5] = 3;
    const auto convertor = Parse(package);
    ASSERT_EQ(convertor->ImageData.size(), 1u);
    // Only the three stated bytes are kept.
    EXPECT_EQ(convertor->ImageData[0].Data, Bytes("abc"));
    EXPECT_EQ(*convertor->Options, Bytes("[X]\r\n"));
}

TEST(PackageReader, MemberNamesDecideOptionsAndBitmaps) {
    struct Case {
        const char* name;
        bool isOptions;
        bool isBitmap;
    };
    // Options.dat matches in any case, and an image member is a bitmap when it has a .bmp
    // extension in any case.
    for (const Case& c : {Case{"OPTIONS.DAT", true, false}, Case{"options.dat", true, false},
                          Case{"Master.BMP", false, true}, Case{"Pattern.jpg", false, false}}) {
        const auto convertor = Parse(WritePackage({{c.name, Bytes("x")}}));
        EXPECT_EQ(convertor->Options.has_value(), c.isOptions) << c.name;
        if (!c.isOptions) {
            ASSERT_EQ(convertor->ImageData.size(), 1u);
            EXPECT_EQ(convertor->ImageData[0].IsBitmap, c.isBitmap) << c.name;
        }
    }
}

TEST(PackageReader, WrongMagicIsRejectedAndTheConvertorDestroyed) {
    TacBytes package = InternalPackage();
    package[0] = 'k';
    auto convertor = std::make_unique<TacSkinConvertor>();
    convertor->SetBorrowedSource(package);
    try {
        ParsePackage(convertor);
        FAIL() << "no error";
    } catch (const ESkinError& e) {
        EXPECT_STREQ(e.what(), "Loaded data is not a packed Ostrel file");
    }
    EXPECT_EQ(convertor, nullptr);
}

TEST(PackageReader, EveryTruncationFailsWithAnError) {
    const TacBytes& full = InternalPackage();
    // Each length below 64 is tried, then lengths 97 apart.
    for (size_t length = 0; length < full.size(); length += (length < 64 ? 1 : 97)) {
        const TacBytes cut(full.begin(), full.begin() + long(length));
        EXPECT_NE(ErrorOf(cut), "no error") << "length " << length;
    }
}

TEST(PackageReader, BadInputFailsWithAReadableError) {
    TacBytes damaged = InternalPackage();
    for (size_t i = 40; i < 80; ++i) damaged[i] ^= 0x5A;
    // Offset 17 is the low byte of the first stated size (12 header bytes plus the 5-byte name
    // A.bmp), and 20 is its high byte. Offsets 7 and 11 are the high bytes of the member count and
    // the name length.
    TacBytes tooLarge = WritePackage({{"A.bmp", Bytes("abc")}});
    tooLarge[4 + 4 + 4 + 5] = 200;  // states 200 bytes, inflates to 3
    TacBytes absurdSize = WritePackage({{"A.bmp", Bytes("abc")}});
    absurdSize[4 + 4 + 4 + 5 + 3] = 0x7F;
    TacBytes absurdCount = WritePackage({{"A.bmp", Bytes("abc")}});
    absurdCount[7] = 0x7F;
    TacBytes longName = WritePackage({{"A.bmp", Bytes("abc")}});
    longName[11] = 0x40;

    struct Case {
        const char* what;
        TacBytes package;
        const char* expected;
    };
    const Case cases[] = {
        {"damaged stream", damaged, "damaged compressed data"},
        {"size larger than the stream", tooLarge, "fewer than its stated size"},
        {"absurd size", absurdSize, "too large"},
        {"absurd count", absurdCount, "too short"},
        {"name past the end", longName, "past the end"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.package).find(c.expected), std::string::npos) << c.what << ": " << ErrorOf(c.package);
}

TEST(PackageReader, PackageWithoutOptionsFailsTheLoad) {
    // A package without Options.dat parses but cannot load as a skin.
    const TacBytes package = WritePackage({{"Master.bmp", Bytes("x")}});
    TsSkinTables tables;
    try {
        LoadPackageSkin(package, TsLoadSettings{}, tables);
        FAIL() << "no error";
    } catch (const ESkinError& e) {
        EXPECT_STREQ(e.what(), "The skin package has no Options.dat member");
    }
}

TEST(PackageReader, LoadPackageFileReadsAFileAndIgnoresAMissingOne) {
    TempDir dir;
    const std::wstring file = dir.Path() + L"\\Tideglaze.kvz";
    WriteAllBytes(file, std::string(InternalPackage().begin(), InternalPackage().end()));

    std::unique_ptr<TacSkinConvertor> missing;
    // A missing file leaves the pointer null without throwing.
    LoadPackageFile(dir.Path() + L"\\none.kvz", missing, true);
    EXPECT_EQ(missing, nullptr);

    std::unique_ptr<TacSkinConvertor> convertor;
    LoadPackageFile(file, convertor, true);
    ASSERT_NE(convertor, nullptr);
    EXPECT_EQ(convertor->ImageCount, 2);
    // A file load leaves the convertor holding no source afterwards.
    EXPECT_FALSE(convertor->HasSource());
}

}  // namespace
}  // namespace zz::skin
