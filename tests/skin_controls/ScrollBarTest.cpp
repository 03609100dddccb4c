// The skinned scroll bar: its layout arithmetic, and on real windows under
// Wine its clicks, auto-repeat, dragging, keyboard, change events, the end
// of a press when the capture goes away, and its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/packwriter/acSkinPackWriter.h"
#include "skin_controlbase/SkinnedTestControls.h"
#include "skin/controls/sScrollBar.h"
#include "skin/paint/sSectionPaint.h"
#include "ui/Form.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

// ------------------------------------------------------- layout arithmetic

// The volume bar of the player: 155 pixels, arrows of 17, range 0..10.
TsScrollGeometry VolumeBar(int tracked, int min = 0, int max = 10, int page = 0) {
    // The range holds min, max, page and the same tracked value twice, as both position and
    // tracked position.
    TsScrollGeometry g;
    g.Length = 155;
    g.Thickness = 14;
    g.ArrowSize = 17;
    g.Range = {min, max, page, tracked, tracked};
    g.Tracked = tracked;
    return g;
}

// With a 14-pixel slider its left edge is centre - 7: centre 78 gives 71, and at position 0 centre
// 24 gives 17.
TEST(ScrollGeometryTest, SliderSitsWhereTheRangeRuleSays) {
    struct Case {
        int tracked, min, max, page;
        int centre, sliderLeft, sliderLength;
    } cases[] = {
        // 17 + 7 + round(107 / 10 * 5) = 17 + 7 + 54 (53.5 to even)
        {5, 0, 10, 0, 78, 71, 14},
        // position 0: the slider starts right after the first arrow
        {0, 0, 10, 0, 24, 17, 14},
        {10, 0, 10, 0, 131, 124, 14},
        // balance bar: 17 + 7 + round(107 / 20 * 10) = 17 + 7 + 54 (53.5)
        {0, -10, 10, 0, 78, 71, 14},
        // page 50 of 100: round(121 * 50 / 100) = 60 (60.5 to even);
        // 17 + 30 + round(61 / 50 * 0)
        {0, 0, 99, 50, 47, 17, 60},
        // a small page keeps the slider at 14 (round(12.1) = 12 < 14)
        {0, 0, 99, 10, 24, 17, 14},
        // one value only: centred, but starting after the first arrow
        {0, 0, 0, 0, 77, 17, 14},
    };
    // Each row builds a fresh geometry, so no case depends on the one before.
    for (const Case& c : cases) {
        const TsScrollGeometry g = VolumeBar(c.tracked, c.min, c.max, c.page);
        SCOPED_TRACE(testing::Message() << "tracked " << c.tracked << " range " << c.min << ".." << c.max);
        EXPECT_EQ(g.SliderCentre(), c.centre);
        EXPECT_EQ(g.SliderSpan().Left, c.sliderLeft);
        EXPECT_EQ(g.SliderLength(), c.sliderLength);
    }
}

// At position 0 the slider covers 17..30 and at position 5 71..84; the second arrow starts at 155
// - 17 = 138; 155 and -1 fall outside the bar.
TEST(ScrollGeometryTest, HitTestTableAlongTheVolumeBar) {
    struct Case {
        int tracked, along;
        TsScrollPart part;
    } cases[] = {
        {0, 0, TsScrollPart::FirstArrow},    {0, 16, TsScrollPart::FirstArrow},   {0, 17, TsScrollPart::Slider},
        {0, 30, TsScrollPart::Slider},       {0, 31, TsScrollPart::TrackAfter},   {0, 137, TsScrollPart::TrackAfter},
        {0, 138, TsScrollPart::SecondArrow}, {0, 154, TsScrollPart::SecondArrow}, {5, 70, TsScrollPart::TrackBefore},
        {5, 71, TsScrollPart::Slider},       {5, 84, TsScrollPart::Slider},       {5, 85, TsScrollPart::TrackAfter},
        {5, 155, TsScrollPart::None},        {5, -1, TsScrollPart::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeBar(c.tracked).HitTest(c.along, 5), c.part) << "tracked " << c.tracked << " at " << c.along;
    }
    EXPECT_EQ(VolumeBar(5).HitTest(78, 14), TsScrollPart::None);  // below the bar
}

