// Size limits, resize prevention and the window hook on real windows.
#include <string>
#include <vector>

#include "PlacementFixture.h"
#include "placement/WindowHook.h"
#include "ui/StdCtrls.h"

using namespace placement_test;
using placement::TMessage;
using placement::TQvWindowHook;

namespace {

// Starts from a zeroed record with only the maximum tracking size preset to 5000 by 5000, then
// returns what the window's procedure chain leaves. Tests compare this against a reading taken
// before any limits were set to see which fields the limits replaced.
MINMAXINFO AskMinMaxInfo(HWND wnd) {
    MINMAXINFO info{};
    info.ptMaxTrackSize = POINT{5000, 5000};
    SendMessageW(wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// Hits a point 2 pixels inside the right edge at mid height. A sizable frame answers HTRIGHT
// there.
LRESULT HitTestRightBorder(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(r.right - 2, (r.top + r.bottom) / 2));
}

bool IsGrayed(HMENU menu, UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0; }

// The current procedure address shows whether a hook has replaced it or given the window's own one
// back.
LONG_PTR ProcOf(HWND wnd) { return GetWindowLongPtrW(wnd, GWLP_WNDPROC); }

}  // namespace

TEST_F(PlacementFixture, MinMaxInfoReplacesOnlyItsNonZeroFields) {
    auto* form = MakeForm();
    form->Show();
    const HWND wnd = form->Handle();
    // Taken before any limit exists, so the window still runs its own procedure.
    const LONG_PTR ownProc = ProcOf(wnd);
    const MINMAXINFO platform = AskMinMaxInfo(wnd);

    auto& limits = form->Placement->MinMaxInfo();
    limits.SetMinTrackWidth(210);
    limits.SetMaxSizeWidth(400);
    limits.SetMaxSizeHeight(300);
    limits.SetMaxPosLeft(10);
    limits.SetMaxPosTop(20);
    const MINMAXINFO answered = AskMinMaxInfo(wnd);
    EXPECT_EQ(answered.ptMinTrackSize.x, 210);
    // The minimum tracking height was never set and so stays zero, which leaves the platform's
    // value in place. The maximum tracking width at the next line is kept the same way.
    EXPECT_EQ(answered.ptMinTrackSize.y, platform.ptMinTrackSize.y);
    EXPECT_EQ(answered.ptMaxTrackSize.x, platform.ptMaxTrackSize.x);
    EXPECT_EQ(answered.ptMaxSize.x, 400);
    EXPECT_EQ(answered.ptMaxPosition.y, 20);

    // Maximizing uses the maximum position 10,20 and maximum size 400 by 300, so the window covers
    // 10,20 to 410,320.
    ShowWindow(wnd, SW_MAXIMIZE);
    RECT r;
    GetWindowRect(wnd, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 300);

    // Clearing every field removes the hook as well as the limits; ownProc was captured before any
    // hook was installed.
    form->Placement->SetMinMaxInfo(placement::TWinMinMaxInfo{});
    EXPECT_EQ(ProcOf(wnd), ownProc);  // all zero: the hook is gone
}

TEST_F(PlacementFixture, PreventResizeRemovesSizingAndRestoresIt) {
    auto* form = MakeForm();
    form->Show();
    const HWND wnd = form->Handle();
    ASSERT_EQ(HitTestRightBorder(wnd), HTRIGHT);

    form->Placement->SetPreventResize(true);
    EXPECT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & WS_MAXIMIZEBOX);
    // With prevention on, the same border point no longer reports a sizing edge.
    EXPECT_EQ(HitTestRightBorder(wnd), HTNOWHERE);
    const MINMAXINFO info = AskMinMaxInfo(wnd);
    // Minimum and maximum tracking sizes are made equal, which pins the window at 300 by 200.
    EXPECT_EQ(info.ptMinTrackSize.x, 300);
    EXPECT_EQ(info.ptMinTrackSize.y, 200);
    EXPECT_EQ(info.ptMaxTrackSize.x, 300);
    EXPECT_EQ(info.ptMaxTrackSize.y, 200);
    HMENU systemMenu = GetSystemMenu(wnd, FALSE);
    // The high word TRUE marks the popup as the system menu. The menu items are grayed when that
    // menu is about to open, not when prevention is switched on.
    SendMessageW(wnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(systemMenu), MAKELPARAM(0, TRUE));
    EXPECT_TRUE(IsGrayed(systemMenu, SC_SIZE));
    EXPECT_TRUE(IsGrayed(systemMenu, SC_MAXIMIZE));

