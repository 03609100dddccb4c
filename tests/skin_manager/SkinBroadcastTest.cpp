/*
 * Tests which windows the skin manager sends its SM_ALPHACMD commands to, in what order, and which
 * forms it freezes with WM_SETREDRAW. Plain recorder windows and RecordingForm log every command
 * they get. Each answers scmIsSkinned from a flag, which decides whether the manager sends to it
 * or descends into its children. Each test builds its windows first and then calls PlayerManager,
 * since selecting the skin there already sends the broadcasts.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ManagerTestSupport.h"
#include "TempDir.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinRegistry.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace zz::skin {
namespace {

// What the forms of a test saw, in order: the form's number and the skin
// command, or WM_SETREDRAW as "redraw off" / "redraw on".
struct FormEvent {
    int Form;
    std::string What;
    // The lParam of the command; tests compare it with the manager's address. It is zero for
    // redraw entries.
    LPARAM Argument = 0;
};

std::string CommandName(TacSkinCommand command) {
    switch (command) {
    case scmNewSkin: return "new skin";
    case scmRefresh: return "refresh";
    case scmStopFading: return "stop fading";
    case scmRemoveSkin: return "remove skin";
    // Commands without a name here are logged by number, so an unexpected one still shows in a
    // failed comparison.
    default: return "command " + std::to_string(int(command));
    }
}

// A real window that records the skin messages it gets and, when asked to,
// answers scmIsSkinned like a skinned control.
struct Recorder {
    bool skinned = false;
    // Every command in arrival order, except scmIsSkinned queries, which are answered but never
    // stored.
    std::vector<std::pair<TacSkinCommand, LPARAM>> received;
    // Also into the forms' log, under this number, when set.
    std::vector<FormEvent>* sharedLog = nullptr;
    int number = 0;
};

// The pointer is read from GWLP_USERDATA and is null for messages sent during CreateWindowExW,
// before it is set; those go to DefWindowProcW.
LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* recorder = reinterpret_cast<Recorder*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == SM_ALPHACMD && recorder) {
        if (SkinCommandOf(wParam) == scmIsSkinned) return recorder->skinned ? 1 : 0;
        recorder->received.emplace_back(SkinCommandOf(wParam), lParam);
        if (recorder->sharedLog)
            recorder->sharedLog->push_back({recorder->number, CommandName(SkinCommandOf(wParam)), lParam});
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class RecorderWindow {
public:
    RecorderWindow(HWND parent, bool skinned) {
        // Registered once per process by the static's initialiser; later windows reuse the class.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = RecorderProc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"ZzSkinRecorder";
            return ::RegisterClassW(&wc);
        }();
        (void)atom;
        recorder_.skinned = skinned;
        // A child is visible with its parent. A top-level window has no WS_VISIBLE and stays
        // hidden until shown, which the hidden-dialog case relies on.
        handle_ = ::CreateWindowExW(0, L"ZzSkinRecorder", L"", parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW, 0,
                                    0, 50, 50, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&recorder_));
    }
    ~RecorderWindow() { ::DestroyWindow(handle_); }
    RecorderWindow(const RecorderWindow&) = delete;
    RecorderWindow& operator=(const RecorderWindow&) = delete;

    HWND Handle() const { return handle_; }
    const Recorder& Record() const { return recorder_; }
    void Clear() { recorder_.received.clear(); }
    void LogInto(std::vector<FormEvent>& log, int number) { recorder_.sharedLog = &log, recorder_.number = number; }
    bool Got(TacSkinCommand command, LPARAM argument) const {
        for (const auto& [c, a] : recorder_.received)
            if (c == command && a == argument) return true;
        return false;
    }

private:
    Recorder recorder_;
    HWND handle_ = nullptr;
};

class RecordingForm : public ui::TForm {
public:
    explicit RecordingForm(ui::TComponent* owner) : TForm(owner) {}
    int Number = 0;
    bool Skinned = false;
    std::vector<FormEvent>* Log = nullptr;

protected:
    // Answers scmIsSkinned like RecorderProc. WM_SETREDRAW is logged and still passed on, so the
    // form handles it as usual.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == SM_ALPHACMD) {
            if (SkinCommandOf(wParam) == scmIsSkinned) return Skinned ? 1 : 0;
            if (Log) Log->push_back({Number, CommandName(SkinCommandOf(wParam)), lParam});
            return 0;
        }
        if (message == WM_SETREDRAW && Log) Log->push_back({Number, wParam ? "redraw on" : "redraw off"});
        return TForm::WndProc(message, wParam, lParam);
    }
};

// An application whose forms record what they get; the first form is the
// main one.
struct RecordingApplication {
    std::vector<FormEvent> log;
    ui::TApplication app;

    RecordingApplication() { app.Initialize(); }
    // HandleNeeded gives even a hidden form a window to receive the broadcast. Bounds are
    // staggered by number only to keep forms apart.
    RecordingForm* AddForm(int number, bool skinned = false, bool visible = false) {
        auto* form = app.CreateForm<RecordingForm>();
        form->Number = number, form->Skinned = skinned, form->Log = &log;
        form->SetBounds(10 * number, 10 * number, 120, 80);
        form->HandleNeeded();
        if (visible) form->Show();
        return form;
    }
    bool Got(int form, const std::string& what, LPARAM argument) const {
        for (const FormEvent& e : log)
            if (e.Form == form && e.What == what && e.Argument == argument) return true;
        return false;
    }
    // Keeps duplicates and log order, so both the order of forms and repeated freezes can be
    // checked.
    std::vector<int> FormsThatGot(const std::string& what) const {
        std::vector<int> forms;
        for (const FormEvent& e : log)
            if (e.What == what) forms.push_back(e.Form);
        return forms;
    }
};

TEST(SkinBroadcast, NewSkinReachesFormsAndTheirControls) {
    TempDir dir;
    RecordingApplication application;
    const RecordingForm& form = *application.AddForm(1);
    // The manager asks the panel and, hearing it is not skinned, sends to its children instead.
    RecorderWindow panel(form.WindowHandle(), false);  // not skinned: descended into
    RecorderWindow button(panel.Handle(), true);       // skinned: gets it
    RecorderWindow inner(button.Handle(), true);       // its parent forwards, not the manager
    auto manager = test::PlayerManager(dir.Path());
    const LPARAM self = reinterpret_cast<LPARAM>(manager.get());
    EXPECT_TRUE(application.Got(1, "new skin", self));
    EXPECT_TRUE(button.Got(scmNewSkin, self));
    EXPECT_TRUE(button.Got(scmRefresh, self));
    EXPECT_TRUE(button.Got(scmStopFading, self));
    EXPECT_FALSE(panel.Got(scmNewSkin, self));
    // The inner window is reached only if the skinned button forwards, which a recorder never
    // does.
    EXPECT_TRUE(inner.Record().received.empty());
}

TEST(SkinBroadcast, DeactivationRemovesTheSkin) {
    TempDir dir;
    RecordingApplication application;
    auto manager = test::PlayerManager(dir.Path());
    const RecordingForm& form = *application.AddForm(1);
    RecorderWindow button(form.WindowHandle(), true);
    manager->SetActive(false);
    EXPECT_TRUE(button.Got(scmRemoveSkin, reinterpret_cast<LPARAM>(manager.get())));
    EXPECT_FALSE(button.Got(scmNewSkin, reinterpret_cast<LPARAM>(manager.get())));
}

TEST(SkinBroadcast, ApplicationFormsLastCreatedFirstAndNoOtherWindows) {
    TempDir dir;
    RecordingApplication application;
    application.AddForm(1);
    application.AddForm(2);
    // Answering skinned keeps form 3 out of the expected lists below.
    application.AddForm(3, true);  // skinned: passes broadcasts on itself
    application.AddForm(4);
    RecorderWindow stranger(nullptr, false);  // a top-level window that is no form of the application
    RecorderWindow strangersButton(stranger.Handle(), true);
    auto manager = test::PlayerManager(dir.Path());
    // Forms are reached in reverse order of creation, and windows outside the application get
    // nothing.
    EXPECT_EQ(application.FormsThatGot("new skin"), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(application.FormsThatGot("refresh"), (std::vector<int>{4, 2, 1}));
    EXPECT_TRUE(stranger.Record().received.empty());
    EXPECT_TRUE(strangersButton.Record().received.empty());
}

TEST(SkinBroadcast, RegisteredFormsThenVisibleHookedDialogsComeAfterTheApplicationsForms) {
    TempDir dir;
    RecordingApplication application;
    application.AddForm(1);
    application.AddForm(2);
    RecordingForm adopted(nullptr);  // not owned by the application
    adopted.Number = 9, adopted.Log = &application.log;
    // The form has no application owner, so it is only reached through the registry.
    adopted.EndLoading();
    adopted.HandleNeeded();
    RecorderWindow adoptedChild(adopted.WindowHandle(), true);
    RecorderWindow dialog(nullptr, false);
    RecorderWindow hiddenDialog(nullptr, false);
    ::ShowWindow(dialog.Handle(), SW_SHOWNOACTIVATE);
    TsSkinRegistry::AddForm(&adopted);
    TsSkinRegistry::AddDialog(dialog.Handle());
    TsSkinRegistry::AddDialog(hiddenDialog.Handle());
    // Logging starts after registration, under number 10, so the dialog's place in the shared
    // order can be checked.
    dialog.LogInto(application.log, 10);

    auto manager = test::PlayerManager(dir.Path());
    const LPARAM self = reinterpret_cast<LPARAM>(manager.get());
    // Application forms come first, then registered forms, then visible registered dialogs. The
    // hidden dialog is skipped.
    EXPECT_EQ(application.FormsThatGot("new skin"), (std::vector<int>{2, 1, 9, 10}));
    EXPECT_TRUE(adoptedChild.Got(scmNewSkin, self));
    EXPECT_TRUE(dialog.Got(scmNewSkin, self));
    EXPECT_TRUE(dialog.Got(scmRefresh, self));
    EXPECT_TRUE(hiddenDialog.Record().received.empty());

    TsSkinRegistry::RemoveForm(&adopted);
    TsSkinRegistry::RemoveDialog(dialog.Handle());
    TsSkinRegistry::RemoveDialog(hiddenDialog.Handle());
    // Cleared so only the refresh sent after the registry was emptied is counted.
    application.log.clear();
    manager->RefreshAllWindows();
    EXPECT_EQ(application.FormsThatGot("refresh"), (std::vector<int>{2, 1}));
}

TEST(SkinBroadcast, OnlyVisibleSkinnedFormsAreFrozen) {
    TempDir dir;
    RecordingApplication application;
    application.AddForm(1, false, true);
    application.AddForm(2, true, true);
    application.AddForm(3, true, false);
    auto manager = test::PlayerManager(dir.Path());
    // Cleared so the broadcasts sent while creating the manager are not counted.
    application.log.clear();
    manager->SetSkinName(test::kInternalName);  // a new skin, then a refresh, each frozen
    // Form 1 is not skinned and form 3 is hidden, so only form 2 is frozen.
    EXPECT_EQ(application.FormsThatGot("redraw off"), (std::vector<int>{2, 2}));
    EXPECT_EQ(application.FormsThatGot("redraw on"), (std::vector<int>{2, 2}));
    // Form 2 is thawed after each broadcast, not before it.
    std::vector<std::string> second;
    for (const FormEvent& e : application.log)
        if (e.Form == 2) second.push_back(e.What);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "redraw off");
    EXPECT_EQ(second.back(), "redraw on");
}

TEST(SkinBroadcast, SkinMessageLayout) {
    EXPECT_EQ(SM_ALPHACMD, 0xA100u);
    // The command goes in the high word and the sub value in the low word: 0x0014 is scmBGChanged
    // and 1 is the sub value.
    EXPECT_EQ(MakeSkinCommand(scmBGChanged, 1), WPARAM(0x00140001));
    EXPECT_EQ(SkinCommandOf(0x00140001), scmBGChanged);
    EXPECT_EQ(SkinSubValueOf(0x00140001), 1);
}

}  // namespace
}  // namespace zz::skin
