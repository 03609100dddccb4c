/*
 * Inflate runs one zlib stream in two phases. The first fills the output up to the expected size,
 * either at once or in 64 KiB steps. The second drains the rest of the stream into a scratch
 * buffer while capping the surplus, so InputUsed ends past the trailer. Step turns each zlib
 * failure into an EInflateError tagged with its cause, and TInflater pairs inflateInit with
 * inflateEnd so every throw frees the stream.
 */
#include "codec/Zlib.h"

#include <zlib.h>

#include <algorithm>

namespace zz::codec {
namespace {

constexpr size_t kChunk = 64 * 1024;
// Used with a slack of 64 bytes: 10 input bytes allow an expected size of up to 10 * 1032 + 64 =
// 10384.
constexpr size_t kMaxDeflateRatio = 1032;

class TInflater {
public:
    TInflater() {
        if (inflateInit(&stream_) != Z_OK)
            throw EInflateError(InflateFailure::Setup, "Cannot initialise the zlib inflater");
    }
    ~TInflater() { inflateEnd(&stream_); }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
};

// Runs one inflate call and turns zlib's failures into errors. Returns true
// when the stream has ended.
bool Step(z_stream& z) {
    const int rc = inflate(&z, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) return true;
    if (rc == Z_OK) return false;
    if (rc == Z_BUF_ERROR && z.avail_in == 0)
        throw EInflateError(InflateFailure::Truncated, "the compressed data is truncated");
    if (rc == Z_BUF_ERROR) return false;
    throw EInflateError(InflateFailure::Damaged,
                        std::string("damaged compressed data (") + (z.msg ? z.msg : "zlib error") + ")");
}

// z_stream's counts are uInt, so larger sizes are cut to UINT32_MAX; the output loop fills the
// rest on later passes.
uInt Clamp(size_t n) { return uInt(std::min<size_t>(n, UINT32_MAX)); }

}  // namespace

InflateResult Inflate(std::span<const uint8_t> input, size_t size, const InflateLimits& limits) {
    // Both checks run before anything is allocated.
    if (size > limits.MaxSize)
        throw EInflateError(InflateFailure::SizeTooLarge, "unpacked size " + std::to_string(size) + " is too large");
    if (limits.RefuseImpossibleSize && size > input.size() * kMaxDeflateRatio + 64)
        throw EInflateError(InflateFailure::SizeBeyondInput,
                            "unpacked size " + std::to_string(size) + " is larger than the data can hold");

    TInflater inflater;
    z_stream& z = inflater.Stream();
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = Clamp(input.size());

    InflateResult result;
    std::vector<uint8_t>& out = result.Data;
    if (limits.AllocateExpectedSize) out.resize(size);
    size_t produced = 0;
    bool ended = false;
    while (produced < size && !ended) {
        // Without AllocateExpectedSize, the output grows by up to 64 KiB a pass: for a size of
        // 150000, it grows to 65536, 131072, then 150000.
        if (!limits.AllocateExpectedSize) out.resize(produced + std::min(kChunk, size - produced));
        const uInt room = Clamp(out.size() - produced);
        z.next_out = out.data() + produced;
        z.avail_out = room;
        ended = Step(z);
        produced += room - z.avail_out;
    }
    // Only meaningful once the stream has ended; it is checked after the fill and again after the
    // drain.
    const auto trailingInput = [&] { return ended && !limits.AllowTrailingInput && z.avail_in > 0; };
    if (trailingInput())
        throw EInflateError(InflateFailure::TrailingInput, "data follows the end of the compressed stream");
    if (produced < size)
        throw EInflateError(InflateFailure::Short, "Stream read error: the data inflates to " +
                                                       std::to_string(produced) +
                                                       " bytes, fewer than its stated size " + std::to_string(size));
    out.resize(size);

    // Drive the stream to its end (surplus output is dropped) so the caller
    // reads on from the first byte after the trailer. One byte past the
    // allowed surplus is the most asked for: it fails the stream before any
    // damage further on is reached.
    uint8_t scratch[4096];
    size_t surplus = 0;
    while (!ended) {
        // Surplus never exceeds MaxSurplus inside the loop, since the check below throws first.
        // With MaxSurplus 10 and no surplus yet, room is 11, and 11 bytes of output throw.
        const size_t allowed = limits.MaxSurplus - surplus;  // never negative here
        const uInt room = allowed < sizeof scratch ? uInt(allowed + 1) : uInt(sizeof scratch);
        z.next_out = scratch;
        z.avail_out = room;
        ended = Step(z);
        surplus += room - z.avail_out;
        if (surplus > limits.MaxSurplus)
            throw EInflateError(InflateFailure::Surplus, "the data inflates to far more than its stated size");
    }
    if (trailingInput())
        throw EInflateError(InflateFailure::TrailingInput, "data follows the end of the compressed stream");
    // Everything zlib has not consumed lies after the trailer.
    result.InputUsed = input.size() - z.avail_in;
    return result;
}

std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level) {
    // compressBound is the worst case, so one compress2 call suffices, and the vector is then
    // shrunk to the real size.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), level) != Z_OK)
        throw ECodecError("cannot compress the data");
    out.resize(size);
    return out;
}

uint32_t Crc32(std::span<const uint8_t> data, uint32_t crc) {
    // zlib's crc32 continues from crc, and a crc of 0 starts a fresh sum.
    return uint32_t(crc32(uLong(crc), data.data(), uInt(data.size())));
}

}  // namespace zz::codec
