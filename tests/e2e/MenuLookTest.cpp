// The running player's skinned popup menus read from the screen: the list
// menu and the tray menu have the skin's rounded outline as their window
// region, and their icon column and hot item show the pixels the section
// painters give offline for the same skin package, pictures and size. The
// run writes the review sheet of both menus (menus.png in the working
// folder, kept as resources/review/menus.png).
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Desktops.h"
#include "PlayerInput.h"
#include "PlayerPictures.h"
#include "PlayerProcess.h"
#include "ScreenPixels.h"
#include "TempDir.h"
#include "platform/Handles.h"
#include "skin/imagelist/acAlphaImageList.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/manager/sSkinManager.h"
#include "skin/menus/sMenuLayout.h"
#include "skin/menus/sMenuPaint.h"
#include "skin/pixels/sBlend.h"
#include "tools/skinsheet/SheetPng.h"
#include "ui/Application.h"

using namespace e2e;
using namespace zz::skin;
using zz::skin::test::FirstDifference;
using zz::skin::test::ScreenOfClient;
using zz::skin::test::ScreenOfWindow;

namespace {

constexpr int kCaptionOffset = 26;  // 16 + 2 x 2 + 6: pixels left of it hold no text

// Items are as high as the menu font's "W" by 1.25, or the 16-pixel icon,
// plus two margins of 2.
int ItemHeight() {
    static int height = 0;
    if (height) return height;
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    platform::UniqueFont font(CreateFontIndirectW(&metrics.lfMenuFont));
    platform::WindowDc screen(nullptr);
    platform::ScopedSelect select(screen.get(), font.get());
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), L"W", 1, &size);
    height = MenuItemHeight(TsMenuItemKind::Normal, size.cy, {16, 16}, {});
    return height;
}

// The player's skin and pictures loaded here, and the menus as the
// painters draw them without text.
class MenuTwin {
public:
    MenuTwin() {
        app.Initialize();
        manager = TwinManager();
        images = std::make_unique<TsAlphaImageList>(nullptr);
        LoadPlayerPictures(*images);
    }

    // The popup of `size` with items of the given pictures from `firstItemTop`
    // down, item `hot` selected; only the part left of the captions.
    TsBitmap Look(SIZE size, POINT itemOrigin, int itemWidth, const std::vector<int>& pictures, int hot) {
        const TsSkinTables& skin = manager->Skin();
        const TsMenuSections sections = MenuSectionsOf(skin, "ICOLINE");
        TsPopupBackground bg =
            PaintPopupBackground(skin, sections, size.cx, size.cy, 24, SkinBorderWidth(skin, sections), 0);
        TsBitmap look = bg.Pixels.Clone();
        for (size_t i = 0; i < pictures.size(); ++i) {
            const TsRect item = RectOfSize(itemOrigin.x, itemOrigin.y + int(i) * ItemHeight(), itemWidth, ItemHeight());
            TsBitmap face = NewBitmap24(itemWidth, ItemHeight());
            PaintMenuItemFace(skin, sections, bg.Pixels, item, int(i) == hot ? 1 : 0, face);
            const TsPoint icon = IconPosition(ItemHeight(), {16, 16});
            images->DrawImageFrame(face, icon.X, icon.Y, false, 1, 0, std::nullopt, 0, pictures[i]);
            CopyPixels(look, {item.Left, item.Top}, face, {0, 0, kCaptionOffset, ItemHeight()});
        }
        return look;
    }

    ui::TApplication app;
    std::unique_ptr<TsSkinManager> manager;
    std::unique_ptr<TsAlphaImageList> images;
};

// Where the items of an open popup lie in its window: the platform keeps an
// equal margin round them, so it follows from the window's height.
struct PopupGeometry {
    SIZE size{};
    POINT itemOrigin{};
    int itemWidth = 0;
};

PopupGeometry GeometryOf(HWND popup, int itemCount) {
    RECT r;
    GetWindowRect(popup, &r);
    PopupGeometry g;
    g.size = {r.right - r.left, r.bottom - r.top};
    const int margin = (g.size.cy - itemCount * ItemHeight()) / 2;
    g.itemOrigin = {margin, margin};
    g.itemWidth = g.size.cx - 2 * margin;
    return g;
}

// The first pixel left of the captions where the screen and the twin differ.
std::string FirstDifferenceLeftOfCaptions(const TsBitmap& shown, const TsBitmap& twin, const PopupGeometry& g,
                                          int itemCount) {
    if (shown.Width() != twin.Width() || shown.Height() != twin.Height()) return "sizes differ";
    for (int y = g.itemOrigin.y; y < g.itemOrigin.y + itemCount * ItemHeight(); ++y)
        for (int x = g.itemOrigin.x; x < g.itemOrigin.x + kCaptionOffset; ++x)
            if (shown.ColorAt(x, y) != twin.ColorAt(x, y)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << ") is 0x" << std::hex << shown.ColorAt(x, y) << " instead of 0x"
                    << twin.ColorAt(x, y);
                return out.str();
            }
    return {};
}

