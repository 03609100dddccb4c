/*
 * Unit tests for the media helpers, each calling a helper directly with fixed inputs. Two tests
 * start COM and build a sample grabber; they cover the volume and balance curves, turning failure
 * codes into exceptions with readable text, and the stored form of a media type. A stored media
 * type is a fixed 72-byte record followed by cbFormat bytes of format block. The remaining tests
 * cover time conversion, object-table names, empty filter and pin lists, bitmap image sizes and
 * DVD timecode fields.
 */
#include <gtest/gtest.h>

#include "media/DSUtil.h"
#include "media/DirectShowApi.h"
#include "media/GraphEvents.h"
#include "media/MediaType.h"
#include "media/SampleGrabber.h"
#include "media/VolumeMapping.h"

using namespace media;

namespace {

// Holds COM initialised for one test's scope, so that MediaErrorText and the sample grabber can
// run; the destructor undoes it when the test ends.
struct ComScope {
    ComScope() { CoInitialize(nullptr); }
    ~ComScope() { CoUninitialize(); }
};

// Renders each byte as two upper-case hex digits and a space; the 4-char buffer fits "XX " plus
// the terminator.
std::string Hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        snprintf(b, sizeof(b), "%02X ", c);
        out += b;
    }
    return out;
}

}  // namespace

TEST(VolumeMapping, SampleValuesOfTheVolumeCurve) {
    const struct {
        int linear, expected;
    } cases[] = {
        {0, -10000}, {1, -9247}, {10, -7397}, {100, -4989}, {1000, -2499}, {5000, -752}, {9000, -114}, {10000, 0},
    };
    // The failed linear input is streamed with each failure, so a broken row names itself.
    for (const auto& c : cases) EXPECT_EQ(LinearToVolume(c.linear), c.expected) << c.linear;
}

TEST(VolumeMapping, BalanceCurveReversesTheSign) {
    const struct {
        int linear, expected;
    } cases[] = {
        {10000, -10000}, {-10000, 10000}, {0, 0}, {1, -753}, {-1, 753}, {5000, -9248}, {-5000, 9248},
    };
    // A positive input maps to a negative result of the same size and vice versa, e.g. 5000 gives
    // -9248 and -5000 gives 9248.
    for (const auto& c : cases) EXPECT_EQ(LinearToBalance(c.linear), c.expected) << c.linear;
}

TEST(CheckMediaResult, SuccessCodesPassUnchanged) {
    EXPECT_EQ(CheckMediaResult(S_OK), S_OK);
    // S_FALSE is a success code with value 1 and comes back unchanged rather than being thrown.
    EXPECT_EQ(CheckMediaResult(S_FALSE), 1);
}

TEST(CheckMediaResult, FailureRaisesWithTextAndUpperCaseCode) {
    ComScope com;
    const std::wstring text = MediaErrorText(E_FAIL);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find(L"0x"), std::wstring::npos) << "a readable text, not the bare number";
    try {
        CheckMediaResult(E_FAIL);
        // Reached only when CheckMediaResult returns instead of throwing.
        FAIL() << "no exception";
    } catch (const EDirectShowException& e) {
        EXPECT_EQ(e.ResultCode(), E_FAIL);
        // The code is appended as '$' plus eight upper-case hex digits in parentheses, then a full
        // stop.
        EXPECT_EQ(e.Message(), text + L" ($80004005).");
    }
}

TEST(CheckMediaResult, DirectShowCodesGetATextToo) {
    for (HRESULT hr : {VFW_E_CANNOT_RENDER, VFW_E_UNSUPPORTED_STREAM, VFW_E_NOT_FOUND}) {
        const std::wstring text = MediaErrorText(hr);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(L"Error: 0x"), std::wstring::npos) << text;
    }
    try {
        CheckMediaResult(VFW_E_NOT_FOUND);
    } catch (const EDirectShowException& e) {
        // 13 characters cover exactly " (", '$', eight hex digits, ")" and ".".
        EXPECT_EQ(e.Message().substr(e.Message().size() - 13), L" ($80040216).");
    }
}

