// The running player's skinned strip read from its windows, against the same
// controls built here from the same skin package and pictures: the idle strip
// and the check box and scroll bars are compared with the caches of their
// twins, the hot and pressed button with the section painters run offline
// over the twin panel's background. The same run writes the review sheet of
// the player's looks (player-skinned.png in the working folder, kept as
// resources/review/player-skinned.png).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigText.h"
#include "PlayerInput.h"
#include "PlayerPictures.h"
#include "PlayerProcess.h"
#include "ScreenPixels.h"
#include "TempDir.h"
#include "TestMedia.h"
#include "app/MainLayoutTable.h"
#include "platform/Handles.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBar.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/pixels/sBlend.h"
#include "tools/skinsheet/SheetPng.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace e2e;
using namespace zz::skin;
using zz::skin::test::FirstDifference;
using zz::skin::test::ScreenOfClient;
using zz::skin::test::ScreenOfWindow;
using zz::skin::test::StackedSheet;

namespace {

TsBitmap CacheOf(TsCommonData& data) {
    GdiFlush();
    if (!data.CacheBitmap || !data.CacheBitmap->Valid()) return {};
    return data.CacheBitmap->Pixels().Clone();
}

// The player's strip as laid out: the rows of its panel, buttons, check box
// and bars in the main window's layout table.
const app::TControlLayout& StripButtonRow(int index) {
    static const wchar_t* const kNames[] = {L"sButton1", L"sButton2", L"sButton3", L"sButton4",
                                            L"sButton5", L"sButton6", L"sButton7"};
    return app::MainLayoutOf(kNames[index]);
}
constexpr int kStripButtons = 7;

void PlaceAsLaidOut(ui::TControl* control, const wchar_t* name) {
    const app::TControlLayout& row = app::MainLayoutOf(name);
    control->SetBounds(row.X, row.Y, row.Width, row.Height);
}

// The strip built in this process from the player's skin package and
// pictures, shown away from the player.
class TwinStrip {
public:
    explicit TwinStrip(POINT at) {
        app.Initialize();
        manager = TwinManager();
        form = app.CreateForm<ui::TForm>();
        form->SetBounds(at.x, at.y, 380, 80);
        images = new TsAlphaImageList(form);
        LoadPlayerPictures(*images);
        panel = new TsPanel(form);
        panel->SkinData()->SetSkinSection("PANEL");
        // At the twin form's corner: in the player the strip sits under the video.
        const app::TControlLayout& strip = app::MainLayoutOf(L"sPanel1");
        panel->SetBounds(0, 0, strip.Width, strip.Height);
        panel->SetParent(form);
        for (int i = 0; i < kStripButtons; ++i) {
            const app::TControlLayout& p = StripButtonRow(i);
            auto* button = new TsBitBtn(form);
            button->SkinData()->SetSkinSection("TABBOTTOM");
            button->SetBounds(p.X, p.Y, p.Width, p.Height);
            button->SetImages(images);
            button->SetImageIndex(p.Image);
            button->SetParent(panel);
            buttons.push_back(button);
        }
        box = new TsCheckBox(form);
        box->SkinData()->SetSkinSection("CHECKBOX");
        PlaceAsLaidOut(box, L"rChkBox");
        box->SetParent(panel);
        volume = Bar(L"VolumeBar", 0, 10);
        balance = Bar(L"BalanceBar", -10, 10);
        form->Show();
        Flush();
    }
    ~TwinStrip() { delete form; }

    void Activate() {
        SetForegroundWindow(form->Handle());
        Sleep(300);
        Flush();
    }

    void Flush() {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    }
    // A strip button painted offline: the section in `state` over the panel,
    // the picture centred, one pixel down and right when pressed.
    TsBitmap ButtonLook(int index, int state) {
        const app::TControlLayout& p = StripButtonRow(index);
        TsBitmap bmp = NewBitmap24(p.Width, p.Height);
        const TsSkinTables& skin = manager->Skin();
        TsSectionRef ref;
        ref.Skin = &skin;
        ref.SectionName = "TABBOTTOM";
        ref.SectionIndex = skin.FindSection("TABBOTTOM");
        ref.TextureIndex = skin.FindTexture(ref.SectionIndex, "TABBOTTOM", "PATTERN");
        ref.HotTextureIndex = skin.FindTexture(ref.SectionIndex, "TABBOTTOM", "HOTPATTERN");
        PaintSectionLayers(ref, TsParentCacheInfo::Over(panel->SkinData()->CacheBitmap->Pixels()), bmp, {p.X, p.Y},
                           bmp.Bounds(), state, {true, true, false});
        const int shift = state == 2 ? 1 : 0;
        images->DrawImageFrame(bmp, (p.Width - 16) / 2 + shift, (p.Height - 16) / 2 + shift, false, 1, 0, std::nullopt,
                               0, p.Image);
        return bmp;
    }

