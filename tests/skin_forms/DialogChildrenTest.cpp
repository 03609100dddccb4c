// The children of adopted standard dialogs on real windows under Wine: push
// buttons, check boxes, radio buttons and statics read back from the
// window against the section painters run offline at their sizes over the
// "DIALOG" background; the dialog's keyboard still works through the
// adapters; adapters go with their windows, their dialog and the hook; the
// windows the rules leave alone keep the system look. Text is measured
// here with the platform's own text extent and left out of the pixel
// comparisons, which cover everything around it.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../skin_controls/ControlsTestSupport.h"
#include "FrameTwin.h"
#include "LeakMeter.h"
#include "platform/Handles.h"
#include "skin/forms/acDials.h"
#include "skin/imagelist/acDibSection.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/paint/sDisabledLook.h"
#include "skin/paint/sSectionPaint.h"
#include "skin/paint/sPixelPieces.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace zz::skin;
using namespace zz::skin::test;

namespace {

constexpr int kOtherButton = 3;
constexpr int kCheckBox = 100;
constexpr int kRadio = 101;
constexpr int kGroup = 102;
constexpr int kLabel = 103;
constexpr int kSelfSkinned = 104;

// A dialog template built in memory: the dialog's frame, then its items,
// each on a DWORD boundary.
class DialogTemplate {
public:
    // Writes the DLGTEMPLATE header in order: style, extended style, item count, x, y, cx, cy in
    // dialog units, then menu, class and title. The style has no WS_VISIBLE, so dialogs made from
    // this template stay hidden until shown, and no DS_SETFONT, so no font fields follow the
    // title.
    explicit DialogTemplate(short width, short height) {
        Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        Dword(0);
        // The item count is written as 0 here, and its index is remembered so that each Item call
        // can raise it in place.
        countAt_ = words_.size();
        Word(0);
        Word(10), Word(10), Word(WORD(width)), Word(WORD(height));
        // Two zero words mean no menu and the default dialog class. The title then follows as a
        // null-terminated string.
        Word(0), Word(0), Text(L"Children");
    }
    // Class atoms: 0x0080 button, 0x0082 static.
    DialogTemplate& Item(WORD atom, DWORD style, short x, short y, short w, short h, WORD id, const wchar_t* text) {
        // Each DLGITEMTEMPLATE must begin on a DWORD boundary. An odd count of WORDs so far means
        // a 2-byte offset, so one zero WORD pads it. This relies on the vector's storage itself
        // being DWORD-aligned, as the field's comment says.
        if (words_.size() % 2) Word(0);
        // WS_CHILD and WS_VISIBLE are always added, so every item is a visible child whatever
        // style the caller passes.
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(WORD(x)), Word(WORD(y)), Word(WORD(w)), Word(WORD(h)), Word(id);
        // 0xFFFF followed by an atom names the class by ordinal instead of by string. The title
        // text comes after it.
        Word(0xFFFF), Word(atom), Text(text);
        // A zero word here means the item carries no creation data.
        Word(0);
        // Raises the header's item count in place. After the seven Items in ChildrenTemplate, the
        // count reads 7.
        ++words_[countAt_];
        return *this;
    }
    // The pointer is only good while the object lives and no further Item is added, since a
    // push_back may move the vector's storage.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Word(WORD w) { words_.push_back(w); }
    // The low word goes first, which matches the little-endian layout the dialog manager reads a
    // DWORD in.
    void Dword(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
    // Each wchar_t becomes one WORD, since wchar_t is 16 bits on this platform, and a zero WORD
    // terminates the string.
    void Text(const wchar_t* text) {
        for (; *text; ++text) Word(WORD(*text));
        Word(0);
    }
    std::vector<WORD> words_;  // WORD-aligned from the vector's allocation, DWORD-aligned in practice
    // This is the index in words_ of the header's item count.
    size_t countAt_ = 0;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

// The template is built once, on the first call, as a function-local static. It holds seven items:
// label, check box, radio button, group box, OK as the default button, Other and Self. The tests'
// counts of 7 adopted children come from this.
const DialogTemplate& ChildrenTemplate() {
    static const DialogTemplate t = [] {
        DialogTemplate d(220, 120);
        d.Item(kStaticAtom, SS_LEFT, 8, 6, 200, 10, kLabel, L"Label text")
            .Item(kButtonAtom, BS_AUTOCHECKBOX | WS_TABSTOP, 8, 22, 90, 12, kCheckBox, L"Check")
            .Item(kButtonAtom, BS_AUTORADIOBUTTON | WS_TABSTOP, 110, 22, 90, 12, kRadio, L"Radio")
            .Item(kButtonAtom, BS_GROUPBOX, 4, 40, 212, 30, kGroup, L"Group")
            .Item(kButtonAtom, BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 90, 50, 14, IDOK, L"OK")
            .Item(kButtonAtom, BS_PUSHBUTTON | WS_TABSTOP, 85, 90, 50, 14, kOtherButton, L"Other")
            .Item(kButtonAtom, BS_PUSHBUTTON | WS_TABSTOP, 150, 90, 50, 14, kSelfSkinned, L"Self");
        return d;
    }();
    return t;
}

// Returns TRUE only for WM_INITDIALOG, so the dialog manager sets the default focus itself. Every
// other message gets FALSE and the default handling.
INT_PTR CALLBACK PassiveDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TsSectionRef Ref(const TsSkinManager& manager, const char* name) { return SectionRef(manager, name); }

// The dialog's client background as the painters make it offline.
TsBitmap OfflineDialogGround(const TsSkinManager& manager, HWND dialog) {
    RECT r;
    GetClientRect(dialog, &r);
    // The client rectangle starts at (0, 0), so right and bottom are the width and height.
    TsBitmap bmp = NewBitmap24(r.right, r.bottom);
    // Paints the "DIALOG" section's background in state 0 over a flat key-colour parent, with no
    // offset, covering the whole client area.
    PaintSectionBackground(Ref(manager, "DIALOG"), TsParentCacheInfo::Flat(clKeyColor), bmp, {0, 0}, bmp.Bounds(), 0);
    return bmp;
}

POINT PositionIn(HWND dialog, HWND child) {
    POINT p{0, 0};
    // Maps the child's client origin into the dialog's client coordinates. For a child without a
    // frame, this is its window position in the dialog.
    MapWindowPoints(child, dialog, &p, 1);
    return p;
}

// The ground under a child, cut from the dialog's.
TsBitmap GroundUnder(const TsBitmap& ground, POINT at, SIZE size) {
    TsBitmap bmp = NewBitmap24(size.cx, size.cy);
    TsBackdrop backdrop;
    backdrop.Bitmap = &ground;
    backdrop.Dx = at.x, backdrop.Dy = at.y;
    // With the backdrop shifted by `at`, pixel (0, 0) of the copy takes the ground's pixel at
    // `at`. The result is the part of the ground the child covers.
    CopyBackdrop(bmp, bmp.Bounds(), backdrop);
    return bmp;
}

SIZE ClientSizeOf(HWND wnd) {
    RECT r;
    GetClientRect(wnd, &r);
    return {r.right, r.bottom};
}

SIZE TextSize(HWND control, const std::wstring& text) {
    // WM_GETFONT returns null when the control uses the system font, which is why the SYSTEM_FONT
    // stock object is the fallback.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    platform::WindowDc dc(control);
    platform::ScopedSelect select(dc.get(), font ? font : GetStockObject(SYSTEM_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &size);
    return size;
}

// A push button as the painters make it: its ground, then "BUTTON" in the
// state over it.
TsBitmap OfflineButton(const TsSkinManager& manager, HWND dialog, HWND button, int state) {
    // The whole dialog ground is rebuilt on every call. The button's part is cut from it, and the
    // full ground is also passed as the parent, so transparent parts of "BUTTON" show the pixels
    // under that exact spot.
    const TsBitmap ground = OfflineDialogGround(manager, dialog);
    const POINT at = PositionIn(dialog, button);
    TsBitmap bmp = GroundUnder(ground, at, ClientSizeOf(button));
    // The state numbers match the tests' use: 0 for normal, 1 for hot and 2 for pressed. The
    // offset places the button in the parent's coordinates.
    PaintSectionImage(Ref(manager, "BUTTON"), TsParentCacheInfo::Over(ground), bmp, {at.x, at.y}, bmp.Bounds(), state,
                      true);
    return bmp;
}

// The caption's box, centred (one pixel further when pressed), with room
// for a focus frame around it.
TsRect CentredCaption(HWND button, const std::wstring& text, int state) {
    const SIZE size = ClientSizeOf(button), text_ = TextSize(button, text);
    // Only the pressed state, 2, moves the caption one pixel right and one pixel down.
    const int shift = state == 2 ? 1 : 0;
    // Example: a 75x23 button with a 20x13 caption gives left 27 and top 5, so the hole is {24, 2,
    // 50, 21}. Pressed, it gives left 28 and top 6. Integer division rounds an odd leftover space
    // toward the top-left.
    const int left = (size.cx - text_.cx) / 2 + shift, top = (size.cy - text_.cy) / 2 + shift;
    return {left - 3, top - 3, left + text_.cx + 3, top + text_.cy + 3};
}

// Empty when every pixel outside `hole` agrees.
std::string DifferenceOutside(const TsBitmap& actual, const TsBitmap& expected, TsRect hole) {
    // Bitmaps of different sizes are handed to FirstDifference instead, so the loop below never
    // indexes past the smaller one.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return FirstDifference(actual, expected);
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x) {
            // The hole is half-open: Left and Top are skipped, while Right and Bottom are compared
            // again.
            if (x >= hole.Left && x < hole.Right && y >= hole.Top && y < hole.Bottom) continue;
            if (actual.ColorAt(x, y) == expected.ColorAt(x, y)) continue;
            // Only the first differing pixel, in row-major order, is reported. snprintf keeps the
            // message within the 96 bytes.
            char text[96];
            std::snprintf(text, sizeof text, "pixel (%d, %d) is 0x%06x instead of 0x%06x", x, y,
                          unsigned(actual.ColorAt(x, y)), unsigned(expected.ColorAt(x, y)));
            return text;
        }
    return {};
}

bool HasPixelOf(const TsBitmap& bmp, TsRect area, TColor colour) {
    // The area is clipped to the bitmap so ColorAt stays in range. An area wholly outside the
    // bitmap yields false.
    area = area.Intersect(bmp.Bounds());
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (bmp.ColorAt(x, y) == colour) return true;
    return false;
}

std::string ButtonDifference(const TsSkinManager& manager, HWND dialog, HWND button, int state,
                             const std::wstring& caption) {
    // Forces a synchronous repaint, so the pixels read back reflect the state just set by messages
    // such as BM_SETSTATE or WM_MOUSELEAVE.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return DifferenceOutside(ScreenPixels(button), OfflineButton(manager, dialog, button, state),
                             CentredCaption(button, caption, state));
}

// A check box or radio button: its ground (the "CHECKBOX" section is wholly
// transparent), the glyph at the left, centred in height.
std::string CheckDifference(const TsSkinManager& manager, HWND dialog, HWND box, const char* glyphKey,
                            const std::wstring& caption, int state = 0) {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const TsBitmap ground = OfflineDialogGround(manager, dialog);
    const SIZE size = ClientSizeOf(box);
    TsBitmap expected = GroundUnder(ground, PositionIn(dialog, box), size);
    // The glyph is the state image stored under the given key in the "GLOBALINFO" section, for
    // example "BOXCHECKED" or "RADIOUNCHECKED".
    const int mask = manager.FindMask(manager.FindSection("GLOBALINFO"), "GLOBALINFO", glyphKey);
    const int side = manager.Skin().StateImageHeight(mask);
    // This is EXPECT rather than ASSERT, so a glyph of another size is reported while the
    // comparison still runs.
    EXPECT_EQ(side, 13);
    // The glyph sits at x 0 and is centred vertically. Example: a box 20 pixels high puts it at
    // row (20 - 13) / 2 = 3. The state is 0 normally and 2 for pressed.
    DrawStateImage(expected, {0, (size.cy - side) / 2}, state, TsParentCacheInfo::Over(expected), manager.Skin(), mask,
                   true);
    const SIZE text = TextSize(box, caption);
    // The caption begins side + 4 pixels in. The hole reaches 2 pixels beyond it on each side and
    // spans the full height. Example: a caption 30 pixels wide gives the hole x range 15 to 49.
    const TsRect caption_{side + 4 - 2, 0, side + 4 + int(text.cx) + 2, size.cy};
    return DifferenceOutside(ScreenPixels(box), expected, caption_);
}

// A section whose normal text is one colour without shadow or glow: the
// platform's own text output in that colour draws what the skin draws.
void ExpectPlainText(const TsGeneralData* section) {
    // These are fatal assertions, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop
    // their own test when one fails.
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GlowSize, 0);
    // Slot 0 holds the normal text colour and must be set. Every later slot must be kNoColor,
    // which is how a section without shadow or glow is recognised here.
    ASSERT_GE(section->FontColor[0], 0);
    for (size_t i = 1; i < section->FontColor.size(); ++i) ASSERT_EQ(section->FontColor[i], kNoColor);
}

// The font of the captions whose place is checked, set on the control.
platform::UniqueFont CaptionFont() {
    // A height of -13 asks for a character height of 13 pixels rather than a cell height.
    // Non-antialiased output leaves no blended edge pixels that would depend on what lies under
    // the text.
    return platform::UniqueFont(CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                            DEFAULT_PITCH, L"Tahoma"));
}

