// Lookups, colour queries and the cached indexes of TsSkinManager, and the
// process-level helpers (executable folder, resources, "/acver").
#include "skin/manager/sSkinManager.h"

#include <shellapi.h>

#include "skin/data/sOptionsLoader.h"

namespace zz::skin {
namespace {

// Returned as a font colour when the skin has no matching section.
constexpr COLORREF kKey = 0xFF00FF;

// Colours in the skin tables that refer to system colours are looked up with GetSysColor at each
// call, so they follow the current system theme.
COLORREF Resolved(int32_t color) {
    return COLORREF(ResolveColor(color, [](int i) { return int32_t(::GetSysColor(i)); }));
}

// -1, the kKey value and 0xFFFFFF count as no menu colour, so the menu queries fall back to the
// system highlight colours.
bool UsableMenuColor(int32_t color) { return color != -1 && color != 0xFF00FF && color != 0xFFFFFF; }

// Looks up a section by name and then four of its masks. Every field keeps whatever the tables
// return when a name is missing.
TsCommonIndexes::Part PartIndexes(const TsSkinTables& t, const std::string& name) {
    TsCommonIndexes::Part part;
    part.Section = t.FindSection(name);
    part.Border = t.FindMask(part.Section, name, "BORDERSMASK");
    part.Glyph = t.FindMask(part.Section, name, "GLYPHMASK");
    part.Pattern = t.FindMask(part.Section, name, "PATTERN");
    part.HotPattern = t.FindMask(part.Section, name, "HOTPATTERN");
    return part;
}

}  // namespace

int TsSkinManager::FindMask(int section, const std::string& sectionName, const std::string& key) const {
    return tables_.FindMask(section, sectionName, key);
}

int TsSkinManager::FindTexture(int section, const std::string& sectionName, const std::string& key) const {
    return tables_.FindTexture(section, sectionName, key);
}

int TsSkinManager::FindPattern(int section, const std::string& sectionName, const std::string& key) const {
    return tables_.FindPattern(section, sectionName, key);
}

void TsSkinManager::CacheCommonIndexes() {
    TsCommonIndexes& x = indexes_;
    const TsSkinTables& t = tables_;
    // Resets every field first, so a part the new skin lacks cannot keep an index from the
    // previous skin.
    x = TsCommonIndexes();
    // Must come before the global lambda is called, because it reads x.GlobalInfo by reference.
    x.GlobalInfo = t.FindSection("GLOBALINFO");
    auto global = [&](const char* key) { return t.FindMask(x.GlobalInfo, "GLOBALINFO", key); };
    x.BoxChecked = global("BOXCHECKED");
    x.BoxUnchecked = global("BOXUNCHECKED");
    x.BoxGrayed = global("BOXGRAYED");
    x.RadioChecked = global("RADIOCHECKED");
    x.RadioUnchecked = global("RADIOUNCHECKED");
    x.RadioGrayed = global("RADIOGRAYED");
    x.SmallChecked = global("SMALLCHECKED");
    x.SmallUnchecked = global("SMALLUNCHECKED");
    x.SmallGrayed = global("SMALLGRAYED");
    x.ExBorder = global("EXBORDER");
    const TsCommonIndexes::Part combo = PartIndexes(t, "COMBOBTN");
    x.ComboBtn = combo.Section;
    x.ComboBtnBorder = combo.Border;
    // The combo button's patterns are textures only (a border image under
    // that key is passed over for the parent's texture).
    x.ComboBtnPattern = t.FindTexture(combo.Section, "COMBOBTN", "PATTERN");
    x.ComboBtnHotPattern = t.FindTexture(combo.Section, "COMBOBTN", "HOTPATTERN");
    // The glyph comes from the COMBOBOX section, not from COMBOBTN like the other combo fields.
    x.ComboGlyph = t.FindMask(t.FindSection("COMBOBOX"), "COMBOBOX", "GLYPHMASK");
    const char* tabs[] = {"TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT"};
    for (size_t i = 0; i < x.Tabs.size(); ++i) x.Tabs[i] = PartIndexes(t, tabs[i]);
    const char* buttons[] = {"SCROLLBTNTOP",   "SCROLLBTNBOTTOM", "SCROLLBTNLEFT",
                             "SCROLLBTNRIGHT", "SCROLLSLIDERV",   "SCROLLSLIDERH"};
    for (size_t i = 0; i < x.ScrollButtons.size(); ++i) x.ScrollButtons[i] = PartIndexes(t, buttons[i]);
    const char* bars[] = {"SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H", "SCROLLBAR2V"};
    for (size_t i = 0; i < x.ScrollBars.size(); ++i) x.ScrollBars[i] = PartIndexes(t, bars[i]);
    // The frame images are rebuilt on every caching, so they follow each load and each skin
    // removal.
    UpdateExtendedBorderImages();
}

COLORREF TsSkinManager::SkinBackgroundColor() const {
    const TsGeneralData* g = tables_.Section(indexes_.GlobalInfo);
    return g ? Resolved(g->Color) : ::GetSysColor(COLOR_BTNFACE);
}

COLORREF TsSkinManager::SkinFontColor() const {
    const TsGeneralData* g = tables_.Section(indexes_.GlobalInfo);
    return g ? Resolved(g->FontColor[0]) : kKey;
}

COLORREF TsSkinManager::SkinHotColor() const {
    const TsGeneralData* g = tables_.Section(indexes_.GlobalInfo);
    return g ? Resolved(g->HotColor) : ::GetSysColor(COLOR_WINDOW);
}

COLORREF TsSkinManager::EditHotFontColor() const {
    // EDIT and MENUITEM are not cached, so each call searches the sections by name.
    const TsGeneralData* g = tables_.Section(tables_.FindSection("EDIT"));
    return g ? Resolved(g->HotFontColor[0]) : kKey;
}

COLORREF TsSkinManager::MenuHotColor() const {
    const TsGeneralData* g = tables_.Section(tables_.FindSection("MENUITEM"));
    return g && UsableMenuColor(g->HotColor) ? Resolved(g->HotColor) : ::GetSysColor(COLOR_HIGHLIGHT);
}

COLORREF TsSkinManager::MenuHotFontColor() const {
    const TsGeneralData* g = tables_.Section(tables_.FindSection("MENUITEM"));
    // A usable hot font colour alone is not enough: with an unusable hot background, MenuHotColor
    // returns the system highlight, so the text also falls back to the system highlight text to
    // stay readable on it.
    if (g && UsableMenuColor(g->HotFontColor[0]) && g->HotFontColor[0] != 0 && UsableMenuColor(g->HotColor))
        return Resolved(g->HotFontColor[0]);
    return ::GetSysColor(COLOR_HIGHLIGHTTEXT);
}

std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH * 4] = {};
    // A path longer than the buffer comes back cut short, so the folder would then be wrong.
    const DWORD length = ::GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    std::wstring folder(path, length);
    // Keeps the separator: "C:\\App\\run.exe" gives "C:\\App\\". With no separator, npos + 1 wraps
    // to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring ProgramName() {
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    std::wstring name(path, length);
    name.erase(0, name.find_last_of(L"\\/") + 1);
    // "C:\\App\\run.exe" gives "run". The dot > 0 test keeps a name such as ".tool" whole.
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) name.erase(dot);
    return name;
}

TacBytes LoadRcData(const wchar_t* name) {
    // The null module means the resource is looked for in the running executable, not in a DLL.
    HRSRC info = ::FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!info) return {};
    HGLOBAL handle = ::LoadResource(nullptr, info);
    const auto* data = handle ? static_cast<const uint8_t*>(::LockResource(handle)) : nullptr;
    if (!data) return {};
    // The bytes are copied, so the result does not depend on the locked resource memory.
    return TacBytes(data, data + ::SizeofResource(nullptr, info));
}

void ShowSkinEngineVersionIfAsked() {
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!args) return;
    bool asked = false;
    // Skips argv[0]. The match ignores case, so "/ACVER" also counts.
    for (int i = 1; i < count; ++i) asked = asked || ::lstrcmpiW(args[i], L"/acver") == 0;
    ::LocalFree(args);
    if (asked) ::MessageBoxW(nullptr, L"Ostrelkit v6.68", ProgramName().c_str(), MB_OK);
}

}  // namespace zz::skin
