// The caption of an adopted form on real windows under Wine: its alignment,
// the added title in its own font and colour, the frame section's
// "TITLEBAR" image behind the caption buttons and the "CAPTION" section
// around the text. The frame without text comes from the section painters
// run offline at the window's size; where the text lies is found as the
// columns in which the screen differs from it, and compared with the text's
// width measured here in the caption font.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "../skin_controls/ControlsTestSupport.h"
#include "FormsUnderSkin.h"
#include "FrameTwin.h"
#include "platform/Handles.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/paint/sBorderImage.h"
#include "skin/paint/sSectionPaint.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace zz::skin::test;

namespace {

// The first and last columns of `band` in which `shown` differs from
// `plain`; {-1, -1} when none does.
struct Columns {
    int first = -1, last = -1;
};
Columns DifferingColumns(const TsBitmap& shown, const TsBitmap& plain, TsRect band) {
    Columns c;
    for (int x = band.Left; x < band.Right; ++x)
        for (int y = band.Top; y < band.Bottom; ++y)
            if (shown.ColorAt(x, y) != plain.ColorAt(x, y)) {
                if (c.first < 0) c.first = x;
                c.last = x;
                break;
            }
    return c;
}

// Columns of `band` holding a pixel for which `match` is true.
template <typename Match>
Columns ColumnsWhere(const TsBitmap& shown, TsRect band, Match match) {
    Columns c;
    for (int x = band.Left; x < band.Right; ++x)
        for (int y = band.Top; y < band.Bottom; ++y)
            if (match(shown.ColorAt(x, y))) {
                if (c.first < 0) c.first = x;
                c.last = x;
                break;
            }
    return c;
}

class CaptionTest : public FormsUnderSkin {
protected:
    TsSkinProvider& ProviderOf(ui::TForm& form) {
        TsSkinProvider* provider = TsSkinProvider::Of(form);
        EXPECT_NE(provider, nullptr);
        EXPECT_NE(provider->Frame(), nullptr);
        return *provider;
    }
    TsBitmap PlainFrame(HWND wnd, bool active) {
        return OfflineFrame(*manager, "FORM", WindowSize(wnd), ExtentsOf(wnd), active);
    }
    // The title row with the form's short caption, then with `wide`, for
    // each alignment.
    void ExpectWideCaptionInsideTheBand(ui::TForm& form, TsSkinProvider& provider, const std::wstring& wide) {
        const HWND wnd = form.WindowHandle();
        const TsRect band = provider.Frame()->Layout().Text;
        ASSERT_GT(CaptionTextWidth(wide), band.Width());
        const std::wstring shortCaption = form.Caption();
        const TsRect row{0, band.Top, WindowSize(wnd).cx, band.Bottom};
        for (TAlignment alignment : {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify}) {
            SCOPED_TRACE(int(alignment));
            provider.CaptionAlignment = alignment;
            form.SetCaption(shortCaption);
            provider.Frame()->RepaintFrame();
            const TsBitmap before = WindowOnScreen(wnd);
            form.SetCaption(wide);
            provider.Frame()->RepaintFrame();
            const Columns drawn = DifferingColumns(WindowOnScreen(wnd), before, row);
            ASSERT_GE(drawn.first, 0) << "the wide caption is not drawn";
            EXPECT_GE(drawn.first, band.Left);
            EXPECT_LT(drawn.last, band.Right);
        }
        form.SetCaption(shortCaption);
    }
};

}  // namespace

