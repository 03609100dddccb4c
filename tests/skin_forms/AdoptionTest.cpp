// The window-creation hook on real windows under Wine: forms are adopted
// when they are activated and painted from "FORM" and "FORMTITLE", message
// boxes when they are created and painted from "DIALOG" and "FORMTITLE";
// the windows the rules leave alone keep the system frame; adapters go with
// their windows and with the skin. The frames read back from the screen are
// compared with the section painters run offline at the window's size; the
// frame's extents come from the platform's own arithmetic for the style.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "../skin_controls/ControlsTestSupport.h"
#include "FormsUnderSkin.h"
#include "LeakMeter.h"
#include "FrameTwin.h"
#include "platform/Handles.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinRegistry.h"
#include "skin/paint/sSectionPaint.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace zz::skin::test;

namespace {

// Clicks a caption button with the mouse messages the platform sends:
// hit test, press on the frame, release in client coordinates.
void ClickCaptionButton(HWND wnd, TsRect button, bool releaseInside = true) {
    RECT r;
    GetWindowRect(wnd, &r);
    POINT screen{r.left + (button.Left + button.Right) / 2, r.top + (button.Top + button.Bottom) / 2};
    const LRESULT hit = SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    SendMessageW(wnd, WM_NCLBUTTONDOWN, WPARAM(hit), MAKELPARAM(screen.x, screen.y));
    if (!releaseInside) screen = {r.left + 2, r.top + 60};
    POINT client = screen;
    ScreenToClient(wnd, &client);
    SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

BOOL CALLBACK KeepVisibleDialog(HWND wnd, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(wnd, name, 16);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(wnd)) return TRUE;
    *reinterpret_cast<HWND*>(out) = wnd;
    return FALSE;
}

HWND VisibleThreadDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &KeepVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Shows a message box and runs `visit` on it from inside its modal loop. A
// box that `visit` leaves open is ended with IDABORT after a while.
std::function<void(HWND)> gVisit;
void CALLBACK VisitBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = VisibleThreadDialog();
    if (!box) return;
    KillTimer(nullptr, timer);
    gVisit(box);
}

void CALLBACK AbortBox(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND box = VisibleThreadDialog()) PostMessageW(box, WM_COMMAND, IDABORT, 0);
}

int ShowBoxAnd(HWND owner, std::function<void(HWND)> visit) {
    gVisit = std::move(visit);
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, &VisitBox);
    const UINT_PTR fallback = SetTimer(nullptr, 0, 5000, &AbortBox);
    const int answer =
        MessageBoxW(owner, L"\uC7AC\uC0DD \uD6C4 \uC0AC\uC6A9\uD558\uC2ED\uC2DC\uC624.", L"Frame", MB_OK);
    KillTimer(nullptr, timer);
    KillTimer(nullptr, fallback);
    return answer;
}

void PostOk(HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); }

class ExcludedClassForm : public ui::TForm {
public:
    using TForm::TForm;

protected:
    void CreateParams(ui::CreateParams& params) override {
        TForm::CreateParams(params);
        params.ownClassName = L"TfcPopup";
    }
};

class SelfSkinnedForm : public ui::TForm {
public:
    using TForm::TForm;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == SM_ALPHACMD && SkinCommandOf(wp) == scmIsSkinned) return 1;
        return TForm::WndProc(msg, wp, lp);
    }
};

class FrameTest : public FormsUnderSkin {
protected:
    void SetUp() override {
        FormsUnderSkin::SetUp();
        ASSERT_TRUE(TacWindowHook::Instance().CreationHookInstalled());
    }
};

}  // namespace

TEST_F(FrameTest, AnActivatedFormGetsAProviderAndTheSkinsFrame) {
    ui::TForm* form = ShownForm();
    TsSkinProvider* provider = TsSkinProvider::Of(*form);
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(TacWindowHook::Instance().IsAdopted(form->WindowHandle()));
    EXPECT_TRUE(TsSkinRegistry::HasForm(form));
    EXPECT_EQ(provider->SkinData()->SkinSection(), "FORM");
    EXPECT_EQ(provider->SkinData()->ControlTypeCode, 224);
    EXPECT_EQ(SendMessageW(form->WindowHandle(), SM_ALPHACMD, MakeSkinCommand(scmGetProvider), 0),
              reinterpret_cast<LRESULT>(provider));
    platform::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRgn(form->WindowHandle(), region.get()), SIMPLEREGION) << "the whole window, shaped";
    ASSERT_EQ(GetActiveWindow(), form->WindowHandle());
    EXPECT_EQ(FrameDifference(form->WindowHandle(), *manager, "FORM", 3, L"Frame"), "");
    // Another window active: the inactive title state.
    ui::TForm* other = ShownForm();
    ASSERT_EQ(GetActiveWindow(), other->WindowHandle());
    EXPECT_EQ(FrameDifference(form->WindowHandle(), *manager, "FORM", 3, L"Frame"), "");
}

