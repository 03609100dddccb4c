#pragma once
// The byte-range arithmetic the readers check a file's fields with, written
// for any unsigned width. A field near 4 GiB must not wrap a sum or product
// past a check in a 32-bit build, where size_t has 32 bits; the tests run
// the same templates at 32 bits to see that on a 64-bit machine.
#include <concepts>

namespace zz::codec {

// Whether `length` bytes starting at `offset` lie within `total` bytes.
template <std::unsigned_integral Size>
constexpr bool RangeWithin(Size offset, Size length, Size total) {
    return offset <= total && length <= total - offset;
}

// Whether a * b is at most `limit`.
template <std::unsigned_integral Size>
constexpr bool ProductWithin(Size a, Size b, Size limit) {
    return a == 0 || b <= limit / a;
}

}  // namespace zz::codec
