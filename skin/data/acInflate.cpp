#include "skin/data/acInflate.h"

#include <zlib.h>

#include <algorithm>

#include "skin/data/SkinError.h"

namespace zz::skin {
namespace {

constexpr size_t kChunk = 64 * 1024;
// Deflate cannot expand data by more than about 1032:1; a stated size beyond
// that for the bytes left can never be delivered, so refuse it up front
// instead of allocating for it.
constexpr size_t kMaxDeflateRatio = 1032;
// Bytes a stream may inflate to beyond its stated size before we stop
// skipping them to find the stream's end.
constexpr size_t kMaxSurplus = 16u << 20;

class TacInflater {
public:
    TacInflater() {
        if (inflateInit(&stream_) != Z_OK) throw ESkinError("Cannot initialise the zlib inflater");
    }
    ~TacInflater() { inflateEnd(&stream_); }
    TacInflater(const TacInflater&) = delete;
    TacInflater& operator=(const TacInflater&) = delete;

    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
};

[[noreturn]] void Fail(const std::string& memberName, const std::string& what) {
    throw ESkinError("Skin package member \"" + memberName + "\": " + what);
}

// Runs one inflate call and turns zlib's failures into errors. Returns true
// when the stream has ended.
bool Step(z_stream& z, const std::string& memberName) {
    const int rc = inflate(&z, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) return true;
    if (rc == Z_OK) return false;
    if (rc == Z_BUF_ERROR && z.avail_in == 0) Fail(memberName, "the compressed data is truncated");
    if (rc == Z_BUF_ERROR) return false;
    Fail(memberName, std::string("damaged compressed data (") + (z.msg ? z.msg : "zlib error") + ")");
}

}  // namespace

TacBytes InflateMember(TacByteReader& reader, size_t size, const std::string& memberName) {
    const std::span<const uint8_t> input = reader.Rest();
    if (size > kMaxMemberSize) Fail(memberName, "unpacked size " + std::to_string(size) + " is too large");
    if (size > input.size() * kMaxDeflateRatio + 64)
        Fail(memberName, "unpacked size " + std::to_string(size) + " is larger than the data can hold");

    TacInflater inflater;
    z_stream& z = inflater.Stream();
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), UINT32_MAX));

    TacBytes out;
    bool ended = false;
    while (out.size() < size && !ended) {
        const size_t before = out.size();
        const size_t grow = std::min(kChunk, size - before);
        out.resize(before + grow);
        z.next_out = out.data() + before;
        z.avail_out = static_cast<uInt>(grow);
        ended = Step(z, memberName);
        out.resize(before + (grow - z.avail_out));
    }
    if (out.size() < size)
        Fail(memberName, "Stream read error: the data inflates to " + std::to_string(out.size()) +
                             " bytes, fewer than its stated size " + std::to_string(size));

    // Drive the stream to its end (surplus output is dropped) so the next
    // record is read from the first byte after the trailer.
    uint8_t scratch[4096];
    size_t surplus = 0;
    while (!ended) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        ended = Step(z, memberName);
        surplus += sizeof scratch - z.avail_out;
        if (surplus > kMaxSurplus) Fail(memberName, "the data inflates to far more than its stated size");
    }
    reader.Skip(input.size() - z.avail_in);
    return out;
}

}  // namespace zz::skin
