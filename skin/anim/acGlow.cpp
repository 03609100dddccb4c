/*
 * Shows a glow around a hovered skinned control as a separate layered popup window painted from
 * the skin's GLOW0 mask. UpdateGlow decides from mouse state whether a control's glow opens or
 * closes. OpenGlow appends a TacGlowEffect to a process-wide list and returns its index, which the
 * control keeps in GlowSlot; CloseGlow frees that entry and drops empty entries at the end so
 * indexes are reused. TacGlowEffect sizes its image from the control plus the mask margins and
 * cuts it to the part the parents leave visible. It then hands the image to its window in one
 * UpdateLayeredWindow call.
 */
#include "skin/anim/acGlow.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "skin/paint/sBorderImage.h"

namespace zz::skin {
namespace {

constexpr wchar_t kGlowClass[] = L"ZzGlowWindow";
constexpr LONG_PTR kGlowTag = -98;

// A shown glow and the common data whose GlowSlot names it (borrowed: the
// common data closes its glow before it goes, which clears the entry).
struct GlowEntry {
    std::unique_ptr<TacGlowEffect> Effect;
    TsCommonData* Holder = nullptr;
};

// Whatever is still shown at program end is closed, and the manager no
// longer asks this list to close anything.
struct GlowList {
    std::vector<GlowEntry> Entries;
    ~GlowList();
};

std::vector<GlowEntry>& Glows() {
    static GlowList glows;
    return glows.Entries;
}

// Slots are reused once the glows after them are gone, so a slot left in a
// control after its glow closed would later close another control's glow.
void ReleaseEntry(GlowEntry& entry, int index) {
    if (entry.Holder && entry.Holder->GlowSlot == index) entry.Holder->GlowSlot = -1;
    entry.Holder = nullptr;
    entry.Effect.reset();
}

// The glow lies over other windows but must never take the mouse from the
// control it surrounds.
LRESULT CALLBACK GlowWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcW(wnd, msg, wp, lp);
}

void RegisterGlowClass() {
    // Registration runs once per process; if it fails, CreateWindowExW fails too, the effect has
    // no window and Show does nothing.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = GlowWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kGlowClass;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);

// Both functions are looked up when needed: neither exists on every system
// the program runs on.
bool IsWow64() {
    auto fn = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow = FALSE;
    return fn && fn(GetCurrentProcess(), &wow) && wow;
}

bool CompositionEnabled() {
    // The library is loaded and freed on each call; a missing library or function reads as
    // composition off.
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (!dwm) return false;
    auto fn = reinterpret_cast<DwmIsCompositionEnabledFn>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
    BOOL enabled = FALSE;
    const bool on = fn && SUCCEEDED(fn(&enabled)) && enabled;
    FreeLibrary(dwm);
    return on;
}

bool MouseOverWindow(HWND wnd) {
    POINT p;
    if (!GetCursorPos(&p)) return false;
    RECT r;
    GetWindowRect(wnd, &r);
    return PtInRect(&r, p) != FALSE;
}

// The visible part of the window in its own coordinates: its rectangle cut
// by every parent's client area.
RECT VisiblePart(HWND wnd) {
    RECT visible;
    GetWindowRect(wnd, &visible);
    const POINT origin{visible.left, visible.top};
    // The loop climbs while the window just passed is a child, so the first non-child ancestor's
    // client area is the last one applied. Example: a window at screen (100,100)-(200,150) whose
    // parent client is (0,0)-(150,400) keeps (100,100)-(150,150), which the offset turns into
    // (0,0)-(50,50).
    for (HWND parent = GetParent(wnd); parent && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD);
         wnd = parent, parent = GetParent(parent)) {
        RECT client;
        GetClientRect(parent, &client);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        IntersectRect(&visible, &visible, &client);
    }
    OffsetRect(&visible, -origin.x, -origin.y);
    return visible;
}

}  // namespace