TEST(MediaType, DefaultGrabberTypeStoresTheSeventyTwoBytesOfTheForm) {
    ComScope com;
    TSampleGrabber grabber(nullptr);
    EXPECT_EQ(Hex(grabber.MediaType().WriteData()),
              "76 69 64 73 00 00 10 00 80 00 00 AA 00 38 9B 71 "
              "7D EB 36 E4 4F 52 CE 11 9F 53 00 20 AF 0B A7 70 "
              "FF FF FF FF 00 00 00 00 01 00 00 00 "
              "80 9F 58 05 56 C3 CE 11 BF 01 00 AA 00 55 59 5A "
              "00 00 00 00 00 00 00 00 00 00 00 00 ");
}

// A stored form: 72 bytes (the 32-bit record) in every build, though the
// record in memory is 88 bytes in the x64 build.
TEST(MediaType, StoredFormIsThe32BitRecordOnEveryArchitecture) {
    // AM_MEDIA_TYPE holds pointers, so the record in memory grows on 64-bit builds while the
    // stored form stays 72 bytes.
    EXPECT_EQ(sizeof(AM_MEDIA_TYPE), sizeof(void*) == 8 ? 88u : 72u);
    TMediaType type(MEDIATYPE_Video);
    type.SetSubType(MEDIASUBTYPE_RGB24);
    type.MediaTypeRecord().lSampleSize = 0x01020304;
    type.MediaTypeRecord().bTemporalCompression = TRUE;
    std::string stored = type.WriteData();
    ASSERT_EQ(stored.size(), 72u);
    // Offsets 36-43 hold bTemporalCompression and then lSampleSize, both little-endian.
    EXPECT_EQ(Hex(stored.substr(36, 8)), "01 00 00 00 04 03 02 01 ");
    // Offset 64 is the low byte of cbFormat; setting it to 2 and appending "xy" gives a two-byte
    // format block.
    stored[64] = 2;
    stored += "xy";
    TMediaType read(MEDIATYPE_Audio);
    read.ReadData(stored);
    EXPECT_TRUE(IsEqualGUID(read.MediaTypeRecord().subtype, MEDIASUBTYPE_RGB24));
    EXPECT_EQ(read.MediaTypeRecord().lSampleSize, 0x01020304u);
    EXPECT_EQ(read.MediaTypeRecord().bTemporalCompression, TRUE);
    ASSERT_EQ(read.FormatSize(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.MediaTypeRecord().pbFormat), 2), "xy");
    // Reading and writing again reproduces the same bytes, block included.
    EXPECT_EQ(read.WriteData(), stored);
}

TEST(MediaType, ReadingIgnoresStoredPointers) {
    TMediaType type(MEDIATYPE_Audio);
    std::string stored = TMediaType(MEDIATYPE_Video).WriteData();
    for (int i = 60; i < 72; ++i) stored[i] = '\x5A';  // pUnk, cbFormat, pbFormat
    // cbFormat is cleared again so that only the pointer fields carry the junk bytes.
    for (int i = 64; i < 68; ++i) stored[i] = 0;       // no format block
    type.ReadData(stored);
    EXPECT_TRUE(IsEqualGUID(type.MediaTypeRecord().majortype, MEDIATYPE_Video));
    EXPECT_EQ(type.MediaTypeRecord().pUnk, nullptr);
    EXPECT_EQ(type.MediaTypeRecord().pbFormat, nullptr);
    EXPECT_EQ(type.FormatSize(), 0u);
}

TEST(MediaType, FormatBlockRoundTripsAndDecidesEquality) {
    TMediaType a(MEDIATYPE_Video), b(MEDIATYPE_Video);
    std::string withBlock = a.WriteData();
    withBlock[64] = 3;
    withBlock += "abc";
    a.ReadData(withBlock);
    EXPECT_EQ(a.FormatSize(), 3u);
    EXPECT_EQ(a.WriteData(), withBlock);
    b.Assign(a);
    EXPECT_TRUE(a.IsEqual(b));
    withBlock.back() = 'd';
    b.ReadData(withBlock);
    // Equality also compares the format block bytes, not only the record fields.
    EXPECT_FALSE(a.IsEqual(b)) << "only the format blocks differ";
    // Self-assignment must keep the format block.
    a.Assign(a);
    EXPECT_EQ(a.FormatSize(), 3u);
    a.ClearFormat();
    EXPECT_EQ(a.MediaTypeRecord().pbFormat, nullptr);
}

