#pragma once
// The fixture of the frame tests: an application with the window-creation
// hook plugged in, a manager of the test's skin package, and the forms a
// test shows, freed in its tear-down.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../skin_controls/ControlsTestSupport.h"
#include "skin/forms/acDials.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace zz::skin::test {

class FormsUnderSkin : public ::testing::Test {
protected:
    void SetUp() override {
        app.Initialize();
        EnableAutomaticSkinning();
        manager = ManagerWith(Package());
        // Closing or minimising the main form would end or hide the whole
        // application: the forms under test are secondary ones.
        forms.push_back(app.CreateForm<ui::TForm>());
        forms.back()->Tag = kNoSkinTag;
    }
    void TearDown() override {
        for (ui::TForm* form : forms) delete form;
        manager.reset();
        SetWindowAdoption(nullptr);
    }
    virtual TacBytes Package() { return InternalPackage(); }

    // A form shown and made the active window, as the user would see it.
    template <typename T = ui::TForm>
    T* ShownForm(int tag = 0, const std::wstring& caption = L"Frame") {
        T* form = app.CreateForm<T>();
        forms.push_back(form);
        form->Tag = tag;
        form->SetCaption(caption);
        form->SetBounds(60, 60, 380, 300);
        form->Show();
        SetForegroundWindow(form->Handle());
        SetActiveWindow(form->Handle());
        app.ProcessMessages();
        return form;
    }

    ui::TApplication app;
    std::unique_ptr<TsSkinManager> manager;
    std::vector<ui::TForm*> forms;
};

}  // namespace zz::skin::test
