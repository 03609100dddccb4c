// The player's main window as the player builds it, its tray menu opened as
// the shell asks for it: the pause item reads what its next choice does, as
// the pause button's hint does, whichever road toggled it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/RudedadMain.h"
#include "TempDir.h"
#include "app/TrayIcon.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "ui/Application.h"
#include "ui/Menus.h"
#include "media/TestMedia.h"

namespace app {
namespace {

constexpr int kPauseItem = 3;  // Ziduzuz, 열기, 재생, then the pause item

void Settle(ui::TApplication& application) {
    for (int i = 0; i < 20; ++i) {
        application.ProcessMessages();
        Sleep(10);
    }
}

// What the open menu shows at a position, read by a timer that runs inside
// the menu's own loop; it then closes the menu, or chooses the item.
struct MenuVisit {
    int position = 0;
    bool choose = false;
    std::wstring shown = L"(the menu never opened)";
};
MenuVisit* gVisit = nullptr;

void CALLBACK LookAtOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow)) return;
    KillTimer(nullptr, timer);
    auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_DATA;
    // The skinned menu paints each item's caption from the item its data names.
    if (menu && GetMenuItemInfoW(menu, gVisit->position, TRUE, &info) && info.dwItemData)
        gVisit->shown = reinterpret_cast<ui::TMenuItem*>(info.dwItemData)->Caption;
    if (!gVisit->choose) {
        EndMenu();
        return;
    }
    PostMessageW(menuWindow, WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i < gVisit->position; ++i) PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

// Right-clicks the tray icon as the shell reports it.
std::wstring VisitTrayMenu(ui::TApplication& application, TRudedadMainForm& form, bool choose) {
    MenuVisit visit{kPauseItem, choose};
    gVisit = &visit;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &LookAtOpenMenu);
    PostMessageW(form.Handle(), kTrayCallbackMessage, 0, WM_RBUTTONDOWN);
    Settle(application);
    KillTimer(nullptr, timer);
    gVisit = nullptr;
    return visit.shown;
}

void ClickButton(ui::TApplication& application, ui::TWinControl& button) {
    SendMessageW(button.WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button.WindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Settle(application);
}

TEST(MainWindowCommands, TrayPauseItemReadsResumeWhilePausedAndPauseWhileRunning) {
    ui::TApplication application;
    application.Initialize();
    auto* form = application.CreateForm<TRudedadMainForm>();
    form->Show();
    Settle(application);

    EXPECT_EQ(VisitTrayMenu(application, *form, false), L"멈춤");
    ClickButton(application, *form->sButton3);
    EXPECT_EQ(form->sButton3->Hint(), L"F3: 계속");
    EXPECT_EQ(VisitTrayMenu(application, *form, false), L"계속") << "paused by the strip's button";
    // Chosen from the tray, the item resumes, and both read the pause form again.
    EXPECT_EQ(VisitTrayMenu(application, *form, true), L"계속");
    EXPECT_EQ(form->sButton3->Hint(), L"F3: 멈춤");
    EXPECT_EQ(VisitTrayMenu(application, *form, false), L"멈춤");
    EXPECT_EQ(VisitTrayMenu(application, *form, true), L"멈춤");
    EXPECT_EQ(form->Model().Pause, PauseState::Paused) << "paused from the tray";
    EXPECT_EQ(VisitTrayMenu(application, *form, false), L"계속");
    form->Close();
    Settle(application);
}

// Emptying the list closes what played: the graph lets its file go, so the
// file may be moved or deleted while the player runs on.
TEST(MainWindowCommands, EmptyingTheListLeavesTheGraphInactive) {
    TempDir dir;
    const std::wstring clip = dir.Path() + L"\\clip.avi";
    WriteAllBytes(clip, testmedia::AviBytes({.frameCount = 100}));
    ui::TApplication application;
    application.Initialize();
    auto* form = application.CreateForm<TRudedadMainForm>();
    form->Show();
    Settle(application);
    form->Controller().AppendAndPlay({clip});
    Settle(application);
    EXPECT_TRUE(form->tvGraph->Active()) << "the clip did not open";
    form->Controller().RemoveAll();
    Settle(application);
    EXPECT_FALSE(form->tvGraph->Active());
    EXPECT_TRUE(DeleteFileW(clip.c_str())) << "the file is still held";
    form->Close();
    Settle(application);
}

// The bars, their hints, the colour box and the video pane's colour show the
// controller's settings; a bar the user moves reaches the model and the graph.
TEST(MainWindowCommands, SettingsControlsShowTheModelAndTheBarsDriveIt) {
    ui::TApplication application;
    application.Initialize();
    auto* form = application.CreateForm<TRudedadMainForm>();
    form->Show();
    Settle(application);
    TPlayerController& controller = form->Controller();

    controller.SetVolume(3);
    controller.SetBalance(-4);
    controller.SetColorIndex(9);  // clRed
    EXPECT_EQ(form->VolumeBar->Position(), 3);
    EXPECT_EQ(form->VolumeBar->Hint(), L"볼륨 [3]");
    EXPECT_EQ(form->tvGraph->Volume(), 3000);
    EXPECT_EQ(form->BalanceBar->Position(), -4);
    EXPECT_EQ(form->BalanceBar->Hint(), L"밸런스 [-4]");
    EXPECT_EQ(form->tvGraph->Balance(), 4000);
    EXPECT_EQ(form->ColorBox->ItemIndex(), 9);
    EXPECT_EQ(form->VideoWin->Color(), ui::TColor(0x0000FF));

    controller.SetColorIndex(-1);
    EXPECT_EQ(form->ColorBox->ItemIndex(), -1);
    EXPECT_EQ(form->VideoWin->Color(), ui::TColor(0x000000)) << "no line: the box's no-colour value";

    // What the bar sends its parent when the user clicks its right arrow.
    HWND volume = form->VolumeBar->WindowHandle();
    SendMessageW(GetParent(volume), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(volume));
    Settle(application);
    EXPECT_EQ(form->Model().Volume, 4);
    EXPECT_EQ(form->VolumeBar->Hint(), L"볼륨 [4]");
    EXPECT_EQ(form->tvGraph->Volume(), 4000);
    HWND balance = form->BalanceBar->WindowHandle();
    SendMessageW(GetParent(balance), WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(balance));
    Settle(application);
    EXPECT_EQ(form->Model().Balance, -5);
    EXPECT_EQ(form->tvGraph->Balance(), 5000);
    form->Close();
    Settle(application);
}

}  // namespace
}  // namespace app
