// Saving what the player saves: the playlist of 1,000 entries (the player's
// save against the plain key-by-key profile writes, same machine, same run),
// the same save in a file holding 10,000 keys in its "Full" section,
// and a 1920 x 1080 snapshot saved as a JPEG file at quality 90, against
// libjpeg-turbo's own cjpeg program turning the same pixels (as a PPM file)
// into a JPEG file, and against libjpeg's encoder fed the same RGB rows
// directly.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LiteralPlaylistSave.h"
#include "TempDir.h"
#include "app/Playlist.h"
#include "app/Settings.h"
#include "app/SnapshotPicture.h"
#include "codec/Jpeg.h"
#include "platform/Handles.h"
#include "ui/Picture.h"

using namespace bench;

namespace {

void PlaylistSave() {
    TempDir dir;
    const auto entries = NumberedEntries(1000);
    platform::TIniFile fast(dir.Path() + L"\\fast.ini"), literal(dir.Path() + L"\\literal.ini");
    app::WriteFirstRunDefaults(fast);
    app::WriteFirstRunDefaults(literal);
    const double ours = MedianMilliseconds(21, [&] { app::WritePlaylist(fast, entries); });
    const double plain = MillisecondsPerRun(1, [&] { SavePlaylistKeyByKey(literal, entries); });
    std::printf(
        "playlist save, 1,000 entries: %.1f ms (%.2fx the goal of <= 5 ms); key-by-key writes: %.0f ms (%.0fx)\n", ours,
        ours / 5.0, plain, plain / ours);
}

// A save in a file that holds much besides the list: 10,000 keys in "Full"
// (a list of 10,000 entries saved once leaves them there), then one entry
// removed, which saves 999 entries. The cost must not grow with the file.
void PlaylistSaveInALargeFile() {
    TempDir dir;
    const std::wstring path = dir.Path() + L"\\large.ini";
    platform::TIniFile ini(path);
    app::WriteFirstRunDefaults(ini);
    std::vector<app::TPlayListItem> many;
    for (int i = 0; i < 10000; ++i) {
        const std::wstring name = L"clip" + std::to_wstring(i) + L".avi";
        many.push_back({L"C:\\Users\\Public\\영상 모음\\" + name, name});
    }
    app::WritePlaylist(ini, many);
    const size_t bytes = ReadAllBytes(path).size();
    const auto entries = NumberedEntries(999);
    const double ours = MedianMilliseconds(11, [&] { app::WritePlaylist(ini, entries); });
    std::printf(
        "playlist save, 999 entries in a file with 10,000 keys in [Full] (%zu KB): %.1f ms (%.2fx the goal of "
        "<= 5 ms)\n",
        bytes / 1024, ours, ours / 5.0);
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A binary PPM: the header, then the top-down RGB rows as they are.
void WritePpm(const std::wstring& path, const zz::codec::Image& image) {
    const std::string header = "P6\n" + std::to_string(image.Width) + " " + std::to_string(image.Height) + "\n255\n";
    WriteAllBytes(path, header + std::string(image.Pixels.begin(), image.Pixels.end()));
}

zz::codec::Image OnePixel() {
    zz::codec::Image image;
    image.Width = image.Height = 1;
    image.Format = zz::codec::PixelFormat::Rgb24;
    image.Pixels = {0x80, 0x40, 0x20};
    return image;
}

// Milliseconds from starting cjpeg on `input` in `folder` until it has
// ended; nothing when it cannot start or reports failure.
std::optional<double> TimeCjpeg(const std::wstring& cjpeg, const std::wstring& folder, const std::wstring& input,
                                const std::wstring& output) {
    std::wstring command = L"\"" + cjpeg + L"\" -quality 90 -outfile " + output + L" " + input;
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION started{};
    const double start = NowMs();
    if (!CreateProcessW(cjpeg.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder.c_str(), &startup, &started))
        return std::nullopt;
    const platform::UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    const double spent = NowMs() - start;
    DWORD exitCode = 1;
    GetExitCodeProcess(process.get(), &exitCode);
    if (exitCode != 0) return std::nullopt;
    return spent;
}

// cjpeg's time for the picture alone: the median of its runs on the picture
// less the median of the same runs on a 1 x 1 picture, which is what
// starting a process under Wine, reading a PPM and writing a JPEG cost by
// themselves. The two kinds of run take turns so that a slow spell of the
// machine hits both. Nothing when cjpeg fails or writes no valid picture.
std::optional<double> CjpegMilliseconds(const std::wstring& cjpeg, const zz::codec::Image& image, int runs) {
    TempDir dir;
    WritePpm(dir.Path() + L"\\picture.ppm", image);
    WritePpm(dir.Path() + L"\\pixel.ppm", OnePixel());
    std::vector<double> picture, pixel;
    for (int i = 0; i < runs; ++i) {
        const auto full = TimeCjpeg(cjpeg, dir.Path(), L"picture.ppm", L"picture.jpg");
        const auto tiny = TimeCjpeg(cjpeg, dir.Path(), L"pixel.ppm", L"pixel.jpg");
        if (!full || !tiny) return std::nullopt;
        picture.push_back(*full);
        pixel.push_back(*tiny);
    }
    const std::string written = ReadAllBytes(dir.Path() + L"\\picture.jpg");
    if (written.empty()) return std::nullopt;
    try {
        const zz::codec::Image decoded =
            zz::codec::DecodeJpeg({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
        if (decoded.Width != image.Width || decoded.Height != image.Height) return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return Median(picture) - Median(pixel);
}

void SnapshotJpeg() {
    void* bits = nullptr;
    ui::TPicture picture;
    picture.AssignBitmap(ui::CreateTopDownDib(1920, 1080, 24, &bits));
    auto* p = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920 * 3; ++x)
            p[static_cast<size_t>(y) * 1920 * 3 + x] = static_cast<std::uint8_t>((x * 7 + y * 3) ^ (x / 9));
    const zz::codec::Image rgb = app::RgbRows(picture.Bitmap());

    TempDir dir;
    const std::wstring file = dir.Path() + L"\\snapshot.jpg";
    const double ours = MedianMilliseconds(10, [&] { app::WriteSnapshotFile(file, picture.Bitmap()); });
    const double direct = MedianMilliseconds(10, [&] { zz::codec::EncodeJpeg(rgb, 90); });
    std::printf("snapshot JPEG 1920x1080 q90, saved to a file: %.1f ms; ", ours);

    const std::wstring cjpeg = WindowsPath(ZZ_CJPEG_EXE);
    const int cjpegRuns = 9;
    if (!FileExists(cjpeg)) {
        std::printf("cjpeg: NOT FOUND at %s (scripts/build-libjpeg.sh builds it); libjpeg called directly: %.1f ms\n",
                    ZZ_CJPEG_EXE, direct);
        return;
    }
    const auto theirs = CjpegMilliseconds(cjpeg, rgb, cjpegRuns);
    if (!theirs) {
        std::printf("cjpeg: FAILED (did not run or wrote no valid JPEG); libjpeg called directly: %.1f ms\n", direct);
        return;
    }
    std::printf("cjpeg on the same pixels: %.1f ms (%.2fx, goal <= 1.2x); libjpeg called directly: %.1f ms\n", *theirs,
                ours / *theirs, direct);
    std::printf(
        "  (cjpeg: PPM file in, JPEG file out; median of %d runs less the median of %d runs on a 1x1 picture, "
        "so Wine's process start-up is not counted)\n",
        cjpegRuns, cjpegRuns);
}

}  // namespace

int main() {
    PlaylistSave();
    PlaylistSaveInALargeFile();
    SnapshotJpeg();
    return 0;
}
