#pragma once
// A picture held as a 24-bit DIB section: loaded from a JPEG (memory or
// resource) or handed over as a bitmap, drawn stretched.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/CodecError.h"
#include "platform/Exceptions.h"
#include "platform/Handles.h"

namespace ui {

class TPicture {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return !bitmap_; }
    HBITMAP Bitmap() const { return bitmap_.get(); }

    void Clear();
    // Takes ownership of a DIB section.
    void AssignBitmap(HBITMAP bitmap);
    // Raises platform::Exception "JPEG error: ..." on damaged or empty data.
    void LoadJpeg(const std::uint8_t* data, size_t size);
    void LoadFromResource(const wchar_t* name, const wchar_t* type);
    void Draw(HDC dc, const RECT& target) const;

private:
    platform::UniqueBitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
};

// A top-down DIB section of the given size and depth, with its bits.
HBITMAP CreateTopDownDib(int width, int height, int bitCount, void** bits);

// What a failed JPEG step of the codec becomes here: "JPEG error: " and the
// codec's text.
platform::Exception JpegError(const zz::codec::ECodecError& error);

}  // namespace ui
