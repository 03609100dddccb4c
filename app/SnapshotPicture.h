#pragma once
// A captured frame leaving the program: as a JPEG or BMP file, or on the
// clipboard.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/Image.h"

namespace app {

enum class TSnapshotFormat { Jpeg, Bitmap };

// JPEG when the name's last four characters are ".jpg" in any case; BMP
// for every other name, whatever its extension.
TSnapshotFormat SnapshotFormatFor(const std::wstring& fileName);

// The bitmap's pixels as top-down RGB rows.
zz::codec::Image RgbRows(HBITMAP bitmap);
// A packed 24-bit DIB: the info header, then bottom-up rows.
std::vector<std::uint8_t> PackedDib(HBITMAP bitmap);
// The bytes of a file in either format; JPEG as colour baseline at quality 90
// (raises platform::Exception "JPEG error: ..." when it cannot be made), BMP as the
// packed DIB behind a file header.
std::vector<std::uint8_t> SnapshotFileBytes(HBITMAP bitmap, TSnapshotFormat format);

// Writes the file; raises platform::Exception "Cannot create file ..." when the
// platform refuses it.
void WriteSnapshotFile(const std::wstring& fileName, HBITMAP bitmap);
// Puts the picture on the clipboard as a DIB; false when the clipboard is
// held elsewhere.
bool CopyPictureToClipboard(HWND owner, HBITMAP bitmap);

}  // namespace app
