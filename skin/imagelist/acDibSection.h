#pragma once
// A TsBitmap whose pixels live in a DIB section, so that it can meet a device
// context (block copies, text output) while painters keep working on rows.
#include <windows.h>

#include "skin/pixels/sBitmap.h"
#include "platform/Handles.h"

namespace zz::skin {

class TsDibSection {
public:
    // 24 or 32 bits, bottom-up like the platform's default DIB.
    TsDibSection(int width, int height, int bitsPerPixel);

    HBITMAP Handle() const { return handle_.get(); }
    TsBitmap& Pixels() { return pixels_; }
    const TsBitmap& Pixels() const { return pixels_; }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Block copies between this bitmap and a device context.
    void CopyFrom(HDC dc, int x, int y);
    void CopyTo(HDC dc, int x, int y) const;

private:
    platform::UniqueBitmap handle_;
    TsBitmap pixels_;
};

// The colour plane of an icon as a 32-bit bitmap (straight alpha as stored).
bool IconToBitmap32(HICON icon, TsBitmap& out);
// An icon whose colour plane is `bmp32` and whose mask marks alpha-0 pixels.
platform::UniqueIcon IconFromBitmap32(const TsBitmap& bmp32);

}  // namespace zz::skin
