#include "app/SnapshotPicture.h"

#include <cstring>
#include <cwctype>

#include "platform/Exceptions.h"
#include "platform/Handles.h"

namespace app {

namespace {

constexpr int kJpegQuality = 90;

BITMAPINFOHEADER Header24(int width, int height) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;  // negative: top-down
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    return h;
}

int Stride24(int width) { return (width * 3 + 3) & ~3; }

BITMAP BitmapSize(HBITMAP bitmap) {
    BITMAP bm{};
    GetObjectW(bitmap, sizeof(bm), &bm);
    return bm;
}

// The pixels as 24-bit rows in the order the height's sign asks for.
std::vector<std::uint8_t> Pixels24(HBITMAP bitmap, int width, int signedHeight) {
    const int height = signedHeight < 0 ? -signedHeight : signedHeight;
    std::vector<std::uint8_t> bits(static_cast<size_t>(Stride24(width)) * height);
    BITMAPINFO info{};
    info.bmiHeader = Header24(width, signedHeight);
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != height) bits.clear();
    return bits;
}

void Append(std::vector<std::uint8_t>& out, const void* data, size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

std::wstring SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text ? text : L"";
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
    return message;
}

// The DIB's own blue-green-red rows go to the encoder as they are, without
// a reordered copy of the whole frame.
std::vector<std::uint8_t> JpegBytes(HBITMAP bitmap) {
    const BITMAP bm = BitmapSize(bitmap);
    const std::vector<std::uint8_t> bits = Pixels24(bitmap, bm.bmWidth, -bm.bmHeight);
    const ui::PixelRows rows{bits.empty() ? nullptr : bits.data(), bm.bmWidth, bm.bmHeight,
                             static_cast<size_t>(Stride24(bm.bmWidth)), true};
    return ui::EncodeJpeg(rows, kJpegQuality);
}

}  // namespace

TSnapshotFormat SnapshotFormatFor(const std::wstring& fileName) {
    if (fileName.size() < 4) return TSnapshotFormat::Bitmap;
    std::wstring tail = fileName.substr(fileName.size() - 4);
    for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towlower(c));
    return tail == L".jpg" ? TSnapshotFormat::Jpeg : TSnapshotFormat::Bitmap;
}

ui::RgbImage RgbRows(HBITMAP bitmap) {
    const BITMAP bm = BitmapSize(bitmap);
    ui::RgbImage image;
    std::vector<std::uint8_t> bits = Pixels24(bitmap, bm.bmWidth, -bm.bmHeight);
    if (bits.empty()) return image;
    image.width = bm.bmWidth;
    image.height = bm.bmHeight;
    image.rgb.resize(static_cast<size_t>(bm.bmWidth) * 3 * bm.bmHeight);
    const int stride = Stride24(bm.bmWidth);
    for (int y = 0; y < bm.bmHeight; ++y) {
        const std::uint8_t* src = bits.data() + static_cast<size_t>(y) * stride;
        std::uint8_t* dst = image.rgb.data() + static_cast<size_t>(y) * bm.bmWidth * 3;
        for (int x = 0; x < bm.bmWidth; ++x, src += 3, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return image;
}

std::vector<std::uint8_t> PackedDib(HBITMAP bitmap) {
    const BITMAP bm = BitmapSize(bitmap);
    const std::vector<std::uint8_t> bits = Pixels24(bitmap, bm.bmWidth, bm.bmHeight);
    if (bits.empty()) return {};
    BITMAPINFOHEADER header = Header24(bm.bmWidth, bm.bmHeight);
    header.biSizeImage = static_cast<DWORD>(bits.size());
    std::vector<std::uint8_t> out;
    out.reserve(sizeof(header) + bits.size());
    Append(out, &header, sizeof(header));
    Append(out, bits.data(), bits.size());
    return out;
}

std::vector<std::uint8_t> SnapshotFileBytes(HBITMAP bitmap, TSnapshotFormat format) {
    if (format == TSnapshotFormat::Jpeg) return JpegBytes(bitmap);
    const std::vector<std::uint8_t> dib = PackedDib(bitmap);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = static_cast<DWORD>(sizeof(file) + dib.size());
    file.bfOffBits = sizeof(file) + sizeof(BITMAPINFOHEADER);
    std::vector<std::uint8_t> out;
    out.reserve(file.bfSize);
    Append(out, &file, sizeof(file));
    Append(out, dib.data(), dib.size());
    return out;
}

void WriteSnapshotFile(const std::wstring& fileName, HBITMAP bitmap) {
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
    EmptyClipboard();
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