    ui::TApplication app;
    std::unique_ptr<TsSkinManager> manager;
    ui::TForm* form = nullptr;
    TsAlphaImageList* images = nullptr;
    TsPanel* panel = nullptr;
    std::vector<TsBitBtn*> buttons;
    TsCheckBox* box = nullptr;
    TsScrollBar* volume = nullptr;
    TsScrollBar* balance = nullptr;

private:
    TsScrollBar* Bar(const wchar_t* name, int min, int max) {
        auto* bar = new TsScrollBar(form);
        PlaceAsLaidOut(bar, name);
        bar->SetParams(1, min, max);
        bar->SetPageSize(0);
        bar->SetParent(panel);
        return bar;
    }
};

// The strip's windows in the running player.
struct PlayerStrip {
    HWND panel = nullptr;
    std::vector<HWND> buttons;
    HWND box = nullptr;
    HWND volume = nullptr;
    HWND balance = nullptr;
};

PlayerStrip FindStrip(HWND main) {
    PlayerStrip s;
    for (int i = 0; i < kStripButtons; ++i) s.buttons.push_back(StripButton(main, i));
    s.panel = GetParent(s.buttons[0]);
    s.box = FindChild(main, L"TsCheckBox");
    s.volume = FindChild(main, L"TsScrollBar", 0);
    s.balance = FindChild(main, L"TsScrollBar", 1);
    return s;
}

POINT CentreOf(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void SendMouse(POINT screen, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(INPUT));
    Sleep(50);
}

class SkinLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Continuous play off: the box starts unticked.
        WriteAllBytes(dir.Path() + L"\\Config.ini", WithValue(FirstRunConfig(), "MyrChkBox", "false"));
        player = std::make_unique<PlayerProcess>(dir.Path());
        main = player->MainWindow();
        ASSERT_TRUE(main);
        strip = FindStrip(main);
        ASSERT_TRUE(strip.panel && strip.box && strip.volume && strip.balance);
        RECT r;
        GetWindowRect(main, &r);
        // Beside or under the player, never over it: the mouse goes there too.
        twin = std::make_unique<TwinStrip>(POINT{r.left, r.bottom + 20});
        twin->volume->SetPosition(GetScrollPos(strip.volume, SB_CTL));
        twin->balance->SetPosition(GetScrollPos(strip.balance, SB_CTL));
        twin->Activate();
        parking = {r.right + 20, r.top + 10};
        SendMouse(parking, 0);
    }
    void TearDown() override {
        twin.reset();
        if (player) {
            // The snapshot form is a window of the same class: close the
            // main one by its handle. How the player ends after playing is
            // not this test's subject; the process owner ends it if it hangs.
            PostMessageW(main, WM_CLOSE, 0, 0);
            player->WaitForExit(20000);
        }
    }

    // The window shows `expected` within the time; the first difference
    // otherwise.
    std::string Shows(HWND wnd, const std::function<TsBitmap()>& expected) {
        std::string difference;
        WaitUntil(
            [&] {
                difference = FirstDifference(ScreenOfClient(wnd), expected());
                return difference.empty();
            },
            5000);
        return difference;
    }
    void Capture(std::vector<TsBitmap>& sheet) { sheet.push_back(ScreenOfWindow(main)); }

    TempDir dir;
    std::unique_ptr<PlayerProcess> player;
    HWND main = nullptr;
    PlayerStrip strip;
    std::unique_ptr<TwinStrip> twin;
    POINT parking{};
};

}  // namespace

