// The toolkit's check box on the platform's button: clicks go through the
// platform's cycle, and the box reads its state back from the button, the
// grey state included when AllowGrayed asks for a three-state button.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

using namespace ui;

namespace {

TEST(CheckBox, ClicksReadTheButtonsStateBack) {
    TApplication app;
    app.Initialize();
    TForm* form = app.CreateForm<TForm>();
    form->SetBounds(20, 20, 200, 100);
    auto* box = new TCheckBox(form);
    box->AllowGrayed = true;
    box->SetBounds(10, 10, 100, 20);
    box->SetParent(form);
    std::vector<TCheckBoxState> seen;
    box->OnClick = [&](TComponent*) { seen.push_back(box->State()); };
    form->Show();
    // A three-state button goes checked, grey, unchecked.
    for (int i = 0; i < 3; ++i) SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{TCheckBoxState::cbChecked, TCheckBoxState::cbGrayed,
                                                 TCheckBoxState::cbUnchecked}));
    EXPECT_FALSE(box->Checked());
    box->SetState(TCheckBoxState::cbGrayed);
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    delete form;
}

}  // namespace
