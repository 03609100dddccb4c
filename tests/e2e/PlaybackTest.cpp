#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerProcess.h"
#include "ScreenText.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "codec/Jpeg.h"
#include "standin/BlockingSource.h"
#include "platform/Handles.h"

using namespace e2e;

namespace {

const std::wstring kIdle = L"Ziduzuz v1.1.31";
const std::wstring kMissing = L"지정된 파일을 찾을수 없습니다.";

class Playback : public ::testing::Test {
protected:
    std::wstring Media(const std::wstring& name, const testmedia::AviSpec& clip) {
        const std::wstring path = dir.Path() + L"\\" + name;
        WriteAllBytes(path, testmedia::AviBytes(clip));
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
        player = std::make_unique<PlayerProcess>(dir.Path(), L"", Desktop::AsWineHasIt, exeName);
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
    std::wstring exeName = L"Ziduzuz.exe";  // of the player's copy in the folder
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
    // With its preview pane the dialog is wide: it is kept inside the screen.
    HWND dialog = player->WaitForWindow(L"#32770", L"열기", 20000);
    ASSERT_TRUE(dialog);
    RECT placed;
    GetWindowRect(dialog, &placed);
    EXPECT_GE(placed.left, 0);
    EXPECT_LE(placed.right, GetSystemMetrics(SM_CXSCREEN));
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

// The stand-in source never finishes opening its file, as Wine's parser does
// with some damaged files: after its limit of ten seconds the player gives
// up on the file like on a missing one, without a message box, and plays the
// next one.
TEST_F(Playback, FileWhoseOpeningNeverReturnsIsGivenUpAndTheNextPlays) {
    const standin::Registration registration;
    ASSERT_TRUE(registration.Ok());
    const platform::UniqueKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, standin::kReleaseEvent));
    ResetEvent(release.get());
    const std::wstring hanging = dir.Path() + L"\\damaged.zzhang";
    WriteAllBytes(hanging, standin::FileBytes());
    ASSERT_TRUE(StartWith({hanging, LongClip(L"next.avi")}, false));
    PressKey(main, VK_F2);
    // While it waits, the player still answers what other programs send it.
    ASSERT_TRUE(WaitForCaption(main, L"damaged.zzhang", 5000));
    const DWORD start = GetTickCount();
    ASSERT_TRUE(WaitForCaption(main, kMissing, 20000));
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 7000u);
    EXPECT_LE(waited, 13000u);
    EXPECT_EQ(WindowText(player->ApplicationWindow()), kIdle);
    EXPECT_FALSE(player->WaitForMessageBox(1000)) << "no message box";
    PressKey(main, VK_F6);
    EXPECT_TRUE(WaitForCaption(main, L"next.avi"));
    EXPECT_EQ(ListSelection(main), 1);
    SetEvent(release.get());
}

