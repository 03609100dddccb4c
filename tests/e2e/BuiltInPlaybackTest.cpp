// The running player with Wine's GStreamer switched off, as on a clean
// Windows that has no parser or decoder for these files: clips of the host's
// ffmpeg play through the built-in source filter.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "ScreenText.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "codec/Jpeg.h"

using namespace e2e;

namespace {

// The same name goes both to DllsDisabledFor and to PlayerProcess, so winegstreamer is switched
// off for the player started under that name; the two must agree.
const std::wstring kNoGstExe = L"ZiduzuzNoGst.exe";

// The player with GStreamer off and a playlist of copies of clips.
class BuiltInPlayer : public ::testing::Test {
protected:
    // A copy of a clip made at build time, under the given name.
    std::wstring Clip(const std::wstring& clip, const std::wstring& name) {
        const std::wstring from = std::wstring(ZZ_MEDIA_CLIPS) + L"/" + clip;
        const std::wstring path = dir.Path() + L"\\" + name;
        // EXPECT rather than ASSERT: the path is returned even when the copy fails, and the test
        // then fails later when the player cannot open it.
        EXPECT_TRUE(CopyFileW(from.c_str(), path.c_str(), FALSE)) << Narrow(from);
        return path;
    }
    // Writes a Config.ini before starting: continuous goes to MyrChkBox, MyColor is 0, and entry n
    // gets MyFull n (the whole path) and MyFile n (the name after the last backslash). Returns
    // null when the player shows no main window.
    HWND StartWith(const std::vector<std::wstring>& paths, bool continuous) {
        std::string config = WithValue(FirstRunConfig(), "MyrChkBox", continuous ? "true" : "false");
        config = WithValue(config, "MyColor", "0");
        for (size_t n = 0; n < paths.size(); ++n) {
            // With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
            // path is taken as the name.
            const std::wstring name = paths[n].substr(paths[n].find_last_of(L'\\') + 1);
            config = WithValue(config, "MyFull" + std::to_string(n), Narrow(paths[n]));
            config = WithValue(config, "MyFile" + std::to_string(n), Narrow(name));
        }
        WriteAllBytes(dir.Path() + L"\\Config.ini", config);
        player = std::make_unique<PlayerProcess>(dir.Path(), L"", Desktop::AsWineHasIt, kNoGstExe);
        main = player->MainWindow();
        return main;
    }

    TempDir dir;
    // Members are destroyed in reverse order, so player is destroyed before noGstreamer and the
    // switch-off outlasts the process.
    const DllsDisabledFor noGstreamer{kNoGstExe, {L"winegstreamer"}};
    std::unique_ptr<PlayerProcess> player;
    HWND main = nullptr;
};

class BuiltInPlayback : public BuiltInPlayer, public ::testing::WithParamInterface<const wchar_t*> {
protected:
    // The extension keeps its dot: "h264.mp4" gives ".mp4", so the copies are named "a.mp4" and
    // "b.mp4".
    std::wstring Extension() const {
        const std::wstring clip = GetParam();
        return clip.substr(clip.find_last_of(L'.'));
    }
};

// Every container and codec of the built-in path, by the names of the clips
// the build made (ZZ_CONTAINER_CLIP_NAMES, comma-separated).
std::vector<std::wstring> ContainerClips() {
    std::vector<std::wstring> clips;
    const std::wstring names = ZZ_CONTAINER_CLIP_NAMES;
    for (size_t start = 0; start < names.size();) {
        // The last name has no comma after it, so npos is clamped to the size. For "a.mp4,b.webm",
        // start 0 gives "a.mp4", start 6 gives "b.webm", then start 13 ends the loop; a trailing
        // comma adds no empty entry.
        const size_t comma = std::min(names.find(L',', start), names.size());
        clips.push_back(names.substr(start, comma - start));
        start = comma + 1;
    }
    return clips;
}

class ContainerPlayback : public BuiltInPlayer, public ::testing::WithParamInterface<std::wstring> {};

}  // namespace

