/*
 * Tests of the skin manager, each run against its own temporary folder through PlayerManager. Most
 * tests write a .kvz package into that folder, which PackageWithOptions builds from the internal
 * resource package by replacing text in its options member and adding optional extra members. They
 * then call SetSkinName and check the name, info, sections, masks, indexes and the texts collected
 * by ShownMessages. A failed load is expected to keep the previous skin and name and to add its
 * error text to those messages. One test instead lets the manager show its own message box and
 * inspects that box from a thread timer while the box runs modally.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "ManagerTestSupport.h"
#include "TempDir.h"
#include "skin/data/acSkinPack.h"
#include "skin/data/sColorAdjust.h"
#include "skin/manager/sSkinPng.h"
#include "skin/packwriter/acSkinPackWriter.h"
#include "platform/Text.h"
#include "ui/AppServices.h"

namespace zz::skin {
namespace {

using test::kInternalName;
using test::PlayerManager;
using test::ShownMessages;

// Copies the bytes one char per byte with no code-page conversion; package output and option text
// both pass through it.
std::string Text(const TacBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

using TextChanges = std::vector<std::pair<std::string, std::string>>;

// The internal package with its options text changed and extra members.
std::string PackageWithOptions(const TextChanges& changes, const std::vector<TacPackageMember>& extra = {}) {
    // ParsePackage fills the convertor's Options text and ImageData list from the resource bytes
    // given here, and the rebuilt package reuses both.
    auto convertor = std::make_unique<TacSkinConvertor>();
    const TacBytes internal = LoadRcData(L"TIDEGLAZE");
    convertor->SetBorrowedSource(internal);
    ParsePackage(convertor);
    std::string options = Text(*convertor->Options);
    // Each pair replaces only the first occurrence, in order, so a later pair sees the text the
    // earlier ones produced; e.g. replacing "[PANEL]" with "[COMBOBTN]...\r\n\r\n[PANEL]" inserts
    // a section just before PANEL and keeps PANEL itself.
    for (const auto& [from, to] : changes) options.replace(options.find(from), from.size(), to);
    // Options.dat comes first, then every parsed image under its own name, then the extras; this
    // is how a member such as STOP.PNG joins the package.
    std::vector<TacPackageMember> members{{"Options.dat", TacBytes(options.begin(), options.end())}};
    for (const TacImageItem& item : convertor->ImageData) members.push_back({item.Name, item.Data});
    members.insert(members.end(), extra.begin(), extra.end());
    return Text(WritePackage(members));
}

// Shorthand for a single replacement.
std::string PackageWithOptions(const std::string& from, const std::string& to,
                               const std::vector<TacPackageMember>& extra = {}) {
    return PackageWithOptions(TextChanges{{from, to}}, extra);
}

// What the code page of the system makes of `bytes`.
std::wstring FromAnsi(const std::string& bytes) {
    // Room for two wide chars per byte plus one; the string is then cut to the count
    // MultiByteToWideChar returns, so a failed conversion gives an empty string.
    std::wstring wide(bytes.size() * 2 + 1, L'\0');
    wide.resize(
        size_t(::MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), wide.data(), int(wide.size()))));
    return wide;
}

TacBytes FileBytes(const char* unixPath) {
    std::wstring path = L"Z:";
    // Maps a Unix path onto drive Z with backslashes: "/tmp/x.png" becomes "Z:\tmp\x.png".
    for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : wchar_t(*c);
    const std::string bytes = ReadAllBytes(path);
    return TacBytes(bytes.begin(), bytes.end());
}

// These are the internal skin's figures: info 6.5 from its VERSION option and 65 sections; later
// tests compare against them after failed loads.
TEST(SkinManager, LoadsTheInternalSkinFromTheResources) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    EXPECT_TRUE(manager->Active());
    EXPECT_EQ(manager->SkinName(), kInternalName);
    EXPECT_EQ(manager->SkinInfo(), L"6.5");
    EXPECT_EQ(manager->Version(), L"6.68");
    EXPECT_EQ(manager->Skin().Sections.size(), 65u);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST(SkinManager, PngMembersBecomeImagesWithAlpha) {
    TempDir dir;
    const TacBytes png = FileBytes(ZZ_STOP_PNG);
    ASSERT_FALSE(png.empty());
    // The PNGGLYPH line inserted right after [PANEL] belongs to PANEL and refers to the STOP.PNG
    // member that is added as an extra.
    WriteAllBytes(dir.Path() + L"\\WithPng.kvz",
                  PackageWithOptions("[PANEL]", "[PANEL]\r\nPNGGLYPH=!STOP.PNG!1!0!4", {{"STOP.PNG", png}}));
    auto manager = PlayerManager(dir.Path());
    manager->SetSkinName(L"WithPng");
    ASSERT_EQ(manager->SkinName(), L"WithPng");
    const TsMaskData* glyph = nullptr;
    for (const TsMaskData& mask : manager->Skin().Masks)
        if (mask.PropertyName == "PNGGLYPH") glyph = &mask;
    ASSERT_NE(glyph, nullptr);
    ASSERT_TRUE(glyph->Bmp);
    // A width of 128 and the alpha byte at offset 3 of each BGRA pixel show that the PNG was
    // decoded with its alpha kept; pixel (64, 64) starts at byte 64 x 4 of row 64.
    EXPECT_EQ(glyph->Bmp->Width(), 128);
    EXPECT_EQ(glyph->Bmp->Format(), TacPixelFormat::Bgra32);
    EXPECT_EQ(glyph->Bmp->Row(0)[3], 0);              // the picture's transparent margin
    EXPECT_EQ(glyph->Bmp->Row(64)[64 * 4 + 3], 255);  // its opaque middle
    EXPECT_TRUE(ShownMessages().empty());
}

TEST(SkinManager, DamagedPngFailsTheLoadWithTheReadersMessage) {
    TempDir dir;
    TacBytes png = FileBytes(ZZ_STOP_PNG);
    // At least 40 bytes, so that byte 20 lies inside the header chunk.
    ASSERT_GT(png.size(), 40u);
    png[20] ^= 0x01;  // the width inside the header chunk: its CRC no longer matches
    WriteAllBytes(dir.Path() + L"\\BadPng.kvz",
                  PackageWithOptions("[PANEL]", "[PANEL]\r\nPNGGLYPH=!STOP.PNG!1!0!4", {{"STOP.PNG", png}}));
    auto manager = PlayerManager(dir.Path());
    manager->SetSkinName(L"BadPng");
    // The failed load leaves the internal skin current, and the last message carries the PNG
    // reader's own text.
    EXPECT_EQ(manager->SkinName(), kInternalName);
    ASSERT_FALSE(ShownMessages().empty());
    EXPECT_NE(ShownMessages().back().find(L"CRC error"), std::wstring::npos)
        << platform::WideToAnsi(ShownMessages().back());
}

TEST(SkinManager, UnknownNameFallsBackToTheFirstInternalSkin) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    manager->SetSkinName(L"No such skin");
    EXPECT_EQ(manager->SkinName(), kInternalName);
    EXPECT_EQ(manager->SkinInfo(), L"6.5");
}

TEST(SkinManager, PackageFileComesBeforeTheInternalSkinOfTheSameName) {
    TempDir dir;
    // A package with the same name as the internal skin, with VERSION changed so the info shows
    // which one loaded; SkinPath is then the folder with a trailing backslash.
    WriteAllBytes(dir.Path() + L"\\" + kInternalName + L".kvz", PackageWithOptions("VERSION=6.5", "VERSION=6.25"));
    auto manager = PlayerManager(dir.Path());
    EXPECT_EQ(manager->SkinInfo(), L"6.25");
    EXPECT_EQ(manager->Skin().SkinData.SkinPath, dir.Path() + L"\\");
}

TEST(SkinManager, BadPackageKeepsTheOldNameAndSkinAndShowsTheError) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    // Eight bytes that do not form a valid package; the load must fail and leave the current skin
    // untouched.
    WriteAllBytes(dir.Path() + L"\\Broken.kvz", "kvzf0000");
    manager->SetSkinName(L"Broken");
    EXPECT_EQ(manager->SkinName(), kInternalName);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0], L"Loaded data is not a packed Ostrel file");
    EXPECT_EQ(manager->Skin().Sections.size(), 65u);
    EXPECT_EQ(manager->SkinInfo(), L"6.5");
}

TEST(SkinManager, NewerSkinVersionLoadsWithAWarning) {
    TempDir dir;
    // With VERSION 7.1 the load shows exactly one warning, yet the skin still becomes current.
    WriteAllBytes(dir.Path() + L"\\New.kvz", PackageWithOptions("VERSION=6.5", "VERSION=7.1"));
    auto manager = PlayerManager(dir.Path());
    manager->SetSkinName(L"New");
    EXPECT_EQ(manager->SkinName(), L"New");
    EXPECT_EQ(manager->SkinInfo(), L"7.1");
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].find(L"This version of the skin have not complete support"), 0u);
}

// Without an application object the manager shows its messages in the
// platform's box itself. That box keeps an empty static for the icon it does
// not show, over the first word of the text; the box must come without it,
// as the toolkit's boxes do.
struct SeenBox {
    // Set by the timer once a visible box was found; the test fails if it stays false.
    bool found = false;
    // Visible Static children of icon type that hold no icon; the test expects 0.
    int emptyIconStatics = 0;
};
// Global because the timer callback gets no context pointer and the child enumeration is given
// none.
SeenBox gSeenBox;

// Counts a child only if it is a visible Static control of type SS_ICON for which STM_GETICON
// returns no icon; SS_TYPEMASK is needed because the type is a value within those bits, not a
// single flag.
BOOL CALLBACK CountVisibleEmptyIconStatic(HWND child, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    const bool iconStatic =
        _wcsicmp(name, L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    if (iconStatic && IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) == 0)
        ++gSeenBox.emptyIconStatics;
    return TRUE;
}

BOOL CALLBACK FindVisibleBox(HWND wnd, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(wnd, name, 16);
    // Returning FALSE stops the enumeration at the first visible window of the box class, after
    // storing it through `out`.
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(wnd)) return TRUE;
    *reinterpret_cast<HWND*>(out) = wnd;
    return FALSE;
}

// Runs every 50 ms from the modal loop of the box; it does nothing until a box is visible, then
// stops its own timer, counts the box's children and closes it with IDOK so that SetSkinName can
// return.
void CALLBACK LookAtBoxAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindVisibleBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    gSeenBox.found = true;
    EnumChildWindows(box, &CountVisibleEmptyIconStatic, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(SkinManager, WithoutAnApplicationTheWarningBoxHasNoEmptyIconStatic) {
    TempDir dir;
    WriteAllBytes(dir.Path() + L"\\New.kvz", PackageWithOptions("VERSION=6.5", "VERSION=7.1"));
    auto manager = PlayerManager(dir.Path());
    // With no application object and no sink, the manager shows its own box, which blocks inside
    // SetSkinName until the timer closes it.
    ASSERT_EQ(ui::app_services::Instance(), nullptr);
    TsSkinManager::SetMessageSink(nullptr);  // the manager's own box
    gSeenBox = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &LookAtBoxAndClose);
    manager->SetSkinName(L"New");
    KillTimer(nullptr, timer);
    // Message capture is restored after the box has closed, so the name check and later tests see
    // the collected messages again.
    test::CaptureMessages();
    EXPECT_EQ(manager->SkinName(), L"New");
    ASSERT_TRUE(gSeenBox.found) << "no message box was shown";
    EXPECT_EQ(gSeenBox.emptyIconStatics, 0);
}

TEST(SkinManager, VersionWarningComesBeforeAnErrorLaterInTheLoad) {
    TempDir dir;
    // Two sections that name each other as PARENTCLASS form a circular chain, so the load fails
    // after the version check has already warned; both messages are kept in that order and the old
    // skin stays current.
    WriteAllBytes(dir.Path() + L"\\NewLoop.kvz",
                  PackageWithOptions(
                      {{"VERSION=6.5", "VERSION=7.1"},
                       {"[PANEL]", "[LOOPA]\r\nPARENTCLASS=LOOPB\r\n[LOOPB]\r\nPARENTCLASS=LOOPA\r\n\r\n[PANEL]"}}));
    auto manager = PlayerManager(dir.Path());
    manager->SetSkinName(L"NewLoop");
    EXPECT_EQ(manager->SkinName(), kInternalName);
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(ShownMessages()[0].find(L"This version of the skin have not complete support"), 0u);
    EXPECT_EQ(ShownMessages()[1], L"The skin section \"LOOPA\" has a circular PARENTCLASS chain");
}

TEST(SkinManager, LoadErrorTextIsReadInTheSystemCodePage) {
    // A section name in the system's code page, not UTF-8 ("가" in the Korean one).
    const std::string name = "LOOP\xB0\xA1";
    TempDir dir;
    WriteAllBytes(dir.Path() + L"\\Loop.kvz",
                  PackageWithOptions("[PANEL]", "[" + name + "]\r\nPARENTCLASS=LOOPB\r\n[LOOPB]\r\nPARENTCLASS=" +
                                                    name + "\r\n\r\n[PANEL]"));
    auto manager = PlayerManager(dir.Path());
    manager->SetSkinName(L"Loop");
    ASSERT_EQ(ShownMessages().size(), 1u);
    // The expected name goes through the same system code page, so the test holds whatever that
    // page is.
    EXPECT_EQ(ShownMessages()[0], L"The skin section \"" + FromAnsi(name) + L"\" has a circular PARENTCLASS chain");
}

TEST(SkinManager, InactiveManagerHasNoSkin) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    // Deactivation empties the skin, so FindSection gives -1; reactivating brings the internal
    // skin back.
    manager->SetActive(false);
    EXPECT_EQ(manager->SkinInfo(), L"N/A");
    EXPECT_TRUE(manager->Skin().Sections.empty());
    EXPECT_EQ(manager->FindSection("PANEL"), -1);
    manager->SetActive(true);
    EXPECT_EQ(manager->SkinInfo(), L"6.5");
}

TEST(SkinManager, HueChangesReloadInsteadOfAccumulating) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    const int32_t color = manager->Skin().Sections[0].Color;
    manager->SetHueOffset(120);
    // Each hue or saturation setting is applied to a fresh load rather than to colours already
    // shifted, so going back to 0 restores the first colour exactly.
    EXPECT_EQ(manager->Skin().Sections[0].Color, int32_t(RotateHue(uint32_t(color), 120)));
    manager->SetHueOffset(0);
    EXPECT_EQ(manager->Skin().Sections[0].Color, color);
    manager->SetSaturation(-100);
    const uint32_t grey = uint32_t(manager->Skin().Sections[0].Color);
    // Saturation -100 gives a grey, checked by the two lowest bytes being equal.
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
}

TEST(SkinManager, ColourQueriesAndCachedIndexes) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    // The expected values are the internal skin's colours written as decimal integers.
    EXPECT_EQ(manager->SkinBackgroundColor(), 14070917u);
    EXPECT_EQ(manager->SkinFontColor(), 0u);
    EXPECT_EQ(manager->SkinHotColor(), 16777215u);
    EXPECT_EQ(manager->MenuHotColor(), 10190416u);
    EXPECT_EQ(manager->MenuHotFontColor(), 16774369u);
    const TsCommonIndexes& x = manager->Indexes();
    // Indexes are cached section and mask positions, with -1 where the internal skin has none,
    // such as RadioGrayed and ComboBtn.
    EXPECT_EQ(x.GlobalInfo, 0);
    EXPECT_GE(x.BoxChecked, 0);
    EXPECT_EQ(x.RadioGrayed, -1);
    EXPECT_EQ(x.ComboBtn, -1);
    EXPECT_EQ(x.Tabs[1].Section, manager->FindSection("TABBOTTOM"));
    EXPECT_GE(x.Tabs[1].Border, 0);
    EXPECT_GE(x.ScrollButtons[2].Glyph, 0);
    const SIZE box = manager->MaskSize(x.BoxChecked);
    EXPECT_EQ(box.cx, 13);
    EXPECT_EQ(box.cy, 13);
    // The BUTTON border mask has 6-pixel left and top margins.
    const int button = manager->FindMask(manager->FindSection("BUTTON"), "BUTTON", "BORDERSMASK");
    EXPECT_EQ(manager->MarginLeft(button), 6);
    EXPECT_EQ(manager->MarginTop(button), 6);
}

TEST(SkinManager, ComboButtonPatternsAreTexturesOnly) {
    // COMBOBTN's own "PATTERN" is a border image, not a texture: the texture
    // comes from its parent PANEL. Its "HOTPATTERN" is a texture of its own.
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    // The package is written after the manager exists; SetSkinName then loads it from the folder.
    WriteAllBytes(dir.Path() + L"\\Combo.kvz",
                  PackageWithOptions("[PANEL]",
                                     "[COMBOBTN]\r\nPARENTCLASS=PANEL\r\n"
                                     "PATTERN=^0000^0000^0010^0010^0000^0000^0000^0000^1^0^0^0\r\n"
                                     "HOTPATTERN=~0000~0000~0045~0042~00\r\n\r\n[PANEL]"));
    manager->SetSkinName(L"Combo");
    ASSERT_EQ(manager->SkinName(), L"Combo");
    // The position of the mask with that section and key, or -1 when there is none.
    auto maskOf = [&](const char* section, const char* key) {
        const std::vector<TsMaskData>& masks = manager->Skin().Masks;
        for (size_t i = 0; i < masks.size(); ++i)
            if (masks[i].ClassName == section && masks[i].PropertyName == key) return int(i);
        return -1;
    };
    const TsCommonIndexes& x = manager->Indexes();
    EXPECT_EQ(x.ComboBtn, manager->FindSection("COMBOBTN"));
    EXPECT_GE(x.ComboBtn, 0);
    ASSERT_GE(maskOf("COMBOBTN", "PATTERN"), 0);
    ASSERT_GE(maskOf("PANEL", "PATTERN"), 0);
    EXPECT_EQ(x.ComboBtnPattern, maskOf("PANEL", "PATTERN"));
    EXPECT_EQ(x.ComboBtnHotPattern, maskOf("COMBOBTN", "HOTPATTERN"));
    EXPECT_GE(x.ComboBtnHotPattern, 0);
}

TEST(SkinManager, ExtendedBordersTakeTheSkinsImageOrTheBuiltInShadows) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    // Held by reference, so the same object is checked again after each change below.
    const TacExtendedBorderImages& frame = manager->ExtendedBorderImages();
    EXPECT_TRUE(frame.Active.Empty());
    EXPECT_EQ(frame.Margins, TacRect{});

    // The player's skin has no "EXBORDER": the built-in shadows.
    manager->SetExtendedBorders(true);
    ASSERT_TRUE(manager->ExtendedBorders());
    const TacPixelBuffer shadow = DecodeSkinPng(LoadRcData(L"acSHDA"));
    ASSERT_FALSE(shadow.Empty());
    EXPECT_EQ(frame.Active.Width(), shadow.Width());
    EXPECT_EQ(frame.Inactive.Height(), DecodeSkinPng(LoadRcData(L"acSHDI")).Height());
    // Either of these two margin sets is accepted.
    EXPECT_TRUE(frame.Margins == (TacRect{11, 7, 11, 11}) || frame.Margins == (TacRect{12, 8, 12, 12}));

    // Two 20 x 20 states with widths 12, 10, 12, 14 and the default form offset 8.
    WriteAllBytes(dir.Path() + L"\\Ex.kvz",
                  PackageWithOptions("TITLEHEIGHT=26",
                                     "TITLEHEIGHT=26\r\nEXBORDER=^0000^0000^0040^0020^0012^0010^0012^0014^2^0^0^0"));
    manager->SetSkinName(L"Ex");
    ASSERT_EQ(manager->SkinName(), L"Ex");
    ASSERT_EQ(manager->Skin().SkinData.FormOffset, 8);
    // Each margin is the border width minus the form offset: 12 - 8 = 4, 10 - 8 = 2, 12 - 8 = 4,
    // 14 - 8 = 6.
    EXPECT_EQ(frame.Margins, (TacRect{4, 2, 4, 6}));
    ASSERT_EQ(frame.Active.Width(), 20);
    ASSERT_EQ(frame.Inactive.Height(), 20);
    const TacPixelBuffer& master = manager->Skin().MasterBitmap;
    for (auto [x, y] : {std::pair{0, 0}, {7, 11}, {19, 19}}) {
        // The active state is the left 20 x 20 of the master bitmap and the inactive state the
        // next 20 columns; the colour 0xFF00FF comes out fully transparent and every other colour
        // opaque.
        EXPECT_EQ(frame.Active.Pixel(x, y), master.Pixel(x, y));
        EXPECT_EQ(frame.Inactive.Pixel(x, y), master.Pixel(20 + x, y));
        EXPECT_EQ(frame.Active.Row(y)[x * 4 + 3], master.Pixel(x, y) == 0xFF00FF ? 0 : 255);
    }

    // Turning the borders off clears both images and the margins.
    manager->SetExtendedBorders(false);
    EXPECT_TRUE(frame.Inactive.Empty());
    EXPECT_EQ(frame.Margins, TacRect{});
}

TEST(SkinManager, ThirdPartyDefaultsAndListSkins) {
    TempDir dir;
    auto manager = PlayerManager(dir.Path());
    EXPECT_EQ(manager->ThirdParty[1], L"TButton");
    EXPECT_EQ(manager->ThirdParty[0], L" ");
    EXPECT_EQ(manager->ThirdPartyLists()[1], std::vector<std::wstring>{L"TButton"});
    // Two files holding just "x": the list is sorted by file name with the internal skin after the
    // files, and the call returns the internal name here.
    WriteAllBytes(dir.Path() + L"\\b.kvz", "x");
    WriteAllBytes(dir.Path() + L"\\a.kvz", "x");
    std::vector<std::wstring> list;
    EXPECT_EQ(manager->ListSkins(list, TacSkinKinds::Both), kInternalName);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"a", L"b", kInternalName}));
}

TEST(SkinManager, ProgramNameIsTheExeNameWithoutFolderOrExtension) {
    // The caption of the "/acver" message.
    EXPECT_EQ(ProgramName(), L"skin_manager_tests");
}

}  // namespace
}  // namespace zz::skin