// The text band runs from after the icon to before the buttons; a caption
// of width w starts at its left, at its middle less w / 2, or w before its
// right end. Glyphs may begin a pixel inside their advance.
TEST_F(CaptionTest, TheCaptionIsAlignedInTheTextBand) {
    const std::wstring caption = L"Frame";
    const int width = CaptionTextWidth(caption);
    struct Case {
        const char* name;
        TAlignment alignment;
    };
    const Case cases[] = {
        {"left", TAlignment::taLeftJustify}, {"centre", TAlignment::taCenter}, {"right", TAlignment::taRightJustify}};
    ui::TForm* form = ShownForm(0, caption);
    TsSkinProvider& provider = ProviderOf(*form);
    const HWND wnd = form->WindowHandle();
    ASSERT_EQ(GetActiveWindow(), wnd);
    const TsRect band = provider.Frame()->Layout().Text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.CaptionAlignment = c.alignment;
        provider.Frame()->RepaintFrame();
        const int expectedLeft = c.alignment == TAlignment::taLeftJustify ? band.Left
                                 : c.alignment == TAlignment::taCenter    ? band.Left + (band.Width() - width) / 2
                                                                          : band.Right - width;
        const Columns ink = DifferingColumns(WindowOnScreen(wnd), PlainFrame(wnd, true), band);
        ASSERT_GE(ink.first, 0) << "no caption drawn";
        EXPECT_GE(ink.first, expectedLeft);
        EXPECT_LE(ink.first, expectedLeft + 2);
        EXPECT_LE(ink.last, expectedLeft + width);
        EXPECT_GE(ink.last, expectedLeft + width - 3);
    }
}

// A caption far wider than the text band is cut to the band whatever the
// alignment: outside the band the title row looks as with a short caption
// (nothing reaches the icon's place or the caption buttons); inside it the
// wide caption is drawn.
TEST_F(CaptionTest, ACaptionWiderThanTheBandStaysInsideIt) {
    const std::wstring wide(80, L'W');
    ui::TForm* form = ShownForm(0, L"W");
    ExpectWideCaptionInsideTheBand(*form, ProviderOf(*form), wide);
}

// The added title follows the caption in its font's colour (pure red here,
// a colour the skin's caption never has); without a text nothing is added.
TEST_F(CaptionTest, TheAddedTitleFollowsTheCaptionInItsFontColour) {
    const std::wstring caption = L"Frame";
    ui::TForm* form = ShownForm(0, caption);
    TsSkinProvider& provider = ProviderOf(*form);
    const HWND wnd = form->WindowHandle();
    const TsRect band = provider.Frame()->Layout().Text;
    const auto red = [](TColor c) { return RedOf(c) > 200 && GreenOf(c) < 60 && BlueOf(c) < 60; };
    ASSERT_EQ(ColumnsWhere(WindowOnScreen(wnd), band, red).first, -1) << "red before any added title";

    provider.AddedTitle.Text = L"- HHH";
    provider.AddedTitle.Font.SetColor(RGB(255, 0, 0));
    for (TAlignment alignment : {TAlignment::taLeftJustify, TAlignment::taRightJustify}) {
        provider.CaptionAlignment = alignment;
        provider.Frame()->RepaintFrame();
        const Columns added = ColumnsWhere(WindowOnScreen(wnd), band, red);
        ASSERT_GE(added.first, 0) << "no added title drawn";
        if (alignment == TAlignment::taLeftJustify) {
            const int captionEnd = band.Left + CaptionTextWidth(caption);
            EXPECT_GE(added.first, captionEnd) << "after the caption";
            EXPECT_LE(added.first, captionEnd + 8);
        } else {
            EXPECT_LE(added.last, band.Right) << "the added title ends the right-aligned text";
            EXPECT_GE(added.last, band.Right - 3);
        }
    }
    provider.AddedTitle.Text.clear();
    provider.Frame()->RepaintFrame();
    EXPECT_EQ(ColumnsWhere(WindowOnScreen(wnd), band, red).first, -1);
}

namespace {

// The internal skin with a "TITLEBAR" image in "FORM" (the caption's own
// border image, reused) and gaps of 6 pixels between the caption buttons,
// and a "CAPTION" section: a border image with 4-pixel borders, red text
// (blue when active) and a green glow of 3 pixels only when active.
constexpr char kTitleBar[] = "TITLEBAR=^0069^0000^0093^0048^0000^0000^0000^0000^1^1^5^0";
constexpr int kGap = 6;

class DecoratedCaptionTest : public CaptionTest {
protected:
    TacBytes Package() override {
        return PackageWithOptions({
            {"BISPACE=0", "BISPACE=6"},
            {"[FORM]\r\n", std::string("[FORM]\r\n") + kTitleBar + "\r\n"},
            {"[DIVIDERV]",
             "[CAPTION]\r\nBORDERSMASK=^0045^0000^0069^0048^0004^0004^0004^0004^1^1^1^0\r\nFONTCOLOR=255\r\n"
             "HOTFONTCOLOR=16711680\r\nHGSIZE=3\r\nHGCOL=65280\r\nGSIZE=0\r\nGCOL=65280\r\n\r\n[DIVIDERV]"},
        });
    }
};

}  // namespace

