/*
 * Turns a bitmap handle into bytes that leave the program. Each path first reads the pixels as
 * top-down 24-bit blue-green-red rows. Those rows then go to the JPEG encoder, or are packed as a
 * DIB (alone for the clipboard, behind a file header for a BMP file), or are reordered to
 * red-green-blue. A file's format comes from its name alone, and its bytes are made in full before
 * the file is created.
 */
#include "app/SnapshotPicture.h"

#include <cstring>
#include <cwctype>

#include "codec/Bmp.h"
#include "codec/Jpeg.h"
#include "platform/Dib.h"
#include "platform/Exceptions.h"
#include "platform/Handles.h"
#include "ui/Picture.h"

namespace app {

namespace {

constexpr int kJpegQuality = 90;

// Each DIB row is padded to a multiple of four bytes: width 5 gives 15 bytes, rounded up to 16,
// while width 4 gives exactly 12.
int Stride24(int width) { return (width * 3 + 3) & ~3; }

BITMAP BitmapSize(HBITMAP bitmap) {
    BITMAP bm{};
    GetObjectW(bitmap, sizeof(bm), &bm);
    return bm;
}

// The bitmap's pixels as top-down 24-bit rows, blue-green-red as a DIB has
// them; empty when the platform refuses them.
std::vector<std::uint8_t> TopDownBits(HBITMAP bitmap, const BITMAP& bm) {
    std::vector<std::uint8_t> bits(static_cast<size_t>(Stride24(bm.bmWidth)) * bm.bmHeight);
    BITMAPINFO info = platform::TopDownDibInfo(bm.bmWidth, bm.bmHeight, 24);
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, bm.bmHeight, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read counts as none, so callers see either every row or an empty vector.
    if (lines != bm.bmHeight) bits.clear();
    return bits;
}

zz::codec::PixelRows RowsOf(const std::vector<std::uint8_t>& bits, const BITMAP& bm) {
    return zz::codec::PixelRows{bits.empty() ? nullptr : bits.data(), bm.bmWidth, bm.bmHeight,
                                static_cast<size_t>(Stride24(bm.bmWidth)), zz::codec::PixelFormat::Bgr24};
}

std::wstring SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The call allocates the buffer itself, so it is freed with LocalFree. The text it gives ends
    // in a line break, which is stripped below so the text can close a sentence of an error
    // message.
    std::wstring message = text ? text : L"";
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
    return message;
}

// The DIB's own blue-green-red rows go to the encoder as they are, without
// a reordered copy of the whole frame.
std::vector<std::uint8_t> JpegBytes(HBITMAP bitmap) {
    const BITMAP bm = BitmapSize(bitmap);
    const std::vector<std::uint8_t> bits = TopDownBits(bitmap, bm);
    try {
        return zz::codec::EncodeJpeg(RowsOf(bits, bm), kJpegQuality);
    } catch (const zz::codec::ECodecError& e) {
        throw ui::JpegError(e);
    }
}

}  // namespace

TSnapshotFormat SnapshotFormatFor(const std::wstring& fileName) {
    // Shorter names cannot hold the extension. Otherwise "Shot.JPG" lowers to ".jpg" and gives
    // JPEG, while "shot.jpeg" ends in "jpeg" and gives BMP.
    if (fileName.size() < 4) return TSnapshotFormat::Bitmap;
    std::wstring tail = fileName.substr(fileName.size() - 4);
    for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towlower(c));
    return tail == L".jpg" ? TSnapshotFormat::Jpeg : TSnapshotFormat::Bitmap;
}

zz::codec::Image RgbRows(HBITMAP bitmap) {
    const BITMAP bm = BitmapSize(bitmap);
    zz::codec::Image image;
    const std::vector<std::uint8_t> bits = TopDownBits(bitmap, bm);
    // An unreadable bitmap gives a default-constructed image with no size.
    if (bits.empty()) return image;
    image.Width = bm.bmWidth;
    image.Height = bm.bmHeight;
    image.Format = zz::codec::PixelFormat::Rgb24;
    image.Pixels.resize(image.Stride() * bm.bmHeight);
    const int stride = Stride24(bm.bmWidth);
    for (int y = 0; y < bm.bmHeight; ++y) {
        const std::uint8_t* src = bits.data() + static_cast<size_t>(y) * stride;
        std::uint8_t* dst = image.Row(y);
        for (int x = 0; x < bm.bmWidth; ++x, src += 3, dst += 3) {
            // The first and third bytes of each pixel trade places, reading along the padded
            // source stride and writing through the image's own rows.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return image;
}

std::vector<std::uint8_t> PackedDib(HBITMAP bitmap) {
    const BITMAP bm = BitmapSize(bitmap);
    const std::vector<std::uint8_t> bits = TopDownBits(bitmap, bm);
    // An empty result here lets the clipboard copy give up before opening the clipboard.
    if (bits.empty()) return {};
    return zz::codec::EncodeDib(RowsOf(bits, bm));
}

std::vector<std::uint8_t> SnapshotFileBytes(HBITMAP bitmap, TSnapshotFormat format) {
    if (format == TSnapshotFormat::Jpeg) return JpegBytes(bitmap);
    return zz::codec::BmpFileOfDib(PackedDib(bitmap));
}

void WriteSnapshotFile(const std::wstring& fileName, HBITMAP bitmap) {
    // The bytes are made before the file is opened, so an encoding error never truncates an
    // existing file of that name.
    const std::vector<std::uint8_t> bytes = SnapshotFileBytes(bitmap, SnapshotFormatFor(fileName));
    platform::UniqueKernelHandle file(
        CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw platform::Exception(L"Cannot create file \"" + fileName + L"\". " + SystemMessage(GetLastError()));
    }
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw platform::Exception(L"Stream write error: " + SystemMessage(GetLastError()));
}

bool CopyPictureToClipboard(HWND owner, HBITMAP bitmap) {
    const std::vector<std::uint8_t> dib = PackedDib(bitmap);
    if (dib.empty() || !OpenClipboard(owner)) return false;
    // An unreadable picture has already returned before the clipboard is touched. EmptyClipboard
    // makes the opening window the clipboard's owner, which SetClipboardData requires.
    EmptyClipboard();
    // Clipboard data must be movable memory, and it is unlocked before it is handed over.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    bool placed = false;
    if (memory) {
        std::memcpy(GlobalLock(memory), dib.data(), dib.size());
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_DIB, memory) != nullptr;
        if (!placed) GlobalFree(memory);  // the clipboard owns it only once placed
    }
    CloseClipboard();
    return placed;
}

}  // namespace app
