#include "media/MediaType.h"

#include <cstring>

#include "media/DSUtil.h"

namespace media {

static_assert(sizeof(AM_MEDIA_TYPE) == kStoredMediaTypeSize, "the stored form is the 32-bit record");

void DuplicateMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source) {
    if (target == source) throw EAssertionFailed(L"DuplicateMediaType: target and source are the same record");
    if (source->cbFormat != 0 && !source->pbFormat)
        throw EAssertionFailed(L"DuplicateMediaType: format size without a format block");
    *target = *source;
    if (source->cbFormat != 0) {
        target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source->cbFormat));
        if (target->pbFormat) {
            std::memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
        } else {
            target->cbFormat = 0;
        }
    }
    if (target->pUnk) target->pUnk->AddRef();
}

void ReleaseMediaTypeFormat(AM_MEDIA_TYPE* mt) {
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
    return a.cbFormat == 0 || std::memcmp(a.pbFormat, b.pbFormat, a.cbFormat) == 0;
}

std::string TMediaType::WriteData() const {
    AM_MEDIA_TYPE stored = record_;
    stored.pUnk = nullptr;  // pointers mean nothing on disk
    stored.pbFormat = nullptr;
    std::string out(reinterpret_cast<const char*>(&stored), kStoredMediaTypeSize);
    if (record_.cbFormat > 0) out.append(reinterpret_cast<const char*>(record_.pbFormat), record_.cbFormat);
    return out;
}

void TMediaType::ReadData(std::string_view bytes) {
    ClearFormat();
    if (bytes.size() < kStoredMediaTypeSize) throw EAssertionFailed(L"Stored media type is too short");
    AM_MEDIA_TYPE stored;
    std::memcpy(&stored, bytes.data(), kStoredMediaTypeSize);
    if (bytes.size() - kStoredMediaTypeSize < stored.cbFormat) throw EAssertionFailed(L"Stored media type is too short");
    if (record_.pUnk) record_.pUnk->Release();
    record_ = stored;
    record_.pUnk = nullptr;
    record_.pbFormat = nullptr;
    if (stored.cbFormat == 0) return;
    record_.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(stored.cbFormat));
    if (!record_.pbFormat) {
        record_.cbFormat = 0;
        return;
    }
    std::memcpy(record_.pbFormat, bytes.data() + kStoredMediaTypeSize, stored.cbFormat);
}

}  // namespace media