// Values are offsets from min and are not held to the range: along 0 gives round(-24 x 10 / 107) =
// -2 and 154 gives round(130 x 10 / 107) = 12.
TEST(ScrollGeometryTest, PositionUnderThePointer) {
    // round((along - 17 - 7) * 10 / 107)
    struct Case {
        int along, offset;
    } cases[] = {{24, 0}, {131, 10}, {78, 5}, {29, 0}, {30, 1}, {0, -2}, {154, 12}};
    for (const Case& c : cases) EXPECT_EQ(VolumeBar(0).PositionAt(c.along), c.offset) << "at " << c.along;
    // Disabled, the pointer maps to 0 and the slider sits at 155 / 2 = 77, whatever the position.
    TsScrollGeometry disabled = VolumeBar(5);
    disabled.Enabled = false;
    EXPECT_EQ(disabled.PositionAt(131), 0);
    EXPECT_EQ(disabled.SliderCentre(), 77);
}

// Two arrows of 17 need 34 pixels; on 20 each arrow answers for half, 0..9 and 10..19.
TEST(ScrollGeometryTest, ShortBarsKeepArrowsApartAndDropTheSlider) {
    TsScrollGeometry g = VolumeBar(0);
    g.Length = 20;
    EXPECT_EQ(g.ArrowHitLength(), 10);
    EXPECT_FALSE(g.SliderFits());
    EXPECT_EQ(g.HitTest(9, 5), TsScrollPart::FirstArrow);
    EXPECT_EQ(g.HitTest(10, 5), TsScrollPart::SecondArrow);
    EXPECT_EQ(g.PositionAt(15), 0);  // no room to move the slider
}

// ------------------------------------------------------------ real windows