// The test name is the parameter up to its first dot: "h264.mp4" becomes "h264".
INSTANTIATE_TEST_SUITE_P(Clips, BuiltInPlayback, ::testing::Values(L"h264.mp4", L"vp9.webm"), [](const auto& info) {
    const std::string name = Narrow(info.param);
    return name.substr(0, name.find('.'));
});

INSTANTIATE_TEST_SUITE_P(Containers, ContainerPlayback, ::testing::ValuesIn(ContainerClips()), [](const auto& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so "h264.mkv" becomes "h264_mkv".
    for (char c : Narrow(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// The file opens with its name in the caption, and the time label shows a
// whole second played out of the file's own length (ffprobe's duration,
// whole seconds as the label shows them) before the end resets it.
TEST_P(ContainerPlayback, PlaysWithItsNameInTheCaptionAndTheTimeLabelCounting) {
    const std::wstring clip = GetParam();
    const std::wstring from = std::wstring(ZZ_CONTAINER_CLIPS) + L"/" + clip;
    const std::wstring path = dir.Path() + L"\\" + clip;
    ASSERT_TRUE(CopyFileW(from.c_str(), path.c_str(), FALSE)) << Narrow(from);
    // The leading "0" lets an empty duration file parse as 0, which then fails the check below,
    // where an empty string would make stod throw. The cast cuts toward zero: "2.5" gives 2.
    const int seconds = static_cast<int>(std::stod("0" + ReadAllBytes(from + L".duration")));
    ASSERT_GE(seconds, 2);
    // For 3 seconds, total is " / 0:00:03" and counted holds "0:00:01 / 0:00:03" through "0:00:03
    // / 0:00:03". The list all adds the idle and the starting readings so that they are recognised
    // too.
    const std::wstring total = L" / 0:00:0" + std::to_wstring(seconds);
    std::vector<std::wstring> counted, all = {L"0:00:00 / 0:00:00", L"0:00:00" + total};
    for (int second = 1; second <= seconds; ++second) counted.push_back(L"0:00:0" + std::to_wstring(second) + total);
    all.insert(all.end(), counted.begin(), counted.end());

    ASSERT_TRUE(StartWith({path}, false));
    // Keeps the pointer off the pane so it does not cover the label being read.
    SetCursorPos(0, 0);
    HWND pane = VideoPane(main);
    ASSERT_TRUE(pane);
    const TextLook look{L"MS Sans Serif", -11, RGB(169, 220, 255), RGB(0, 0, 0)};
    // The box is measured from one candidate text drawn at 3, 3 in the label's font and colours.
    const RECT label = TextBox(all.back(), 3, 3, look);
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, clip)) << "the file did not open";
    std::wstring last;
    // Readings of zero seconds keep the wait going; only a counted second ends it.
    EXPECT_TRUE(WaitUntil(
        [&] {
            last = TextShown(pane, label, all, look);
            return std::find(counted.begin(), counted.end(), last) != counted.end();
        },
        10000))
        << "last read: " << Narrow(last);
    EXPECT_TRUE(player->CloseNormally());
}

TEST_P(BuiltInPlayback, ContinuousPlayMovesOnAfterTheClipsTwoSeconds) {
    const std::wstring a = L"a" + Extension();
    const std::wstring b = L"b" + Extension();
    ASSERT_TRUE(StartWith({Clip(GetParam(), a), Clip(GetParam(), b)}, true));
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, a)) << "the clip did not open";
    // Timing starts once the first clip's name shows, so the time to open it is not counted.
    const DWORD start = GetTickCount();
    ASSERT_TRUE(WaitForCaption(main, b)) << "the end of the clip never came";
    const DWORD played = GetTickCount() - start;
    // The lower bound rejects a move to the next entry that comes well before the clip's length;
    // the upper bound allows for slow starts.
    EXPECT_GE(played, 1500u) << "the next entry came before the clip's length";
    EXPECT_LT(played, 8000u);
    EXPECT_TRUE(player->CloseNormally());
}