TEST_F(Playback, TimeLabelShowsElapsedAndTotalFromTheFirstTickAndResetsOnStop) {
    // Sound only, so that no renderer window covers the label, on black: the
    // label takes its text colour from the skin ("TCLEFT" of the internal
    // skin's "GLOBALINFO", a light blue).
    const std::wstring tone = dir.Path() + L"\\tone.wav";
    WriteAllBytes(tone, testmedia::WavBytes({.milliseconds = 9500}));
    std::string config = WithValue(WithValue(FirstRunConfig(), "MyColor", "0"), "MyrChkBox", "false");
    WriteAllBytes(ConfigPath(), WithValue(WithValue(config, "MyFull0", Narrow(tone)), "MyFile0", "tone.wav"));
    ASSERT_TRUE(Start());
    SetCursorPos(0, 0);  // a hint over the label would hide it
    HWND pane = VideoPane(main);
    ASSERT_TRUE(pane);
    // Wider than the label as laid out: all of its text must show.
    const RECT label{3, 3, 153, 16};
    const TextLook look{L"MS Sans Serif", -11, RGB(169, 220, 255), RGB(0, 0, 0)};
    const std::wstring idle = L"0:00:00 / 0:00:00";
    std::vector<std::wstring> playing;
    for (int second = 0; second <= 9; ++second) playing.push_back(L"0:00:0" + std::to_wstring(second) + L" / 0:00:09");
    std::vector<std::wstring> all = playing;
    all.push_back(idle);
    auto shown = [&] { return TextShown(pane, label, all, look); };
    EXPECT_TRUE(WaitUntil([&] { return shown() == idle; }, 5000)) << "before playing";

    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"tone.wav"));
    std::vector<std::wstring> seen;
    WaitUntil(
        [&] {
            const std::wstring text = shown();
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
            // A late timer message can skip a second: any elapsed time from 3 s on.
            return std::find(playing.begin() + 3, playing.end(), text) != playing.end();
        },
        15000);
    ASSERT_FALSE(seen.empty()) << "the label was never readable";
    // The first tick already carries the total, and from then on the total
    // stays (an activation of the window shows elapsed 0:00:00 again until
    // the next tick).
    const auto firstWithTotal =
        std::find_if(seen.begin(), seen.end(), [&](const std::wstring& t) { return t != idle; });
    ASSERT_NE(firstWithTotal, seen.end());
    EXPECT_TRUE(*firstWithTotal == playing[0] || *firstWithTotal == playing[1]) << Narrow(*firstWithTotal);
    EXPECT_EQ(std::find(firstWithTotal, seen.end(), idle), seen.end()) << "back to the idle times while playing";
    EXPECT_NE(std::find(playing.begin() + 3, playing.end(), seen.back()), playing.end()) << Narrow(seen.back());

    PressKey(main, VK_F4);
    EXPECT_TRUE(WaitUntil([&] { return shown() == idle; }, 5000)) << "stop shows the idle times";
}

TEST_F(Playback, EveryControlShowsItsHint) {
    ASSERT_TRUE(StartWith({}));
    // The window grows to its least height of 300 just after it shows; the
    // bottom bar moves with it.
    ASSERT_TRUE(WaitUntil(
        [&] {
            RECT r;
            GetWindowRect(main, &r);
            return r.bottom - r.top >= 300;
        },
        5000));
    HWND track = FindChild(main, L"msctls_trackbar32");
    ASSERT_TRUE(track);
    // The about picture is drawn on the bottom bar, not a window of its own:
    // rest the mouse on its middle (asked twice, should the first move be
    // lost while the player is busy).
    auto aboutHint = [&] {
        POINT about{499 + 22, 6 + 6};
        ClientToScreen(GetParent(track), &about);
        const std::wstring hint = HintAt(*player, about);
        return hint == L"About" ? hint : HintAt(*player, about);
    };
    // Of the bottom bar's two 21 x 21 buttons only one shows: hide while the
    // list shows, show while it is hidden.
    auto listButton = [&] {
        for (HWND child = GetWindow(GetParent(track), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            if (IsWindowVisible(child) && r.right - r.left == 21 && r.bottom - r.top == 21) return child;
        }
        return HWND{};
    };

    const std::vector<std::pair<HWND, std::wstring>> windows = {
        {StripButton(main, 0), L"F1: 열기"},
        {StripButton(main, 1), L"F2: 재생"},
        {StripButton(main, 2), L"F3: 멈춤"},
        {StripButton(main, 3), L"F4: 정지"},
        {StripButton(main, 4), L"F5: 이전"},
        {StripButton(main, 5), L"F6: 다음"},
        {StripButton(main, 6), L"F7: Snapshot"},
        {FindChild(main, L"TsCheckBox"), L"연속재생"},
        {FindChild(main, L"TsScrollBar", 0), L"볼륨 [5]"},
        {FindChild(main, L"TsScrollBar", 1), L"밸런스 [0]"},
        {VideoPane(main), L"Snapshot(F7): 불가능"},
        {PlaylistBox(main),
         L"최대: 1,000파일\r더블클릭(엔터): 재생\r[Ins]: 추가\r[Del]: 비우기\r[Ctrl+Del]: 전체비우기\r마우스(R): 메뉴로 선택"},
        {track, L"진행사항"},
        {FindChild(main, L"ComboBox"), L"Video Color"},
        {listButton(), L"재생목록 감추기"},
    };
    for (const auto& [control, hint] : windows) {
        ASSERT_TRUE(control) << Narrow(hint);
        EXPECT_EQ(HintOf(*player, control), hint);
    }
    EXPECT_EQ(aboutHint(), L"About");

    ClickAt(listButton(), {10, 10});
    ASSERT_TRUE(WaitUntil([&] { return Config().find("MyWinSize=false") != std::string::npos; }, 5000));
    ASSERT_TRUE(listButton());
    EXPECT_EQ(HintOf(*player, listButton()), L"재생목록 보이기");
}

TEST_F(Playback, SnapshotWhileIdleAsksToPlayFirst) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi")}));
    PressKey(main, VK_F7);
    EXPECT_EQ(MessageBoxShown(), L"재생 후 사용하십시오.");
    EXPECT_FALSE(SnapshotWindow(1000));
}