TEST_F(FrameTest, CaptionButtonsRunTheSystemCommandsWhenLetGoOfOnThem) {
    ui::TForm* form = ShownForm();
    ASSERT_NE(TsSkinProvider::Of(*form), nullptr);
    const TsRect close = PartsOf(form->WindowHandle(), 3, L"Frame").close;
    ClickCaptionButton(form->WindowHandle(), close, false);
    app.ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(form->WindowHandle())) << "let go of away from the button";
    const TsRect minimise = close.Offset(-2 * kButtonSize, 0);
    ClickCaptionButton(form->WindowHandle(), minimise);
    app.ProcessMessages();
    EXPECT_TRUE(IsIconic(form->WindowHandle()));
    ShowWindow(form->WindowHandle(), SW_RESTORE);
    ClickCaptionButton(form->WindowHandle(), close);
    app.ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(form->WindowHandle())) << "closed: the form hides";
}

TEST_F(FrameTest, WindowsTheRulesLeaveAloneKeepTheSystemFrame) {
    struct Case {
        const char* name;
        std::function<ui::TForm*()> make;
    };
    const Case cases[] = {
        {"Tag -98", [&] { return ShownForm(-98); }},
        {"Tag -1 has the bits of -98", [&] { return ShownForm(-1); }},
        {"Tag -33 has the bits of -98", [&] { return ShownForm(-33); }},
        {"a class on the exclusion list", [&] { return ShownForm<ExcludedClassForm>(); }},
        {"a window that answers it is skinned", [&] { return ShownForm<SelfSkinnedForm>(); }},
        {"forms taken out of the rules",
         [&] {
             manager->SkinningRules.Exclude(TacSkinningRule::srStdForms);
             return ShownForm();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TForm* form = c.make();
        EXPECT_EQ(GetActiveWindow(), form->WindowHandle());
        EXPECT_EQ(TsSkinProvider::Of(*form), nullptr);
        EXPECT_FALSE(TacWindowHook::Instance().IsAdopted(form->WindowHandle()));
    }
    // Tag -97 lacks none of the bits; -99 lacks one.
    manager->SkinningRules = TacSkinningRules::All();
    EXPECT_EQ(TsSkinProvider::Of(*ShownForm(-97)), nullptr);
    EXPECT_NE(TsSkinProvider::Of(*ShownForm(-99)), nullptr);
}

TEST_F(FrameTest, AMessageBoxGetsTheDialogFrameAndItsCloseButtonWorks) {
    ui::TForm* owner = ShownForm();
    std::string difference = "not visited";
    bool adopted = false, registered = false;
    const int answer = ShowBoxAnd(owner->WindowHandle(), [&](HWND box) {
        adopted = TacWindowHook::Instance().IsAdopted(box);
        registered = TsSkinRegistry::HasDialog(box);
        difference = FrameDifference(box, *manager, "DIALOG", 1, L"Frame");
        ClickCaptionButton(box, PartsOf(box, 1, L"Frame").close);
    });
    EXPECT_TRUE(adopted);
    EXPECT_TRUE(registered);
    EXPECT_EQ(difference, "");
    EXPECT_NE(answer, IDABORT) << "the close button ended the box";
    EXPECT_TRUE(TsSkinRegistry::Dialogs().empty());
}

TEST_F(FrameTest, MessageBoxesKeepTheSystemLookWithoutTheStandardDialogsRule) {
    manager->SkinningRules.Exclude(TacSkinningRule::srStdDialogs);
    ui::TForm* owner = ShownForm();
    bool adopted = true;
    ShowBoxAnd(owner->WindowHandle(), [&](HWND box) {
        adopted = TacWindowHook::Instance().IsAdopted(box);
        PostOk(box);
    });
    EXPECT_FALSE(adopted);
    EXPECT_NE(TsSkinProvider::Of(*owner), nullptr) << "forms stay skinned";
}

// Boxes are ended from their own initialisation, before they are shown:
// made, adopted, destroyed and freed as shown ones are, without waiting for
// the screen.
int gAdoptedAtInit = 0;
LRESULT CALLBACK EndAtInit(int code, WPARAM wp, LPARAM lp) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (code == HC_ACTION && message->message == WM_INITDIALOG) {
        gAdoptedAtInit += TacWindowHook::Instance().IsAdopted(message->hwnd) ? 1 : 0;
        EndDialog(message->hwnd, IDOK);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The frame of a message box (caption, system menu, modal frame), no
// controls; templates start on a DWORD boundary.
struct alignas(4) BoxTemplate {
    DLGTEMPLATE dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 10, 10, 200, 80};
    WORD menu = 0, windowClass = 0, title = 0;
};

// A thousand windows of the message boxes' class made and destroyed (each
// real message box costs this platform seconds of its own, so real boxes
// are fewer): the list of adopted windows returns to its size, and no
// handle, GDI or window-manager object is left behind.
TEST_F(FrameTest, AThousandMessageBoxDialogsLeaveNoAdapterAndNoHandleBehind) {
    constexpr int kDialogs = 1000;
    constexpr int kBoxes = 10;
    ui::TForm* owner = ShownForm();
    ShowBoxAnd(owner->WindowHandle(), PostOk);  // the first box loads what every box uses
    const size_t adopted = TacWindowHook::Instance().AdoptedCount();
    zz::test::LeakMeter meter;

    static const BoxTemplate boxTemplate;
    int adoptedDialogs = 0;
    for (int i = 0; i < kDialogs; ++i) {
        HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &boxTemplate.dialog, owner->WindowHandle(),
                                                 &NoDialogProc, 0);
        adoptedDialogs += TacWindowHook::Instance().IsAdopted(dialog) ? 1 : 0;
        meter.Sample();
        DestroyWindow(dialog);
    }
    gAdoptedAtInit = 0;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &EndAtInit, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    for (int i = 0; i < kBoxes; ++i)
        MessageBoxW(owner->WindowHandle(), L"\uC7AC\uC0DD \uD6C4 \uC0AC\uC6A9\uD558\uC2ED\uC2DC\uC624.", L"Frame",
                    MB_OK);
    UnhookWindowsHookEx(hook);
    app.ProcessMessages();

    EXPECT_EQ(adoptedDialogs, kDialogs);
    EXPECT_EQ(gAdoptedAtInit, kBoxes);
    EXPECT_EQ(TacWindowHook::Instance().AdoptedCount(), adopted);
    EXPECT_TRUE(TsSkinRegistry::Dialogs().empty());
    EXPECT_TRUE(meter.NothingLeft());
}

TEST_F(FrameTest, RemovingTheSkinRemovesTheHookAndEveryAdapter) {
    ui::TForm* form = ShownForm();
    ASSERT_NE(TsSkinProvider::Of(*form), nullptr);
    manager->SetActive(false);
    EXPECT_FALSE(TacWindowHook::Instance().CreationHookInstalled());
    EXPECT_EQ(TacWindowHook::Instance().AdoptedCount(), 0u);
    EXPECT_EQ(TsSkinProvider::Of(*form), nullptr);
    EXPECT_FALSE(TsSkinRegistry::HasForm(form));
    manager->SetActive(true);
    EXPECT_TRUE(TacWindowHook::Instance().CreationHookInstalled());
    ui::TForm* next = ShownForm();
    EXPECT_NE(TsSkinProvider::Of(*next), nullptr);
}

TEST_F(FrameTest, AFormFreedBeforeTheHookLeavesTheListAndTheRegistry) {
    ui::TForm* form = ShownForm();
    ASSERT_TRUE(TacWindowHook::Instance().IsAdopted(form->WindowHandle()));
    const size_t before = TacWindowHook::Instance().AdoptedCount();
    std::erase(forms, form);
    delete form;
    EXPECT_EQ(TacWindowHook::Instance().AdoptedCount(), before - 1);
    EXPECT_FALSE(TsSkinRegistry::HasForm(form));
}

namespace {

class NoTitleSectionTest : public FrameTest {
protected:
    TacBytes Package() override { return PackageWithOptions({{"[FORMTITLE]", "[FORMTITLE-GONE]"}}); }
};

}  // namespace

TEST_F(NoTitleSectionTest, FramesFallBackToTheSystemLookAndTheProgramRunsOn) {
    ui::TForm* reference = ShownForm(kNoSkinTag);
    ASSERT_EQ(TsSkinProvider::Of(*reference), nullptr);
    const TsBitmap system = WindowOnScreen(reference->WindowHandle());
    reference->Hide();
    ui::TForm* form = ShownForm();
    TsSkinProvider* provider = TsSkinProvider::Of(*form);
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->Frame(), nullptr);
    EXPECT_FALSE(provider->Frame()->Skinned());
    // No region: the platform (or the window manager) keeps drawing the frame.
    platform::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRgn(form->WindowHandle(), region.get()), ERROR);
    ASSERT_EQ(GetActiveWindow(), form->WindowHandle());
    const TsRect title{0, 0, WindowSize(form->WindowHandle()).cx, ExtentsOf(form->WindowHandle()).Top};
    EXPECT_EQ(FirstDifference(Region(WindowOnScreen(form->WindowHandle()), title), Region(system, title)), "");
    bool adopted = false;
    ShowBoxAnd(form->WindowHandle(), [&](HWND box) {
        adopted = TacWindowHook::Instance().IsAdopted(box);
        PostOk(box);
    });
    EXPECT_TRUE(adopted);
}
