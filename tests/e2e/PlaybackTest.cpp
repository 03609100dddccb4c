#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "ui/Jpeg.h"

using namespace e2e;

namespace {

const std::wstring kIdle = L"Ziduzuz v1.1.31";
const std::wstring kMissing = L"지정된 파일을 찾을수 없습니다.";

std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += static_cast<char>(c);
    return s;
}

class Playback : public ::testing::Test {
protected:
    std::wstring Media(const std::wstring& name, const testmedia::AviSpec& spec) {
        const std::wstring path = dir.Path() + L"\\" + name;
        WriteAllBytes(path, testmedia::AviBytes(spec));
        return path;
    }
    std::wstring LongClip(const std::wstring& name) { return Media(name, {.frameCount = 600}); }
    std::wstring ShortClip(const std::wstring& name) { return Media(name, {.frameCount = 10}); }

    // Starts the player over a settings file holding these entries.
    HWND StartWith(const std::vector<std::wstring>& paths, bool continuous = true) {
        std::string config = WithValue(FirstRunConfig(), "MyrChkBox", continuous ? "true" : "false");
        for (size_t n = 0; n < paths.size(); ++n) {
            const std::wstring name = paths[n].substr(paths[n].find_last_of(L'\\') + 1);
            config = WithValue(config, "MyFull" + std::to_string(n), Narrow(paths[n]));
            config = WithValue(config, "MyFile" + std::to_string(n), Narrow(name));
        }
        WriteAllBytes(ConfigPath(), config);
        return Start();
    }
    HWND Start() {
        player = std::make_unique<PlayerProcess>(dir.Path());
        main = player->MainWindow();
        return main;
    }
    std::wstring ConfigPath() const { return dir.Path() + L"\\Config.ini"; }
    std::string Config() const { return ReadAllBytes(ConfigPath()); }
    HWND SnapshotWindow(DWORD ms = 10000) { return player->WaitForWindow(L"ZiduzuzWindow", L"Snapshot", ms); }
    std::wstring MessageBoxShown(DWORD ms = 10000) {
        HWND box = player->WaitForMessageBox(ms);
        if (!box) return L"(no message box)";
        std::wstring text = MessageBoxText(box);
        DismissMessageBox(box);
        return text;
    }

    TempDir dir;
    std::unique_ptr<PlayerProcess> player;
    HWND main = nullptr;
};

}  // namespace

TEST_F(Playback, OpenDialogReplacesTheListAndPlaysTheFirstEntryInsertAddsWithoutInterrupting) {
    ShortClip(L"one.avi");
    ShortClip(L"two.avi");
    LongClip(L"three.avi");
    ASSERT_TRUE(Start());
    PressKey(main, VK_F1);
    ASSERT_TRUE(AnswerFileDialog(*player, L"열기", L"\"three.avi\" \"one.avi\""));
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 2; }, 10000));
    EXPECT_EQ(ListSelection(main), 0);
    EXPECT_TRUE(WaitForCaption(main, ListLine(main, 0)));
    const std::wstring playing = WindowText(main);

    PressKey(main, VK_INSERT);
    ASSERT_TRUE(AnswerFileDialog(*player, L"추가", L"two.avi"));
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 3; }, 10000));
    EXPECT_EQ(ListLine(main, 2), L"two.avi");
    EXPECT_EQ(ListSelection(main), 0);
    EXPECT_EQ(WindowText(main), playing) << "adding leaves playback alone";
    EXPECT_NE(Config().find("MyFile2=two.avi\r\n"), std::string::npos);
}

TEST_F(Playback, MissingFilePutsTheMessageIntoTheCaption) {
    ASSERT_TRUE(StartWith({dir.Path() + L"\\gone.avi"}));
    PressKey(main, VK_F2);
    EXPECT_TRUE(WaitForCaption(main, kMissing));
    EXPECT_EQ(WindowText(player->ApplicationWindow()), kIdle);
}

TEST_F(Playback, SnapshotWhileIdleAsksToPlayFirst) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi")}));
    PressKey(main, VK_F7);
    EXPECT_EQ(MessageBoxShown(), L"재생 후 사용하십시오.");
    EXPECT_FALSE(SnapshotWindow(1000));
}

TEST_F(Playback, EndOfMediaWithContinuousPlayMovesOnAndWraps) {
    ASSERT_TRUE(StartWith({ShortClip(L"a.avi"), ShortClip(L"b.avi")}, true));
    PressKey(main, VK_F2);
    EXPECT_TRUE(WaitForCaption(main, L"a.avi"));
    EXPECT_TRUE(WaitForCaption(main, L"b.avi"));
    EXPECT_TRUE(WaitForCaption(main, L"a.avi")) << "after the last entry the first plays again";
}
