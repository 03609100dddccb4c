// Storing and restoring a form's placement through real windows and a real
// placement file.
#include "PlacementFixture.h"
#include "PlacementRecorder.h"
#include "placement/WorkArea.h"

using namespace placement_test;
using ui::TWindowState;

// Close() hides the test form, since the fixture's host form is the main form, and it stores the
// placement with Visible=0; deleting the form afterwards must leave the file byte for byte as it
// was.
TEST_F(PlacementFixture, FirstStoreWritesKeysInOrderAndDestructionAddsNothing) {
    auto* form = MakeForm();
    form->Show();
    const WINDOWPLACEMENT shown = PlacementOf(form->Handle());
    form->Close();
    ASSERT_FALSE(IsWindowVisible(form->Handle()));

    // The minimised and maximised points are taken from the platform's own placement record rather
    // than fixed numbers, because they depend on the platform and its frame metrics.
    const std::string minMax = std::to_string(shown.ptMinPosition.x) + "," + std::to_string(shown.ptMinPosition.y) +
                               "," + std::to_string(shown.ptMaxPosition.x) + "," +
                               std::to_string(shown.ptMaxPosition.y);
    // NormPos 100,120,400,320 is the constructor's SetBounds(100, 120, 300, 200) written as left,
    // top, right, bottom: 100 + 300 = 400 and 120 + 200 = 320. Each position key appears twice,
    // first with the resolution suffix such as "(1024x768)" and then plain.
    const std::string expected =
        "[TPlacementTestForm]\r\n"
        "FormVersion=0\r\n"
        "Flags=0\r\n"
        "ShowCmd=1\r\n"
        "PixelsPerInch=" +
        std::to_string(ScreenPpi()) +
        "\r\n"
        "MinMaxPos" +
        Resolution() + "=" + minMax +
        "\r\n"
        "MinMaxPos=" +
        minMax +
        "\r\n"
        "NormPos" +
        Resolution() +
        "=100,120,400,320\r\n"
        "NormPos=100,120,400,320\r\n"
        "Visible=0\r\n";
    // The whole file is compared, so key order, the CRLF line ends and the absence of any other
    // key all count.
    EXPECT_EQ(ReadAllBytes(iniPath), expected);
    delete form;
    EXPECT_EQ(ReadAllBytes(iniPath), expected);
    EXPECT_TRUE(errors.empty());
}

// Without Close() the form is still visible when it is destroyed, so the store made during
// destruction records Visible=1.
TEST_F(PlacementFixture, StoreOnlyAtDestructionWritesVisibleOne) {
    auto* form = MakeForm();
    form->Show();
    delete form;
    EXPECT_EQ(StoredValue(L"Visible"), L"1");
    EXPECT_EQ(StoredValue(L"NormPos"), L"100,120,400,320");
}

// The bounds set after Show are the ones stored at Close, and they override the constructor's 100,
// 120, 300 x 200 when the second form is shown.
TEST_F(PlacementFixture, ReopensWhereItWasLeft) {
    auto* first = MakeForm();
    first->Show();
    first->SetBounds(40, 50, 320, 210);
    first->Close();
    delete first;

    auto* second = MakeForm();
    second->Show();
    EXPECT_EQ(second->BoundsRect().left, 40);
    EXPECT_EQ(second->BoundsRect().top, 50);
    EXPECT_EQ(second->Width(), 320);
    EXPECT_EQ(second->Height(), 210);
}

// WriteStore replaces the whole file on each pass, so one case cannot leave keys behind for the
// next.
TEST_F(PlacementFixture, ResolutionKeyIsPreferredAndPlainKeyIsTheFallback) {
    struct Case {
        std::string resolutionKey;
        int expectedLeft, expectedTop;
    } cases[] = {
        {"NormPos" + Resolution(), 50, 60},  // this screen's key wins
        {"NormPos(1x1)", 70, 80},            // another screen's key: the plain one is used
    };
    for (const Case& c : cases) {
        WriteStore(c.resolutionKey + "=50,60,350,260\r\nNormPos=70,80,370,280\r\n");
        auto* form = MakeForm();
        form->Show();
        EXPECT_EQ(form->Left(), c.expectedLeft) << c.resolutionKey;
        EXPECT_EQ(form->Top(), c.expectedTop) << c.resolutionKey;
        delete form;
    }
}