    form->Placement->SetPreventResize(false);
    EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_MAXIMIZEBOX);
    EXPECT_EQ(HitTestRightBorder(wnd), HTRIGHT);
    // Switching prevention on and back off leaves the fixture's error list empty.
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlacementFixture, PreventResizeDoesNotStoreWhileChangingTheBorder) {
    auto* form = MakeForm();
    form->Show();
    form->Placement->SetPreventResize(true);
    // Changing the border moves the window's frame, yet no ini file appears, so nothing was stored
    // during the change. The placement also stays active.
    EXPECT_EQ(GetFileAttributesW(iniPath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(form->Placement->Active());
}

namespace {
// Asks for prevention in its constructor, before the form has a window. The test below checks that
// the style change is still applied once the window exists.
class TFixedSizeForm : public TPlacementTestForm {
public:
    explicit TFixedSizeForm(ui::TComponent* owner) : TPlacementTestForm(owner) { Placement->SetPreventResize(true); }
};
}  // namespace

TEST_F(PlacementFixture, PreventResizeFromTheLayoutAppliesOnceLoaded) {
    auto* form = app->CreateForm<TFixedSizeForm>();
    form->Show();
    const HWND wnd = form->Handle();
    EXPECT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & WS_MAXIMIZEBOX);
    EXPECT_EQ(HitTestRightBorder(wnd), HTNOWHERE);
    // Turning prevention off brings back the maximize box the form's layout gave it.
    form->Placement->SetPreventResize(false);  // the box the layout had comes back
    EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_MAXIMIZEBOX);
}

struct HookFixture : PlacementFixture {
    void SetUp() override {
        PlacementFixture::SetUp();
        form = MakeForm();
        form->Show();
    }
    // Each hook logs "<name> before" / "<name> after"; `handles` names the
    // one whose before-handler claims the probe.
    void Watch(TQvWindowHook& hook, const std::string& name) {
        // Only the probe and WM_DESTROY are logged, so other traffic such as painting or sizing
        // does not clutter the log. A claiming hook sets Result to 42, which the test then expects
        // SendMessageW to return.
        hook.BeforeMessage = [this, name](ui::TComponent*, TMessage& msg, bool& handled) {
            if (msg.Msg != kProbeMessage && msg.Msg != WM_DESTROY) return;
            log.push_back(name + " before");
            if (name == handles) {
                handled = true;
                msg.Result = 42;
            }
        };
        hook.AfterMessage = [this, name](ui::TComponent*, TMessage& msg, bool&) {
            if (msg.Msg == kProbeMessage || msg.Msg == WM_DESTROY) log.push_back(name + " after");
        };
    }
    TPlacementTestForm* form = nullptr;
    std::vector<std::string> log;
    std::string handles;
};