TEST(MediaType, DuplicateRejectsSameRecordAndMissingBlock) {
    AM_MEDIA_TYPE mt{};
    // Source and destination being the same record is rejected.
    EXPECT_THROW(DuplicateMediaType(&mt, &mt), EAssertionFailed);
    AM_MEDIA_TYPE source{};
    source.cbFormat = 4;
    // A nonzero cbFormat with no pbFormat block is rejected.
    EXPECT_THROW(DuplicateMediaType(&mt, &source), EAssertionFailed);
}

TEST(MediaType, TruncatedStoredValueIsRejected) {
    TMediaType type(MEDIATYPE_Video);
    std::string stored = type.WriteData();
    // cbFormat claims 10 bytes but nothing follows the 72-byte record.
    stored[64] = 10;  // claims a block that is not there
    EXPECT_THROW(type.ReadData(stored), EAssertionFailed);
    EXPECT_THROW(type.ReadData(stored.substr(0, 40)), EAssertionFailed);
}

TEST(Helpers, ReferenceTimeTruncatesToMilliseconds) {
    // Reference time runs at 10000 units per millisecond: 1500000000 / 10000 = 150000, and 19999
    // truncates toward zero to 1, or -1 when negative.
    EXPECT_EQ(ReferenceTimeToMs(1500000000), 150000);
    EXPECT_EQ(ReferenceTimeToMs(19999), 1);
    EXPECT_EQ(ReferenceTimeToMs(-19999), -1);
}

TEST(Helpers, RotItemNameUsesUpperCaseHex) {
    EXPECT_EQ(RotItemName(reinterpret_cast<void*>(0x00ab12cd), 0x1f), L"FilterGraph 00AB12CD pid 1F");
}

TEST(Helpers, ListsOfNothingAreEmpty) {
    EXPECT_EQ(TPinList(nullptr).Count(), 0);
    EXPECT_EQ(TFilterList(nullptr).Count(), 0);
}

TEST(Helpers, DibSizeUsesPaddedStride) {
    BITMAPINFOHEADER h{};
    h.biWidth = 33;
    h.biHeight = 10;
    h.biPlanes = 1;
    h.biBitCount = 24;
    // 33 pixels at 3 bytes take 99 bytes, padded to a 4-byte multiple of 100 per row, times 10
    // rows.
    EXPECT_EQ(DibImageSize(h), 100 * 10);
    h.biHeight = -10;
    EXPECT_EQ(DibImageSize(h), 100 * 10) << "top-down images have the same size";
    h.biBitCount = 15;
    // 15-bit pixels take two bytes each here: 66 bytes, padded to 68 per row.
    EXPECT_EQ(DibImageSize(h), 68 * 10);
    h.biSizeImage = 7;
    // A nonzero biSizeImage is returned as is.
    EXPECT_EQ(DibImageSize(h), 7);
}

TEST(Helpers, DvdTimecodeFields) {
    // Fields are read nibble by nibble from the top; the last nibble 0x9 (binary 1001) splits into
    // Frames10 = 2 and FrameRateCode = 1.
    const TDVDTimeCode t = UnpackDvdTimecode(0x12345679);
    EXPECT_EQ(t.Hours1, 1);
    EXPECT_EQ(t.Hours10, 2);
    EXPECT_EQ(t.Minutes1, 3);
    EXPECT_EQ(t.Minutes10, 4);
    EXPECT_EQ(t.Seconds1, 5);
    EXPECT_EQ(t.Seconds10, 6);
    EXPECT_EQ(t.Frames1, 7);
    EXPECT_EQ(t.Frames10, 2);  // bits 2-3 of 0x9
    EXPECT_EQ(t.FrameRateCode, 1);
}