// Between two caption buttons the gap shows the "TITLEBAR" image spread over
// the buttons' whole row (state 1 clamps to the image's only state).
TEST_F(DecoratedCaptionTest, TheTitleBarImageLiesBehindTheCaptionButtons) {
    ui::TForm* form = ShownForm();
    ProviderOf(*form);
    const HWND wnd = form->WindowHandle();
    const SIZE size = WindowSize(wnd);
    const TsRect close = CloseButtonOf(size, ExtentsOf(wnd));
    const TsRect bar{close.Left - 2 * (kButtonSize + kGap), close.Top, close.Right, close.Bottom};
    TsBitmap expected = PlainFrame(wnd, true);
    const int mask = manager->FindMask(manager->FindSection("FORM"), "FORM", "TITLEBAR");
    ASSERT_GE(mask, 0);
    PaintBorderImage(expected, bar, true, false, 0, manager->Skin(), mask,
                     TsParentCacheInfo::Over(expected, bar.Left, bar.Top));
    const TsBitmap shown = WindowOnScreen(wnd);
    const TsRect gaps[] = {
        {close.Left - kGap, close.Top, close.Left, close.Bottom},
        {close.Left - 2 * kGap - kButtonSize, close.Top, close.Left - kGap - kButtonSize, close.Bottom}};
    for (const TsRect& gap : gaps) EXPECT_EQ(FirstDifference(Region(shown, gap), Region(expected, gap)), "");
}

// The caption sits inside the "CAPTION" image: its left border is the
// image's, the band beyond the image's right end is the plain title; the
// text has the section's colours by state, and the glow only while the form
// is active (the glow may spread past the image, so the image is measured
// on the inactive form).
TEST_F(DecoratedCaptionTest, TheCaptionSitsInsideTheCaptionImageWithItsGlowByState) {
    const std::wstring caption = L"Frame";
    ui::TForm* form = ShownForm(0, caption);
    TsSkinProvider& provider = ProviderOf(*form);
    const HWND wnd = form->WindowHandle();
    const TsRect band = provider.Frame()->Layout().Text;
    ui::TForm* other = ShownForm();
    ASSERT_EQ(GetActiveWindow(), other->WindowHandle());

    const int border = 4;
    const TsRect image{band.Left, band.Top, band.Left + border + CaptionTextWidth(caption) + border, band.Bottom};
    TsBitmap expected = PlainFrame(wnd, false);
    PaintSectionImage(SectionRef(*manager, "CAPTION"), TsParentCacheInfo::Over(expected), expected,
                      {image.Left, image.Top}, image, 0, true);
    TsBitmap shown = WindowOnScreen(wnd);
    const TsRect leftEdge{image.Left, image.Top, image.Left + 1, image.Bottom};
    EXPECT_EQ(FirstDifference(Region(shown, leftEdge), Region(expected, leftEdge)), "");
    const TsRect beyond{image.Right, band.Top, band.Right, band.Bottom};
    EXPECT_EQ(FirstDifference(Region(shown, beyond), Region(expected, beyond)), "");

    const auto blue = [](TColor c) { return BlueOf(c) > 200 && RedOf(c) < 80 && GreenOf(c) < 80; };
    const auto red = [](TColor c) { return RedOf(c) > 200 && BlueOf(c) < 80 && GreenOf(c) < 80; };
    const auto green = [](TColor c) { return GreenOf(c) > RedOf(c) + 60 && GreenOf(c) > BlueOf(c) + 60; };
    EXPECT_GE(ColumnsWhere(shown, image, red).first, 0) << "inactive: FONTCOLOR";
    EXPECT_EQ(ColumnsWhere(shown, band, green).first, -1) << "inactive: no glow";

    SetForegroundWindow(wnd);
    SetActiveWindow(wnd);
    app.ProcessMessages();
    ASSERT_EQ(GetActiveWindow(), wnd);
    shown = WindowOnScreen(wnd);
    EXPECT_GE(ColumnsWhere(shown, image, blue).first, 0) << "active: HOTFONTCOLOR";
    EXPECT_GE(ColumnsWhere(shown, band, green).first, 0) << "active: the glow";
}

