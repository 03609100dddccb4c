#pragma once
// zlib streams (RFC 1950) through zlib: inflating one stream to a size the
// caller expects, within the limits the caller sets; deflating; CRC-32.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codec/CodecError.h"

namespace zz::codec {

// Why an inflate failed, for callers that have a text of their own for each.
enum class InflateFailure : uint8_t {
    Setup,            // zlib could not start
    SizeTooLarge,     // the expected size is above InflateLimits::MaxSize
    SizeBeyondInput,  // the input cannot hold that many bytes even at deflate's best ratio
    Truncated,        // the input ends inside the stream
    Damaged,          // not valid deflate data (zlib's message in the text)
    Short,            // the stream ends before the expected size
    Surplus,          // the stream goes on past the expected size by more than MaxSurplus
    TrailingInput,    // bytes follow the stream's Adler-32 trailer
};

class EInflateError : public ECodecError {
public:
    EInflateError(InflateFailure failure, const std::string& message) : ECodecError(message), failure_(failure) {}
    InflateFailure Failure() const { return failure_; }

private:
    InflateFailure failure_;
};

struct InflateLimits {
    // Expected sizes above this are refused before anything is allocated.
    size_t MaxSize = SIZE_MAX;
    // Also refuse an expected size the input cannot deliver (deflate expands
    // at most about 1032:1).
    bool RefuseImpossibleSize = false;
    // Output past the expected size is dropped while the stream is driven to
    // its end; more than this many bytes of it is an error (0: any).
    size_t MaxSurplus = 0;
    // Whether bytes may follow the stream (the caller reads on from
    // InflateResult::InputUsed).
    bool AllowTrailingInput = false;
    // Allocate the expected size at once (the caller has bounded it); else
    // the output grows with what the stream delivers, so a false size costs
    // nothing.
    bool AllocateExpectedSize = false;
};

struct InflateResult {
    std::vector<uint8_t> Data;  // exactly the expected size
    size_t InputUsed = 0;       // up to and including the Adler-32 trailer
};

// Inflates the one stream at the start of `input`. Raises EInflateError.
InflateResult Inflate(std::span<const uint8_t> input, size_t expectedSize, const InflateLimits& limits);

// One zlib stream of the bytes at the given level (-1: zlib's default, 6).
// Raises ECodecError when zlib fails.
std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level = -1);

// CRC-32 as PNG and zip use it; `crc` continues an earlier sum.
uint32_t Crc32(std::span<const uint8_t> data, uint32_t crc = 0);

}  // namespace zz::codec
