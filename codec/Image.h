#pragma once
// Plain pixels shared by the codecs: a format, rows top-down, and either a
// view of rows a caller owns (PixelRows) or a buffer of packed rows (Image).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "codec/CodecError.h"

namespace zz::codec {

// Byte order of one pixel in memory. Index8 is one palette index a pixel.
enum class PixelFormat : uint8_t { Rgb24, Bgr24, Rgba32, Bgra32, Index8 };

constexpr int BytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgba32:
    case PixelFormat::Bgra32: return 4;
    case PixelFormat::Index8: return 1;
    default: return 3;
    }
}

// Rows the caller owns: top-down, `Stride` bytes from one row's start to the
// next's (a 24-bit DIB's rows can be handed over as they are).
struct PixelRows {
    const uint8_t* Data = nullptr;
    int Width = 0;
    int Height = 0;
    size_t Stride = 0;
    PixelFormat Format = PixelFormat::Rgb24;

    bool Empty() const { return !Data || Width <= 0 || Height <= 0; }
    const uint8_t* Row(int y) const { return Data + size_t(y) * Stride; }
};

// A decoded picture: rows top-down, packed without padding.
struct Image {
    int Width = 0;
    int Height = 0;
    PixelFormat Format = PixelFormat::Rgb24;
    std::vector<uint8_t> Pixels;

    size_t Stride() const { return size_t(Width) * BytesPerPixel(Format); }
    uint8_t* Row(int y) { return Pixels.data() + size_t(y) * Stride(); }
    const uint8_t* Row(int y) const { return Pixels.data() + size_t(y) * Stride(); }
    PixelRows Rows() const { return PixelRows{Pixels.data(), Width, Height, Stride(), Format}; }
};

// Pictures beyond these are refused from their header, before anything is
// allocated for them ("size W x H is not supported").
struct ImageLimits {
    int MaxSide = INT_MAX;
    int64_t MaxPixels = INT64_MAX;

    bool Allow(int64_t width, int64_t height) const {
        return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
    }
    void Check(int64_t width, int64_t height) const {
        if (!Allow(width, height))
            throw ECodecError("size " + std::to_string(width) + " x " + std::to_string(height) + " is not supported");
    }
};

}  // namespace zz::codec
