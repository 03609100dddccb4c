// The about window of the running player: opened from the picture on the
// bottom bar, its looks against a twin built here from the same code and
// skin package, Escape, the place it reopens at, the link line that lights
// up, and the browser its links start. The browsers are a stand-in that
// records its command line: put at the fixed browser path, or registered
// for the address's scheme, or missing altogether.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConfigText.h"
#include "Desktops.h"
#include "PlayerInput.h"
#include "PlayerPictures.h"
#include "PlayerProcess.h"
#include "ScreenPixels.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "app/About.h"
#include "app/HomePage.h"
#include "platform/Handles.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/manager/sSkinManager.h"
#include "ui/Application.h"

using namespace e2e;
using namespace zz::skin;
using zz::skin::test::FirstDifference;
using zz::skin::test::ScreenOfClient;
using zz::skin::test::ScreenOfWindow;

namespace {

const std::wstring kHomePage = L"http://ziduzuz.example";
constexpr DWORD kSettle = 400;

std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : wchar_t(*c);
    return path;
}

// The box round every pixel that differs; empty when the two are equal.
RECT DifferingArea(const TsBitmap& a, const TsBitmap& b) {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
            if (std::memcmp(a.Pixel(x, y), b.Pixel(x, y), 3) != 0) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? RECT{} : box;
}

std::string Describe(const RECT& r) {
    return "differs in " + std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

bool SameSize(const TsBitmap& a, const TsBitmap& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

// The about window built in this process from the player's own code and
// skin package, shown away from the player.
class TwinAbout {
public:
    TwinAbout() {
        application.Initialize();
        manager = TwinManager();
        form = application.CreateForm<app::TAboutForm>();
        form->SetBounds(10, GetSystemMetrics(SM_CYSCREEN) - 220, form->Width(), form->Height());
        form->Show();
        form->FormActivate(form);
        Pump();
    }
    void Pump() {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kSettle) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(10);
        }
    }
    TsBitmap Pixels() {
        Pump();
        return ScreenOfClient(form->WindowHandle());
    }

    ui::TApplication application;
    std::unique_ptr<TsSkinManager> manager;
    app::TAboutForm* form = nullptr;
};

// The command the shell runs for the scheme's addresses (the prefix's
// classes, where the shell of this Wine looks); the old one is put back.
class SchemeCommand {
public:
    explicit SchemeCommand(const std::wstring& program) {
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) !=
            ERROR_SUCCESS)
            return;
        wchar_t old[1024];
        DWORD size = sizeof(old);
        if (RegQueryValueExW(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS)
            old_ = std::wstring(old, size / sizeof(wchar_t)).c_str();
        Set(L"\"" + program + L"\" \"%1\"");
    }
    SchemeCommand(const SchemeCommand&) = delete;
    SchemeCommand& operator=(const SchemeCommand&) = delete;
    ~SchemeCommand() {
        if (!key_) return;
        if (old_) Set(*old_);
        else RegDeleteValueW(key_, nullptr);
        RegCloseKey(key_);
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Classes\\http\\shell\\open\\command";
    void Set(const std::wstring& command) {
        RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       DWORD((command.size() + 1) * sizeof(wchar_t)));
    }
    HKEY key_ = nullptr;
    std::optional<std::wstring> old_;
};

// Where a browser is found while a test runs; put back as it was after. No
// case leaves the shell a real browser to start.
class BrowserSetup {
public:
    enum class Kind { AtFixedPath, ForTheScheme, None };

    BrowserSetup(Kind kind, const std::wstring& scratch)
        : browser_(kind == Kind::AtFixedPath ? app::FixedBrowserPath
                   : kind == Kind::None      ? L""
                                             : scratch + L"\\browser.exe"),
          scheme_(kind == Kind::AtFixedPath || kind == Kind::None ? L"c:\\no-such-browser\\browser.exe" : browser_) {
        MoveFileW(app::FixedBrowserPath.c_str(), Saved().c_str());
        if (!browser_.empty()) CopyFileW(WindowsPath(ZZ_STAND_IN_BROWSER).c_str(), browser_.c_str(), FALSE);
    }
    BrowserSetup(const BrowserSetup&) = delete;
    BrowserSetup& operator=(const BrowserSetup&) = delete;
    ~BrowserSetup() {
        if (!browser_.empty()) DeleteFileW(Record().c_str());
        DeleteFileW(app::FixedBrowserPath.c_str());
        MoveFileW(Saved().c_str(), app::FixedBrowserPath.c_str());
    }

    // The command line the stand-in was started with, once it has run.
    std::wstring CommandLine(DWORD ms = 10000) const {
        std::wstring line;
        WaitUntil(
            [&] {
                std::ifstream in(std::filesystem::path(Record()), std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                line.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
                return !line.empty();
            },
            ms);
        return line;
    }
    const std::wstring& Browser() const { return browser_; }

private:
    static std::wstring Saved() { return app::FixedBrowserPath + L".zz-saved"; }
    std::wstring Record() const { return browser_ + L".cmdline"; }
    std::wstring browser_;
    SchemeCommand scheme_;
};

class About : public ::testing::TestWithParam<Desktop> {
protected:
    void TearDown() override {
        if (player) ExpectDesktopAsked(*player, GetParam());
        MoveMouseTo({0, 0});
    }

