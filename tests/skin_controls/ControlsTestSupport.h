#pragma once
// Real skinned controls on a shown form under Wine: a manager with the
// internal skin (or a variant of it), the player's strip panel, and the
// independent route the tests compare the controls' caches with: the
// section painters run offline on a bitmap of the same size and state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skin/controls/sPanel.h"
#include "skin/data/acSkinPack.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/manager/sSkinManager.h"
#include "ScreenPixels.h"
#include "TestSkinManager.h"
#include "skin/paint/sSectionPaint.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace zz::skin::test {

using TextChanges = std::vector<std::pair<std::string, std::string>>;

// The internal package with its options text changed.
TacBytes PackageWithOptions(const TextChanges& changes);
TacBytes InternalPackage();

// The section as the painters take it, looked up in the manager's tables.
TsSectionRef SectionRef(const TsSkinManager& manager, const char* name);

// The window's pixels as they are on the screen.
TsBitmap ScreenPixels(HWND wnd);
// Handles messages until every running fade has shown its last frame.
void FinishFades();
// A copy of the 24-bit cache of a control.
TsBitmap CacheOf(TsCommonData& data);

// Sends the mouse to a point of the control's window, with the cursor put
// there first so that the platform's leave tracking agrees.
void MouseMoveTo(HWND wnd, int x, int y);
void MouseMessage(HWND wnd, UINT msg, int x, int y);
void KeyMessage(HWND wnd, UINT msg, WORD key);

// A shown form with the player's strip panel: "PANEL", 357 x 35.
class StripTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual TacBytes Package() { return InternalPackage(); }
    // Lets running fades end, then paints everything that is invalid now.
    void Flush();
    TsParentCacheInfo PanelBackground();

    ui::TApplication app;
    std::unique_ptr<TsSkinManager> manager;
    ui::TForm* form = nullptr;
    TsPanel* panel = nullptr;
    TsAlphaImageList* images = nullptr;
};

// One opaque 16 x 16 icon per colour.
void AddSolidIcons(TsAlphaImageList& list, const std::vector<TColor>& colours);

}  // namespace zz::skin::test
