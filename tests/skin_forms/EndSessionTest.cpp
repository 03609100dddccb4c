// Log-off or shutdown reaching a skinned form: its provider turns the
// no-fade switch on and waits until the running fades have ended before the
// form answers the query; a form without a provider leaves the switch
// alone. The switch stays on for the rest of the process, so this file comes
// last in the suite.
#include <gtest/gtest.h>

#include <windows.h>

#include "FormsUnderSkin.h"
#include "skin/anim/sFade.h"
#include "skin/controls/sButton.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sSkinProvider.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace zz::skin::test;

namespace {

class EndSession : public FormsUnderSkin {};

}  // namespace

TEST_F(EndSession, TheProviderEndsRunningFadesBeforeTheFormAnswers) {
    ui::TForm* plain = ShownForm(kNoSkinTag);
    ASSERT_EQ(TsSkinProvider::Of(*plain), nullptr);
    EXPECT_EQ(SendMessageW(plain->WindowHandle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_FALSE(NoFadeSwitch()) << "no provider, no switch";

    ui::TForm* form = ShownForm();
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
}