bool HasRoundedRegion(HWND popup) {
    platform::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    return GetWindowRgn(popup, region.get()) == COMPLEXREGION && !PtInRegion(region.get(), 0, 0);
}

HWND OpenListMenu(PlayerProcess& player, HWND main) {
    HWND box = PlaylistBox(main);
    for (int attempt = 0; attempt < 5; ++attempt) {
        RightClickAt(box, {20, 40});
        if (HWND menu = player.WaitForWindow(L"#32768", L"", 2000)) return menu;
    }
    return nullptr;
}

// Selects the first item and waits for the menu to have painted it. A key
// that comes before the tracking loop runs is lost; Home selects the same
// item however often it arrives.
void MakeFirstItemHot(HWND popup) {
    for (int i = 0; i < 4; ++i) {
        PostMessageW(popup, WM_KEYDOWN, VK_HOME, 0);
        Sleep(250);
    }
}

TsBitmap SideBySide(const std::vector<TsBitmap>& shots) {
    int width = 8, height = 0;
    for (const TsBitmap& s : shots) width += s.Width() + 8, height = std::max(height, s.Height());
    TsBitmap sheet = NewBitmap24(width, height + 16);
    FillRectColor(sheet, sheet.Bounds(), 0x808080);
    int x = 8;
    for (const TsBitmap& s : shots) {
        CopyPixels(sheet, {x, 8}, s, s.Bounds());
        x += s.Width() + 8;
    }
    return sheet;
}

struct MenuCase {
    const char* name;
    HWND (*open)(PlayerProcess&, HWND);
    std::vector<int> pictures;
};

// Under Wine without a window manager, a right click that also activates
// the player raises the player's window over the popup menu the click has
// just opened, so the menu is hidden behind it. A user has clicked into the
// player before; so does the test, and the first popup of the program is
// then the one looked at.
void ActivatePlayer(HWND main) {
    ClickAt(PlaylistBox(main), {20, 40});
    WaitUntil([&] { return GetForegroundWindow() == main; }, 3000);
}

class MenuLook : public ::testing::TestWithParam<Desktop> {};

INSTANTIATE_TEST_SUITE_P(Desktops, MenuLook, BothDesktops(), DesktopName);

TEST_P(MenuLook, ListAndTrayMenusShowTheSkin) {
    TempDir dir;
    PlayerProcess player(dir.Path(), L"", GetParam());
    HWND main = player.MainWindow();
    ASSERT_TRUE(main);
    MenuTwin twin;
    ActivatePlayer(main);
    const MenuCase cases[] = {
        {"list menu", &OpenListMenu, {1, 9, 10, 11}},
        {"tray menu", &OpenTrayMenu, {8, 0, 1, 2, 4, 5, 6, 7, 12}},
    };
    std::vector<TsBitmap> shots;
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list's hint, shown where the mouse last rested, must not lie
        // over the menu.
        MoveMouseTo({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
        WaitUntil([&] { return !player.WaitForWindow(L"ZiduzuzHint", L"", 0); }, 3000);
        // A loaded machine may show the popup a moment before its items are
        // painted, or start the menu's tracking loop after the keys that
        // select the first item were posted: the first item is selected
        // again and the screen read again. And under Wine without a window
        // manager, the player's window may be raised over a menu it has just
        // opened when the click activates it late (see ActivatePlayer); the
        // platform's own window order still has the menu on top, so only the
        // screen tells, and such a menu is closed and opened again. A look
        // that never comes still fails.
        TsBitmap shown;
        std::string difference = "no menu opened";
        for (int opening = 0; opening < 3 && !difference.empty(); ++opening) {
            HWND popup = c.open(player, main);
            ASSERT_TRUE(popup);
            MakeFirstItemHot(popup);
            EXPECT_TRUE(HasRoundedRegion(popup));
            const int count = int(c.pictures.size());
            const PopupGeometry g = GeometryOf(popup, count);
            const TsBitmap look = twin.Look(g.size, g.itemOrigin, g.itemWidth, c.pictures, 0);
            shown = ScreenOfWindow(popup);
            difference = FirstDifferenceLeftOfCaptions(shown, look, g, count);
            for (int retry = 0; retry < 12 && !difference.empty(); ++retry) {
                PostMessageW(popup, WM_KEYDOWN, VK_HOME, 0);
                Sleep(250);
                shown = ScreenOfWindow(popup);
                difference = FirstDifferenceLeftOfCaptions(shown, look, g, count);
            }
            PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(popup) || !IsWindowVisible(popup); }, 5000));
        }
        shots.push_back(shown.Clone());
        EXPECT_EQ(difference, "");
    }
    EXPECT_TRUE(WritePng24(SheetName("menus", GetParam()), SideBySide(shots)));
    ExpectDesktopAsked(player, GetParam());
}

}  // namespace