// With a "CAPTION" section the image round a caption wider than the band
// is cut to the band as the text is.
TEST_F(DecoratedCaptionTest, TheCaptionImageOfAWideCaptionStaysInsideTheBand) {
    ui::TForm* form = ShownForm(0, L"W");
    TsSkinProvider& provider = ProviderOf(*form);
    ui::TForm* other = ShownForm();
    ASSERT_EQ(GetActiveWindow(), other->WindowHandle());  // no glow spreading past the image
    ExpectWideCaptionInsideTheBand(*form, provider, std::wstring(80, L'W'));
}

// ScreenSnap: a window moved to within SnapBuffer of a work-area edge lands
// on it, one moved farther stays where it was put; a window being sized does
// not snap, nor one whose provider has ScreenSnap off.
TEST_F(CaptionTest, AMovedWindowSnapsToTheWorkAreaWithinTheBuffer) {
    ui::TForm* form = ShownForm();
    TsSkinProvider& provider = ProviderOf(*form);
    const HWND wnd = form->WindowHandle();
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const SIZE size = WindowSize(wnd);
    const int top = work.top + 100;  // far from the top and the bottom
    struct Case {
        const char* name;
        bool snap;
        int buffer;
        int left, width;  // asked for
        int expectedLeft;
    };
    const Case cases[] = {
        {"off", false, 10, work.left + 5, size.cx, work.left + 5},
        {"left edge within the buffer", true, 10, work.left + 10, size.cx, work.left},
        {"left edge just beyond it", true, 10, work.left + 11, size.cx, work.left + 11},
        {"a wider buffer", true, 20, work.left + 15, size.cx, work.left},
        {"left of the edge", true, 10, work.left - 7, size.cx, work.left},
        {"right edge within the buffer", true, 10, work.right - size.cx + 7, size.cx, work.right - size.cx},
        {"sized, not moved", true, 10, work.left + 5, size.cx + 10, work.left + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.ScreenSnap = c.snap;
        provider.SnapBuffer = c.buffer;
        SetWindowPos(wnd, nullptr, c.left, top, c.width, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r;
        GetWindowRect(wnd, &r);
        EXPECT_EQ(r.left, c.expectedLeft);
        EXPECT_EQ(r.top, top);
        SetWindowPos(wnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
}

// GripMode: the GLOBALINFO "GRIPIMAGE" drawn over the form's own pixels at
// the client area's bottom-right corner, where the hit test answers the
// sizing corner (which the platform then sizes from); it follows the
// corner when the window grows. Without a grip the corner is client area.
TEST_F(CaptionTest, TheSizeGripShowsTheGripImageAndSizesFromTheCorner) {
    ui::TForm* form = ShownForm();
    TsSkinProvider& provider = ProviderOf(*form);
    const HWND wnd = form->WindowHandle();
    const int mask = manager->FindMask(manager->FindSection("GLOBALINFO"), "GLOBALINFO", "GRIPIMAGE");
    ASSERT_GE(mask, 0);
    const int w = manager->Skin().StateImageWidth(mask), h = manager->Skin().StateImageHeight(mask);
    auto hitAtCorner = [&] {
        RECT client;
        GetClientRect(wnd, &client);
        POINT corner{client.right - 2, client.bottom - 2};
        ClientToScreen(wnd, &corner);
        return SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y));
    };
    EXPECT_EQ(hitAtCorner(), HTCLIENT);
    app.ProcessMessages();
    const TsBitmap before = ScreenPixels(wnd);

    provider.GripMode = TacGripMode::gmRightBottom;
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    app.ProcessMessages();
    RECT client;
    GetClientRect(wnd, &client);
    const TsRect grip = RectOfSize(client.right - w, client.bottom - h, w, h);
    TsBitmap expected = Region(before, grip);
    DrawStateImage(expected, {0, 0}, 0, TsParentCacheInfo::Over(expected), manager->Skin(), mask, true);
    EXPECT_EQ(FirstDifference(Region(ScreenPixels(wnd), grip), expected), "");
    EXPECT_EQ(hitAtCorner(), HTBOTTOMRIGHT);

    const SIZE size = WindowSize(wnd);
    SetWindowPos(wnd, nullptr, 0, 0, size.cx + 40, size.cy + 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    app.ProcessMessages();
    EXPECT_EQ(hitAtCorner(), HTBOTTOMRIGHT);
    EXPECT_EQ(provider.Frame()->GripRect(), RectOfSize(client.right + 40 - w, client.bottom + 30 - h, w, h));
}

namespace {

// Clicks one of the form's own title buttons with the messages the platform
// sends: hit test, press, release (at `releaseAt` when given). Anything but
// such a button is only hit-tested: a press on the caption would start the
// platform's modal move.
LRESULT ClickFrame(HWND wnd, TsRect part, const TsRect* releaseAt = nullptr) {
    RECT r;
    GetWindowRect(wnd, &r);
    auto centre = [&](const TsRect& p) {
        return POINT{r.left + (p.Left + p.Right) / 2, r.top + (p.Top + p.Bottom) / 2};
    };
    const POINT press = centre(part);
    const LRESULT hit = SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(press.x, press.y));
    if (hit != HTOBJECT) return hit;
    SendMessageW(wnd, WM_NCLBUTTONDOWN, WPARAM(hit), MAKELPARAM(press.x, press.y));
    POINT release = releaseAt ? centre(*releaseAt) : press;
    ScreenToClient(wnd, &release);
    SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    return hit;
}

// "TITLEBUTTON" of the skin and where the rightmost of the form's own
// title buttons goes: left of maximise and minimise, centred in the title
// band's height.
struct TitleButtonImage {
    int Mask = -1;
    TsRect Last;
};
TitleButtonImage TitleButtonOf(const TsSkinManager& manager, HWND wnd) {
    TitleButtonImage image;
    image.Mask = manager.FindMask(manager.FindSection("GLOBALINFO"), "GLOBALINFO", "TITLEBUTTON");
    if (image.Mask < 0) return image;
    const int w = manager.Skin().StateImageWidth(image.Mask), h = manager.Skin().StateImageHeight(image.Mask);
    const TsRect close = CloseButtonOf(WindowSize(wnd), ExtentsOf(wnd));
    const TsRect e = ExtentsOf(wnd);
    image.Last = RectOfSize(close.Left - 2 * kButtonSize - w, e.Left + (e.Top - e.Left - h) / 2, w, h);
    return image;
}

}  // namespace

// TitleButtons: two buttons of the form's own left of the minimise button
// (18 wide each, no gap), on "TITLEBUTTON"; a click raises the button's
// OnMouseUp with its index, a press let go of elsewhere raises nothing, and
// the press neither moves nor closes the window.
TEST_F(CaptionTest, TheFormsOwnTitleButtonsShowTheSkinsImageAndRaiseTheirClicks) {
    ui::TForm* form = ShownForm();
    TsSkinProvider& provider = ProviderOf(*form);
    std::vector<int> clicks;
    auto record = [&](TsSkinProvider& sender, int index) {
        EXPECT_EQ(&sender, &provider);
        clicks.push_back(index);
    };
    provider.TitleButtons = {{L"first", record}, {L"second", record}};
    const HWND wnd = form->WindowHandle();
    provider.Frame()->RepaintFrame();

    const TitleButtonImage image = TitleButtonOf(*manager, wnd);
    const int mask = image.Mask;
    ASSERT_GE(mask, 0);
    const TsRect second = image.Last;
    const TsRect first = second.Offset(-second.Width(), 0);
    const TsRect close = CloseButtonOf(WindowSize(wnd), ExtentsOf(wnd));
    TsBitmap expected = PlainFrame(wnd, true);
    for (const TsRect& b : {first, second})
        DrawStateImage(expected, {b.Left, b.Top}, 0, TsParentCacheInfo::Over(expected, b.Left, b.Top), manager->Skin(),
                       mask, true);
    const TsBitmap shown = WindowOnScreen(wnd);
    for (const TsRect& b : {first, second}) EXPECT_EQ(FirstDifference(Region(shown, b), Region(expected, b)), "");

    const TacFrameLayout layout = provider.Frame()->Layout();
    ASSERT_EQ(layout.UserButtons.size(), 2u);
    EXPECT_EQ(layout.UserButtons[0], first);
    EXPECT_EQ(layout.UserButtons[1], second);
    RECT before;
    GetWindowRect(wnd, &before);
    ASSERT_EQ(ClickFrame(wnd, second), HTOBJECT);
    EXPECT_EQ(ClickFrame(wnd, first), HTOBJECT);
    ClickFrame(wnd, first, &close);
    app.ProcessMessages();
    EXPECT_EQ(clicks, (std::vector<int>{1, 0})) << "let go of elsewhere: no click";
    RECT after;
    GetWindowRect(wnd, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_TRUE(IsWindowVisible(wnd));
}

// The pointer over the last of the form's own title buttons shows that one
// hot ("TITLEBUTTON"'s second state) and leaves the others normal. A click
// whose handler takes the clicked last button away leaves the hot index one
// past the buttons that remain: the frame is then painted with the rest
// normal, and with none at all once the only button is gone.
TEST_F(CaptionTest, TheLastTitleButtonShowsHotAndMayTakeItselfAway) {
    ui::TForm* form = ShownForm();
    TsSkinProvider& provider = ProviderOf(*form);
    std::vector<int> clicks;
    auto removeClicked = [&](TsSkinProvider& sender, int index) {
        clicks.push_back(index);
        sender.TitleButtons.erase(sender.TitleButtons.begin() + index);
    };
    provider.TitleButtons = {{L"first", removeClicked}, {L"second", removeClicked}};
    const HWND wnd = form->WindowHandle();
    provider.Frame()->RepaintFrame();

    const TitleButtonImage image = TitleButtonOf(*manager, wnd);
    const int mask = image.Mask;
    ASSERT_GE(mask, 0);
    // Right-aligned: the last button keeps the rightmost place whatever the
    // count.
    const TsRect last = image.Last;
    const TsRect before = last.Offset(-last.Width(), 0);
    const TsBitmap plain = PlainFrame(wnd, true);
    auto look = [&](const TsRect& b, int state) {
        TsBitmap expected = plain.Clone();
        DrawStateImage(expected, {b.Left, b.Top}, state, TsParentCacheInfo::Over(expected, b.Left, b.Top),
                       manager->Skin(), mask, true);
        return Region(expected, b);
    };
    ASSERT_NE(FirstDifference(look(last, 1), look(last, 0)), "") << "the hot image differs from the normal one";
    auto hover = [&](const TsRect& b) {
        RECT r;
        GetWindowRect(wnd, &r);
        const POINT at{r.left + (b.Left + b.Right) / 2, r.top + (b.Top + b.Bottom) / 2};
        SetCursorPos(at.x, at.y);
        ASSERT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTOBJECT);
        SendMessageW(wnd, WM_NCMOUSEMOVE, HTOBJECT, MAKELPARAM(at.x, at.y));
    };

    hover(last);
    TsBitmap shown = WindowOnScreen(wnd);
    EXPECT_EQ(FirstDifference(Region(shown, last), look(last, 1)), "") << "the last button is hot";
    EXPECT_EQ(FirstDifference(Region(shown, before), look(before, 0)), "") << "the other stays normal";

    // The hot index is now 1 with one button left.
    ASSERT_EQ(ClickFrame(wnd, last), HTOBJECT);
    ASSERT_EQ(provider.TitleButtons.size(), 1u);
    provider.Frame()->RepaintFrame();
    shown = WindowOnScreen(wnd);
    EXPECT_EQ(FirstDifference(Region(shown, last), look(last, 0)), "") << "the remaining button, normal";

    // Hot on index 0, then no button at all.
    hover(last);
    EXPECT_EQ(FirstDifference(Region(WindowOnScreen(wnd), last), look(last, 1)), "") << "the only button is hot";
    ASSERT_EQ(ClickFrame(wnd, last), HTOBJECT);
    ASSERT_TRUE(provider.TitleButtons.empty());
    provider.Frame()->RepaintFrame();
    EXPECT_EQ(FirstDifference(Region(WindowOnScreen(wnd), last), Region(plain, last)), "") << "no button left";
    EXPECT_EQ(clicks, (std::vector<int>{1, 0}));
}
