/*
 * Copies, frees, compares and serializes AM_MEDIA_TYPE records. A TMediaType owns one record: its
 * format block is allocated with CoTaskMemAlloc and freed with CoTaskMemFree, and any pUnk it
 * holds is released when the record is replaced or destroyed. The stored form is a fixed 72-byte
 * header in the 32-bit layout, followed by the cbFormat bytes of the format block, so every build
 * reads back the same bytes.
 */
#include "media/MediaType.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "media/DSUtil.h"

namespace media {

namespace {

// Field offsets of the record as the 32-bit platform lays it out: the stored
// form, the same in every build (the 64-bit record is 88 bytes, its pointers
// twice as wide and aligned).
constexpr size_t kMajorTypeAt = 0;
// The offsets follow the field sizes: 16-byte GUIDs at 0 and 16, four-byte flags at 32 and 36, the
// sample size at 40, formattype spanning 44 to 59, then four-byte slots at 60, 64 and 68.
constexpr size_t kSubTypeAt = 16;
constexpr size_t kFixedSizeSamplesAt = 32;
constexpr size_t kTemporalCompressionAt = 36;
constexpr size_t kSampleSizeAt = 40;
constexpr size_t kFormatTypeAt = 44;
constexpr size_t kUnknownPointerAt = 60;
constexpr size_t kFormatSizeAt = 64;
constexpr size_t kFormatPointerAt = 68;
// Ties the layout to the header size: 68 plus 4 gives 72 bytes.
static_assert(kFormatPointerAt + 4 == kStoredMediaTypeSize);

template <typename T>
void Put(std::string& out, size_t at, const T& value) {
    // memcpy allows writes at offsets with any alignment. The caller must size out beforehand.
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(out.data() + at, &value, sizeof(T));
}

template <typename T>
T Get(std::string_view bytes, size_t at) {
    T value;
    // Reads at any alignment. The caller has already checked that bytes is long enough.
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Pointers mean nothing on disk: both are written as 32 zero bits and
// ignored on reading.
std::string StoredRecord(const AM_MEDIA_TYPE& mt) {
    // Zero-filled, so both pointer slots come out as zero bytes.
    std::string out(kStoredMediaTypeSize, '\0');
    Put(out, kMajorTypeAt, mt.majortype);
    Put(out, kSubTypeAt, mt.subtype);
    // BOOL flags and the sample size are stored as fixed 32-bit values.
    Put<int32_t>(out, kFixedSizeSamplesAt, mt.bFixedSizeSamples);
    Put<int32_t>(out, kTemporalCompressionAt, mt.bTemporalCompression);
    Put<uint32_t>(out, kSampleSizeAt, mt.lSampleSize);
    Put(out, kFormatTypeAt, mt.formattype);
    Put<uint32_t>(out, kUnknownPointerAt, 0);
    Put<uint32_t>(out, kFormatSizeAt, mt.cbFormat);
    Put<uint32_t>(out, kFormatPointerAt, 0);
    return out;
}

AM_MEDIA_TYPE RecordFromStored(std::string_view bytes) {
    // Value-initialised, so pUnk and pbFormat start out null.
    AM_MEDIA_TYPE mt{};
    mt.majortype = Get<GUID>(bytes, kMajorTypeAt);
    mt.subtype = Get<GUID>(bytes, kSubTypeAt);
    mt.bFixedSizeSamples = Get<int32_t>(bytes, kFixedSizeSamplesAt);
    mt.bTemporalCompression = Get<int32_t>(bytes, kTemporalCompressionAt);
    mt.lSampleSize = Get<uint32_t>(bytes, kSampleSizeAt);
    mt.formattype = Get<GUID>(bytes, kFormatTypeAt);
    mt.cbFormat = Get<uint32_t>(bytes, kFormatSizeAt);
    return mt;
}

}  // namespace

void DuplicateMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source) {
    // A record copied onto itself would get its block pointer replaced by a fresh copy and gain a
    // second reference to its pUnk.
    if (target == source) throw EAssertionFailed(L"DuplicateMediaType: target and source are the same record");
    if (source->cbFormat != 0 && !source->pbFormat)
        throw EAssertionFailed(L"DuplicateMediaType: format size without a format block");
    *target = *source;
    if (source->cbFormat != 0) {
        target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source->cbFormat));
        if (target->pbFormat) {
            std::memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
        } else {
            // If the allocation fails, the copy ends up with an empty format instead of an
            // exception.
            target->cbFormat = 0;
        }
    }
    // Both records now share the pUnk, so it gains one reference.
    if (target->pUnk) target->pUnk->AddRef();
}