// Windows may come without the sample grabber (its DLL is deprecated): Wine's
// own qedit.dll is switched off for the player here. The player starts and plays,
// and every road to a snapshot (key, strip button, tray menu) says why there
// is none instead of opening the snapshot window.
TEST_F(Playback, WithoutTheGrabberThePlayerPlaysAndSaysWhyThereIsNoSnapshot) {
    exeName = L"ZiduzuzNoGrabber.exe";
    const DllsDisabledFor noGrabber(exeName, {L"qedit"});
    ASSERT_TRUE(StartWith({LongClip(L"a.avi")})) << "the player did not start";
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"a.avi"));
    const std::wstring why = L"이 컴퓨터에는 화면을 잡는 구성 요소(qedit.dll)가 없어 스냅샷을 찍을 수 없습니다.";
    auto trayItem = [&] {
        HWND menu = OpenTrayMenu(*player, main);
        if (!menu) return false;
        // "Snapshot" is the item above the last one; a key sent before the
        // menu tracks is lost, and End lands on the last however often.
        for (int i = 0; i < 5; ++i) {
            PostMessageW(menu, WM_KEYDOWN, VK_END, 0);
            Sleep(300);
        }
        PostMessageW(menu, WM_KEYDOWN, VK_UP, 0);
        Sleep(300);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        return true;
    };
    const std::vector<std::pair<const char*, std::function<bool()>>> roads = {
        {"F7",
         [&] {
             PressKey(main, VK_F7);
             return true;
         }},
        {"strip button",
         [&] {
             ClickAt(StripButton(main, 6), {12, 13});
             return true;
         }},
        {"tray menu", trayItem},
    };
    for (const auto& [road, ask] : roads) {
        ASSERT_TRUE(ask()) << road;
        EXPECT_EQ(MessageBoxShown(), why) << road;
        EXPECT_FALSE(SnapshotWindow(500)) << road;
    }
    EXPECT_EQ(WindowText(main), L"a.avi") << "still playing";
    EXPECT_TRUE(player->CloseNormally());
}

TEST_F(Playback, EndOfMediaWithContinuousPlayMovesOnAndWraps) {
    ASSERT_TRUE(StartWith({ShortClip(L"a.avi"), ShortClip(L"b.avi")}, true));
    PressKey(main, VK_F2);
    EXPECT_TRUE(WaitForCaption(main, L"a.avi"));
    EXPECT_TRUE(WaitForCaption(main, L"b.avi"));
    EXPECT_TRUE(WaitForCaption(main, L"a.avi")) << "after the last entry the first plays again";
}

TEST_F(Playback, EndOfMediaWithoutContinuousPlayLeavesTheGraphActive) {
    ASSERT_TRUE(StartWith({ShortClip(L"a.avi"), ShortClip(L"b.avi")}, false));
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"a.avi"));
    ASSERT_TRUE(WaitForCaption(main, kIdle));
    EXPECT_EQ(ListSelection(main), 0);
    // The graph is still active: the snapshot command captures instead of
    // asking the user to play first.
    PressKey(main, VK_F7);
    EXPECT_TRUE(SnapshotWindow());
}