    // The window grows to its least height of 300 just after it shows, and
    // the bottom bar with the picture moves with it.
    HWND Start() {
        player = std::make_unique<PlayerProcess>(dir.Path(), L"", GetParam());
        main = player->MainWindow();
        const bool grown = main && WaitUntil(
                                       [&] {
                                           RECT r;
                                           GetWindowRect(main, &r);
                                           return r.bottom - r.top >= 300;
                                       },
                                       5000);
        return grown ? main : nullptr;
    }
    // The about window: the process's window of the forms' class without a
    // caption, shown or not (it has a window from its first showing on).
    HWND AboutWindow() const {
        for (const TopWindow& w : player->Windows())
            if (w.className == L"ZiduzuzWindow" && w.caption.empty()) return w.handle;
        return nullptr;
    }
    // The picture is drawn on the bottom bar, right of the track bar, where
    // the layout's resize puts it. A click while the player is still busy
    // starting may be lost: the user clicks again.
    HWND OpenFromThePicture() {
        HWND bar = GetParent(FindChild(main, L"msctls_trackbar32"));
        if (!bar) return nullptr;
        for (int attempt = 0; attempt < 3; ++attempt) {
            ClickAt(bar, {499 + 22, 6 + 6});
            HWND about = nullptr;
            if (WaitUntil(
                    [&] {
                        about = AboutWindow();
                        return about && IsWindowVisible(about);
                    },
                    3000))
                return about;
        }
        return nullptr;
    }
    // The client area once it shows `expected` (the pointer's coming and
    // going reaches the player after a while); what differs after the wait.
    static RECT DifferenceAfterWaiting(HWND wnd, const TsBitmap& expected) {
        RECT differs{};
        WaitUntil(
            [&] {
                differs = DifferingArea(ScreenOfClient(wnd), expected);
                return IsRectEmpty(&differs) != FALSE;
            },
            3000);
        return differs;
    }
    // A point on a line of the panel (the panel sits at 10, 10).
    static POINT OnLine(int labelTop) { return {10 + 16 + 30, 10 + labelTop + 6}; }
    static POINT HomePageLine() { return OnLine(82); }
    static POINT EMailLine() { return OnLine(98); }
    static TsBitmap Settled(HWND wnd) {
        Sleep(kSettle);
        return ScreenOfClient(wnd);
    }

    TempDir dir;
    std::unique_ptr<PlayerProcess> player;
    HWND main = nullptr;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Desktops, About, BothDesktops(), DesktopName);

TEST_P(About, OpensFromThePictureClosesWithEscapeAndReopensWhereItWasLeft) {
    ASSERT_TRUE(Start());
    HWND about = OpenFromThePicture();
    ASSERT_TRUE(about);
    RECT client, outer, mainRect;
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, 272);
    EXPECT_EQ(client.bottom, 146);
    EXPECT_TRUE(GetWindowLongW(about, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // First showing: centred over the main window.
    GetWindowRect(about, &outer);
    GetWindowRect(main, &mainRect);
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    EXPECT_EQ(outer.left, mainRect.left + (mainRect.right - mainRect.left - w) / 2);
    EXPECT_EQ(outer.top, mainRect.top + (mainRect.bottom - mainRect.top - h) / 2);

    // The user drags it elsewhere, then Escape hides it.
    const POINT moved{outer.left - 37, outer.top + 23};
    SetWindowPos(about, nullptr, moved.x, moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PressKey(about, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }, 5000));
    EXPECT_TRUE(IsWindow(about)) << "closing keeps the window";

    ASSERT_EQ(OpenFromThePicture(), about);
    GetWindowRect(about, &outer);
    EXPECT_EQ(outer.left, moved.x);
    EXPECT_EQ(outer.top, moved.y);

    // The close box hides it too.
    PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }, 5000));
    EXPECT_TRUE(IsWindow(about));
}

// The about window belongs to the player: the player keeps its one taskbar
// button while it shows.
TEST_P(About, OpenAboutWindowTakesNoTaskbarButton) {
    ASSERT_TRUE(Start());
    HWND about = OpenFromThePicture();
    ASSERT_TRUE(about);
    const std::vector<HWND> buttons = TaskbarButtons(*player);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0], main);
}

