/*
 * Skins owner-drawn popup menus on Windows. It sets owner drawing on the application's popup
 * menus, adds measure and draw handlers to their items, and paints each item from a cached
 * per-popup background. Each record is keyed by the popup's first visible item. Measuring that
 * item drops the old record and marks it pending. When the subclassed popup window is about to
 * show, it builds the new background and cuts its window region. Drawing copies border strips and
 * the item face onto the menu DC. Switching off undoes only what this object set.
 */
#include "skin/menus/sSkinMenus.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "skin/imagelist/acAlphaImageList.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sWindowAdoption.h"
#include "skin/paint/sSectionPaint.h"
#include "platform/Text.h"
#include "ui/Application.h"
#include "ui/ImageList.h"

namespace zz::skin {

// One popup's background, keyed by the popup's first item.
struct TsSkinableMenus::TPopupRecord {
    // Compared by address only; Notification drops the record when this item goes.
    const ui::TMenuItem* Key = nullptr;
    TsPopupBackground Background;
    // Set when the record is built for a showing window or attached in DrawItem; AttachToWindow
    // uses it so a window is shaped once per record.
    HWND Window = nullptr;
    // The background once more in a DC, for the border strips.
    std::unique_ptr<TsDibSection> Surface;
    // Built lazily by SurfaceDcOf.
    platform::UniqueMemoryDc SurfaceDc;
    // Item faces are painted in bitmaps kept by size: every item of a
    // column has the same width, so a popup needs one or two.
    struct TFace {
        std::unique_ptr<TsDibSection> Bitmap;
        platform::UniqueMemoryDc Dc;
    };
    // Keyed by (width, height).
    std::map<std::pair<int, int>, TFace> Faces;

