#pragma once
// Small skinned controls for the tests: a windowed container and a
// windowless child, each with its common data and the common message handling.
#include <memory>

#include "skin/controlbase/sBackground.h"
#include "skin/controlbase/sCommonData.h"
#include "skin/manager/sSkinManager.h"

namespace zz::skin::test {

// A manager holding the committed internal skin (copied next to the test).
std::unique_ptr<TsSkinManager> InternalSkinManager();

class TTestPanel : public ui::TWinControl, public IacSkinnedControl {
public:
    TTestPanel(ui::TComponent* owner, const std::string& section, int code = 51);
    TsCommonData* SkinData() override { return &data_; }
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override;
    // Paints the section into the cache as a control of this kind would.
    void RebuildCache();

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    TsCommonData data_;
};

class TTestGraphic : public ui::TControl, public IacSkinnedControl {
public:
    TTestGraphic(ui::TComponent* owner, const std::string& section, int code = 92);
    TsCommonData* SkinData() override { return &data_; }
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override;

private:
    TsCommonData data_;
};

}  // namespace zz::skin::test