TEST_F(Playback, PreviousAndNextWrapFromBothEndsAndWithNothingSelected) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi"), LongClip(L"b.avi"), LongClip(L"c.avi")}));
    struct Step {
        int selectFirst;  // -2: leave the selection
        WORD key;
        const wchar_t* caption;
    };
    const Step steps[] = {{0, VK_F5, L"c.avi"},
                          {-2, VK_F6, L"a.avi"},
                          {-2, VK_F6, L"b.avi"},
                          {-1, VK_F5, L"c.avi"},
                          {-1, VK_F6, L"a.avi"}};
    for (const Step& s : steps) {
        if (s.selectFirst != -2) SelectListLine(main, s.selectFirst);
        PressKey(main, s.key);
        EXPECT_TRUE(WaitForCaption(main, s.caption)) << "expected " << Narrow(s.caption);
    }
    PressKey(main, VK_F4);
    EXPECT_TRUE(WaitForCaption(main, kIdle));
}

// The strip's buttons and the tray menu's items run the commands the keys
// run: each plays the entry it names.
TEST_F(Playback, StripButtonsAndTrayItemsPlayTheEntryTheyName) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi"), LongClip(L"b.avi"), LongClip(L"c.avi")}));
    auto strip = [&](int button) {
        return [this, button] {
            // The pointer comes from elsewhere, as between a user's clicks.
            MoveMouseTo({0, 0});
            Sleep(200);
            ClickAt(StripButton(main, button), {12, 13});
            return true;
        };
    };
    // Tray items from the top: Ziduzuz, 열기, 재생, 멈춤, 정지, 이전, 다음.
    auto tray = [&](int position) {
        return [this, position] {
            HWND menu = OpenTrayMenu(*player, main);
            return menu && ChooseMenuItemAt(menu, position);
        };
    };
    struct Step {
        const char* road;
        std::function<bool()> run;
        const std::wstring caption;
    };
    const Step steps[] = {
        {"strip previous from the first", strip(4), L"c.avi"},
        {"strip next from the last", strip(5), L"a.avi"},
        {"tray previous", tray(5), L"c.avi"},
        {"strip next after it", strip(5), L"a.avi"},
        {"strip next", strip(5), L"b.avi"},
        {"tray previous", tray(5), L"a.avi"},
        {"tray next", tray(6), L"b.avi"},
        {"tray next again", tray(6), L"c.avi"},
        {"tray stop", tray(4), kIdle},
        {"tray play", tray(2), L"c.avi"},
        {"strip stop", strip(3), kIdle},
        {"strip play", strip(1), L"c.avi"},
    };
    // Playing the first entry by its key shows that the player has settled
    // and takes input.
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"a.avi", 30000));
    for (const Step& s : steps) {
        ASSERT_TRUE(s.run()) << s.road;
        ASSERT_TRUE(WaitForCaption(main, s.caption, 30000)) << s.road << ": expected " << Narrow(s.caption);
        // The caption names the file before the graph has opened it; the
        // next input comes once it runs.
        Sleep(1500);
    }
    EXPECT_EQ(ListSelection(main), 2);
    EXPECT_TRUE(player->CloseNormally());
}

TEST_F(Playback, DeleteKeysRemoveTheSelectedEntryOrAll) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi"), LongClip(L"b.avi"), LongClip(L"c.avi"), LongClip(L"d.avi")}));
    SelectListLine(main, 3);
    PressKey(main, VK_DELETE);
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 3; }, 10000));
    EXPECT_EQ(ListSelection(main), 2);
    EXPECT_TRUE(WaitForCaption(main, L"c.avi")) << "the new last line plays";

    SelectListLine(main, 0);
    PressKey(main, VK_DELETE, {.ctrl = true, .shift = true});
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 2; }, 10000)) << "Ctrl+Shift+Delete removes one";
    EXPECT_EQ(ListLine(main, 0), L"b.avi");
    EXPECT_TRUE(WaitForCaption(main, L"b.avi"));
    EXPECT_NE(Config().find("MyFile1=c.avi\r\nMyFile2=\r\n"), std::string::npos);

    PressKey(main, VK_DELETE, {.ctrl = true});
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 0; }, 10000));
    EXPECT_TRUE(WaitForCaption(main, kIdle));
    EXPECT_NE(Config().find("MyFull0=\r\n"), std::string::npos);
}

