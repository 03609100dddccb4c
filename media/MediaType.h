#pragma once
// A media-type record that a component can keep and store in its layout
// (the sample grabber's accepted type), and the two record helpers.
#include "media/DirectShowApi.h"

#include <string>
#include <string_view>

namespace media {

// Copies Source into Target with its own format block and a counted pUnk.
// Target and Source must differ, and a format size needs a block.
void DuplicateMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
// Frees the format block and releases pUnk of a record the platform filled.
void ReleaseMediaTypeFormat(AM_MEDIA_TYPE* mt);

// Size of the record in its stored form (the 32-bit layout).
constexpr size_t kStoredMediaTypeSize = 72;

class TMediaType {
public:
    explicit TMediaType(const GUID& majorType);
    TMediaType(const TMediaType&) = delete;
    TMediaType& operator=(const TMediaType&) = delete;
    ~TMediaType();

    AM_MEDIA_TYPE& MediaTypeRecord() { return record_; }
    const AM_MEDIA_TYPE& MediaTypeRecord() const { return record_; }
    void SetSubType(const GUID& subtype) { record_.subtype = subtype; }
    void SetFormatType(const GUID& formattype) { record_.formattype = formattype; }
    ULONG FormatSize() const { return record_.cbFormat; }
    void ClearFormat();
    void Assign(const TMediaType& source);
    bool IsEqual(const TMediaType& other) const;

    // The stored form `data`: the 72 bytes of the record, then the format
    // block. Reading ignores the stored pointer values.
    std::string WriteData() const;
    // Raises EAssertionFailed when the bytes are shorter than they claim.
    void ReadData(std::string_view bytes);
    // The value is written unless the ancestor holds an equal one.
    bool ShouldStore(const TMediaType* ancestor) const { return !ancestor || !IsEqual(*ancestor); }

private:
    AM_MEDIA_TYPE record_{};
};

}  // namespace media