class DialogChildrenTest : public ::testing::Test {
protected:
    // The order matters. The application comes first, then automatic skinning, then the manager.
    // The creation hook must be in place before any window the test makes.
    void SetUp() override {
        app.Initialize();
        EnableAutomaticSkinning();
        manager = ManagerWith(Package());
        ASSERT_TRUE(TacWindowHook::Instance().CreationHookInstalled());
        owner = app.CreateForm<ui::TForm>();
        owner->Tag = -98;
    }
    void TearDown() override {
        // IsWindow skips dialogs a test has already destroyed, which is why destroyed handles may
        // stay in the list.
        for (HWND dialog : dialogs)
            if (IsWindow(dialog)) DestroyWindow(dialog);
        delete owner;
        manager.reset();
        // Clearing the adoption callback last leaves no window adoption active for the next test.
        SetWindowAdoption(nullptr);
    }
    // Virtual, so that a derived fixture can run the same tests on another skin package.
    virtual TacBytes Package() { return InternalPackage(); }

    // Painted, children and all, into a bitmap without being shown: this
    // platform waits on the window manager for every shown window that is
    // destroyed, too long for many dialogs.
    HWND PaintedDialog() {
        // This dialog is not recorded in `dialogs`, so the caller must destroy it.
        HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), ChildrenTemplate().Get(),
                                                 owner->WindowHandle(), &PassiveDialogProc, 0);
        const SIZE size = ClientSizeOf(dialog);
        platform::WindowDc screen(nullptr);
        platform::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
        // The bitmap is compatible with the screen and only receives the print. It is thrown away
        // when this function returns.
        platform::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
        // Locals are destroyed in reverse order, so the bitmap is deselected before the bitmap and
        // the DC are deleted.
        platform::ScopedSelect select(dc.get(), bitmap.get());
        // WM_PRINT drives the client area, the erase and every child's painting without the dialog
        // ever being shown.
        SendMessageW(dialog, WM_PRINT, WPARAM(dc.get()), PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        return dialog;
    }
    HWND ShownDialog() {
        HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), ChildrenTemplate().Get(),
                                                 owner->WindowHandle(), &PassiveDialogProc, 0);
        // The dialog is recorded so that TearDown destroys it even if the test fails early.
        dialogs.push_back(dialog);
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        // Pumping messages lets activation, and any adoption it triggers, finish before the forced
        // paint and the test's checks.
        app.ProcessMessages();
        UpdateWindow(dialog);
        return dialog;
    }
    // Returns nullptr when the dialog holds no adopted children.
    const TacDialogChildren* ChildrenOf(HWND dialog) { return TacWindowHook::Instance().ChildrenOf(dialog); }
    bool Adopted(HWND dialog, int id) {
        const TacDialogChildren* children = ChildrenOf(dialog);
        // False both when the dialog has no children record and when that one child has no
        // adapter.
        return children && children->AdapterOf(GetDlgItem(dialog, id));
    }

    ui::TApplication app;
    std::unique_ptr<TsSkinManager> manager;
    ui::TForm* owner = nullptr;
    std::vector<HWND> dialogs;
};

}  // namespace