TacGlowEffect::TacGlowEffect(TsSkinManager& manager, int maskIndex, int margin)
    : manager_(&manager), maskIndex_(maskIndex), margin_(margin) {
    RegisterGlowClass();
    window_.reset(CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kGlowClass, L"", WS_POPUP, 0, 0,
                                  0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (window_) SetWindowLongPtrW(window_.get(), GWLP_USERDATA, kGlowTag);
}

void TacGlowEffect::BuildGlowImage(int width, int height) {
    image_ = std::make_unique<TsDibSection>(std::max(width, 0), std::max(height, 0), 32);
    if (!image_->Valid()) return;
    TsBitmap& bmp = image_->Pixels();
    // Zeroed pixels are fully transparent, so only what the mask paints shows; a negative size
    // clamps to zero, and the invalid image ends the show.
    std::memset(bmp.Bits(), 0, bmp.ByteSize());
    PaintBorderImage(bmp, bmp.Bounds(), false, false, 0, manager_->Skin(), maskIndex_, TsParentCacheInfo{});
}

void TacGlowEffect::CutToClip(const RECT& screen, const RECT& clip, int& left, int& top) {
    const int cw = screen.right - screen.left, ch = screen.bottom - screen.top;
    const int clipW = clip.right - clip.left, clipH = clip.bottom - clip.top;
    left = top = 0;
    // A clip the size of the window hides nothing, and the image stays whole.
    if (clipW == cw && clipH == ch) return;
    const int wl = manager_->MarginLeft(maskIndex_), wt = manager_->MarginTop(maskIndex_);
    const int wr = manager_->MarginRight(maskIndex_), wb = manager_->MarginBottom(maskIndex_);
    const int gw = image_->Pixels().Width(), gh = image_->Pixels().Height();
    // Offsets count in glow-image columns. With cw 100, wl and wr 10 and margin 2, the image is
    // 116 wide. A clip of 30..70 drops 38 columns on each side and keeps 40, the clip's width. A
    // clip of 0..60 drops 48 on the right and keeps the left glow: 68 columns.
    left = clip.left != 0 ? wl + clip.left - margin_ : 0;
    top = clip.top != 0 ? wt + clip.top - margin_ : 0;
    const int right = clip.right == cw ? 0 : left != 0 ? gw - left - clipW : cw + wr - clipW - margin_;
    const int bottom = clip.bottom == ch ? 0 : top != 0 ? gh - top - clipH : ch + wb - clipH - margin_;
    const int w = gw - left - right, h = gh - top - bottom;
    auto cut = std::make_unique<TsDibSection>(std::max(w, 0), std::max(h, 0), 32);
    // An invalid cut replaces the image, so the caller's Valid check stops the show.
    if (!cut->Valid()) {
        image_ = std::move(cut);
        return;
    }
    const TsBitmap& from = image_->Pixels();
    TsBitmap& to = cut->Pixels();
    for (int y = 0; y < to.Height(); ++y)
        if (y + top >= 0 && y + top < from.Height() && left >= 0 && left + to.Width() <= from.Width())
            std::memcpy(to.Row(y), from.Pixel(left, y + top), size_t(to.Width()) * 4);
    image_ = std::move(cut);
}

void TacGlowEffect::Show(const RECT& screen, const RECT& clip, HWND owner) {
    if (!window_) return;
    const int wl = manager_->MarginLeft(maskIndex_), wt = manager_->MarginTop(maskIndex_);
    const int wr = manager_->MarginRight(maskIndex_), wb = manager_->MarginBottom(maskIndex_);
    const int cw = screen.right - screen.left, ch = screen.bottom - screen.top;
    BuildGlowImage(cw + wl + wr - 2 * margin_, ch + wt + wb - 2 * margin_);
    if (!image_ || !image_->Valid()) return;
    int left = 0, top = 0;
    CutToClip(screen, clip, left, top);
    if (!image_->Valid()) return;
    const SIZE size{image_->Pixels().Width(), image_->Pixels().Height()};
    // With screen.left 500, wl 10 and margin 2, the window starts at 492, then moves right by any
    // columns the cut dropped.
    POINT at{screen.left + margin_ - wl + left, screen.top + margin_ - wt + top};
    const bool topmost = owner && (GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(window_.get(), topmost ? HWND_TOPMOST : HWND_TOP, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
    platform::WindowDc screenDc(nullptr);
    platform::UniqueMemoryDc dc(CreateCompatibleDC(screenDc.get()));
    platform::ScopedSelect select(dc.get(), image_->Handle());
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Pending GDI drawing into the DIB must finish before its bits are copied to the window.
    GdiFlush();
    UpdateLayeredWindow(window_.get(), screenDc.get(), &at, const_cast<SIZE*>(&size), dc.get(), &source, 0, &blend,
                        ULW_ALPHA);
    ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
    // The layered window keeps its own copy of what it was given, so the image is not needed
    // afterwards.
    image_.reset();
}

bool GlowingAllowed(const TsSkinManager& manager) {
    if (!manager.AllowGlowing || !LayeredWindowsSupported()) return false;
    return !IsWow64() || CompositionEnabled();
}

int OpenGlow(const RECT& screen, const RECT& clip, const std::string& section, TsSkinManager& manager, HWND owner,
             int margin) {
    if (!TsCommonHooks::HideGlow) InstallGlowHooks();
    if (!LayeredWindowsSupported()) return -1;
    const int mask = manager.FindMask(manager.FindSection(section), section, "GLOW0");
    if (mask < 0) return -1;
    auto& glows = Glows();
    // The new entry is always appended, so its slot is the last index; a hole in the middle is
    // reused only after every entry after it is gone.
    glows.push_back({std::make_unique<TacGlowEffect>(manager, mask, margin)});
    glows.back().Effect->Show(screen, clip, owner);
    return int(glows.size()) - 1;
}

void CloseGlow(int index) {
    auto& glows = Glows();
    if (index < 0 || index >= int(glows.size())) return;
    ReleaseEntry(glows[size_t(index)], index);
    while (!glows.empty() && !glows.back().Effect) glows.pop_back();
}

void CloseAllGlows() {
    auto& glows = Glows();
    for (size_t i = 0; i < glows.size(); ++i) ReleaseEntry(glows[i], int(i));
    glows.clear();
}

GlowList::~GlowList() {
    // The closer is cleared first so the manager cannot call CloseAllGlows on a list being
    // destroyed.
    TsSkinManager::SetGlowCloser(nullptr);
    for (size_t i = 0; i < Entries.size(); ++i) ReleaseEntry(Entries[i], int(i));
}

int OpenGlowCount() {
    const auto& glows = Glows();
    return int(
        std::count_if(glows.begin(), glows.end(), [](const GlowEntry& g) { return g.Effect && g.Effect->Window(); }));
}

HWND GlowWindowAt(int index) {
    const auto& glows = Glows();
    if (index < 0 || index >= int(glows.size()) || !glows[size_t(index)].Effect) return nullptr;
    return glows[size_t(index)].Effect->Window();
}

void UpdateGlow(TsCommonData& data, bool clicked) {
    TsSkinManager* manager = data.SkinManager();
    const TsGeneralData* section = data.Section();
    if (!TsCommonHooks::HideGlow) InstallGlowHooks();
    if (!manager || !GlowingAllowed(*manager) || !section || section->GlowCount < 1) return;
    const HWND wnd = data.Window();
    if (!wnd) return;
    const bool held = GetCapture() == wnd && (GetKeyState(VK_LBUTTON) & 0x8000);
    // The glow closes when the common data or the cursor says the mouse has left, while a press
    // holds capture, or on a click while it shows; CloseGlow ignores slot -1.
    if (!data.MouseOver || !MouseOverWindow(wnd) || held || (clicked && data.GlowSlot >= 0)) {
        CloseGlow(data.GlowSlot);
        data.GlowSlot = -1;
        return;
    }
    if (data.GlowSlot >= 0) return;
    RECT screen;
    GetWindowRect(wnd, &screen);
    data.GlowSlot = OpenGlow(screen, VisiblePart(wnd), data.SkinSection(), *manager, GetAncestor(wnd, GA_ROOT),
                             section->GlowMargin);
    // Recording the holder lets ReleaseEntry clear GlowSlot when the glow is closed from
    // elsewhere.
    if (data.GlowSlot >= 0) Glows()[size_t(data.GlowSlot)].Holder = &data;
}

void InstallGlowHooks() {
    // These replace whatever the hooks held; OpenGlow and UpdateGlow test HideGlow to learn
    // whether this has run.
    TsCommonHooks::HideGlow = [](int slot) { CloseGlow(slot); };
    TsCommonHooks::HideAllGlows = [] { CloseAllGlows(); };
    TsCommonHooks::ShowGlow = [](TsCommonData& data) { UpdateGlow(data, false); };
    TsSkinManager::SetGlowCloser(&CloseAllGlows);
}

}  // namespace zz::skin
