/*
 * Writes a file list as little-endian bytes and reads it back under strict bounds. The encoder
 * writes the count, then each path's length and its UTF-16 units. The decoder reads through
 * TReader, whose reads fail rather than pass the end. DecodeHandOver applies the limits and
 * returns nothing at the first fault.
 */
#include "app/HandOver.h"

namespace app {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Low byte first: 0x01020304 is written as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

// Reads from a cursor that never passes the end; every length is checked
// against what is left before it is used, so no sum can wrap.
class TReader {
public:
    TReader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

    bool U32(std::uint32_t& value) {
        if (left_ < 4) return false;
        value = std::uint32_t(data_[0]) | std::uint32_t(data_[1]) << 8 | std::uint32_t(data_[2]) << 16 |
                std::uint32_t(data_[3]) << 24;
        Skip(4);
        return true;
    }

    bool Units(std::size_t count, std::u16string& text) {
        // Compares left_ / 2 with count instead of doubling count, so a huge count cannot
        // overflow.
        if (left_ / 2 < count) return false;
        text.resize(count);
        // Each unit is its low byte plus its high byte shifted left by 8.
        for (std::size_t i = 0; i < count; ++i) text[i] = char16_t(data_[2 * i] | data_[2 * i + 1] << 8);
        Skip(2 * count);
        return true;
    }

    bool AtEnd() const { return left_ == 0; }

private:
    void Skip(std::size_t n) {
        data_ += n;
        left_ -= n;
    }

    const std::uint8_t* data_;
    std::size_t left_;
};

}  // namespace

std::vector<std::uint8_t> EncodeHandOver(const std::vector<std::u16string>& files) {
    std::vector<std::uint8_t> out;
    // The decoder refuses a count of 0, so an empty list encodes to bytes DecodeHandOver rejects.
    PutU32(out, std::uint32_t(files.size()));
    for (const std::u16string& file : files) {
        PutU32(out, std::uint32_t(file.size()));
        for (char16_t unit : file) {
            out.push_back(std::uint8_t(unit));
            out.push_back(std::uint8_t(unit >> 8));
        }
    }
    return out;
}

std::optional<std::vector<std::u16string>> DecodeHandOver(const std::uint8_t* data, std::size_t size) {
    // The size is checked before any byte is read.
    if (data == nullptr || size > kHandOverMaxBytes) return std::nullopt;
    TReader reader(data, size);
    std::uint32_t count = 0;
    // Allocation below is bounded by kHandOverMaxFiles.
    if (!reader.U32(count) || count == 0 || count > kHandOverMaxFiles) return std::nullopt;
    std::vector<std::u16string> files(count);
    for (std::u16string& file : files) {
        std::uint32_t length = 0;
        if (!reader.U32(length) || length == 0 || length > kHandOverMaxPathUnits) return std::nullopt;
        if (!reader.Units(length, file) || file.find(u'\0') != std::u16string::npos) return std::nullopt;
    }
    // Bytes left after the last file refuse the whole payload.
    if (!reader.AtEnd()) return std::nullopt;
    return files;
}

}  // namespace app