// The cases are a right edge before the left edge (200 < 300), a right edge equal to it (zero
// width) and text that is not numbers. Each must leave the form at its own 100, 120, 300 x 200.
TEST_F(PlacementFixture, NormalRectangleWithRightNotBeyondLeftIsIgnored) {
    for (const char* rect : {"300,100,200,300", "300,100,300,400", "x,y,,"}) {
        WriteStore(std::string("NormPos=") + rect + "\r\n");
        auto* form = MakeForm();
        form->Show();
        EXPECT_EQ(form->BoundsRect().left, 100) << rect;
        EXPECT_EQ(form->BoundsRect().top, 120) << rect;
        EXPECT_EQ(form->Width(), 300) << rect;
        EXPECT_EQ(form->Height(), 200) << rect;
        delete form;
    }
}

// The stored FormVersion=0 is below the form's version 1, so neither the stored NormPos nor the
// maximised ShowCmd=3 is applied. The store at Close then writes version 1.
TEST_F(PlacementFixture, HigherVersionIgnoresStoredPlacementUntilNextStore) {
    WriteStore("FormVersion=0\r\nNormPos=50,60,350,260\r\nShowCmd=3\r\n");
    auto* upgraded = MakeForm(1);
    upgraded->Show();
    EXPECT_EQ(upgraded->Left(), 100);
    EXPECT_FALSE(IsZoomed(upgraded->Handle()));
    upgraded->Close();
    delete upgraded;
    EXPECT_EQ(StoredValue(L"FormVersion"), L"1");

    // Now the stored version matches, so the stored 100, 120 wins over the SetBounds(10, 10) made
    // before Show.
    auto* next = MakeForm(1);
    next->SetBounds(10, 10, 300, 200);
    next->Show();
    EXPECT_EQ(next->Left(), 100);
    EXPECT_EQ(next->Top(), 120);
}

// A PixelsPerInch 24 above the screen's makes the stored rectangle be skipped, so the normal
// position stays at 100, 120, while ShowCmd=3 still maximises the form.
TEST_F(PlacementFixture, OtherPixelsPerInchKeepsPositionButAppliesState) {
    WriteStore("ShowCmd=3\r\nPixelsPerInch=" + std::to_string(ScreenPpi() + 24) + "\r\nNormPos=50,60,350,260\r\n");
    auto* form = MakeForm();
    form->Show();
    EXPECT_TRUE(IsZoomed(form->Handle()));
    const RECT normal = PlacementOf(form->Handle()).rcNormalPosition;
    EXPECT_EQ(normal.left, 100);
    EXPECT_EQ(normal.top, 120);
}

TEST_F(PlacementFixture, NonSizeableFormKeepsItsSizeAtTheStoredPlace) {
    // The stored rectangle is 600 x 600, but a single border keeps the form's own size and takes
    // only the stored corner.
    WriteStore("NormPos=50,60,650,660\r\n");
    auto* form = MakeForm();
    form->SetBorderStyle(ui::TBorderStyle::bsSingle);
    form->Show();
    EXPECT_EQ(form->Left(), 50);
    EXPECT_EQ(form->Top(), 60);
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 200);
}

// Only the two sizeable frames take the stored size; every other border keeps
// the form's own 300 x 200 at the stored place.
TEST_F(PlacementFixture, StoredSizeAppliesToBothSizeableFramesOnly) {
    struct Case {
        ui::TBorderStyle border;
        int width, height;
    } cases[] = {
        {ui::TBorderStyle::bsSizeable, 600, 500}, {ui::TBorderStyle::bsSizeToolWin, 600, 500},
        {ui::TBorderStyle::bsSingle, 300, 200},   {ui::TBorderStyle::bsToolWindow, 300, 200},
        {ui::TBorderStyle::bsDialog, 300, 200},   {ui::TBorderStyle::bsNone, 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.border));
        // 50,60,650,560 means 600 x 500, which only the two sizeable borders take.
        WriteStore("NormPos=50,60,650,560\r\n");
        auto* form = MakeForm();
        form->SetBorderStyle(c.border);
        form->Show();
        RECT r;
        // GetWindowRect measures the outer frame in screen coordinates, which is the same space
        // the stored rectangle uses.
        GetWindowRect(form->Handle(), &r);
        EXPECT_EQ(r.left, 50);
        EXPECT_EQ(r.top, 60);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        delete form;
    }
}