TEST_F(Playback, EnterAndDoubleClickPlayTheSelectedEntry) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi"), LongClip(L"b.avi"), LongClip(L"c.avi")}));
    HWND box = PlaylistBox(main);
    auto lineCentre = [&](int index) {
        RECT line{};
        SendMessageTimeoutW(box, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&line), SMTO_ABORTIFHUNG, 5000,
                            nullptr);
        return POINT{line.left + 10, (line.top + line.bottom) / 2};
    };
    // A click on the line selects it and gives the list the keyboard.
    const POINT second = lineCentre(1);
    SetForegroundWindow(main);
    PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.x, second.y));
    PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(second.x, second.y));
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(main) == 1; }, 5000));
    EXPECT_EQ(WindowText(main), kIdle) << "a single click only selects";
    PressKey(main, VK_RETURN);
    EXPECT_TRUE(WaitForCaption(main, L"b.avi"));

    DoubleClickAt(box, lineCentre(2));
    EXPECT_TRUE(WaitForCaption(main, L"c.avi"));
}

TEST_F(Playback, ListMenuPlaysTheSelectedEntryAndEmptiesTheList) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi"), LongClip(L"b.avi")}));
    HWND box = PlaylistBox(main);
    SelectListLine(main, 1);
    // A right click opens the list's menu (Wine may drop the first one while
    // the window comes forward).
    auto openMenu = [&]() -> HWND {
        for (int attempt = 0; attempt < 5; ++attempt) {
            RightClickAt(box, {20, 40});
            if (HWND menu = player->WaitForWindow(L"#32768", L"", 2000)) return menu;
        }
        return nullptr;
    };
    HWND menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ChooseMenuItem(menu, VK_HOME));  // "재생 (&A)"
    EXPECT_TRUE(WaitForCaption(main, L"b.avi"));

    menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ChooseMenuItem(menu, VK_END));  // "전체비우기 (&D)"
    EXPECT_TRUE(WaitUntil([&] { return ListCount(main) == 0; }, 5000));
    EXPECT_TRUE(WaitForCaption(main, kIdle)) << "emptying the list stops playback";
    EXPECT_TRUE(WaitUntil([&] { return Config().find("MyFull0=\r\n") != std::string::npos; }, 5000));
}

TEST_F(Playback, LongPlaylistPlaysInFullSavesEveryPairAndReloadsTheFirstThousand) {
    const std::wstring clip = ShortClip(L"clip.avi");
    std::string config = FirstRunConfig();
    for (int n = 0; n < 1000; ++n) {
        config = WithValue(config, "MyFull" + std::to_string(n), Narrow(clip));
        config = WithValue(config, "MyFile" + std::to_string(n), "c" + std::to_string(n) + ".avi");
    }
    WriteAllBytes(ConfigPath(), config);
    ASSERT_TRUE(Start());
    ASSERT_EQ(ListCount(main), 1000);

    std::vector<std::wstring> dropped;
    const std::string bytes = testmedia::AviBytes({.width = 8, .height = 8, .frameCount = 10, .withAudio = false});
    for (int i = 0; i < 200; ++i) {
        dropped.push_back(dir.Path() + L"\\drop" + std::to_wstring(i) + L".avi");
        WriteAllBytes(dropped.back(), bytes);
    }
    ASSERT_TRUE(DropFiles(*player, main, dropped));
    ASSERT_TRUE(WaitUntil([&] { return ListCount(main) == 1200; }, 20000));
    EXPECT_EQ(ListLine(main, 1199), L"drop199.avi");
    EXPECT_TRUE(WaitUntil([&] { return Config().find("MyFile1199=drop199.avi\r\n") != std::string::npos; }, 10000));

    SelectListLine(main, 1199);
    PressKey(main, VK_F2);
    EXPECT_TRUE(WaitForCaption(main, L"drop199.avi"));
    PressKey(main, VK_F6);
    EXPECT_TRUE(WaitForCaption(main, L"c0.avi")) << "next after the 1,200th wraps to the first";

    ASSERT_TRUE(player->CloseNormally());
    ASSERT_TRUE(Start());
    EXPECT_EQ(ListCount(main), 1000);
}