TEST(ChildRules, EachClassAndStyleGetsTheKindAndSectionOfTheTable) {
    struct Case {
        const wchar_t* className;
        LONG style;
        TacChildKind kind;
        const char* section;
    };
    // The class name matches without regard to case ("Static", "STATIC", "button"). An Edit is
    // only taken when WS_VISIBLE is set. Owner-drawn, icon and push-like buttons are left alone. A
    // toolbar's section depends on its style, "BAR" with 0x200 and "CHECKBOX" without.
    const Case cases[] = {
        {L"Static", SS_ICON, TacChildKind::IconStatic, "CHECKBOX"},
        {L"STATIC", SS_BITMAP, TacChildKind::IconStatic, "CHECKBOX"},
        {L"Static", SS_LEFT, TacChildKind::TextStatic, "CHECKBOX"},
        {L"Static", SS_CENTER | SS_NOPREFIX, TacChildKind::TextStatic, "CHECKBOX"},
        {L"Static", SS_LEFTNOWORDWRAP, TacChildKind::TextStatic, "CHECKBOX"},
        {L"Static", SS_ETCHEDFRAME, TacChildKind::None, nullptr},
        {L"Static", SS_BLACKRECT, TacChildKind::None, nullptr},
        {L"Static", SS_SIMPLE, TacChildKind::None, nullptr},
        {L"#32770", WS_CHILD, TacChildKind::NestedDialog, "CHECKBOX"},
        {L"TPanel", 0, TacChildKind::Panel, "PANEL"},
        {L"TSilentPaintPanel", 0, TacChildKind::Panel, "PANEL"},
        {L"Edit", WS_VISIBLE, TacChildKind::Edit, "EDIT"},
        {L"Edit", 0, TacChildKind::None, nullptr},
        {L"Button", BS_GROUPBOX, TacChildKind::GroupBox, "GROUPBOX"},
        {L"Button", BS_AUTOCHECKBOX, TacChildKind::CheckBox, "CHECKBOX"},
        {L"Button", BS_AUTO3STATE, TacChildKind::CheckBox, "CHECKBOX"},
        {L"Button", BS_RADIOBUTTON, TacChildKind::CheckBox, "CHECKBOX"},
        {L"Button", BS_AUTORADIOBUTTON, TacChildKind::CheckBox, "CHECKBOX"},
        {L"Button", BS_PUSHBUTTON, TacChildKind::PushButton, "BUTTON"},
        {L"button", BS_DEFPUSHBUTTON, TacChildKind::PushButton, "BUTTON"},
        {L"Button", BS_OWNERDRAW, TacChildKind::None, nullptr},
        {L"Button", BS_PUSHBUTTON | BS_ICON, TacChildKind::None, nullptr},
        {L"Button", BS_AUTOCHECKBOX | BS_PUSHLIKE, TacChildKind::None, nullptr},
        {L"ComboBox", 0, TacChildKind::ComboBox, "COMBOBOX"},
        {L"ComboBoxEx32", 0, TacChildKind::ComboBox, "COMBOBOX"},
        {L"ComboLBox", 0, TacChildKind::ComboList, "COMBOBOX"},
        {L"ScrollBar", 0, TacChildKind::SizeGrip, "CHECKBOX"},
        {L"SysTabControl32", 0, TacChildKind::TabControl, "PAGECONTROL"},
        {L"SysTabControl32", 0x2000, TacChildKind::None, nullptr},
        {L"SysListView32", 0, TacChildKind::List, "EDIT"},
        {L"ListBox", 0, TacChildKind::List, "EDIT"},
        {L"SysTreeView32", 0, TacChildKind::List, "EDIT"},
        {L"msctls_updown32", 0, TacChildKind::UpDown, "SPEEDBUTTON_SMALL"},
        {L"Link Window", 0, TacChildKind::Link, "CHECKBOX"},
        {L"SysLink", 0, TacChildKind::Link, "CHECKBOX"},
        {L"ToolbarWindow32", 0x200, TacChildKind::Toolbar, "BAR"},
        {L"ToolbarWindow32", 0, TacChildKind::Toolbar, "CHECKBOX"},
        {L"SHBrowseForFolder", 0, TacChildKind::FolderBrowser, "CHECKBOX"},
        {L"SysHeader32", 0, TacChildKind::None, nullptr},
    };
    for (const Case& c : cases) {
        // The trace shows the class name and the style in decimal, so a failing row can be found
        // in the table.
        SCOPED_TRACE(std::string(c.className, c.className + wcslen(c.className)) + " " + std::to_string(c.style));
        const TacChildRule rule = ChildRuleOf(c.className, c.style);
        EXPECT_EQ(rule.Kind, c.kind);
        EXPECT_STREQ(rule.Section, c.section);
    }
}