// A taskbar at the top or left moves the origin of the placement record's
// coordinates to the work area's corner; the record the form hands over when
// shown must describe the place the form already has, or every show moves
// it by the taskbar's size.
TEST_F(PlacementFixture, RecordHandedOverAtShowCountsFromTheWorkAreaCorner) {
    struct Case {
        ui::TBorderStyle border;
        RECT expected;
    } cases[] = {
        {ui::TBorderStyle::bsSizeable, {100 - 40, 120 - 60, 400 - 40, 320 - 60}},
        {ui::TBorderStyle::bsSingle, {100 - 40, 120 - 60, 400 - 40, 320 - 60}},
        {ui::TBorderStyle::bsSizeToolWin, {100, 120, 400, 320}},  // tool windows count from the screen's corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.border));
        DeleteFileW(iniPath.c_str());  // nothing stored: the form shows where it was laid out
        auto* form = MakeForm();
        form->SetBorderStyle(c.border);
        WorkAreaStandIn taskbar(40, 60);
        ASSERT_TRUE(taskbar.Installed()) << "the placement never asks for the work area";
        PlacementRecorder recorder;
        ASSERT_TRUE(recorder.Installed());
        form->Show();
        ASSERT_FALSE(recorder.Calls().empty());
        // The first record: the stand-in's work area is not the one the
        // platform applies records against, so the window moves after it.
        const RECT& normal = recorder.Calls().front().rcNormalPosition;
        EXPECT_EQ(normal.left, c.expected.left);
        EXPECT_EQ(normal.top, c.expected.top);
        EXPECT_EQ(normal.right, c.expected.right);
        EXPECT_EQ(normal.bottom, c.expected.bottom);
        delete form;
    }
}