void ReleaseMediaTypeFormat(AM_MEDIA_TYPE* mt) {
    // pbFormat is freed only when cbFormat is non-zero.
    if (mt->cbFormat != 0) {
        CoTaskMemFree(mt->pbFormat);
        mt->cbFormat = 0;
        mt->pbFormat = nullptr;
    }
    if (mt->pUnk) {
        mt->pUnk->Release();
        mt->pUnk = nullptr;
    }
}

TMediaType::TMediaType(const GUID& majorType) {
    // Defaults are a sample size of 1 and the fixed-size flag with all bits set; every other field
    // stays zero.
    record_.lSampleSize = 1;
    record_.bFixedSizeSamples = static_cast<BOOL>(-1);  // all bits set, as the stored form keeps it
    record_.majortype = majorType;
}

TMediaType::~TMediaType() { ReleaseMediaTypeFormat(&record_); }

void TMediaType::ClearFormat() {
    if (record_.cbFormat != 0) CoTaskMemFree(record_.pbFormat);
    record_.cbFormat = 0;
    record_.pbFormat = nullptr;
}

void TMediaType::Assign(const TMediaType& source) {
    // Without this guard, releasing first would free the very block that is about to be copied.
    if (&source == this) return;
    ReleaseMediaTypeFormat(&record_);
    DuplicateMediaType(&record_, &source.record_);
}

bool TMediaType::IsEqual(const TMediaType& other) const {
    const AM_MEDIA_TYPE& a = record_;
    const AM_MEDIA_TYPE& b = other.record_;
    if (!IsEqualGUID(a.majortype, b.majortype) || !IsEqualGUID(a.subtype, b.subtype) ||
        !IsEqualGUID(a.formattype, b.formattype) || a.cbFormat != b.cbFormat)
        return false;
    // Sample size, flags and pUnk are not compared. Format blocks are compared byte by byte only
    // when their size is non-zero.
    return a.cbFormat == 0 || std::memcmp(a.pbFormat, b.pbFormat, a.cbFormat) == 0;
}

std::string TMediaType::WriteData() const {
    std::string out = StoredRecord(record_);
    // The format block follows the header; for example, cbFormat 88 gives 160 bytes in all.
    if (record_.cbFormat > 0) out.append(reinterpret_cast<const char*>(record_.pbFormat), record_.cbFormat);
    return out;
}

void TMediaType::ReadData(std::string_view bytes) {
    // The old format is freed before any check, so a throw leaves the record with no format block.
    ClearFormat();
    if (bytes.size() < kStoredMediaTypeSize) throw EAssertionFailed(L"Stored media type is too short");
    const AM_MEDIA_TYPE stored = RecordFromStored(bytes);
    // The subtraction cannot wrap because size is at least 72. A header claiming 100 format bytes
    // with only 50 following throws.
    if (bytes.size() - kStoredMediaTypeSize < stored.cbFormat)
        throw EAssertionFailed(L"Stored media type is too short");
    // The stored record carries no pUnk, so any held one is released before it is overwritten.
    if (record_.pUnk) record_.pUnk->Release();
    record_ = stored;
    if (stored.cbFormat == 0) return;
    record_.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(stored.cbFormat));
    // If the allocation fails, the record keeps an empty format instead of throwing.
    if (!record_.pbFormat) {
        record_.cbFormat = 0;
        return;
    }
    std::memcpy(record_.pbFormat, bytes.data() + kStoredMediaTypeSize, stored.cbFormat);
}

}  // namespace media