TEST_P(BuiltInPlayback, SnapshotOfAPlayingFrameSavesAsJpeg) {
    const std::wstring a = L"a" + Extension();
    ASSERT_TRUE(StartWith({Clip(GetParam(), a)}, false));
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, a));
    // Frames have passed the grabber by then; after the clip's end the graph
    // stays active with the last one.
    Sleep(1000);
    PressKey(main, VK_F7);
    HWND snapshot = player->WaitForWindow(L"ZiduzuzWindow", L"Snapshot", 10000);
    ASSERT_TRUE(snapshot);
    ASSERT_TRUE(WaitForCapturedSnapshot(*player, snapshot)) << "no frame came within the attempts";
    const std::wstring jpeg = dir.Path() + L"\\shot.jpg";
    PressKey(snapshot, VK_RETURN);
    ASSERT_TRUE(AnswerFileDialog(*player, L"", jpeg));
    // Waits past a few bytes, since the file can be seen while it is still being written.
    ASSERT_TRUE(WaitUntil([&] { return ReadAllBytes(jpeg).size() > 100; }, 10000));
    const std::string bytes = ReadAllBytes(jpeg);
    // FF D8 is the JPEG start-of-image marker.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    const zz::codec::Image image =
        zz::codec::DecodeJpeg({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(image.Width, 176);
    EXPECT_EQ(image.Height, 100);
    PressKey(snapshot, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(snapshot); }, 5000));
    EXPECT_TRUE(player->CloseNormally());
}

// Sound only (AAC in MP4), so that no picture covers the time label.
TEST(BuiltInPlaybackSound, TimeLabelCountsThroughAnAacFile) {
    TempDir dir;
    const DllsDisabledFor noGstreamer{kNoGstExe, {L"winegstreamer"}};
    const std::wstring tone = dir.Path() + L"\\tone.m4a";
    ASSERT_TRUE(CopyFileW((std::wstring(ZZ_MEDIA_CLIPS) + L"/tone.m4a").c_str(), tone.c_str(), FALSE));
    std::string config = WithValue(WithValue(FirstRunConfig(), "MyColor", "0"), "MyrChkBox", "false");
    WriteAllBytes(dir.Path() + L"\\Config.ini",
                  WithValue(WithValue(config, "MyFull0", Narrow(tone)), "MyFile0", "tone.m4a"));
    PlayerProcess player(dir.Path(), L"", Desktop::AsWineHasIt, kNoGstExe);
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    SetCursorPos(0, 0);
    HWND pane = VideoPane(main);
    ASSERT_TRUE(pane);
    // A fixed box here, where the test above measures its box from the text.
    const RECT label{3, 3, 153, 16};
    const TextLook look{L"MS Sans Serif", -11, RGB(169, 220, 255), RGB(0, 0, 0)};
    std::vector<std::wstring> playing;
    // Readings for 0 through 6 seconds of a 6-second file.
    for (int second = 0; second <= 6; ++second) playing.push_back(L"0:00:0" + std::to_wstring(second) + L" / 0:00:06");
    std::vector<std::wstring> all = playing;
    // The idle reading is recognised but never ends the wait.
    all.push_back(L"0:00:00 / 0:00:00");
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"tone.m4a")) << "the file did not open";
    std::wstring last;
    EXPECT_TRUE(WaitUntil(
        [&] {
            last = TextShown(pane, label, all, look);
            // Starting at index 3 means the wait ends only on a reading of 3 seconds or more, for
            // example "0:00:03 / 0:00:06".
            return std::find(playing.begin() + 3, playing.end(), last) != playing.end();
        },
        15000))
        << "last read: " << Narrow(last);
    // The player must also shut down normally after playing.
    EXPECT_TRUE(player.CloseNormally());
}
