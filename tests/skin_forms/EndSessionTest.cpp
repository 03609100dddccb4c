// Log-off or shutdown reaching a skinned form: its provider turns the
// no-fade switch on and waits until the running fades have ended before the
// form answers the query; a form without a provider leaves the switch
// alone. The switch stays on for the rest of the process, so this file comes
// last in the suite.
#include <gtest/gtest.h>

#include <windows.h>

#include "../skin_controls/ControlsTestSupport.h"
#include "skin/anim/sFade.h"
#include "skin/controls/sButton.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sSkinProvider.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace zz::skin::test;

namespace {

ui::TForm* ShownForm(ui::TApplication& app, int tag) {
    ui::TForm* form = app.CreateForm<ui::TForm>();
    form->Tag = tag;
    form->SetBounds(60, 60, 380, 300);
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    app.ProcessMessages();
    return form;
}

}  // namespace

TEST(EndSession, TheProviderEndsRunningFadesBeforeTheFormAnswers) {
    ui::TApplication app;
    app.Initialize();
    EnableAutomaticSkinning();
    std::unique_ptr<TsSkinManager> manager = ManagerWith(InternalPackage());
    ui::TForm* first = ShownForm(app, 0);
    first->Tag = kNoSkinTag;  // the main form: closing it would end the application
    ui::TForm* plain = ShownForm(app, kNoSkinTag);
    ASSERT_EQ(TsSkinProvider::Of(*plain), nullptr);
    EXPECT_EQ(SendMessageW(plain->WindowHandle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_FALSE(NoFadeSwitch()) << "no provider, no switch";

    ui::TForm* form = ShownForm(app, 0);
    ASSERT_NE(TsSkinProvider::Of(*form), nullptr);
    auto* button = new TsButton(form);
    button->SetBounds(20, 20, 75, 25);
    button->SetParent(form);
    app.ProcessMessages();
    FinishFades();
    MouseMoveTo(button->WindowHandle(), 30, 12);
    ASSERT_GT(LiveAnimationTimers(), 0) << "a hover fade runs";

    EXPECT_EQ(SendMessageW(form->WindowHandle(), WM_QUERYENDSESSION, 0, 0), TRUE) << "the form answers";
    EXPECT_TRUE(NoFadeSwitch());
    EXPECT_EQ(LiveAnimationTimers(), 0);

    delete form;
    delete plain;
    delete first;
    manager.reset();
    SetWindowAdoption(nullptr);
}