// The title line reads the idle title even while the main window's caption
// names the playing file: the whole window equals the twin, whose title
// line holds "Ziduzuz v1.1.31".
TEST_P(About, ShowsTheIdleTitleWhileAFilePlays) {
    const std::wstring clip = dir.Path() + L"\\long.avi";
    WriteAllBytes(clip, testmedia::AviBytes({.frameCount = 600}));
    std::string full;
    for (wchar_t c : clip) full += char(c);  // the temporary folder's path is ASCII
    const std::string config = WithValue(WithValue(FirstRunConfig(), "MyFull0", full), "MyFile0", "long.avi");
    WriteAllBytes(dir.Path() + L"\\Config.ini", config);
    ASSERT_TRUE(Start());
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"long.avi"));

    TwinAbout twin;
    EXPECT_EQ(twin.form->Label1->Caption(), L"Ziduzuz v1.1.31");
    const TsBitmap expected = twin.Pixels();
    HWND about = OpenFromThePicture();
    ASSERT_TRUE(about);
    MoveMouseTo({0, 0});
    const TsBitmap shown = Settled(about);
    ASSERT_TRUE(SameSize(shown, expected));
    const RECT differs = DifferingArea(shown, expected);
    EXPECT_TRUE(IsRectEmpty(&differs)) << "differs in " << differs.left << "," << differs.top << " - " << differs.right
                                       << "," << differs.bottom;
    EXPECT_EQ(WindowText(main), L"long.avi");
}

// Over the e-mail line the home-page line is the one that lights up; moving
// off puts it back.
TEST_P(About, HoveringTheEMailLineLightsUpTheHomePageLine) {
    ASSERT_TRUE(Start());
    TwinAbout twin;
    const TsBitmap plain = twin.Pixels();
    twin.form->Label5MouseMove(twin.form->Label6);
    const TsBitmap lit = twin.Pixels();
    twin.form->Label5MouseLeave(twin.form->Label6);
    const RECT restored = DifferingArea(twin.Pixels(), plain);
    EXPECT_TRUE(IsRectEmpty(&restored)) << Describe(restored);
    // What lighting up changes lies inside the home-page line alone.
    const RECT changed = DifferingArea(plain, lit);
    ASSERT_FALSE(IsRectEmpty(&changed));
    const RECT homeLine = twin.form->Label5->BoundsRect();
    EXPECT_GE(changed.top, 10 + homeLine.top);
    EXPECT_LE(changed.bottom, 10 + homeLine.bottom);

    HWND about = OpenFromThePicture();
    ASSERT_TRUE(about);
    MoveMouseTo({0, 0});
    const TsBitmap before = Settled(about);
    ASSERT_TRUE(SameSize(before, plain));
    const RECT atRest = DifferingArea(before, plain);
    EXPECT_TRUE(IsRectEmpty(&atRest));

    POINT over = EMailLine();
    ClientToScreen(about, &over);
    MoveMouseTo(over);
    const RECT whileOver = DifferenceAfterWaiting(about, lit);
    EXPECT_TRUE(IsRectEmpty(&whileOver)) << "differs from the lit twin in " << whileOver.left << "," << whileOver.top
                                         << " - " << whileOver.right << "," << whileOver.bottom;

    MoveMouseTo({0, 0});
    const RECT afterLeaving = DifferenceAfterWaiting(about, plain);
    EXPECT_TRUE(IsRectEmpty(&afterLeaving)) << Describe(afterLeaving);
}

// Both lines open the home page; the fixed browser comes first, the one
// registered for the scheme when it is missing.
TEST_P(About, LinksStartTheBrowserAtTheHomePage) {
    struct Case {
        const char* what;
        BrowserSetup::Kind kind;
        POINT (*line)();
        bool quotedAddress;  // the scheme's command quotes %1
    } cases[] = {
        {"fixed browser, e-mail line", BrowserSetup::Kind::AtFixedPath, &About::EMailLine, false},
        {"browser of the scheme, home-page line", BrowserSetup::Kind::ForTheScheme, &About::HomePageLine, true},
    };
    ASSERT_TRUE(Start());
    HWND about = OpenFromThePicture();
    ASSERT_TRUE(about);
    for (const Case& c : cases) {
        BrowserSetup browser(c.kind, dir.Path());
        ClickAt(about, c.line());
        const std::wstring address = c.quotedAddress ? L"\"" + kHomePage + L"\"" : kHomePage;
        EXPECT_EQ(browser.CommandLine(), L"\"" + browser.Browser() + L"\" " + address) << c.what;
        EXPECT_FALSE(player->WaitForMessageBox(300)) << c.what;
    }
}

// Nothing can be started: the player says so and runs on.
TEST_P(About, LinkWithoutAnyBrowserSaysSo) {
    ASSERT_TRUE(Start());
    HWND about = OpenFromThePicture();
    ASSERT_TRUE(about);
    BrowserSetup none(BrowserSetup::Kind::None, dir.Path());
    ClickAt(about, HomePageLine());
    HWND box = player->WaitForMessageBox(10000);
    ASSERT_TRUE(box);
    const std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(L"브라우저"), std::wstring::npos) << "no mention of the browser";
    EXPECT_NE(text.find(kHomePage), std::wstring::npos);
    DismissMessageBox(box);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
    PressKey(about, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }, 5000)) << "the player runs on";
}
