// The running player showing video without an overlay mixer: the picture
// keeps its proportions inside the pane with bars of the pane's colour, the
// time label stays readable over the playing video, and resizing the window
// keeps the proportions. The same run writes a screenshot of each clip
// (player-video-4x3.png and player-video-16x9.png in the working folder,
// kept under resources/review/).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "ScreenText.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "platform/Handles.h"
#include "skin/imagelist/acDibSection.h"
#include "tools/skinsheet/SheetPng.h"

using namespace e2e;

namespace {

struct Clip {
    const char* Name;
    int Width, Height;
    const char* Screenshot;
};

const Clip kClips[] = {
    {"four-three.avi", 160, 120, "player-video-4x3.png"},
    {"sixteen-nine.avi", 192, 108, "player-video-16x9.png"},
};

// The letter-box worked out here in floating point: the side that limits
// is filled, the other is the picture's proportion of it rounded, the rest
// split evenly with the odd pixel after the picture.
RECT LetterBox(SIZE pane, int width, int height) {
    const double scale = std::min(static_cast<double>(pane.cx) / width, static_cast<double>(pane.cy) / height);
    const long w = std::lround(width * scale), h = std::lround(height * scale);
    const long left = (pane.cx - w) / 2, top = (pane.cy - h) / 2;
    return RECT{left, top, left + w, top + h};
}

SIZE ClientSize(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

// Bars are black; the clip's darkest pixel still has a red of 0x20.
bool IsBar(COLORREF c) { return GetRValue(c) < 12 && GetGValue(c) < 12 && GetBValue(c) < 12; }

// The picture's extent along the pane's middle row and middle column.
RECT PictureOnScreen(HWND pane) {
    const SIZE size = ClientSize(pane);
    const auto row = ScreenPixels(pane, RECT{0, size.cy / 2, size.cx, size.cy / 2 + 1});
    const auto column = ScreenPixels(pane, RECT{size.cx / 2, 0, size.cx / 2 + 1, size.cy});
    RECT found{-1, -1, -1, -1};
    for (int x = 0; x < size.cx; ++x)
        if (!IsBar(row[x])) {
            if (found.left < 0) found.left = x;
            found.right = x + 1;
        }
    for (int y = 0; y < size.cy; ++y)
        if (!IsBar(column[y])) {
            if (found.top < 0) found.top = y;
            found.bottom = y + 1;
        }
    return found;
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void ExpectWithinOnePixel(const RECT& seen, const RECT& expected) {
    EXPECT_LE(std::abs(seen.left - expected.left), 1) << Text(seen) << " vs " << Text(expected);
    EXPECT_LE(std::abs(seen.top - expected.top), 1) << Text(seen) << " vs " << Text(expected);
    EXPECT_LE(std::abs(seen.right - expected.right), 1) << Text(seen) << " vs " << Text(expected);
    EXPECT_LE(std::abs(seen.bottom - expected.bottom), 1) << Text(seen) << " vs " << Text(expected);
}

zz::skin::TsBitmap ScreenOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    zz::skin::TsDibSection shot(r.right - r.left, r.bottom - r.top, 24);
    platform::WindowDc screen(nullptr);
    platform::UniqueMemoryDc mem(CreateCompatibleDC(screen.get()));
    {
        platform::ScopedSelect select(mem.get(), shot.Handle());
        BitBlt(mem.get(), 0, 0, r.right - r.left, r.bottom - r.top, screen.get(), r.left, r.top, SRCCOPY);
        GdiFlush();
    }
    return shot.Pixels().Clone();
}

class VideoPicture : public ::testing::TestWithParam<Clip> {
protected:
    HWND StartPlaying(const Clip& clip) {
        const std::wstring name(clip.Name, clip.Name + strlen(clip.Name));
        const std::wstring path = dir.Path() + L"\\" + name;
        WriteAllBytes(path, testmedia::AviBytes(
                                {.width = clip.Width, .height = clip.Height, .frameCount = 150, .withAudio = false}));
        std::string config = WithValue(WithValue(FirstRunConfig(), "MyColor", "0"), "MyrChkBox", "false");
        config = WithValue(WithValue(config, "MyFull0", Narrow(path)), "MyFile0", clip.Name);
        WriteAllBytes(dir.Path() + L"\\Config.ini", config);
        player = std::make_unique<PlayerProcess>(dir.Path());
        main = player->MainWindow();
        if (!main) return nullptr;
        SetCursorPos(0, 0);  // a hint over the label would hide it
        PressKey(main, VK_F2);
        if (!WaitForCaption(main, name)) return nullptr;
        Sleep(1500);
        return VideoPane(main);
    }

    TempDir dir;
    std::unique_ptr<PlayerProcess> player;
    HWND main = nullptr;
};

}  // namespace

TEST_P(VideoPicture, LetterBoxedWithAReadableTimeLabelAndKeptProportionsOnResize) {
    const Clip clip = GetParam();
    HWND pane = StartPlaying(clip);
    ASSERT_TRUE(pane);
    ExpectWithinOnePixel(PictureOnScreen(pane), LetterBox(ClientSize(pane), clip.Width, clip.Height));

    // The label over the top-left corner of the video, read on the pane's
    // black: the renderer's window leaves its place free.
    const TextLook look{L"MS Sans Serif", -11, RGB(169, 220, 255), RGB(0, 0, 0)};
    std::vector<std::wstring> playing;
    for (int second = 0; second <= 15; ++second) {
        wchar_t text[32];
        swprintf(text, 32, L"0:00:%02d / 0:00:15", second);
        playing.push_back(text);
    }
    const RECT label = TextBox(playing.back(), 3, 3, look);
    std::vector<std::wstring> seen;
    WaitUntil(
        [&] {
            const std::wstring text = TextShown(pane, label, playing, look);
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
            return seen.size() >= 3;
        },
        8000);
    EXPECT_GE(seen.size(), 3u) << "the label must be read while the video plays and change every second";
    for (size_t n = 1; n < seen.size(); ++n) EXPECT_GT(seen[n], seen[n - 1]) << "time runs forward";

    const zz::skin::TsBitmap shot = ScreenOf(main);
    EXPECT_TRUE(WritePng24(clip.Screenshot, shot));

    // A bigger window: the pane grows, the picture keeps its proportions.
    RECT window;
    GetWindowRect(main, &window);
    SetWindowPos(main, nullptr, 0, 0, window.right - window.left + 160, window.bottom - window.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    Sleep(1000);
    const SIZE grown = ClientSize(pane);
    EXPECT_GT(grown.cx, 357);
    ExpectWithinOnePixel(PictureOnScreen(pane), LetterBox(grown, clip.Width, clip.Height));
    PressKey(main, VK_F4);
}

INSTANTIATE_TEST_SUITE_P(Clips, VideoPicture, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<Clip>& info) {
                             return std::string(info.param.Width * 9 == info.param.Height * 16 ? "SixteenByNine"
                                                                                               : "FourByThree");
                         });
