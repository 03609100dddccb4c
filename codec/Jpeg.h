#pragma once
// JPEG through libjpeg(-turbo): decoding into rows of 3 or 4 bytes a pixel in
// the channel order the caller needs, and baseline encoding from rows with a
// stride. Every failure raises ECodecError with libjpeg's message (or, where
// libjpeg says nothing, a short text of what went wrong).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "codec/Image.h"

namespace zz::codec {

namespace detail {
struct JpegSession;
}

// Two steps, so the caller can check the size and allocate its own rows
// between them: the constructor reads the header, ReadRows the pixels.
class JpegDecoder {
public:
    // Raises "no picture data" for empty input, libjpeg's message for a bad
    // header, "size W x H is not supported" beyond the limits.
    explicit JpegDecoder(std::span<const uint8_t> file, const ImageLimits& limits = {});
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    int Width() const;
    int Height() const;

    // Decodes every row, top-down, `stride` bytes apart, in `format` (Rgb24,
    // Bgr24, Rgba32 or Bgra32; the alpha byte is 255). Only once.
    void ReadRows(uint8_t* first, size_t stride, PixelFormat format);

private:
    std::unique_ptr<detail::JpegSession> session_;
};

// The whole picture as packed rows.
Image DecodeJpeg(std::span<const uint8_t> file, PixelFormat format = PixelFormat::Rgb24,
                 const ImageLimits& limits = {});

enum class JpegChroma : uint8_t {
    Subsampled,  // libjpeg's default: colour at half the resolution both ways
    Full,        // colour at full resolution: one-pixel details stay clean
};

struct JpegOptions {
    int Quality = 75;  // libjpeg's default
    JpegChroma Chroma = JpegChroma::Subsampled;
};

// A baseline (sequential, Huffman) JPEG of rows in Rgb24, Bgr24, Rgba32 or
// Bgra32 (alpha ignored). Raises "empty image" for no rows.
std::vector<uint8_t> EncodeJpeg(const PixelRows& rows, const JpegOptions& options);
inline std::vector<uint8_t> EncodeJpeg(const PixelRows& rows, int quality) {
    return EncodeJpeg(rows, JpegOptions{quality});
}
inline std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
    return EncodeJpeg(image.Rows(), JpegOptions{quality});
}

}  // namespace zz::codec
