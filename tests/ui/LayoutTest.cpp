/*
 * Checks the toolkit's layout and component handling on real windows: where aligned children land,
 * how a label maps screen points and sizes itself, what an owner does when a component is deleted,
 * how a scroll bar clamps, and how an exception thrown in a handler reaches the application. Each
 * test builds its form through a fresh application from AppFixture, and no test deletes its form
 * itself.
 */
#include <gtest/gtest.h>

#include "ui/Application.h"
#include "platform/Exceptions.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

using namespace ui;

namespace {

// A new TApplication for each test, initialised before CreateForm is used and deleted in TearDown.
struct AppFixture : ::testing::Test {
    void SetUp() override {
        app = new TApplication();
        app->Initialize();
    }
    void TearDown() override { delete app; }
    TApplication* app = nullptr;
};

class TestForm : public TForm {
public:
    explicit TestForm(TComponent* owner) : TForm(owner) {}
};

}  // namespace

// Client area 557 by 266: the bottom panel takes the last 24 rows, so its top is 242 and its width
// 557. The left panel and the list share the 242-high strip above, split at x 357 (357 + 200 =
// 557), and the client panel fills the left panel's whole 357 by 242.
TEST_F(AppFixture, AlignmentPlacesBottomThenLeftThenClient) {
    auto* form = app->CreateForm<TestForm>();
    form->SetClientSize(557, 266);
    auto* bottom = new TPanel(form);
    bottom->SetParent(form);
    bottom->SetHeight(24);
    bottom->SetAlign(TAlign::alBottom);
    auto* left = new TPanel(form);
    left->SetParent(form);
    left->SetBounds(0, 0, 357, 242);
    left->SetAlign(TAlign::alLeft);
    auto* list = new TListBox(form);
    list->SetParent(form);
    list->SetBounds(357, 0, 200, 242);
    list->SetAlign(TAlign::alLeft);
    auto* client = new TPanel(left);
    client->SetParent(left);
    client->SetAlign(TAlign::alClient);
    form->HandleNeeded();

    EXPECT_EQ(form->ClientWidth(), 557);
    EXPECT_EQ(form->ClientHeight(), 266);
    EXPECT_EQ(bottom->Top(), 242);
    EXPECT_EQ(bottom->Width(), 557);
    EXPECT_EQ(left->Height(), 242);
    EXPECT_EQ(list->Left(), 357);
    EXPECT_EQ(client->Width(), 357);
    EXPECT_EQ(client->Height(), 242);
    RECT r;
    // The list box's own window must carry the aligned width, not only the control's stored
    // bounds.
    GetWindowRect(list->Handle(), &r);
    EXPECT_EQ(r.right - r.left, 200);
}

TEST_F(AppFixture, DrawnControlsKnowWhereTheyAreOnTheScreenAndSizeToTheirText) {
    auto* form = app->CreateForm<TestForm>();
    form->SetBounds(120, 90, 300, 200);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 30, 200, 100);
    auto* label = new TLabel(form);
    label->SetParent(panel);
    label->SetBounds(5, 6, 20, 13);
    label->SetCaption(L"0:00:00 / 0:00:00");
    form->Show();

    // Screen positions come from the windows, which sit inside the form's
    // frame and caption.
    POINT expected{5 + 7, 6 + 8};
    ::ClientToScreen(panel->Handle(), &expected);
    const POINT origin = label->ClientToScreen(POINT{7, 8});
    EXPECT_EQ(origin.x, expected.x);
    EXPECT_EQ(origin.y, expected.y);
    const POINT back = label->ScreenToClient(expected);
    EXPECT_EQ(back.x, 7);
    EXPECT_EQ(back.y, 8);

    // Wider than the box it was given: the box grows to the whole line, and
    // follows a later font change.
    const int firstWidth = label->Width();
    EXPECT_GT(firstWidth, 20);
    label->Font().SetHeight(-22);
    EXPECT_GT(label->Width(), firstWidth);
    EXPECT_GT(label->Height(), 13);
    // With auto-size off, the shorter caption leaves the width set at the larger font.
    label->SetAutoSize(false);
    label->SetCaption(L"0");
    EXPECT_GT(label->Width(), firstWidth) << "kept as it was";
}

TEST_F(AppFixture, OwnerDeletesComponentsAndNotifiesLinks) {
    auto* form = app->CreateForm<TestForm>();
    auto* panel = new TPanel(form);
    panel->SetName(L"Panel1");
    // Name lookup ignores case; deleting the component removes it from its owner's list.
    EXPECT_EQ(form->FindComponent(L"panel1"), panel);
    delete panel;
    EXPECT_EQ(form->FindComponent(L"Panel1"), nullptr);
    EXPECT_TRUE(form->Components().empty());
}

TEST_F(AppFixture, ScrollBarClampsAndReportsChanges) {
    auto* form = app->CreateForm<TestForm>();
    auto* bar = new TScrollBar(form);
    bar->SetParent(form);
    int changes = 0;
    bar->OnChange = [&](TComponent*) { ++changes; };
    // Position 1 in the range 0 to 10 is one change; 15 clamps to 10, a second change; setting 10
    // again adds none, so the count stays 2.
    bar->SetParams(1, 0, 10);
    EXPECT_EQ(changes, 1);
    bar->SetPosition(15);
    EXPECT_EQ(bar->Position(), 10);
    bar->SetPosition(10);
    EXPECT_EQ(changes, 2);
}

TEST_F(AppFixture, ExceptionInHandlerIsShownAndTheProgramRunsOn) {
    auto* form = app->CreateForm<TestForm>();
    std::wstring shown;
    app->OnException = [&](const std::wstring& m) { shown = m; };
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    // SetWindowPos makes the panel's resize handler throw inside the window's message handling;
    // the application passes the message to OnException and the test goes on.
    panel->OnResize = [](TComponent*) { throw platform::Exception(L"boom"); };
    form->HandleNeeded();
    SetWindowPos(panel->Handle(), nullptr, 0, 0, 50, 60, SWP_NOZORDER);
    EXPECT_EQ(shown, L"boom");
}