TEST_F(Playback, VolumeAndBalanceAreStoredAsTheBarsMove) {
    ASSERT_TRUE(StartWith({}));
    HWND volume = FindChild(main, L"TsScrollBar", 0);
    HWND balance = FindChild(main, L"TsScrollBar", 1);
    // What the bars send their parent when the user clicks their arrows.
    for (int i = 0; i < 2; ++i)
        PostMessageW(GetParent(volume), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(volume));
    for (int i = 0; i < 4; ++i)
        PostMessageW(GetParent(balance), WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(balance));
    EXPECT_TRUE(WaitUntil([&] { return Config().find("MyVolume=7\r\n") != std::string::npos; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return Config().find("MyBalance=-4\r\n") != std::string::npos; }, 10000));
}

TEST_F(Playback, PauseStateFollowsF3AndStopResetsIt) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi")}));
    // The pause button's hint names what its next press does, as the tray
    // menu's pause item does.
    HWND pause = StripButton(main, 2);
    ASSERT_TRUE(pause);
    // A hint shown before the key may still be up for a moment: look again.
    auto hintBecomes = [&](const std::wstring& expected) {
        return WaitUntil([&] { return HintOf(*player, pause) == expected; }, 10000);
    };
    EXPECT_TRUE(hintBecomes(L"F3: 멈춤"));
    PressKey(main, VK_F3);
    EXPECT_TRUE(hintBecomes(L"F3: 계속"));
    PressKey(main, VK_F3);
    EXPECT_TRUE(hintBecomes(L"F3: 멈춤")) << "twice while stopped: back to the pause form";
    EXPECT_EQ(WindowText(main), kIdle) << "nothing played";

    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"a.avi"));
    PressKey(main, VK_F3);
    EXPECT_TRUE(hintBecomes(L"F3: 계속"));
    PressKey(main, VK_F4);
    EXPECT_TRUE(WaitForCaption(main, kIdle));
    EXPECT_TRUE(hintBecomes(L"F3: 멈춤")) << "stop while paused";
}