// One run through the looks a user meets, in order; each row says what the
// user does and which window must then show what.
TEST_F(SkinLookTest, StripButtonsCheckBoxAndScrollBarsLookAsPaintedOffline) {
    enum class Act { Park, Hover, Hold, ReleaseAway, Click };
    struct Row {
        const char* name;
        Act act;
        std::function<HWND()> target;
        std::function<HWND()> read;
        std::function<TsBitmap()> expected;
    };
    auto button = [this](int i) { return [this, i] { return strip.buttons[i]; }; };
    auto none = [] { return HWND(nullptr); };
    auto buttonCache = [this](int i) { return [this, i] { return CacheOf(*twin->buttons[i]->SkinData()); }; };
    auto boxCache = [this](bool checked) {
        return [this, checked] {
            if (twin->box->Checked() != checked) {
                twin->box->SetChecked(checked);
                twin->Flush();
            }
            return CacheOf(*twin->box->SkinData());
        };
    };
    const std::vector<Row> rows = {
        {"strip at rest", Act::Park, none, [this] { return strip.panel; },
         [this] { return ScreenOfClient(twin->panel->WindowHandle()); }},
        {"open button at rest", Act::Park, none, button(0), buttonCache(0)},
        {"snapshot button at rest", Act::Park, none, button(6), buttonCache(6)},
        {"check box off", Act::Park, none, [this] { return strip.box; }, boxCache(false)},
        {"volume bar", Act::Park, none, [this] { return strip.volume; },
         [this] { return CacheOf(*twin->volume->SkinData()); }},
        {"balance bar", Act::Park, none, [this] { return strip.balance; },
         [this] { return CacheOf(*twin->balance->SkinData()); }},
        {"open button hot", Act::Hover, button(0), button(0), [this] { return twin->ButtonLook(0, 1); }},
        {"stop button hot", Act::Hover, button(3), button(3), [this] { return twin->ButtonLook(3, 1); }},
        {"open button pressed", Act::Hold, button(0), button(0), [this] { return twin->ButtonLook(0, 2); }},
        {"open button let go of elsewhere", Act::ReleaseAway, none, button(1), buttonCache(1)},
        {"check box on", Act::Click, [this] { return strip.box; }, [this] { return strip.box; }, boxCache(true)},
        {"check box off again", Act::Click, [this] { return strip.box; }, [this] { return strip.box; },
         boxCache(false)},
    };
    std::vector<TsBitmap> sheet;
    Capture(sheet);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        switch (row.act) {
        case Act::Park: SendMouse(parking, 0); break;
        case Act::Hover: SendMouse(CentreOf(row.target()), 0); break;
        case Act::Hold: SendMouse(CentreOf(row.target()), MOUSEEVENTF_LEFTDOWN); break;
        case Act::ReleaseAway: SendMouse(parking, MOUSEEVENTF_LEFTUP); break;
        case Act::Click:
            SendMouse(CentreOf(row.target()), MOUSEEVENTF_LEFTDOWN);
            SendMouse(CentreOf(row.target()), MOUSEEVENTF_LEFTUP);
            SendMouse(parking, 0);
            // The focused control of the active window looks hot: the twin
            // takes the activation back.
            twin->Activate();
            break;
        }
        EXPECT_EQ(Shows(row.read(), row.expected), "");
        if (row.act != Act::Park) Capture(sheet);
    }
    // Let go of away from the button, the press ran no command: no file
    // dialog opened.
    EXPECT_FALSE(player->WaitForWindow(L"#32770", L"", 500));

    // Playing a generated clip, and the snapshot window of it with its
    // skinned buttons.
    const std::wstring clip = dir.Path() + L"\\clip.avi";
    WriteAllBytes(clip, testmedia::AviBytes({.frameCount = 100}));
    ASSERT_TRUE(DropFiles(*player, main, {clip}));
    PressKey(main, VK_F2);
    ASSERT_TRUE(WaitForCaption(main, L"clip.avi"));
    Sleep(1000);
    Capture(sheet);
    PressKey(main, VK_F7);
    HWND snapshot = player->WaitForWindow(L"ZiduzuzWindow", L"Snapshot", 10000);
    ASSERT_TRUE(snapshot);
    Sleep(500);
    sheet.push_back(ScreenOfWindow(snapshot));
    PostMessageW(snapshot, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WritePng24("player-skinned.png", StackedSheet(sheet)));
}