// The tests pass states as 0 for normal, 1 for hot and 2 for pressed. Between the pressed and hot
// checks, BM_SETSTATE is cleared again so that only the mouse makes the button hot.
TEST_F(DialogChildrenTest, PushButtonsShowTheButtonSectionInEachState) {
    HWND dialog = ShownDialog();
    HWND ok = GetDlgItem(dialog, IDOK), other = GetDlgItem(dialog, kOtherButton);
    ASSERT_TRUE(Adopted(dialog, IDOK));
    ASSERT_TRUE(Adopted(dialog, kOtherButton));
    EXPECT_EQ(ButtonDifference(*manager, dialog, other, 0, L"Other"), "") << "normal";
    EXPECT_EQ(ButtonDifference(*manager, dialog, ok, 1, L"OK"), "") << "the default button looks hot";
    SendMessageW(other, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(ButtonDifference(*manager, dialog, other, 2, L"Other"), "") << "pressed";
    SendMessageW(other, BM_SETSTATE, FALSE, 0);
    MouseMoveTo(other, 5, 5);
    EXPECT_EQ(ButtonDifference(*manager, dialog, other, 1, L"Other"), "") << "hot under the mouse";
    // WM_MOUSELEAVE is sent directly rather than waiting for the platform to track the mouse
    // leaving.
    SendMessageW(other, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(ButtonDifference(*manager, dialog, other, 0, L"Other"), "") << "normal again when the mouse leaves";
    // The caption in the section's hot font colour, not the system's.
    const TsGeneralData* button = manager->Skin().Section(manager->FindSection("BUTTON"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(HasPixelOf(ScreenPixels(ok), CentredCaption(ok, L"OK", 1), TColor(button->HotFontColor[0])));
}

TEST_F(DialogChildrenTest, CheckBoxAndRadioButtonShowTheSkinsGlyphs) {
    HWND dialog = ShownDialog();
    HWND check = GetDlgItem(dialog, kCheckBox), radio = GetDlgItem(dialog, kRadio);
    ASSERT_TRUE(Adopted(dialog, kCheckBox));
    // The radio button's adoption is not asserted. Its glyph comparison fails if it is not
    // skinned.
    EXPECT_EQ(CheckDifference(*manager, dialog, check, "BOXUNCHECKED", L"Check"), "");
    EXPECT_EQ(CheckDifference(*manager, dialog, radio, "RADIOUNCHECKED", L"Radio"), "");
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(CheckDifference(*manager, dialog, check, "BOXCHECKED", L"Check"), "");
    EXPECT_EQ(CheckDifference(*manager, dialog, radio, "RADIOCHECKED", L"Radio"), "");
    // The box is still checked when it is pressed, so the expected glyph is "BOXCHECKED" in state
    // 2.
    SendMessageW(check, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(CheckDifference(*manager, dialog, check, "BOXCHECKED", L"Check", 2), "") << "pressed";
}

// A check box taller than its caption: the caption's line (the font's
// height h) starts (height - h) / 2 down, 13 + 4 pixels in (the glyph and
// its gap), in "CHECKBOX"'s font colour, which has no shadow or glow. With
// a 16-pixel line that is row 12 of a 40-pixel box and row 2 of a 21-pixel
// one. The expected picture has the platform write the caption at that
// place over the offline ground and glyph; descenders ("gjy") show a
// caption box cut short at the bottom.
TEST_F(DialogChildrenTest, ACheckBoxCaptionIsCentredInTheBoxHeight) {
    HWND dialog = ShownDialog();
    SetCursorPos(1000, 700);  // nothing hot
    const TsGeneralData* section = manager->Skin().Section(manager->FindSection("CHECKBOX"));
    ASSERT_NO_FATAL_FAILURE(ExpectPlainText(section));
    const platform::UniqueFont font = CaptionFont();
    ASSERT_TRUE(font);
    const std::wstring caption = L"Play gjy";
    const TsBitmap ground = OfflineDialogGround(*manager, dialog);
    const int glyph = manager->FindMask(manager->FindSection("GLOBALINFO"), "GLOBALINFO", "BOXUNCHECKED");
    ASSERT_GE(glyph, 0);
    // Worked through, a 16-pixel line gives top (40 - 16) / 2 = 12 and glyph row (40 - 13) / 2 =
    // 13 in the tall box. In the short box it gives top 2 and glyph row 4.
    for (int height : {40, 21}) {
        SCOPED_TRACE(height);
        // The box is made after the dialog is shown, so this also checks that children added later
        // get adapters.
        HWND box = CreateWindowExW(0, L"Button", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 20, 50, 160,
                                   height, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(box);
        ASSERT_NE(ChildrenOf(dialog)->AdapterOf(box), nullptr);
        // WM_SETFONT is sent with FALSE, so no repaint happens here. The explicit RedrawWindow
        // that follows paints it with the new font.
        SendMessageW(box, WM_SETFONT, WPARAM(font.get()), FALSE);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

        TEXTMETRICW metrics{};
        {
            platform::WindowDc dc(box);
            platform::ScopedSelect select(dc.get(), font.get());
            GetTextMetricsW(dc.get(), &metrics);
        }
        // tmHeight covers ascent and descent, which is the full line the caption is centred by.
        const int lineHeight = metrics.tmHeight;
        const int top = (height - lineHeight) / 2;
        const TsBitmap under = GroundUnder(ground, PositionIn(dialog, box), {160, height});
        // A DIB section is used so GDI can write the caption straight into the same pixels that
        // are compared. The copy moves 3 bytes per pixel because both bitmaps are 24-bit.
        TsDibSection expected(160, height, 24);
        ASSERT_TRUE(expected.Valid());
        TsBitmap& pixels = expected.Pixels();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 160; ++x) std::memcpy(pixels.Pixel(x, y), under.Pixel(x, y), 3);
        DrawStateImage(pixels, {0, (height - 13) / 2}, 0, TsParentCacheInfo::Over(pixels), manager->Skin(), glyph,
                       true);
        {
            platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
            platform::ScopedSelect bitmap(dc.get(), expected.Handle());
            platform::ScopedSelect selectFont(dc.get(), font.get());
            // Transparent mode changes only the text's own pixels and keeps the ground and glyph
            // under it.
            SetBkMode(dc.get(), TRANSPARENT);
            SetTextColor(dc.get(), COLORREF(section->FontColor[0]));
            RECT r{13 + 4, top, 160, top + lineHeight};
            // DT_NOCLIP lets any pixel of the caption that falls outside the rectangle still be
            // drawn.
            DrawTextW(dc.get(), caption.c_str(), int(caption.size()), &r, DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
            // GdiFlush makes sure the batched GDI drawing has reached the DIB before its pixels
            // are read.
            GdiFlush();
        }
        EXPECT_EQ(FirstDifference(ScreenPixels(box), pixels), "") << "caption line from row " << top;
        DestroyWindow(box);
    }
}

// A push button's caption is centred both ways, (W - w) / 2 and
// (H - h) / 2, in "BUTTON"'s normal font colour, which has no shadow or
// glow. With the focus cues shown, only the focused button gets the focus
// frame, one pixel round the caption's box.
TEST_F(DialogChildrenTest, APushButtonCaptionIsCentredAndOnlyTheFocusedOneIsFramed) {
    HWND dialog = ShownDialog();
    SetCursorPos(1000, 700);  // nothing hot
    // Clearing UISF_HIDEFOCUS shows the focus cues, which otherwise stay hidden until keyboard
    // use. Without this, the focused case would draw no frame.
    SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    const TsGeneralData* section = manager->Skin().Section(manager->FindSection("BUTTON"));
    ASSERT_NO_FATAL_FAILURE(ExpectPlainText(section));
    ASSERT_TRUE(section->ShowFocus);
    const platform::UniqueFont font = CaptionFont();
    ASSERT_TRUE(font);
    const std::wstring caption = L"Play gjy";
    HWND button = CreateWindowExW(0, L"Button", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 50, 160, 40,
                                  dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(button);
    ASSERT_NE(ChildrenOf(dialog)->AdapterOf(button), nullptr);
    SendMessageW(button, WM_SETFONT, WPARAM(font.get()), FALSE);
    SIZE text{};
    {
        platform::WindowDc dc(button);
        platform::ScopedSelect select(dc.get(), font.get());
        GetTextExtentPoint32W(dc.get(), caption.c_str(), int(caption.size()), &text);
    }
    // Example: a caption 60x16 gives left 50 and top 12. When focused, the frame is then {49, 11,
    // 111, 29}.
    const int left = (160 - int(text.cx)) / 2, top = (40 - int(text.cy)) / 2;
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        // In the unfocused pass, focus moves to the check box so the button loses it.
        SetFocus(focused ? button : GetDlgItem(dialog, kCheckBox));
        ASSERT_EQ(GetFocus() == button, focused);
        // In a dialog, a push button that gets focus can be turned into BS_DEFPUSHBUTTON and drawn
        // hot. This check confirms the button kept its plain style, so state 0 is the right
        // expectation.
        ASSERT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << "not the default button";
        ASSERT_EQ(SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const TsBitmap offline = OfflineButton(*manager, dialog, button, 0);
        TsDibSection expected(160, 40, 24);
        ASSERT_TRUE(expected.Valid());
        TsBitmap& pixels = expected.Pixels();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x) std::memcpy(pixels.Pixel(x, y), offline.Pixel(x, y), 3);
        {
            platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
            platform::ScopedSelect bitmap(dc.get(), expected.Handle());
            platform::ScopedSelect selectFont(dc.get(), font.get());
            SetBkMode(dc.get(), TRANSPARENT);
            SetTextColor(dc.get(), COLORREF(section->FontColor[0]));
            RECT r{left, top, left + int(text.cx), top + int(text.cy)};
            // The rectangle is exactly the caption's width, so DT_CENTER puts the text at `left`,
            // where the centred place was computed.
            DrawTextW(dc.get(), caption.c_str(), int(caption.size()), &r, DT_SINGLELINE | DT_CENTER | DT_NOCLIP);
            GdiFlush();
        }
        if (focused) DrawFocusFrame(pixels, {left - 1, top - 1, left + int(text.cx) + 1, top + int(text.cy) + 1});
        EXPECT_EQ(FirstDifference(ScreenPixels(button), pixels), "");
    }
    DestroyWindow(button);
}

// A dialog opened while another adopted one is visible is adopted only
// when it holds a toolbar, among its children or deeper down. When it is
// made, it has no children yet: the toolbar is looked for once it is
// activated.
TEST_F(DialogChildrenTest, ASecondDialogIsAdoptedOnlyWhenItHoldsAToolbar) {
    // Registers the bar classes, so that TOOLBARCLASSNAMEW can be created below.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
    HWND first = ShownDialog();
    ASSERT_TRUE(TacWindowHook::Instance().IsAdopted(first));
    struct Case {
        const char* name;
        int depth;  // of the toolbar below the dialog; -1 for none
        bool adopted;
    } cases[] = {
        {"no toolbar", -1, false},
        {"a toolbar among its children", 0, true},
        {"a toolbar inside a child window", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND second = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), ChildrenTemplate().Get(),
                                                 owner->WindowHandle(), &PassiveDialogProc, 0);
        ASSERT_TRUE(second);
        dialogs.push_back(second);
        HWND parent = second;
        // With depth 1, the toolbar is placed under a Static child rather than directly under the
        // dialog, which tests the search below the dialog's own children.
        if (c.depth == 1)
            parent = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 40, second, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        if (c.depth >= 0)
            ASSERT_TRUE(CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 30, parent,
                                        nullptr, GetModuleHandleW(nullptr), nullptr));
        // When the second dialog is created, its toolbar does not exist yet, so it must not be
        // adopted at this point in any case.
        EXPECT_FALSE(TacWindowHook::Instance().IsAdopted(second)) << "made while the first is visible";
        ShowWindow(second, SW_SHOW);
        app.ProcessMessages();
        ASSERT_TRUE(IsWindowVisible(first));
        // What the hook does when the dialog is activated: this platform
        // does not call the activation hook for it here.
        TacWindowHook::Instance().AdoptWindow(second);
        EXPECT_EQ(TacWindowHook::Instance().IsAdopted(second), c.adopted);
        // Each case's dialog is destroyed before the next is made. The first dialog stays visible
        // for all three.
        DestroyWindow(second);
    }
}

TEST_F(DialogChildrenTest, StaticTextAndTheDialogSitOnTheSkinnedBackground) {
    HWND dialog = ShownDialog();
    HWND label = GetDlgItem(dialog, kLabel);
    ASSERT_TRUE(Adopted(dialog, kLabel));
    ASSERT_TRUE(Adopted(dialog, kGroup));
    // RDW_ERASE together with RDW_ALLCHILDREN repaints both the dialog's background and every
    // child before the pixels are read.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const TsBitmap ground = OfflineDialogGround(*manager, dialog);
    // Below the buttons nothing but the ground.
    const TsBitmap shown = ScreenPixels(dialog);
    const POINT okAt = PositionIn(dialog, GetDlgItem(dialog, IDOK));
    // The band starts 2 pixels below OK's bottom edge and runs to the bottom of the client area.
    const TsRect below{0, int(okAt.y + ClientSizeOf(GetDlgItem(dialog, IDOK)).cy) + 2, ground.Width(), ground.Height()};
    ASSERT_FALSE(below.IsEmpty());
    // The hole covers everything above the band, so only the band under the buttons is compared
    // with the offline ground.
    EXPECT_EQ(DifferenceOutside(shown, ground, {0, 0, ground.Width(), below.Top}), "") << "the dialog's client ground";
    // The label: its text in "CHECKBOX"'s font colour, the ground around it.
    const SIZE text = TextSize(label, L"Label text");
    const TsBitmap labelShown = ScreenPixels(label);
    // The text box is one pixel larger than the measured extent in each direction. It is excluded
    // from the comparison and then searched for the text colour.
    const TsRect textBox{0, 0, int(text.cx) + 1, int(text.cy) + 1};
    EXPECT_EQ(
        DifferenceOutside(labelShown, GroundUnder(ground, PositionIn(dialog, label), ClientSizeOf(label)), textBox),
        "");
    const TsGeneralData* checkbox = manager->Skin().Section(manager->FindSection("CHECKBOX"));
    EXPECT_TRUE(HasPixelOf(labelShown, textBox, TColor(checkbox->FontColor[0])));
}

namespace {

// The keys posted to a control of a modal dialog once it is made, through
// the dialog's own message loop.
struct KeyCase {
    // `name` is used for the trace, `focus` is the id of the control the keys go to, and `ended`
    // is the value DialogBoxIndirectParamW should return.
    const char* name;
    int focus;
    std::vector<std::pair<UINT, WPARAM>> keys;
    INT_PTR ended;
};
// These are globals because the dialog procedure has no other way to reach the running case.
// gKeyCase must be set before the dialog is made.
const KeyCase* gKeyCase = nullptr;
bool gButtonsAdopted = false;

INT_PTR CALLBACK KeyedDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        // The focus is set by hand, and WM_INITDIALOG then returns FALSE so the dialog manager
        // does not move it to its own choice.
        HWND focus = GetDlgItem(dialog, gKeyCase->focus);
        SetFocus(focus);
        const TacDialogChildren* children = TacWindowHook::Instance().ChildrenOf(dialog);
        gButtonsAdopted = children && children->AdapterOf(GetDlgItem(dialog, IDOK)) &&
                          children->AdapterOf(GetDlgItem(dialog, kOtherButton));
        for (const auto& [message, key] : gKeyCase->keys)
            PostMessageW(focus, message, key, message == WM_KEYUP ? LPARAM(0xC0000001) : 1);
        // After 5 seconds the dialog ends with IDABORT. A key that clicks nothing then fails the
        // comparison with `ended` instead of hanging the test.
        SetTimer(dialog, 1, 5000, nullptr);
        return FALSE;
    }
    case WM_TIMER: EndDialog(dialog, IDABORT); return TRUE;
    case WM_COMMAND:
        // Only clicks from OK or Other end the dialog. Every other notification goes on to the
        // default handling.
        if (HIWORD(wp) != BN_CLICKED || (LOWORD(wp) != IDOK && LOWORD(wp) != kOtherButton)) return FALSE;
        EndDialog(dialog, LOWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

TEST_F(DialogChildrenTest, EnterPressesTheDefaultButtonAndSpaceTheFocusedOne) {
    const KeyCase cases[] = {
        {"Enter on a check box", kCheckBox, {{WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}}, IDOK},
        {"Space on a push button", kOtherButton, {{WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}}, kOtherButton},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        gKeyCase = &c;
        gButtonsAdopted = false;
        // This runs the modal loop and returns the value passed to EndDialog. Enter on the check
        // box presses the default button, IDOK, while Space presses the focused Other.
        const INT_PTR ended = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), ChildrenTemplate().Get(),
                                                      owner->WindowHandle(), &KeyedDialogProc, 0);
        EXPECT_TRUE(gButtonsAdopted);
        EXPECT_EQ(ended, c.ended);
    }
}

TEST_F(DialogChildrenTest, AdaptersGoWithTheirChildTheirDialogAndTheHook) {
    // LiveCount counts adapters across every window, so each check compares against this starting
    // value rather than an absolute count.
    const int before = TacChildAdapter::LiveCount();
    HWND dialog = ShownDialog();
    ASSERT_NE(ChildrenOf(dialog), nullptr);
    const size_t adopted = ChildrenOf(dialog)->Count();
    EXPECT_EQ(adopted, 7u) << "label, check box, radio button, group box and three push buttons";
    EXPECT_EQ(TacChildAdapter::LiveCount(), before + 7);
    DestroyWindow(GetDlgItem(dialog, kRadio));
    // Destroying one child removes just its adapter. The dialog's record stays.
    EXPECT_EQ(ChildrenOf(dialog)->Count(), adopted - 1) << "a child destroyed alone";
    DestroyWindow(dialog);
    EXPECT_EQ(TacChildAdapter::LiveCount(), before) << "the dialog destroyed";

    dialog = ShownDialog();
    EXPECT_EQ(TacChildAdapter::LiveCount(), before + 7);
    HWND ok = GetDlgItem(dialog, IDOK);
    // Deactivating the manager removes the hook and every adapter, but the windows stay. OK is
    // checked to still exist.
    manager->SetActive(false);
    EXPECT_EQ(TacChildAdapter::LiveCount(), before) << "the hook removed";
    EXPECT_EQ(TacWindowHook::Instance().ChildrenOf(dialog), nullptr);
    EXPECT_TRUE(IsWindow(ok));
    // The manager is made active again, so it is in its usual state when TearDown resets it.
    manager->SetActive(true);
}

TEST_F(DialogChildrenTest, TwoHundredDialogsLeaveNoAdapterAndNoHandleBehind) {
    constexpr int kDialogs = 200;
    DestroyWindow(PaintedDialog());  // the first loads what every dialog uses
    const int before = TacChildAdapter::LiveCount();
    // The meter is sampled once per dialog. NothingLeft then judges whether handle use grew over
    // the run.
    zz::test::LeakMeter meter;
    int adopted = 0;
    for (int i = 0; i < kDialogs; ++i) {
        HWND dialog = PaintedDialog();
        // A dialog only counts when all seven of its children were adopted.
        if (ChildrenOf(dialog) && ChildrenOf(dialog)->Count() == 7) ++adopted;
        meter.Sample();
        DestroyWindow(dialog);
    }
    // Pumping messages lets anything posted by the destroyed windows be handled before the counts
    // are read.
    app.ProcessMessages();
    EXPECT_EQ(adopted, kDialogs);
    EXPECT_EQ(TacChildAdapter::LiveCount(), before);
    EXPECT_TRUE(meter.NothingLeft(false));
}

namespace {

LRESULT CALLBACK AnswerSkinned(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    // Answers 1 to the skin's "is skinned" query and passes every other message on. This is how
    // the "Self" button presents itself as already skinned.
    if (msg == SM_ALPHACMD && SkinCommandOf(wp) == scmIsSkinned) return 1;
    return DefSubclassProc(wnd, msg, wp, lp);
}

// Installed after the skin's hook, so it sees each window first: the
// button captioned "Self" skins itself from its creation on.
LRESULT CALLBACK MakeSelfSkinned(int code, WPARAM wp, LPARAM lp) {
    // HCBT_CREATEWND arrives for each window before it is created. The name may be a resource
    // ordinal, which has no text to compare, so IS_INTRESOURCE guards against that.
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lp);
        const wchar_t* name = create->lpcs->lpszName;
        if (name && !IS_INTRESOURCE(name) && std::wstring(name) == L"Self")
            SetWindowSubclass(reinterpret_cast<HWND>(wp), &AnswerSkinned, 1, 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

TEST_F(DialogChildrenTest, AChildThatSkinsItselfIsLeftAlone) {
    // The hook is limited to this thread and removed right after the dialog is made, so later
    // windows are left untouched.
    HHOOK hook = SetWindowsHookExW(WH_CBT, &MakeSelfSkinned, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    HWND dialog = ShownDialog();
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(Adopted(dialog, kOtherButton));
    EXPECT_FALSE(Adopted(dialog, kSelfSkinned));
    // Six is the seven template items less "Self".
    EXPECT_EQ(ChildrenOf(dialog)->Count(), 6u);
}

TEST_F(DialogChildrenTest, WithoutTheStandardDialogsRuleNoChildIsAdopted) {
    // With the rule excluded, neither the dialog nor any child gets an adapter, and the live count
    // stays where it was.
    manager->SkinningRules.Exclude(TacSkinningRule::srStdDialogs);
    const int before = TacChildAdapter::LiveCount();
    HWND dialog = ShownDialog();
    EXPECT_FALSE(TacWindowHook::Instance().IsAdopted(dialog));
    EXPECT_EQ(ChildrenOf(dialog), nullptr);
    EXPECT_EQ(TacChildAdapter::LiveCount(), before);
}

namespace {

BOOL CALLBACK KeepVisibleDialog(HWND wnd, LPARAM out) {
    wchar_t name[16] = {};
    // 16 characters hold "#32770" and its null. Longer class names are cut short and then simply
    // fail to match.
    GetClassNameW(wnd, name, 16);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(wnd)) return TRUE;
    *reinterpret_cast<HWND*>(out) = wnd;
    return FALSE;
}

// This is global because the timer callback can carry no state of its own. The test sets it before
// the message box opens.
std::function<void(HWND)> gVisit;

// The timer fires inside the message box's modal loop every 50 ms. Until the box is visible it
// returns and tries again. Once the box is found, the timer is killed so gVisit runs once.
void CALLBACK VisitBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &KeepVisibleDialog, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    gVisit(box);
}

}  // namespace

TEST_F(DialogChildrenTest, AMessageBoxsButtonAndTextWearTheSkin) {
    std::string difference = "not visited";
    bool labelAdopted = false;
    gVisit = [&](HWND box) {
        HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
        const TacDialogChildren* children = TacWindowHook::Instance().ChildrenOf(box);
        // Any of the three misses (no button, no record, no adapter) is reported through the same
        // message.
        if (!button || !children || !children->AdapterOf(button)) {
            difference = "the button is not adopted";
        } else {
            wchar_t caption[32] = {};
            GetWindowTextW(button, caption, 32);
            std::wstring text = caption;
            // The window text may hold '&' mnemonic markers, which are not drawn as characters, so
            // they are removed before the caption is measured.
            std::erase(text, L'&');
            // State 1 is expected because the box's button is its default button, which is drawn
            // hot.
            difference = ButtonDifference(*manager, box, button, 1, text);
        }
        for (HWND s = FindWindowExW(box, nullptr, L"Static", nullptr); s; s = FindWindowExW(box, s, L"Static", nullptr))
            labelAdopted = labelAdopted || (children && children->AdapterOf(s));
        // Posting IDOK closes the box, so the MessageBoxW call below returns.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &VisitBox);
    // MessageBoxW runs its own modal loop, and VisitBox is dispatched from inside it.
    MessageBoxW(owner->WindowHandle(), L"\uC7AC\uC0DD \uD6C4 \uC0AC\uC6A9\uD558\uC2ED\uC2DC\uC624.", L"Box", MB_OK);
    KillTimer(nullptr, timer);
    EXPECT_EQ(difference, "");
    EXPECT_TRUE(labelAdopted);
}

namespace {

// The frame band of a child with a border, from its window and client
// rectangles as the platform reports them, against "EDIT" painted offline
// over the ground under the whole window.
std::string BorderDifference(const TsSkinManager& manager, HWND dialog, HWND control) {
    // RDW_FRAME also repaints the non-client border, which is the part being checked.
    RedrawWindow(control, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT window, client;
    GetWindowRect(control, &window);
    GetClientRect(control, &client);
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // This is the client area in window coordinates, which becomes the hole. Example: a 160x40
    // window with a 2-pixel client edge gives {2, 2, 158, 38}.
    const TsRect inner{int(client.left - window.left), int(client.top - window.top), int(client.right - window.left),
                       int(client.bottom - window.top)};
    // The window rectangle is mapped into the dialog's client coordinates, where the offline
    // ground lives.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&window), 2);
    const TsBitmap ground = OfflineDialogGround(manager, dialog);
    TsBitmap expected =
        GroundUnder(ground, {window.left, window.top}, {window.right - window.left, window.bottom - window.top});
    PaintSectionImage(Ref(manager, "EDIT"), TsParentCacheInfo::Over(ground), expected,
                      {int(window.left), int(window.top)}, expected.Bounds(), 0, false);
    TsBitmap shown = NewBitmap24(expected.Width(), expected.Height());
    {
        TsDibSection shot(expected.Width(), expected.Height(), 24);
        // A whole-window DC covers the non-client frame, which a client DC would not reach.
        platform::WholeWindowDc dc(control);
        platform::UniqueMemoryDc memory(CreateCompatibleDC(dc.get()));
        platform::ScopedSelect select(memory.get(), shot.Handle());
        BitBlt(memory.get(), 0, 0, expected.Width(), expected.Height(), dc.get(), 0, 0, SRCCOPY);
        GdiFlush();
        shown = shot.Pixels().Clone();
    }
    // A client area that starts at the window's origin means no border. That is reported as a
    // difference so the case fails.
    if (inner.Left == 0 && inner.Top == 0) return "no frame";
    return DifferenceOutside(shown, expected, inner);
}

}  // namespace

TEST_F(DialogChildrenTest, EditsAndListsWearTheEditSectionsBorder) {
    HWND dialog = ShownDialog();
    struct Case {
        const wchar_t* className;
        DWORD style;
        DWORD exStyle;
        bool adopted;
    };
    // The hidden edit checks the rule that an Edit without WS_VISIBLE is not adopted.
    const Case cases[] = {
        {L"Edit", WS_VISIBLE | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true},
        {L"ListBox", WS_VISIBLE | WS_BORDER, 0, true},
        {L"ListBox", WS_VISIBLE | LBS_NOTIFY, WS_EX_CLIENTEDGE, true},
        {L"Edit", 0, WS_EX_CLIENTEDGE, false},  // a hidden edit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className, c.className + wcslen(c.className)) + " " + std::to_string(c.style));
        HWND control = CreateWindowExW(c.exStyle, c.className, L"", WS_CHILD | c.style, 20, 50, 160, 40, dialog,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(control);
        EXPECT_EQ(ChildrenOf(dialog)->AdapterOf(control) != nullptr, c.adopted);
        if (c.adopted) {
            EXPECT_EQ(BorderDifference(*manager, dialog, control), "");
        }
        DestroyWindow(control);
    }
}

TEST_F(DialogChildrenTest, ComboBoxesWearTheComboSectionsEdgeAndDropButton) {
    HWND dialog = ShownDialog();
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 20, 50, 160, 120,
                                 dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(combo);
    ASSERT_NE(ChildrenOf(dialog)->AdapterOf(combo), nullptr);
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    // rcButton is in the combo's client coordinates, which are also the coordinates of `expected`.
    const TsRect button{int(info.rcButton.left), int(info.rcButton.top), int(info.rcButton.right),
                        int(info.rcButton.bottom)};
    // Offline: the section's border over the ground, the button's own
    // ground in the section's normal state, the arrow glyph centred on it.
    const TsBitmap ground = OfflineDialogGround(*manager, dialog);
    const POINT at = PositionIn(dialog, combo);
    TsBitmap expected = GroundUnder(ground, at, ClientSizeOf(combo));
    PaintSectionImage(Ref(*manager, "COMBOBOX"), TsParentCacheInfo::Over(ground), expected, {at.x, at.y},
                      expected.Bounds(), 0, false);
    PaintSectionBackground(Ref(*manager, "COMBOBOX"), TsParentCacheInfo::Over(ground), expected,
                           {at.x + button.Left, at.y + button.Top}, button, 0);
    const int glyph = manager->FindMask(manager->FindSection("COMBOBOX"), "COMBOBOX", "GLYPHMASK");
    ASSERT_GE(glyph, 0);
    const int gw = manager->Skin().StateImageWidth(glyph), gh = manager->Skin().StateImageHeight(glyph);
    EXPECT_EQ(gw, 8);
    EXPECT_EQ(gh, 6);
    // The arrow glyph is centred on the button. Example: a 17x20 button puts the 8x6 glyph 4
    // pixels in from the button's left and 7 down from its top.
    DrawStateImage(expected, {button.Left + (button.Width() - gw) / 2, button.Top + (button.Height() - gh) / 2}, 0,
                   TsParentCacheInfo::Over(expected), manager->Skin(), glyph, true);
    const TsBitmap shown = ScreenPixels(combo);
    // Only the drop button and the four bands SM_CXEDGE wide along the edges are compared. The
    // text area between them is not.
    const int edge = GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(FirstDifference(Region(shown, button), Region(expected, button)), "") << "the drop button";
    // The bands are the top, bottom, left and right edges, in that order.
    const TsRect bands[] = {{0, 0, expected.Width(), edge},
                            {0, expected.Height() - edge, expected.Width(), expected.Height()},
                            {0, 0, edge, expected.Height()},
                            {expected.Width() - edge, 0, expected.Width(), expected.Height()}};
    for (const TsRect& band : bands) EXPECT_EQ(FirstDifference(Region(shown, band), Region(expected, band)), "");
}

TEST_F(DialogChildrenTest, ASizeGripShowsTheSkinsGripImageAndScrollBarsKeepTheirs) {
    HWND dialog = ShownDialog();
    HWND grip = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 100, 60, 20, 20, dialog,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND bar = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 60, 80, 16, dialog, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(grip && bar);
    // A plain horizontal scroll bar gets no adapter, while the size grip does.
    EXPECT_EQ(ChildrenOf(dialog)->AdapterOf(bar), nullptr);
    ASSERT_NE(ChildrenOf(dialog)->AdapterOf(grip), nullptr);
    RedrawWindow(grip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // GRIPIMAGE: 17 x 17, one state with a mask row, in the bottom-right
    // corner of the 20 x 20 grip.
    const TsBitmap ground = OfflineDialogGround(*manager, dialog);
    TsBitmap expected = GroundUnder(ground, PositionIn(dialog, grip), ClientSizeOf(grip));
    const int image = manager->FindMask(manager->FindSection("GLOBALINFO"), "GLOBALINFO", "GRIPIMAGE");
    ASSERT_GE(image, 0);
    EXPECT_EQ(manager->Skin().StateImageWidth(image), 17);
    // Offset (3, 3) is 20 - 17, which puts the 17x17 image in the grip's bottom-right corner.
    DrawStateImage(expected, {3, 3}, 0, TsParentCacheInfo::Over(expected), manager->Skin(), image, true);
    EXPECT_EQ(FirstDifference(ScreenPixels(grip), expected), "");
}