TEST_F(HookFixture, HooksShareOneReplacementAndRunNewestFirst) {
    const HWND wnd = form->Handle();
    const LONG_PTR ownProc = ProcOf(wnd);
    // Neither hook has an owner component, so the unique pointers decide when each one goes away.
    auto older = std::make_unique<TQvWindowHook>(nullptr), newer = std::make_unique<TQvWindowHook>(nullptr);
    Watch(*older, "older");
    Watch(*newer, "newer");
    older->SetWinControl(form);
    const LONG_PTR replacement = ProcOf(wnd);
    // The second hook joins the replacement procedure the first installed instead of installing
    // another, as the next check shows.
    newer->SetWinControl(form);
    EXPECT_NE(replacement, ownProc);
    EXPECT_EQ(ProcOf(wnd), replacement);

    // With no claim, the message reaches the form, whose own handler answers 7 and counts the
    // probe.
    EXPECT_EQ(SendMessageW(wnd, kProbeMessage, 0, 0), 7);
    // Both before-handlers and both after-handlers run newest first.
    EXPECT_EQ(log, (std::vector<std::string>{"newer before", "older before", "newer after", "older after"}));
    EXPECT_EQ(form->ProbesSeen, 1);

    log.clear();
    handles = "newer";
    EXPECT_EQ(SendMessageW(wnd, kProbeMessage, 0, 0), 42);
    // A claim by the newer hook skips the older before-handler and the form's own handler, so
    // ProbesSeen stays 1. Every after-handler still runs, and the claimed result 42 is what the
    // caller gets back.
    EXPECT_EQ(log, (std::vector<std::string>{"newer before", "newer after", "older after"}));
    EXPECT_EQ(form->ProbesSeen, 1);

    // Destroying one hook keeps the shared procedure while another is still attached. Deactivating
    // the last one restores the window's own procedure.
    newer.reset();
    EXPECT_EQ(ProcOf(wnd), replacement);
    older->SetActive(false);
    EXPECT_EQ(ProcOf(wnd), ownProc);
}

TEST_F(HookFixture, DestroyReachesTheWindowAndTheHookFollowsTheNewWindow) {
    TQvWindowHook hook(nullptr);
    Watch(hook, "hook");
    handles = "hook";  // even a handled destroy reaches the window's own procedure
    hook.SetWinControl(form);
    const HWND old = form->Handle();
    DestroyWindow(old);
    // The claimed destroy was still delivered once to the form.
    EXPECT_EQ(form->DestroysSeen, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"hook before", "hook after"}));
    // The hook lets go of the destroyed window instead of keeping its stale handle.
    EXPECT_EQ(hook.HookedWindow(), nullptr);

    form->HandleNeeded();
    // The hook is checked against the new window only after the queue has been pumped.
    app->ProcessMessages();
    ASSERT_NE(form->WindowHandle(), nullptr);
    EXPECT_EQ(hook.HookedWindow(), form->WindowHandle());
    log.clear();
    handles.clear();
    SendMessageW(form->WindowHandle(), kProbeMessage, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"hook before", "hook after"}));
}

TEST_F(HookFixture, PlacementHookStacksWithAnotherHook) {
    TQvWindowHook other(nullptr);
    Watch(other, "other");
    other.SetWinControl(form);
    // The placement's limit still answers through the other hook, and the probe reaches that
    // hook's handlers.
    form->Placement->MinMaxInfo().SetMaxTrackWidth(333);
    EXPECT_EQ(AskMinMaxInfo(form->Handle()).ptMaxTrackSize.x, 333);
    SendMessageW(form->Handle(), kProbeMessage, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"other before", "other after"}));
}

// A system control is itself subclassed by the toolkit. Its window going
// takes the toolkit's handler away from under the hook: the hook still hears
// the window go and follows the window the control makes anew.
TEST_F(HookFixture, HookOnASystemControlOutlivesTheToolkitLettingGoBelowIt) {
    auto* list = new ui::TListBox(form);
    list->SetBounds(5, 5, 80, 60);
    list->SetParent(form);
    const HWND old = list->Handle();
    list->Add(L"first");
    TQvWindowHook hook(nullptr);
    Watch(hook, "hook");
    hook.SetWinControl(list);
    // The hook is attached to the list box's own window, not to the form.
    ASSERT_EQ(hook.HookedWindow(), old);

    list->SetParent(nullptr);  // the toolkit lets go of the window and destroys it
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(log, (std::vector<std::string>{"hook before", "hook after"}));
    EXPECT_EQ(hook.HookedWindow(), nullptr);

    log.clear();
    list->SetParent(form);
    app->ProcessMessages();
    const HWND again = list->WindowHandle();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(hook.HookedWindow(), again);
    // The item added before the window was destroyed is still counted, so the system's list
    // procedure still runs beneath the hook on the new window.
    EXPECT_EQ(SendMessageW(again, LB_GETCOUNT, 0, 0), 1) << "the system's own procedure still answers";
    SendMessageW(again, kProbeMessage, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"hook before", "hook after"}));
}
