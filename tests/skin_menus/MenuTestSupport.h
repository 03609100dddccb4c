#pragma once
// Real popup menus on a shown form under Wine with a manager of the
// internal skin (or a variant of it): opening a menu and acting on it from
// inside its tracking loop, and painting one item alone into a bitmap.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin_controls/ControlsTestSupport.h"
#include "skin/menus/sSkinMenus.h"
#include "ui/Menus.h"

namespace zz::skin::test {

// What DrawAlone fills its bitmap with before the item is painted.
constexpr TColor kSentinel = 0x123456;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual TacBytes Package() { return InternalPackage(); }

    ui::TMenuItem* AddItem(const std::wstring& caption, int image, ui::TPopupMenu* to = nullptr);
    // Re-runs the manager's switch so that menus made after the skin
    // arrived are skinned as the player's are.
    void Reskin();
    TsSkinableMenus& Menus() { return *SkinableMenusOf(*manager); }

    // Opens `menu` at (x, y) and calls `whileOpen` from its tracking loop
    // once the popup window has painted; whileOpen closes the menu (keys or
    // EndMenu). Answers false when no popup window showed.
    bool RunWhileOpen(ui::TPopupMenu& target, const std::function<void(HWND popup)>& whileOpen);

    // The item painted alone at (10, 10) of a bitmap 20 pixels wider and
    // higher than `size`, filled with kSentinel first.
    TsBitmap DrawAlone(ui::TMenuItem& item, SIZE size, ui::TOwnerDrawState state = {});

    ui::TApplication app;
    std::unique_ptr<TsSkinManager> manager;
    ui::TForm* form = nullptr;
    TsAlphaImageList* images = nullptr;
    ui::TPopupMenu* menu = nullptr;
};

// Presses a key in an open popup menu.
void PressMenuKey(HWND popup, WORD key);
void TypeMenuChar(HWND popup, wchar_t ch);
// The menu font's height of "W", the text height items are measured with.
int MenuFontTextHeight();

}  // namespace zz::skin::test