void Pump(int milliseconds) {
    // The tick difference is taken as an int, so the loop still ends when the tick count wraps.
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    while (int(end - GetTickCount()) > 0) {
        MSG msg;
        // Timers such as the repeat fire only while messages are dispatched here; messages sent
        // with SendMessageW run at once without this loop.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

class ScrollBarTest : public ::testing::Test {
protected:
    // The panel's cache is built before the bar is used, since the bar's picture reads from it;
    // arrow is the system arrow width used for the click positions.
    void SetUp() override {
        manager = test::InternalSkinManager();
        ASSERT_TRUE(manager->Skin().SkinData.Active);
        form = std::make_unique<ui::TForm>(nullptr);
        form->SetBounds(50, 50, 400, 200);
        panel = new test::TTestPanel(form.get(), "PANEL");
        panel->SetBounds(0, 0, 380, 100);
        panel->SetParent(form.get());
        bar = new TsScrollBar(form.get());
        bar->SetBounds(20, 30, 155, 14);
        bar->SetParent(panel);
        bar->SetParams(5, 0, 10);
        bar->SetPageSize(0);
        // Each change event records the position after the change.
        bar->OnChange = [this](ui::TComponent*) { changes.push_back(bar->Position()); };
        form->EndLoading();
        form->Handle();
        panel->RebuildCache();
        Pump(20);
        wnd = bar->Handle();
        arrow = GetSystemMetrics(SM_CXHSCROLL);
    }
    void TearDown() override {
        form.reset();
        manager.reset();
    }
    // Every mouse message goes at y = 7, the middle of the 14-pixel bar, and is handled before the
    // call returns.
    void Down(int x, int y = 7) { SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Up(int x, int y = 7) { SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Move(int x, int y = 7) { SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    // Key sends key down then key up, both synchronously.
    void Key(WORD key) {
        SendMessageW(wnd, WM_KEYDOWN, key, 0);
        SendMessageW(wnd, WM_KEYUP, key, 0);
    }

    std::unique_ptr<TsSkinManager> manager;
    std::unique_ptr<ui::TForm> form;
    test::TTestPanel* panel = nullptr;
    TsScrollBar* bar = nullptr;
    HWND wnd = nullptr;
    int arrow = 0;
    std::vector<int> changes;
};

// A skinned bar is not of the ScrollBar class, yet GetScrollInfo still answers with its range and
// position.
TEST_F(ScrollBarTest, AnActiveSkinGivesAPlainWindowThatAnswersTheScrollInformation) {
    EXPECT_TRUE(bar->SkinnedWindow());
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    EXPECT_STRNE(cls, L"ScrollBar");
    SCROLLINFO si{sizeof(si), SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(wnd, SB_CTL, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 10);
    EXPECT_EQ(si.nPos, 5);
    EXPECT_EQ(bar->TrackedPosition(), 5);
}

// Arrows move by SmallChange 2 and the track by LargeChange 3, from 5: arrows give 3 and 7, the
// track 2 and 8; arrow + 5 lies between the first arrow and the slider.
TEST_F(ScrollBarTest, OneClickMovesOnceBySmallOrLargeChange) {
    bar->SmallChange = 2;
    bar->LargeChange = 3;
    struct Case {
        const char* name;
        int x;
        int expected;
    } cases[] = {
        {"first arrow", arrow / 2, 3},
        {"second arrow", 155 - arrow / 2, 7},
        {"track before the slider", arrow + 5, 2},
        {"track after the slider", 155 - arrow - 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetPosition(5);
        changes.clear();
        Down(c.x);
        Up(c.x);
        Pump(700);  // past the repeat delay: nothing more may happen
        EXPECT_EQ(bar->Position(), c.expected);
        EXPECT_EQ(changes, std::vector<int>{c.expected});
        // State 2 is pressed; after the release neither arrow may remain pressed.
        EXPECT_NE(bar->PartState(TsScrollPart::FirstArrow), 2);
        EXPECT_NE(bar->PartState(TsScrollPart::SecondArrow), 2);
    }
}

// From 0 the first step comes at once; the bounds of 3 and 10 leave room for timer jitter, and
// every change is one more than the last.
TEST_F(ScrollBarTest, HeldArrowRepeatsAfterTheDelayAndStopsOnRelease) {
    bar->SetPosition(0);
    changes.clear();
    Down(155 - arrow / 2);
    Pump(350);
    EXPECT_EQ(changes, std::vector<int>{1});  // the first step at once, then 500 ms of quiet
    Pump(450);                                // about 6 repeats of 50 ms after the delay
    EXPECT_GE(changes.size(), 3u);
    EXPECT_LT(changes.size(), 10u);
    Up(155 - arrow / 2);
    const size_t atRelease = changes.size();
    Pump(300);
    EXPECT_EQ(changes.size(), atRelease);
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i], int(i) + 1);
}

// On -10..10 with LargeChange 1, and arrow 17, along = 24 + 107 x 4 / 20 = 24 + 21 = 45, offset 4
// from min, position -6.
TEST_F(ScrollBarTest, HeldTrackPagesTowardThePointerAndStopsThere) {
    bar->SetParams(0, -10, 10);  // the balance bar
    bar->LargeChange = 1;
    changes.clear();
    // The pointer rests on the track where position -6 would put the slider.
    const int along = arrow + 7 + (155 - 2 * arrow - 14) * 4 / 20;
    POINT screen{along, 7};
    ClientToScreen(wnd, &screen);
    // The real pointer is put at the same place as the sent coordinates.
    SetCursorPos(screen.x, screen.y);
    Down(along);
    Pump(1200);
    Up(along);
    ASSERT_FALSE(changes.empty());
    // The track lies after the slider at 0, so the steps run -1, -2 and so on, and end at the
    // position under the pointer.
    EXPECT_EQ(changes.front(), -1);
    const int under = -10 + bar->Geometry().PositionAt(along);
    EXPECT_EQ(bar->Position(), under);
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i], -1 - int(i));
}

// A change handler that opens a modal box (as the application's exception
// box does) takes the capture away; the release then goes to the box.
BOOL CALLBACK CloseIfMessageBox(HWND w, LPARAM) {
    // #32770 is the window class of a message box, which is closed by posting IDOK to it.
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    if (wcscmp(cls, L"#32770") == 0) PostMessageW(w, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// The timer kills itself first, so the closing runs once.
VOID CALLBACK CloseMessageBoxes(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EnumThreadWindows(GetCurrentThreadId(), CloseIfMessageBox, 0);
}

// The one step from 5 at the first arrow gives 4; the box holds the press longer than the repeat
// delay, yet no second step follows, the arrow is back to normal and the bar keeps no capture.
TEST_F(ScrollBarTest, AModalBoxInTheChangeHandlerEndsThePressAfterOneStep) {
    int boxes = 0;
    bar->OnChange = [&](ui::TComponent*) {
        changes.push_back(bar->Position());
        ++boxes;
        SetTimer(nullptr, 0, 700, CloseMessageBoxes);  // longer than the repeat delay
        MessageBoxW(form->Handle(), L"change", L"test", MB_OK);
    };
    Down(arrow / 2);
    Pump(1200);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(changes, std::vector<int>{4});
    EXPECT_EQ(bar->PartState(TsScrollPart::FirstArrow), 0);
    EXPECT_NE(GetCapture(), wnd);
}

// Two ways to lose the capture during a held press: cancel mode sent to the bar, or another window
// taking the mouse.
TEST_F(ScrollBarTest, LosingTheCaptureStopsTheRepeat) {
    struct Case {
        const char* name;
        void (*steal)(HWND bar, HWND other);
    } cases[] = {
        {"cancel mode", [](HWND w, HWND) { SendMessageW(w, WM_CANCELMODE, 0, 0); }},
        {"another window captures", [](HWND, HWND other) { SetCapture(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetPosition(5);
        changes.clear();
        Down(155 - arrow / 2);
        ASSERT_EQ(GetCapture(), wnd);
        c.steal(wnd, panel->Handle());
        Pump(800);
        // Only the immediate step from 5 to 6 happens; the repeat never fires after the loss.
        EXPECT_EQ(changes, std::vector<int>{6});
        EXPECT_EQ(bar->PartState(TsScrollPart::SecondArrow), 0);
        // Released so the next case starts with no capture.
        ReleaseCapture();
    }
}

// The bar gives the mouse back when its press ends, but only when it is the
// bar that holds it: a release or a lost press must never take the capture
// away from another window (a drag in the panel, a menu's loop).
TEST_F(ScrollBarTest, APressEndingGivesBackOnlyTheBarsOwnCapture) {
    // Each case says whether the bar is pressed first, how the press ends and which window must
    // hold the mouse afterwards.
    const HWND other = panel->Handle();
    const int x = 155 - arrow / 2;
    struct Case {
        const char* name;
        bool pressFirst;
        void (*end)(HWND bar, HWND other, int x);
        HWND (*expected)(HWND other);
    } cases[] = {
        {"a click: the release frees the bar's capture", true,
         [](HWND w, HWND, int x) { SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, 7)); },
         [](HWND) { return HWND(nullptr); }},
        {"a release without a press while another window holds the mouse", false,
         [](HWND w, HWND other, int x) {
             SetCapture(other);
             SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, 7));
         },
         [](HWND other) { return other; }},
        {"another window takes the mouse during the press, then the release arrives", true,
         [](HWND w, HWND other, int x) {
             SetCapture(other);
             SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, 7));
         },
         [](HWND other) { return other; }},
        {"cancel mode while another window holds the mouse", true,
         [](HWND w, HWND other, int) {
             SetCapture(other);
             SendMessageW(w, WM_CANCELMODE, 0, 0);
         },
         [](HWND other) { return other; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pressFirst) {
            Down(x);
            ASSERT_EQ(GetCapture(), wnd);
        }
        c.end(wnd, other, x);
        EXPECT_EQ(GetCapture(), c.expected(other));
        // Released so the next case starts with no capture.
        ReleaseCapture();
    }
}

// On -10..10 the grabbed slider becomes pressed (state 2) with no change; a move far past the end
// puts the position at max 10, and a second move to the same position adds no event.
TEST_F(ScrollBarTest, DraggingTheSliderFollowsThePointerAndReportsEachNewPosition) {
    bar->SetParams(0, -10, 10);
    changes.clear();
    const int centre = bar->Geometry().SliderCentre();
    Down(centre);
    EXPECT_EQ(bar->PartState(TsScrollPart::Slider), 2);
    EXPECT_TRUE(changes.empty());  // grabbing moves nothing
    Move(centre + 300);            // far past the end, outside the window
    EXPECT_EQ(bar->Position(), 10);
    Move(centre + 301);  // the same position: nothing new to tell
    Up(centre + 301);
    EXPECT_EQ(changes, std::vector<int>{10});
    EXPECT_EQ(bar->PartState(TsScrollPart::Slider), 0);
    // After the release the tracked position matches the position reached by the drag.
    EXPECT_EQ(bar->TrackedPosition(), 10);
}

// Arrows move by SmallChange 1 and page keys by LargeChange 4 from 5; Down acts as Right and Up as
// Left, End and Home go to 10 and 0.
TEST_F(ScrollBarTest, KeyboardMovesLikeTheArrowsAndTheTrack) {
    bar->SmallChange = 1;
    bar->LargeChange = 4;
    struct Case {
        WORD key;
        int expected;
    } cases[] = {{VK_RIGHT, 6}, {VK_DOWN, 6},  {VK_LEFT, 4}, {VK_UP, 4},
                 {VK_NEXT, 9},  {VK_PRIOR, 1}, {VK_END, 10}, {VK_HOME, 0}};
    for (const Case& c : cases) {
        bar->SetPosition(5);
        changes.clear();
        Key(c.key);
        EXPECT_EQ(bar->Position(), c.expected) << "key " << c.key;
        EXPECT_EQ(changes, std::vector<int>{c.expected}) << "key " << c.key;
    }
    bar->SetPosition(10);
    changes.clear();
    // At 10 a further step changes nothing, so no event is sent.
    Key(VK_RIGHT);  // already at the end
    EXPECT_TRUE(changes.empty());
    // The bar asks its dialog for the arrow keys.
    EXPECT_EQ(SendMessageW(wnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// The scroll sections drawn offline for the same size and states, from the
// hand-worked layout of the bar.
TEST_F(ScrollBarTest, CacheHoldsTheScrollSectionsAsThePaintersDrawThem) {
    // Each case gives the slider's centre and the state each part is painted in: 0 normal, 1 hot,
    // 2 pressed.
    struct Case {
        const char* name;
        int position;
        bool enabled;
        bool holdSlider;
        int centre;                                // the slider's centre, worked by hand
        int before, after, first, second, slider;  // part states as painted
    } cases[] = {
        // position 0: centre 17 + 7 (arrow = 17 on a standard display)
        {"normal at 0", 0, true, false, arrow + 7, 0, 0, 0, 0, 0},
        // a held slider is pressed, both halves hot, its glyph one pixel down and right
        {"slider held at 0", 0, true, true, arrow + 7, 1, 1, 0, 0, 2},
        // disabled: the slider rests in the middle (155 / 2), all normal, then
        // each pixel 0.4 x its own + 0.6 x the panel's under it
        {"disabled at 5", 5, false, false, 77, 0, 0, 0, 0, 0},
    };
    const TsSkinTables& skin = manager->Skin();
    // The bar sits at (20, 30) in the panel, so every read of the panel's cache is moved by that
    // offset.
    const TsParentCacheInfo parent = TsParentCacheInfo::Over(panel->SkinData()->CacheBitmap->Pixels());
    // The arrows are drawn at least 24 wide though they answer clicks only over arrow pixels;
    // their glyphs are centred on the arrow width.
    const int drawnArrow = std::max(arrow, 24);  // the arrows' 24-pixel frames
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetPosition(c.position);
        bar->SetEnabled(c.enabled);
        if (c.holdSlider) Down(c.centre);
        ASSERT_TRUE(bar->RebuildCache());
        const TsBitmap& cache = bar->SkinData()->CacheBitmap->Pixels();
        ASSERT_EQ(cache.Width(), 155);
        ASSERT_EQ(cache.Height(), 14);

        TsBitmap expected = NewBitmap24(155, 14);
        // Finds the section and its textures, paints it at the bar's place in the panel, then
        // centres the glyph, if any, across glyphArea and within the 14-pixel height.
        auto paint = [&](const char* name, TsRect rect, TsRect glyphArea, int state) {
            TsSectionRef ref;
            ref.Skin = &skin;
            ref.SectionIndex = skin.FindSection(name);
            ref.SectionName = name;
            ref.TextureIndex = skin.FindMask(ref.SectionIndex, name, "PATTERN");
            ref.HotTextureIndex = skin.FindMask(ref.SectionIndex, name, "HOTPATTERN");
            ASSERT_GE(ref.SectionIndex, 0) << name;
            PaintSectionImage(ref, parent, expected, {20 + rect.Left, 30 + rect.Top}, rect, state, true);
            const int glyph = skin.FindMask(ref.SectionIndex, name, "GLYPHMASK");
            if (glyph < 0) return;
            const int w = skin.StateImageWidth(glyph), h = skin.StateImageHeight(glyph);
            const int shift = state == 2 && glyphArea.Width() == 14 ? 1 : 0;  // only the slider's glyph moves
            DrawStateImage(expected, {glyphArea.Left + (glyphArea.Width() - w) / 2 + shift, (14 - h) / 2 + shift},
                           state, {}, skin, glyph, true);
        };
        // The track halves split at the slider's centre; the arrows come after and the slider
        // last, each covering what was painted before it.
        paint("SCROLLBAR1H", {0, 0, c.centre, 14}, {}, c.before);
        paint("SCROLLBAR2H", {c.centre, 0, 155, 14}, {}, c.after);
        paint("SCROLLBTNLEFT", {0, 0, drawnArrow, 14}, {0, 0, arrow, 14}, c.first);
        paint("SCROLLBTNRIGHT", {155 - drawnArrow, 0, 155, 14}, {155 - arrow, 0, 155, 14}, c.second);
        paint("SCROLLSLIDERH", {c.centre - 7, 0, c.centre + 7, 14}, {c.centre - 7, 0, c.centre + 7, 14}, c.slider);
        if (!c.enabled)
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 155; ++x) {
                    uint8_t* px = expected.Pixel(x, y);
                    const uint8_t* back = parent.Bitmap->Pixel(20 + x, 30 + y);
                    // nearbyint rounds halves to even under the default rounding mode.
                    for (int ch = 0; ch < 3; ++ch) px[ch] = uint8_t(std::nearbyint(0.4 * px[ch] + 0.6 * back[ch]));
                }

        int differing = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 155; ++x) differing += cache.ColorAt(x, y) != expected.ColorAt(x, y);
        EXPECT_EQ(differing, 0);
        if (c.holdSlider) Up(c.centre);
    }

    // And the window shows exactly the cache (the only test that needs the
    // form on the screen: hiding it again costs Wine about two seconds).
    bar->SetEnabled(true);
    bar->SetPosition(0);
    form->Show();
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const TsBitmap& cache = bar->SkinData()->CacheBitmap->Pixels();
    platform::WindowDc screen(wnd);
    int onScreen = 0;
    // Every 7th pixel along row 7, x = 0, 7, ..., 154: (155 + 6) / 7 = 23 samples.
    for (int x = 0; x < 155; x += 7) onScreen += GetPixel(screen.get(), x, 7) == COLORREF(cache.ColorAt(x, 7));
    EXPECT_EQ(onScreen, (155 + 6) / 7);
}

// Disabled, every pixel is 0.4 x the bar's own look + 0.6 x the panel's
// picture under that very pixel. The panel's cache is overwritten with a
// pattern that differs at every place, so mixing with any other part of the
// panel (its top-left corner, say) shows. The own look is the same disabled
// bar without the blend.
TEST_F(ScrollBarTest, DisabledLookMixesWithThePanelUnderTheBar) {
    TsBitmap& under = panel->SkinData()->CacheBitmap->Pixels();
    for (int y = 0; y < under.Height(); ++y)
        for (int x = 0; x < under.Width(); ++x) {
            uint8_t* px = under.Pixel(x, y);
            // Bytes wrap past 255, so the pattern repeats only across many columns or rows.
            px[0] = uint8_t(x * 3), px[1] = uint8_t(y * 7), px[2] = uint8_t(200 - x);
        }
    bar->SetPosition(5);
    bar->SetEnabled(false);
    // Only the second flag differs between the two builds, the second with the blend.
    bar->DisabledKind = {false, false};
    ASSERT_TRUE(bar->RebuildCache());
    // Cloned, since the next rebuild overwrites the cache in place.
    const TsBitmap own = bar->SkinData()->CacheBitmap->Pixels().Clone();
    bar->DisabledKind = {false, true};
    ASSERT_TRUE(bar->RebuildCache());
    const TsBitmap& cache = bar->SkinData()->CacheBitmap->Pixels();
    auto mix = [](int mine, int back) { return int(std::nearbyint(0.4 * mine + 0.6 * back)); };
    int differing = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 155; ++x) {
            const uint8_t* mine = own.Pixel(x, y);
            const uint8_t* back = under.Pixel(20 + x, 30 + y);
            const uint8_t* got = cache.Pixel(x, y);
            for (int c = 0; c < 3; ++c) differing += got[c] != mix(mine[c], back[c]);
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(ScrollBarTest, AQuickSecondClickIsASecondStep) {
    const int x = 155 - arrow / 2;
    Down(x);
    Up(x);
    // The double-click message arrives where a second press would, and moves 6 to 7 like a click.
    SendMessageW(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, 7));
    Up(x);
    EXPECT_EQ(changes, (std::vector<int>{6, 7}));
}

TEST_F(ScrollBarTest, RemovingTheSkinBringsBackThePlatformBarAtTheSamePosition) {
    // As the manager's broadcast reaches a bar inside a skinned container.
    const LPARAM sender = reinterpret_cast<LPARAM>(manager.get());
    bar->SetPosition(7);
    manager->SetActive(false);
    SendSkinCommand(bar, scmRemoveSkin, 0, sender);
    Pump(50);
    EXPECT_FALSE(bar->SkinnedWindow());
    wchar_t cls[64] = {};
    GetClassNameW(bar->Handle(), cls, 64);
    // Without the skin the bar is a ScrollBar window again and keeps position 7; with the skin
    // back both positions are 7.
    EXPECT_STREQ(cls, L"ScrollBar");
    EXPECT_EQ(GetScrollPos(bar->Handle(), SB_CTL), 7);
    manager->SetActive(true);
    SendSkinCommand(bar, scmNewSkin, 0, sender);
    Pump(50);
    EXPECT_TRUE(bar->SkinnedWindow());
    EXPECT_EQ(bar->Position(), 7);
    EXPECT_EQ(bar->TrackedPosition(), 7);
}

// 1 is hot, 2 pressed; over the slider both track halves and the slider are hot, an arrow only
// while the pointer is on it.
TEST_F(ScrollBarTest, HoverFollowsThePartStateRule) {
    bar->SetPosition(5);
    const int centre = bar->Geometry().SliderCentre();
    struct Step {
        const char* name;
        UINT msg;
        int x;
        int first, second, before, after, slider;
    } steps[] = {
        {"onto the slider", WM_MOUSEMOVE, centre, 0, 0, 1, 1, 1},
        {"onto the first arrow", WM_MOUSEMOVE, arrow / 2, 1, 0, 1, 1, 0},
        {"onto the second arrow", WM_MOUSEMOVE, 155 - arrow / 2, 0, 1, 1, 1, 0},
        {"onto the track", WM_MOUSEMOVE, centre + 20, 0, 0, 1, 1, 0},
        // the pointer is already over the bar: the other half stays hot
        {"track after held", WM_LBUTTONDOWN, centre + 20, 0, 0, 1, 2, 0},
        {"track after let go", WM_LBUTTONUP, centre + 20, 0, 0, 1, 1, 0},
        {"track before held", WM_LBUTTONDOWN, arrow + 2, 0, 0, 2, 1, 0},
        {"track before let go", WM_LBUTTONUP, arrow + 2, 0, 0, 1, 1, 0},
        {"out of the bar", WM_MOUSELEAVE, 0, 0, 0, 0, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        SendMessageW(wnd, s.msg, 0, MAKELPARAM(s.x, 7));
        EXPECT_EQ(bar->PartState(TsScrollPart::FirstArrow), s.first);
        EXPECT_EQ(bar->PartState(TsScrollPart::SecondArrow), s.second);
        EXPECT_EQ(bar->PartState(TsScrollPart::TrackBefore), s.before);
        EXPECT_EQ(bar->PartState(TsScrollPart::TrackAfter), s.after);
        EXPECT_EQ(bar->PartState(TsScrollPart::Slider), s.slider);
    }
}

// A 14 x 90 bar with arrows of the system height; a click on the top arrow gives 5 to 4 and on the
// bottom 4 to 5.
TEST_F(ScrollBarTest, VerticalBarCountsAlongItsHeight) {
    auto* vertical = new TsScrollBar(form.get());
    vertical->Kind = ui::TScrollBarKind::sbVertical;
    vertical->SetBounds(300, 5, 14, 90);
    vertical->SetParent(panel);
    vertical->SetParams(5, 0, 10);
    std::vector<int> moves;
    vertical->OnChange = [&](ui::TComponent*) { moves.push_back(vertical->Position()); };
    const HWND v = vertical->Handle();
    const int size = GetSystemMetrics(SM_CYVSCROLL);
    ASSERT_TRUE(vertical->SkinnedWindow());
    for (int y : {size / 2, 90 - size / 2}) {
        SendMessageW(v, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, y));
        SendMessageW(v, WM_LBUTTONUP, 0, MAKELPARAM(7, y));
    }
    EXPECT_EQ(moves, (std::vector<int>{4, 5}));
    EXPECT_TRUE(vertical->RebuildCache());
}

// The built-in skin with some sections renamed away.
std::unique_ptr<TsSkinManager> SkinWithout(const std::vector<std::string>& sections) {
    // The skin file is read from the current directory.
    std::ifstream in("Tideglaze.kvz", std::ios::binary);
    auto convertor = std::make_unique<TacSkinConvertor>();
    convertor->SetOwnedSource(TacBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ParsePackage(convertor);
    std::string options(convertor->Options->begin(), convertor->Options->end());
    // find starts again from the beginning after each replace; the new name begins with GONE after
    // the bracket, so it never matches again and the loop ends.
    for (const std::string& name : sections)
        for (size_t at = options.find("[" + name + "]"); at != std::string::npos; at = options.find("[" + name + "]"))
            options.replace(at, name.size() + 2, "[GONE" + name + "]");
    std::vector<TacPackageMember> members;
    // Every image goes back unchanged beside the edited options.
    for (const TacImageItem& item : convertor->ImageData) members.push_back({item.Name, item.Data});
    members.push_back({"Options.dat", TacBytes(options.begin(), options.end())});

    // The message sink drops every message, so no box can stop the test.
    TsSkinManager::SetMessageSink([](const std::wstring&, UINT) {});
    auto manager = std::make_unique<TsSkinManager>(nullptr);
    TsStoredSkin& skin = manager->InternalSkins().Add();
    skin.Name = L"Without";
    skin.Data = WritePackage(members);
    manager->SetSkinDirectory(L"c:\\no-such-skin-folder");
    // The name matches the entry added to the internal skins above.
    manager->SetSkinName(L"Without");
    return manager;
}

// Without the track the cache is not built; without arrows and slider it is. In both cases
// printing and a click at x = 2, on the first arrow, still work and move 5 to 4.
TEST(ScrollBarFallbackTest, MissingSectionsNeverBreakPaintingOrInput) {
    struct Case {
        const char* name;
        std::vector<std::string> missing;
        bool painted;
    } cases[] = {
        {"no track section: nothing is painted", {"SCROLLBAR1H"}, false},
        {"no arrows or slider: the track alone", {"SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLSLIDERH"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TsSkinManager> manager = SkinWithout(c.missing);
        ASSERT_TRUE(manager->Skin().SkinData.Active);
        ASSERT_EQ(manager->FindSection(c.missing.front()), -1);
        ui::TForm form(nullptr);
        form.SetBounds(0, 0, 300, 100);
        auto* bar = new TsScrollBar(&form);
        bar->SetBounds(10, 10, 155, 14);
        bar->SetParent(&form);
        bar->SetParams(5, 0, 10);
        form.EndLoading();
        const HWND wnd = bar->Handle();
        EXPECT_TRUE(bar->SkinnedWindow());
        EXPECT_EQ(bar->RebuildCache(), c.painted);
        platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        SendMessageW(wnd, WM_PRINTCLIENT, WPARAM(dc.get()), PRF_CLIENT);
        SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 7));
        SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 7));
        EXPECT_EQ(bar->Position(), 4);
    }
}

}  // namespace
}  // namespace zz::skin