TEST_F(Playback, SavingAnEmptySnapshotWritesNothingAndSaysSo) {
    const std::wstring tone = dir.Path() + L"\\tone.wav";
    WriteAllBytes(tone, testmedia::WavBytes({.milliseconds = 20000}));
    ASSERT_TRUE(StartWith({tone}));
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"tone.wav"));
    PressKey(main, VK_F7);
    HWND snapshot = SnapshotWindow();
    ASSERT_TRUE(snapshot);
    PressKey(snapshot, VK_RETURN);
    HWND box = player->WaitForMessageBox(10000);
    ASSERT_TRUE(box);
    EXPECT_NE(WindowText(box), L"") << "a message, not the save dialog";
    EXPECT_NE(MessageBoxText(box).find(L"저장할 화면이 없습니다"), std::wstring::npos);
    DismissMessageBox(box);
}
TEST_F(Playback, SnapshotIsSavedAsJpegOrBmpByTheNameAndCopiedToTheClipboard) {
    ASSERT_TRUE(StartWith({Media(L"a.avi", {.width = 64, .height = 48, .frameCount = 600})}));
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"a.avi"));
    PressKey(main, VK_F7);
    HWND snapshot = SnapshotWindow();
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(GetWindowLongW(snapshot, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The caption changes before the first frame passed: until one has, the
    // save button answers that there is nothing to save, and F7 captures again.
    ASSERT_TRUE(WaitForCapturedSnapshot(*player, snapshot)) << "no frame came within the attempts";

    const std::wstring jpeg = dir.Path() + L"\\shot.JPG";
    PressKey(snapshot, VK_RETURN);
    ASSERT_TRUE(AnswerFileDialog(*player, L"", jpeg));
    ASSERT_TRUE(WaitUntil([&] { return ReadAllBytes(jpeg).size() > 100; }, 10000));
    const std::string bytes = ReadAllBytes(jpeg);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << "baseline frame header";
    EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos) << "not progressive";
    const zz::codec::Image image =
        zz::codec::DecodeJpeg({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(image.Width, 64);
    EXPECT_EQ(image.Height, 48);

    // Any name not ending in ".jpg" gets BMP data, overwritten without a question.
    const std::wstring bmp = dir.Path() + L"\\shot.jpeg";
    WriteAllBytes(bmp, "old");
    PressKey(snapshot, VK_RETURN);
    ASSERT_TRUE(AnswerFileDialog(*player, L"", bmp));
    ASSERT_TRUE(WaitUntil([&] { return ReadAllBytes(bmp).size() > 100; }, 10000));
    const std::string bitmap = ReadAllBytes(bmp);
    EXPECT_EQ(bitmap.substr(0, 2), "BM");
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bitmap.data() + sizeof(BITMAPFILEHEADER));
    EXPECT_EQ(info->biWidth, 64);
    EXPECT_EQ(info->biHeight, 48);
    // Every frame of the clip is the same picture: the capture is that frame.
    const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(bitmap.data());
    EXPECT_TRUE(bitmap.substr(file->bfOffBits) == testmedia::FrameBytes(64, 48)) << "pixels of the frame shown";

    ASSERT_TRUE(OpenClipboard(nullptr));  // nothing left from an earlier run can pass for the copy
    EmptyClipboard();
    CloseClipboard();
    PressKey(snapshot, 'C', {.ctrl = true});
    ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_DIB) != FALSE; }, 5000));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_DIB);
    ASSERT_TRUE(data);
    const auto* clip = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    EXPECT_EQ(clip->biWidth, 64);
    EXPECT_EQ(clip->biHeight, 48);
    GlobalUnlock(data);
    CloseClipboard();

    PressKey(snapshot, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(snapshot); }, 5000));
}

// The first entry is selected once the window is up; an activation later on,
// while another entry plays, leaves the selection where the user put it.
TEST_F(Playback, LaterActivationKeepsTheSelectionOfThePlayingEntry) {
    ASSERT_TRUE(StartWith({LongClip(L"a.avi"), LongClip(L"b.avi"), LongClip(L"c.avi")}));
    EXPECT_TRUE(WaitUntil([&] { return ListSelection(main) == 0; }, 5000)) << "the first entry is selected at start";
    SelectListLine(main, 2);
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"c.avi"));

    HWND other = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(other);
    SetForegroundWindow(other);
    WaitUntil([&] { return GetForegroundWindow() == other; }, 3000);
    SetForegroundWindow(main);
    WaitUntil([&] { return GetForegroundWindow() == main; }, 3000);
    DestroyWindow(other);
    Sleep(500);
    EXPECT_EQ(ListSelection(main), 2);
    PressKey(main, VK_F6);
    EXPECT_TRUE(WaitForCaption(main, L"a.avi")) << "next after the last entry wraps to the first";
}

// Closing switches off a running graph. That crashed in about one close of
// three under Wine while the graph was released running; a few rounds
// catch it nearly always.
TEST_F(Playback, ClosingWhilePlayingEndsThePlayerCleanly) {
    const std::wstring clip = LongClip(L"a.avi");
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StartWith({clip}));
        PressKey(main, VK_F2);
        ASSERT_TRUE(WaitForCaption(main, L"a.avi"));
        Sleep(300);
        ASSERT_TRUE(player->CloseNormally(20000));
        EXPECT_EQ(player->ExitCode(), 0u);
    }
}
