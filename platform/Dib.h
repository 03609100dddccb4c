#pragma once
// The header of an uncompressed device-independent bitmap whose rows run
// from the top down, as the codecs and the pixel code hold them.
#include <windows.h>

namespace platform {

inline BITMAPINFO TopDownDibInfo(int width, int height, int bitCount) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace platform