    TFace& FaceOf(int width, int height) {
        // operator[] adds an empty entry for a new size, and a null Dc marks it as not built yet.
        TFace& face = Faces[{width, height}];
        if (face.Dc) return face;
        face.Bitmap = std::make_unique<TsDibSection>(width, height, 24);
        platform::WindowDc screen(nullptr);
        face.Dc.reset(CreateCompatibleDC(screen.get()));
        // Stays selected for the record's life; deleting the DC lets it go.
        SelectObject(face.Dc.get(), face.Bitmap->Handle());
        return face;
    }
};

namespace {

// The window class name that IsPopupWindow compares against.
constexpr wchar_t kPopupClass[] = L"#32768";

// Popup menus among the components `owner` owns, at any depth.
void CollectMenus(const ui::TComponent& owner, std::vector<ui::TPopupMenu*>& menus) {
    // A component that is being destroyed is skipped together with everything it owns, because the
    // recursion comes after the skip.
    for (ui::TComponent* component : owner.Components()) {
        if (component->IsDestroying()) continue;
        if (auto* menu = dynamic_cast<ui::TPopupMenu*>(component)) menus.push_back(menu);
        CollectMenus(*component, menus);
    }
}

std::vector<ui::TPopupMenu*> ApplicationMenus() {
    std::vector<ui::TPopupMenu*> menus;
    // Without an application object the list is empty and nothing is switched on.
    if (ui::Application) CollectMenus(*ui::Application, menus);
    return menus;
}

bool IsPopupWindow(HWND window) {
    // Longer class names come back cut to 15 characters and so never equal the six-character popup
    // class name.
    wchar_t name[16] = {};
    return window && GetClassNameW(window, name, 16) && std::wstring_view(name) == kPopupClass;
}

BOOL CALLBACK RememberVisiblePopup(HWND window, LPARAM out) {
    // Keeps overwriting the result and never stops the enumeration, so the last visible popup
    // enumerated wins.
    if (IsPopupWindow(window) && IsWindowVisible(window)) *reinterpret_cast<HWND*>(out) = window;
    return TRUE;
}

BOOL CALLBACK FindHiddenPopup(HWND window, LPARAM out) {
    if (!IsPopupWindow(window) || IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    // Returning FALSE ends the enumeration at the first hidden popup.
    return FALSE;
}

// The popup window an item is drawn on: the DC's window when the platform
// tells, else the visible popup window of this thread shown last.
HWND PopupWindowOf(HDC dc) {
    // WindowFromDC can give some other window or none; only a popup-class window is accepted.
    if (HWND window = WindowFromDC(dc); IsPopupWindow(window)) return window;
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &RememberVisiblePopup, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The popup window the platform has made for the menu being measured and
// not shown yet: the topmost hidden popup window of this thread.
HWND HiddenPopupWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindHiddenPopup, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Where (0, 0) of the window's client area lies in window coordinates.
POINT ClientOrigin(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // A frame at (100, 200) whose client origin lies at screen (103, 203) gives (3, 3).
    return {origin.x - frame.left, origin.y - frame.top};
}

COLORREF SectionFontColor(const TsSkinTables& skin, int section, bool hot) {
    const TsGeneralData* data = skin.Section(section);
    // Without the section, the system menu text colours are used.
    if (!data) return GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    return COLORREF(ResolvedColor(hot ? data->HotFontColor[0] : data->FontColor[0]));
}

const ui::TMenuItem* FirstVisibleItem(const ui::TPopupMenu& menu) {
    for (const ui::TMenuItem* item : menu.Items())
        if (item->Visible) return item;
    return nullptr;
}

const ui::TMenuItem* LastVisibleItem(const ui::TPopupMenu& menu) {
    const auto& items = menu.Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->Visible) return *it;
    return nullptr;
}

// The font is selected only while "W" is measured; the item height is derived from that
// measurement.
int TextHeightOf(HDC dc, HFONT font) {
    platform::ScopedSelect select(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"W", 1, &size);
    return size.cy;
}

int TextWidthOf(HDC dc, HFONT font, const std::wstring& text) {
    // Empty text returns 0 without touching the DC.
    if (text.empty()) return 0;
    platform::ScopedSelect select(dc, font);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing, and DT_EXPANDTABS counts tabs the way the drawing
    // calls expand them.
    DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    return r.right - r.left;
}

TsRect ToTs(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// Created without an owner. Both fonts come from the system's menu font in the non-client metrics,
// with the bold copy used for default items.
TsSkinableMenus::TsSkinableMenus(TsSkinManager& manager) : ui::TComponent(nullptr), manager_(manager) {
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    menuFont_.reset(CreateFontIndirectW(&metrics.lfMenuFont));
    metrics.lfMenuFont.lfWeight = FW_BOLD;
    boldMenuFont_.reset(CreateFontIndirectW(&metrics.lfMenuFont));
}

TsSkinableMenus::~TsSkinableMenus() {
    // Switching off first restores the menus and empties the seam; then every popup-window
    // subclass is dropped.
    SwitchSkinning(false);
    ReleaseMenuWindows();
}

void TsSkinableMenus::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TComponent::Notification(component, operation);
    if (operation != ui::TOperation::opRemove) return;
    // The pointer is used only as a key or for comparison, so a component of any kind can be
    // removed from every list without checking its type.
    installed_.erase(static_cast<ui::TMenuItem*>(component));
    std::erase(menus_, static_cast<ui::TPopupMenu*>(component));
    if (component == pendingKey_) pendingKey_ = nullptr;
    std::erase_if(cache_, [component](const auto& record) { return record->Key == component; });
}

// A skin without the menu section keeps the system's menus.
bool TsSkinableMenus::SkinUsable() const {
    // Both the manager being active and the skin having "MAINMENU" are needed.
    const TsSkinTables& skin = manager_.Skin();
    return manager_.Active() && skin.FindSection("MAINMENU") >= 0;
}

void TsSkinableMenus::SwitchSkinning(bool on) {
    // Repeated calls with the same state do nothing, so the cache is cleared only when the state
    // changes.
    if (on == skinningOn_) return;
    skinningOn_ = on;
    ClearCache();
    if (on) {
        // When skinned popups are off or the skin is unusable, only the new state is recorded.
        if (!manager_.SkinnedPopups() || !SkinUsable()) return;
        for (ui::TPopupMenu* menu : ApplicationMenus()) SwitchMenuOn(*menu);
        // The seam is offered after the menus are switched on, so the hook only adopts popup
        // windows once items draw skinned.
        OfferToCreationHook(true);
        return;
    }
    // The seam is emptied before the menus are restored.
    OfferToCreationHook(false);
    // Only what was switched on is given back, so components that went
    // meanwhile are never looked at.
    for (ui::TPopupMenu* menu : std::exchange(menus_, {})) {
        menu->OwnerDraw = false;
        RemoveFreeNotification(menu);
    }
    for (auto& [item, installed] : std::exchange(installed_, {})) {
        // Only handlers this object installed are removed; handlers set by others stay.
        if (installed.Measure) item->OnMeasureItem = nullptr;
        if (installed.Draw) item->OnAdvancedDrawItem = nullptr;
        RemoveFreeNotification(item);
    }
}

void TsSkinableMenus::SwitchMenuOn(ui::TPopupMenu& menu) {
    menu.OwnerDraw = true;
    // A menu is registered and watched once, however often it is switched on.
    if (std::find(menus_.begin(), menus_.end(), &menu) == menus_.end()) {
        menus_.push_back(&menu);
        FreeNotification(&menu);
    }
    for (ui::TMenuItem* item : menu.Items()) InstallHandlers(*item);
}

// Handlers that are already set are kept.
void TsSkinableMenus::InstallHandlers(ui::TMenuItem& item) {
    TInstalled installed;
    if (!item.OnMeasureItem) {
        item.OnMeasureItem = [this](ui::TMenuItem* sender, HDC dc, int& w, int& h) { MeasureItem(sender, dc, w, h); };
        installed.Measure = true;
    }
    if (!item.OnAdvancedDrawItem) {
        item.OnAdvancedDrawItem = [this](ui::TMenuItem* sender, HDC dc, const RECT& rect,
                                         const ui::TOwnerDrawState& state) { DrawItem(sender, dc, rect, state); };
        installed.Draw = true;
    }
    // An item whose handlers were all set elsewhere is not recorded, so switching off never
    // touches it. A second call on an item this object already handles ends here too, keeping the
    // first record.
    if (!installed.Measure && !installed.Draw) return;
    installed_[&item] = installed;
    FreeNotification(&item);
}

void TsSkinableMenus::ClearCache() { cache_.clear(); }

int TsSkinableMenus::SkinBorderWidth() {
    // Computed on the first call, when the field is negative, and reused after that.
    if (skinBorderWidth_ < 0) {
        const TsSkinTables& skin = manager_.Skin();
        skinBorderWidth_ = zz::skin::SkinBorderWidth(skin, MenuSectionsOf(skin, ""));
    }
    return skinBorderWidth_;
}

TsMenuMetrics TsSkinableMenus::Metrics() const {
    TsMenuMetrics m;
    m.Margin = Margin;
    m.Spacing = Spacing;
    m.BorderWidth = BorderWidth;
    // The player's menus show no extra line.
    m.ExtraLineWidth = 0;
    return m;
}

TsIconSize TsSkinableMenus::IconSizeOf(const ui::TMenuItem& item) const {
    const ui::TPopupMenu* menu = item.Parent();
    // Items without a parent menu or image list get the default TsIconSize of 16x16.
    if (menu && menu->Images()) return {menu->Images()->Width(), menu->Images()->Height()};
    return {};
}

HFONT TsSkinableMenus::ItemFont(const ui::TMenuItem& item) {
    return item.Default ? boldMenuFont_.get() : menuFont_.get();
}

void TsSkinableMenus::MeasureItem(ui::TMenuItem* item, HDC dc, int& width, int& height) {
    if (!item || item->IsDestroying()) return;
    const ui::TPopupMenu* menu = item->Parent();
    // Measuring starts every showing of a popup: its old background is gone.
    if (menu && FirstVisibleItem(*menu) == item) {
        std::erase_if(cache_, [item](const auto& record) { return record->Key == item; });
        pendingKey_ = item;
        // A hidden popup window found here is subclassed so that it can be shaped before it shows.
        if (HWND hidden = HiddenPopupWindow()) Subclass(hidden);
    }
    const TsMenuItemKind kind = MenuItemKindOf(item->Caption);
    const TsIconSize icon = IconSizeOf(*item);
    const TsMenuMetrics metrics = Metrics();
    HFONT font = ItemFont(*item);
    // With a text height of 13, a 16x16 icon and Margin 2: max(16, 16) + 4 = 20.
    height = MenuItemHeight(kind, TextHeightOf(dc, font), icon, metrics);
    const std::wstring text = kind == TsMenuItemKind::Separator ? std::wstring() : item->Caption + item->ShortCutText;
    // A separator measures no text, so with a 16-wide icon and the default metrics it is 32 + 6 +
    // 6 = 44 wide.
    width = MenuItemWidth(TextWidthOf(dc, font, text), icon, metrics, true);
}

TsMenuSize TsSkinableMenus::ComputedPopupSize(const ui::TPopupMenu& menu) {
    std::vector<TsMenuCell> cells;
    // Measures with a screen DC. MeasureItem's first-item reset runs here as well, so pendingKey_
    // is set to this popup's first visible item.
    platform::WindowDc dc(nullptr);
    for (ui::TMenuItem* item : menu.Items()) {
        if (!item->Visible) continue;
        TsMenuCell cell;
        MeasureItem(item, dc.get(), cell.Width, cell.Height);
        cell.Break = item->Break;
        cells.push_back(cell);
    }
    return PopupSize(cells, Metrics());
}

TsSkinableMenus::TPopupRecord* TsSkinableMenus::RecordOf(const ui::TMenuItem* key) {
    for (auto& record : cache_)
        if (record->Key == key) return record.get();
    return nullptr;
}

// Any record with the same key is replaced. Records are held by unique_ptr, so the returned
// reference stays valid while other records are added, until this one is erased.
TsSkinableMenus::TPopupRecord& TsSkinableMenus::BuildRecord(const ui::TMenuItem* key, TsMenuSize size) {
    std::erase_if(cache_, [key](const auto& record) { return record->Key == key; });
    const TsSkinTables& skin = manager_.Skin();
    // Sections are looked up again for every record, with the icon-line section named by the
    // manager's menu support.
    const TsMenuSections sections = MenuSectionsOf(skin, platform::WideToAnsi(manager_.MenuSupport.IcoLineSkin));
    auto record = std::make_unique<TPopupRecord>();
    record->Key = key;
    record->Background = PaintPopupBackground(skin, sections, size.Width, size.Height,
                                              IconColumnWidth(IconSizeOf(*key), Metrics()), SkinBorderWidth(), 0);
    cache_.push_back(std::move(record));
    return *cache_.back();
}

TsSkinableMenus::TPopupRecord& TsSkinableMenus::PopupOf(const ui::TMenuItem& item, HWND window, const RECT& itemRect) {
    const ui::TPopupMenu* menu = item.Parent();
    // A parentless item keys its own record.
    const ui::TMenuItem* key = menu ? FirstVisibleItem(*menu) : &item;
    if (TPopupRecord* record = RecordOf(key)) return *record;
    TsMenuSize size{};
    if (window) {
        RECT r;
        GetWindowRect(window, &r);
        size = {r.right - r.left, r.bottom - r.top};
    } else {
        // Without the window the popup's size is worked out, and made to
        // hold the item at least, so that no part of it lacks a background.
        if (menu) size = ComputedPopupSize(*menu);
        // An item whose right edge is at 150 with BorderWidth 3 makes the popup at least 153 wide.
        size.Width = std::max<int>(size.Width, itemRect.right + BorderWidth);
        size.Height = std::max<int>(size.Height, itemRect.bottom + BorderWidth);
    }
    return BuildRecord(key, size);
}

void TsSkinableMenus::PopupShowing(HWND window, SIZE size) {
    // Nothing happens unless a popup was measured since its last showing and the loaded skin is
    // active.
    if (!pendingKey_ || !manager_.Skin().SkinData.Active) return;
    TPopupRecord& record = BuildRecord(pendingKey_, {size.cx, size.cy});
    // Cleared so that later size changes of the same window do not rebuild the background.
    pendingKey_ = nullptr;
    record.Window = window;
    ApplyRegion(record, window, size);
}

// The creation hook hands over popup windows as they are made, so each is
// shaped before it first shows. Without the hook a popup window is looked
// for while its items are measured, and at the latest when they are drawn.
void TsSkinableMenus::OfferToCreationHook(bool on) {
    TacPopupMenuSeam& seam = PopupMenuSeam();
    if (on) {
        // The lambdas capture this, so they are valid only while this object is the seam's owner.
        seam.AdoptMenuWindow = [this](HWND window) { Subclass(window); };
        seam.ReleaseMenuWindows = [this] { ReleaseMenuWindows(); };
        seam.Owner = this;
    } else if (seam.Owner == this) {
        seam = {};
    }
}

void TsSkinableMenus::Subclass(HWND window) {
    // Finding the map slot creates it when it is missing.
    auto& subclass = subclassed_[window];
    // A window that is still attached is not subclassed again.
    if (subclass && subclass->Attached()) return;
    subclass = std::make_unique<platform::WindowSubclass>();
    platform::WindowSubclass& s = *subclass;
    // s lives in the map's unique_ptr, so the reference captured in the callback keeps its address
    // while other windows are added.
    s.Attach(window, [this, &s](UINT msg, WPARAM wp, LPARAM lp) { return PopupMessage(s, msg, wp, lp); });
}

// The popup window draws nothing of its own under the skin's background,
// and its going ends every cached background.
LRESULT TsSkinableMenus::PopupMessage(const platform::WindowSubclass& subclass, UINT msg, WPARAM wp, LPARAM lp) {
    const HWND window = subclass.Window();
    switch (msg) {
    // Reporting the background as erased keeps the system from painting over it, and skipping
    // WM_NCPAINT leaves the frame unpainted.
    case WM_ERASEBKGND: return 1;
    case WM_NCPAINT: return 0;
    case WM_WINDOWPOSCHANGING: {
        // Shaping the window before it first shows costs far less than
        // reshaping a window on the screen.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
        // Only a move that shows the window and gives its size builds the background.
        if ((pos->flags & SWP_SHOWWINDOW) && !(pos->flags & SWP_NOSIZE)) PopupShowing(window, SIZE{pos->cx, pos->cy});
        break;
    }
    case WM_NCDESTROY: {
        // The default handling runs first, and its result is returned after the cache is cleared
        // and the subclass entry is dropped.
        const LRESULT result = subclass.CallNext(msg, wp, lp);
        ClearCache();
        ReleaseMenuWindow(window);
        return result;
    }
    default: break;
    }
    return subclass.CallNext(msg, wp, lp);
}

void TsSkinableMenus::ReleaseMenuWindow(HWND window) { subclassed_.erase(window); }

void TsSkinableMenus::ReleaseMenuWindows() { subclassed_.clear(); }

void TsSkinableMenus::AttachToWindow(TPopupRecord& record, HWND window) {
    // A null window, or the window already attached, leaves the record and the region as they are.
    if (!window || record.Window == window) return;
    record.Window = window;
    Subclass(window);
    RECT r;
    GetWindowRect(window, &r);
    ApplyRegion(record, window, SIZE{r.right - r.left, r.bottom - r.top});
}

void TsSkinableMenus::ApplyRegion(const TPopupRecord& record, HWND window, SIZE size) {
    // Starts from the whole window and subtracts each outer rectangle. Without any, only the
    // top-left pixel is subtracted.
    platform::UniqueRegion region(CreateRectRgn(0, 0, size.cx, size.cy));
    std::vector<TsRect> cuts = record.Background.OuterRects;
    if (cuts.empty()) cuts.push_back({0, 0, 1, 1});
    for (const TsRect& cut : cuts) {
        platform::UniqueRegion hole(CreateRectRgn(cut.Left, cut.Top, cut.Right, cut.Bottom));
        CombineRgn(region.get(), region.get(), hole.get(), RGN_DIFF);
    }
    // The window owns the region from here on.
    if (SetWindowRgn(window, region.get(), FALSE)) region.release();
}

// The border beside an item lies outside every item, so each item restores
// its share of it from the background: the top strip with the first item,
// the bottom strip with the last, the left and right strips beside itself.
void TsSkinableMenus::CopyBorderStrips(TPopupRecord& record, const ui::TMenuItem& item, HDC dc,
                                       const RECT& itemInWindow, POINT dcOrigin) {
    // Strips are in window coordinates and are clipped to the background. For a 200x300 background
    // and a first item at (3, 3, 197, 23), the strips are (0, 0, 200, 3) on top, (0, 3, 3, 23) on
    // the left and (197, 3, 200, 23) on the right.
    const TsBitmap& bg = record.Background.Pixels;
    const ui::TPopupMenu* menu = item.Parent();
    const int w = bg.Width(), h = bg.Height();
    std::vector<TsRect> strips;
    if (menu && FirstVisibleItem(*menu) == &item) strips.push_back({0, 0, w, itemInWindow.top});
    if (menu && LastVisibleItem(*menu) == &item) strips.push_back({0, itemInWindow.bottom, w, h});
    strips.push_back({0, itemInWindow.top, itemInWindow.left, itemInWindow.bottom});
    strips.push_back({itemInWindow.right, itemInWindow.top, w, itemInWindow.bottom});
    HDC surface = SurfaceDcOf(record);
    for (const TsRect& strip : strips) {
        const TsRect part = strip.Intersect(bg.Bounds());
        if (part.IsEmpty()) continue;
        // The destination is moved back into the DC's coordinates by subtracting the client
        // origin.
        BitBlt(dc, part.Left - dcOrigin.x, part.Top - dcOrigin.y, part.Width(), part.Height(), surface, part.Left,
               part.Top, SRCCOPY);
    }
}

HDC TsSkinableMenus::SurfaceDcOf(TPopupRecord& record) {
    // The DIB and its DC are built on first use and then kept with the record.
    if (record.SurfaceDc) return record.SurfaceDc.get();
    const TsBitmap& bg = record.Background.Pixels;
    record.Surface = std::make_unique<TsDibSection>(bg.Width(), bg.Height(), 24);
    CopyPixels(record.Surface->Pixels(), {0, 0}, bg, bg.Bounds());
    platform::WindowDc screen(nullptr);
    record.SurfaceDc.reset(CreateCompatibleDC(screen.get()));
    // Stays selected for the record's life; deleting the DC lets it go.
    SelectObject(record.SurfaceDc.get(), record.Surface->Handle());
    return record.SurfaceDc.get();
}

void TsSkinableMenus::DrawItem(ui::TMenuItem* item, HDC dc, const RECT& rect, const ui::TOwnerDrawState& state) {
    if (!item || !manager_.Active() || !manager_.Skin().SkinData.Active) return;
    // Empty or inverted item rectangles are not drawn.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    HWND window = PopupWindowOf(dc);
    // Without a window, the record is built from a computed popup size.
    TPopupRecord& record = PopupOf(*item, window, rect);
    AttachToWindow(record, window);
    // Item rectangles come in the DC's coordinates; the background is laid
    // out over the whole window.
    const POINT origin = window ? ClientOrigin(window) : POINT{0, 0};
    // rect (0, 0, 194, 20) with a client origin of (3, 3) gives (3, 3, 197, 23).
    const RECT inWindow{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
    // Strips are copied only when the window is known, because they need its client origin.
    if (window) CopyBorderStrips(record, *item, dc, inWindow, origin);
    switch (MenuItemKindOf(item->Caption)) {
    case TsMenuItemKind::Separator: PaintSeparator(dc, rect, inWindow, record); break;
    case TsMenuItemKind::Title: PaintTitle(*item, dc, rect, inWindow, record); break;
    case TsMenuItemKind::Normal: PaintNormalItem(*item, dc, rect, inWindow, state, record); break;
    }
}

void TsSkinableMenus::PaintSeparator(HDC dc, const RECT& rect, const RECT& inWindow, const TPopupRecord& record) {
    const TsSkinTables& skin = manager_.Skin();
    const TsMenuSections sections = MenuSectionsOf(skin, "");
    const TsMenuMetrics m = Metrics();
    const int width = rect.right - rect.left;
    TsDibSection face(width, rect.bottom - rect.top, 24);
    // Uses the default icon size, not the item's.
    const int columnRight = IconColumnWidth(TsIconSize{}, m);
    // With the default metrics, left = max(0 + 2 + 6, 24 + 2) = 26 and right = width - 10. When
    // left is not below right, no line is drawn.
    const int left = std::max(m.ExtraLineWidth + m.Margin + m.Spacing, columnRight + 2);
    const int right = width - m.ExtraLineWidth - 2 * m.Margin - m.Spacing;
    if (!PaintMenuDivider(skin, sections, record.Background.Pixels, ToTs(inWindow), left, right, face.Pixels())) {
        CopyPixels(face.Pixels(), {0, 0}, record.Background.Pixels, ToTs(inWindow));
        // Without a divider image, a grey row is drawn above a white row at the middle. For the
        // layout's 2-pixel height, y is 0.
        const int y = face.Pixels().Height() / 2 - 1;
        for (int x = left; x < right; ++x) {
            if (y >= 0) std::fill_n(face.Pixels().Pixel(x, y), 3, uint8_t(128));
            if (y + 1 < face.Pixels().Height()) std::fill_n(face.Pixels().Pixel(x, y + 1), 3, uint8_t(255));
        }
    }
    face.CopyTo(dc, rect.left, rect.top);
}

void TsSkinableMenus::PaintTitle(ui::TMenuItem& item, HDC dc, const RECT& rect, const RECT& inWindow,
                                 const TPopupRecord& record) {
    const TsSkinTables& skin = manager_.Skin();
    const TsMenuSections sections = MenuSectionsOf(skin, "");
    TsDibSection face(rect.right - rect.left, rect.bottom - rect.top, 24);
    PaintMenuTitleBand(skin, sections, record.Background.Pixels, ToTs(inWindow), 0, face.Pixels());
    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    {
        platform::ScopedSelect bitmap(mem.get(), face.Handle());
        // Titles use CaptionFont and the "TOOLBAR" text colour, centred, with access-key prefixes
        // hidden.
        platform::ScopedSelect font(mem.get(), CaptionFont.Handle());
        SetBkMode(mem.get(), TRANSPARENT);
        SetTextColor(mem.get(), SectionFontColor(skin, sections.Toolbar, false));
        const std::wstring text = TitleText(item.Caption);
        RECT r{0, 0, rect.right - rect.left, rect.bottom - rect.top};
        DrawTextW(mem.get(), text.c_str(), int(text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_HIDEPREFIX);
        // GdiFlush makes the GDI text reach the DIB's pixels before they are copied.
        GdiFlush();
    }
    face.CopyTo(dc, rect.left, rect.top);
}

void TsSkinableMenus::PaintNormalItem(ui::TMenuItem& item, HDC dc, const RECT& rect, const RECT& inWindow,
                                      const ui::TOwnerDrawState& state, TPopupRecord& record) {
    const TsSkinTables& skin = manager_.Skin();
    const TsMenuSections sections = MenuSectionsOf(skin, "");
    const TsMenuMetrics m = Metrics();
    const TsIconSize icon = IconSizeOf(item);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // An item is enabled only if the item itself and the owner-draw state both allow it, and only
    // an enabled item can be hot.
    const bool enabled = item.Enabled && !state.Disabled && !state.Grayed;
    const bool hot = enabled && (state.Selected || state.HotLight);
    // The face bitmap and its DC are reused for every item of this size in the popup.
    TPopupRecord::TFace& kept = record.FaceOf(width, height);
    TsDibSection& face = *kept.Bitmap;
    PaintMenuItemFace(skin, sections, record.Background.Pixels, ToTs(inWindow), hot ? 1 : 0, face.Pixels());

    ui::TCustomImageList* images = item.Parent() ? item.Parent()->Images() : nullptr;
    const bool hasImage = images && item.ImageIndex >= 0;
    // The check glyph is drawn only when there is no image to show instead.
    if (item.Checked && !hasImage) {
        const char* key = item.RadioItem ? "RADIOCHECKED" : "CHECK";
        int mask = skin.FindMask(sections.GlobalInfo, "GLOBALINFO", key);
        // Only a plain check falls back to "BOXCHECKED"; a radio item with no "RADIOCHECKED" mask
        // has no fallback.
        if (mask < 0 && !item.RadioItem) mask = skin.FindMask(sections.GlobalInfo, "GLOBALINFO", "BOXCHECKED");
        const int glyphHeight = skin.StateImageHeight(mask);
        DrawStateImage(face.Pixels(), {m.Margin, (height - glyphHeight) / 2}, hot ? 1 : 0,
                       TsParentCacheInfo::Over(face.Pixels()), skin, mask, true);
    }
    const TsPoint iconAt = IconPosition(height, icon);
    // Alpha image lists paint straight into the face's pixels; any other list draws through GDI on
    // the face's DC below.
    if (auto* alpha = dynamic_cast<TsAlphaImageList*>(images); alpha && hasImage)
        alpha->DrawImageFrame(face.Pixels(), iconAt.X, iconAt.Y, false, 1, 0, std::nullopt, 0, item.ImageIndex);

    {
        HDC canvas = kept.Dc.get();
        if (images && hasImage && !dynamic_cast<TsAlphaImageList*>(images))
            images->Draw(canvas, iconAt.X, iconAt.Y, item.ImageIndex, enabled);
        platform::ScopedSelect font(canvas, ItemFont(item));
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, SectionFontColor(skin, sections.MenuItem, hot));
        const UINT common =
            DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOCLIP | (state.NoAccel ? DT_HIDEPREFIX : 0);
        const TsCaptionText caption = CaptionForDrawing(item.Caption);
        // With a 16-wide icon and the default metrics, the caption starts at 16 + 4 + 6 = 26.
        RECT text{CaptionOffset(icon, m), 0, width, height};
        // A right-aligned caption overrides the component's Alignment.
        UINT align = caption.RightAligned                      ? DT_RIGHT
                     : Alignment == TAlignment::taRightJustify ? DT_RIGHT
                     : Alignment == TAlignment::taCenter       ? DT_CENTER
                                                               : DT_LEFT;
        DrawTextW(canvas, caption.Text.c_str(), int(caption.Text.size()), &text, common | align);
        if (!item.ShortCutText.empty()) {
            const int shortcutWidth = TextWidthOf(canvas, ItemFont(item), item.ShortCutText);
            // The shortcut is measured and placed so that it ends 8 pixels before the right edge:
            // for a 200-wide item and a 50-wide shortcut, it runs from 142 to 192.
            RECT shortcut{width - shortcutWidth - 8 - m.ExtraLineWidth, 0, width, height};
            DrawTextW(canvas, item.ShortCutText.c_str(), int(item.ShortCutText.size()), &shortcut, common);
        }
        if (OnDrawItem) OnDrawItem(&item, canvas, 2, state, RECT{0, 0, width, height});
        // GDI output is flushed before FadeDisabledItem reads the pixels directly, so the fade
        // covers the text and icon as well.
        GdiFlush();
    }
    // The background is read at the item's position in the window.
    if (!enabled) FadeDisabledItem(face.Pixels(), record.Background.Pixels, {inWindow.left, inWindow.top});
    BitBlt(dc, rect.left, rect.top, width, height, kept.Dc.get(), 0, 0, SRCCOPY);
}

void InstallMenuSkinning() {
    // Registers a maker that creates this class for a given manager; menu skinning is not set up
    // until this runs.
    SetMenuSkinningMaker([](TsSkinManager& manager) -> std::unique_ptr<IacMenuSkinning> {
        return std::make_unique<TsSkinableMenus>(manager);
    });
}

TsSkinableMenus* SkinableMenusOf(TsSkinManager& manager) {
    // Null when the manager has no menu skinning or its menu skinning is of another type.
    return dynamic_cast<TsSkinableMenus*>(manager.MenuSkinning());
}

}  // namespace zz::skin
