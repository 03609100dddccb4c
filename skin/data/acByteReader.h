#pragma once
// Bounded little-endian reader over a byte buffer the caller keeps alive.
// Every read checks the remaining length first and throws ESkinError instead
// of reading past the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zz::skin {

class TacByteReader {
public:
    explicit TacByteReader(std::span<const uint8_t> data) : data_(data) {}

    size_t Position() const { return position_; }
    size_t Remaining() const { return data_.size() - position_; }
    void Seek(size_t position);
    void Skip(size_t count);

    uint32_t ReadU32();
    std::string ReadText(size_t length);
    std::span<const uint8_t> Rest() const { return data_.subspan(position_); }

private:
    void Require(size_t count) const;

    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

}  // namespace zz::skin
