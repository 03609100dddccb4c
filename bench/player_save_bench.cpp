// Saving what the player saves: the playlist of 1,000 entries (the player's
// save against the plain key-by-key profile writes, same machine, same run)
// and a 1920 x 1080 snapshot as JPEG at quality 90 (the player's path from
// its bitmap against libjpeg's encoder fed the same RGB rows directly).
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "LiteralPlaylistSave.h"
#include "TempDir.h"
#include "app/Playlist.h"
#include "app/Settings.h"
#include "app/SnapshotPicture.h"
#include "ui/Jpeg.h"
#include "ui/Picture.h"

namespace {

template <typename F>
double MillisecondsPerRun(int runs, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) f();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

void PlaylistSave() {
    TempDir dir;
    const auto entries = NumberedEntries(1000);
    ui::TIniFile fast(dir.Path() + L"\\fast.ini"), literal(dir.Path() + L"\\literal.ini");
    app::WriteFirstRunDefaults(fast);
    app::WriteFirstRunDefaults(literal);
    const double ours = MillisecondsPerRun(20, [&] { app::WritePlaylist(fast, entries); });
    const double plain = MillisecondsPerRun(1, [&] { SavePlaylistKeyByKey(literal, entries); });
    std::printf("playlist save, 1,000 entries: %.1f ms (goal <= 30 ms); key-by-key writes: %.0f ms (%.0fx)\n", ours, plain,
                plain / ours);
}

void SnapshotJpeg() {
    void* bits = nullptr;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1920, -1080, 1, 24, BI_RGB};
    ui::TPicture picture;
    picture.AssignBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* p = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920 * 3; ++x) p[static_cast<size_t>(y) * 1920 * 3 + x] = static_cast<std::uint8_t>((x * 7 + y * 3) ^ (x / 9));
    const ui::RgbImage rgb = app::RgbRows(picture.Bitmap());
    const double ours = MillisecondsPerRun(10, [&] { app::SnapshotFileBytes(picture.Bitmap(), app::TSnapshotFormat::Jpeg); });
    const double encoder = MillisecondsPerRun(10, [&] { ui::EncodeJpeg(rgb, 90); });
    std::printf("snapshot JPEG 1920x1080 q90: %.1f ms; libjpeg on the same RGB rows: %.1f ms (%.2fx, goal <= 1.2x)\n", ours,
                encoder, ours / encoder);
}

}  // namespace

int main() {
    PlaylistSave();
    SnapshotJpeg();
    return 0;
}