// The cases show that the offset is the work area's corner minus the monitor's corner. For the bar
// at the top that is 40 - 0 = 40, giving 120 - 40 = 80 and 320 - 40 = 280. On the second monitor
// it is -170 - (-200) = 30, giving 120 - 30 = 90. A bar at the bottom leaves the corner where it
// was, and tool windows are never shifted.
TEST(PlacementCoordinates, OnlyBarsAtTheTopAndLeftMoveTheOrigin) {
    struct Case {
        const char* what;
        RECT monitor, work;
        bool toolWindow;
        RECT expected;
    } cases[] = {
        {"no bar", {0, 0, 1024, 768}, {0, 0, 1024, 768}, false, {100, 120, 400, 320}},
        {"bar at the bottom", {0, 0, 1024, 768}, {0, 0, 1024, 728}, false, {100, 120, 400, 320}},
        {"bar at the top", {0, 0, 1024, 768}, {0, 40, 1024, 768}, false, {100, 80, 400, 280}},
        {"bar at the left", {0, 0, 1024, 768}, {62, 0, 1024, 768}, false, {38, 120, 338, 320}},
        {"tool window", {0, 0, 1024, 768}, {62, 40, 1024, 768}, true, {100, 120, 400, 320}},
        {"second monitor, bar at its top", {-1280, -200, 0, 824}, {-1280, -170, 0, 824}, false, {100, 90, 400, 290}},
    };
    const RECT screen{100, 120, 400, 320};
    for (const Case& c : cases) {
        const RECT r = placement::PlacementRectFromScreen(screen, c.monitor, c.work, c.toolWindow);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
}

TEST_F(PlacementFixture, MinimisedMainWindowIsStoredAndPostsMinimiseOnRestore) {
    // Deleting the host first makes this form the application's main form, so the stored ShowCmd
    // reflects the minimised application.
    auto* form = MakeMainForm();
    form->Show();
    app->Minimize();
    ASSERT_TRUE(form->CloseQuery());  // Close() would end the application's loop
    EXPECT_EQ(StoredValue(L"ShowCmd"), L"2");
    delete form;

    // The first form and the host are both gone, so the new form becomes the main form and reads
    // ShowCmd=2 from the store.
    auto* next = MakeForm();
    ASSERT_EQ(app->MainForm(), next);
    // Restoring the application first means a later iconic state can only come from the restore
    // step. The counter is attached after it, so it counts only the minimise that Show posts.
    app->Restore();
    int minimised = 0;
    app->OnMinimize = [&](ui::TComponent*) { ++minimised; };
    next->Show();
    EXPECT_EQ(next->WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(minimised, 0);  // posted, not sent
    app->ProcessMessages();
    EXPECT_EQ(minimised, 1);
    EXPECT_TRUE(IsIconic(app->Handle()));
}

TEST_F(PlacementFixture, MaximisedPositionPutsTheFrameOutsideTheScreen) {
    struct Case {
        ui::TBorderStyle border;
        int metric;  // 0: no frame
    } cases[] = {
        {ui::TBorderStyle::bsSizeable, SM_CXFRAME},    {ui::TBorderStyle::bsSingle, SM_CXBORDER},
        {ui::TBorderStyle::bsDialog, SM_CXDLGFRAME},   {ui::TBorderStyle::bsToolWindow, SM_CXBORDER},
        {ui::TBorderStyle::bsSizeToolWin, SM_CXFRAME}, {ui::TBorderStyle::bsNone, 0},
    };
    for (const Case& c : cases) {
        auto* form = MakeForm();
        form->SetBorderStyle(c.border);
        // The recorder is made fresh on each pass and its constructor clears the shared call list,
        // so back() is the last record from this form's Show.
        PlacementRecorder recorder;
        ASSERT_TRUE(recorder.Installed());
        form->Show();
        ASSERT_FALSE(recorder.Calls().empty());
        const WINDOWPLACEMENT& last = recorder.Calls().back();
        // 44 is sizeof(WINDOWPLACEMENT): three 4-byte fields, two POINTs of 8 bytes each and one
        // RECT of 16 bytes.
        EXPECT_EQ(last.length, 44u);
        EXPECT_EQ(last.showCmd, static_cast<UINT>(SW_HIDE));  // the show event runs before the window appears
        // Each SM_CY metric directly follows its SM_CX partner among the Windows constants, so
        // metric + 1 gives the vertical frame size. For example, a sizeable frame of 4 x 4 expects
        // ptMaxPosition (-4, -4).
        const int x = c.metric ? -GetSystemMetrics(c.metric) : 0, y = c.metric ? -GetSystemMetrics(c.metric + 1) : 0;
        EXPECT_EQ(last.ptMaxPosition.x, x) << static_cast<int>(c.border);
        EXPECT_EQ(last.ptMaxPosition.y, y) << static_cast<int>(c.border);
        delete form;
    }
}

TEST_F(PlacementFixture, UnwritableFileShowsTheErrorAndTheFormStillCloses) {
    // The folder does not exist, so writing the file fails at Close. The error reaches the
    // fixture's OnException list rather than a message box.
    const std::wstring path = dir.Path() + L"\\missing-folder\\tvFormPct.ini";
    auto* form = MakeForm();
    form->Placement->SetIniFileName(path);
    form->Show();
    form->Close();
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], L"Unable to write to " + path);
}

TEST_F(PlacementFixture, RegistryStoreIsRefusedWithAClearMessage) {
    auto* form = MakeForm();
    // Asking for the registry store reports exactly one error at Show, yet the form is still
    // shown.
    form->Placement->SetUseRegistry(true);
    form->Show();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], L"The registry placement store is not supported");
}

TEST_F(PlacementFixture, ActiveControlIsStoredAndRestoredByName) {
    auto make = [&] {
        auto* form = MakeForm();
        // fpActiveControl is added to the state and position options so that the focused control's
        // name is stored.
        form->Placement->SetOptions({placement::TPlacementOption::fpState, placement::TPlacementOption::fpPosition,
                                     placement::TPlacementOption::fpActiveControl});
        // The children are owned by the form and placed on it, so FindComponent finds them by
        // name, and the restore step can find them too when Show runs.
        for (const wchar_t* name : {L"First", L"Second"}) {
            auto* control = new ui::TWinControl(form);
            control->SetName(name);
            control->SetParent(form);
        }
        return form;
    };
    auto* first = make();
    first->Show();
    first->SetActiveControl(static_cast<ui::TWinControl*>(first->FindComponent(L"Second")));
    first->Close();
    delete first;
    EXPECT_EQ(StoredValue(L"ActiveControl"), L"Second");

    auto* second = make();
    second->Show();
    ASSERT_NE(second->ActiveControl(), nullptr);
    EXPECT_EQ(second->ActiveControl()->Name(), L"Second");
}
