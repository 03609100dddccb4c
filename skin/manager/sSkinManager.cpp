/*
 * Implements TsSkinManager's life cycle, its setters and skin loading, around four pieces of
 * process-wide state: the default manager, the loading flag read through SkinLoading, the message
 * sink and the glow closer. Setters that change which skin is used end in SetSkinName, which loads
 * under the loading flag and then broadcasts either the new skin or its removal when no source was
 * found. Colour setters instead reload in place through ReloadAfterColourChange and only repaint.
 * Load errors go to the message sink, and the previous name is put back.
 */
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinPng.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "skin/data/SkinError.h"
#include "skin/data/sOptionsLoader.h"
#include "skin/data/sSkinPaths.h"
#include "skin/paint/sPaintTypes.h"
#include "ui/AppServices.h"
#include "platform/Text.h"

namespace zz::skin {
namespace {

TsSkinManager* gDefaultManager = nullptr;
bool gSkinLoading = false;

// Uses the application's message box once an application instance exists; before that, a platform
// box with no owner and an empty title.
void ShowInMessageBox(const std::wstring& text, UINT flags) {
    if (ui::app_services::Instance()) ui::app_services::MessageBox(text, flags);
    else ui::app_services::PlatformMessageBox(nullptr, text, L"", flags);
}

TsSkinManager::TMessageSink gMessageSink = ShowInMessageBox;
TsSkinManager::TGlowCloser gGlowCloser = nullptr;

// Scoped setter of the flag SkinLoading reports. It is a plain bool, not a count, so whichever
// flag goes out of scope first clears it.
class TacLoadingFlag {
public:
    TacLoadingFlag() { gSkinLoading = true; }
    ~TacLoadingFlag() { gSkinLoading = false; }
    TacLoadingFlag(const TacLoadingFlag&) = delete;
    TacLoadingFlag& operator=(const TacLoadingFlag&) = delete;
};

// Stands in for each ThirdParty entry left empty. Every list becomes the single line " ", except
// the second, which becomes "TButton".
constexpr const wchar_t* kThirdPartyDefaults[18] = {L" ", L"TButton", L" ", L" ", L" ", L" ", L" ", L" ", L" ",
                                                    L" ", L" ",       L" ", L" ", L" ", L" ", L" ", L" ", L" "};

// Splits on '\n' and drops one trailing '\r' per line. The test start <= size keeps a final empty
// piece: "a\r\nb" gives {"a","b"}, "a\n" gives {"a",""} and "" gives {""}.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        lines.push_back(line);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool SkinLoading() { return gSkinLoading; }

TsSkinManager* TsSkinManager::DefaultManager() { return gDefaultManager; }

// Passing null puts the message box back rather than silencing messages.
void TsSkinManager::SetMessageSink(TMessageSink sink) { gMessageSink = sink ? sink : ShowInMessageBox; }

void TsSkinManager::SetGlowCloser(TGlowCloser closer) { gGlowCloser = closer; }

void TsSkinManager::HideAllGlows() {
    if (gGlowCloser) gGlowCloser();
}

// menuSkinning_ is the last member declared, so the maker runs after every other member is
// initialised but before this body sets the ICOLINE and third-party defaults.
TsSkinManager::TsSkinManager(ui::TComponent* owner)
    : ui::TComponent(owner), menuSkinning_(MenuSkinningMaker() ? MenuSkinningMaker()(*this) : nullptr) {
    if (!gDefaultManager) gDefaultManager = this;
    MenuSupport.IcoLineSkin = L"ICOLINE";
    FillThirdPartyDefaults();
}

TsSkinManager::~TsSkinManager() {
    // Takes the skin off the windows (unless the component is loading) while this object is still
    // whole. Afterwards the default slot is left empty, not passed to another manager.
    SetActive(false);
    if (gDefaultManager == this) gDefaultManager = nullptr;
}

void TsSkinManager::FillThirdPartyDefaults() {
    for (size_t i = 0; i < ThirdParty.size(); ++i) {
        if (ThirdParty[i].empty()) ThirdParty[i] = kThirdPartyDefaults[i];
        thirdPartyLists_[i] = SplitLines(ThirdParty[i]);
    }
}

void TsSkinManager::Loaded() {
    // Loaded() fills in again any defaults that loading left empty, then does the broadcast that
    // BroadcastNewSkin skipped while IsLoading() was true, this time without a repaint.
    if (skinDirectory_.empty()) skinDirectory_ = L"c:\\Skins";
    if (MenuSupport.IcoLineSkin.empty()) MenuSupport.IcoLineSkin = L"ICOLINE";
    FillThirdPartyDefaults();
    if (active_ && !skinName_.empty()) BroadcastNewSkin(false);
}

std::wstring TsSkinManager::ResolvedSkinDirectory() const {
    return ResolveSkinDirectory(skinDirectory_, ExecutableFolder());
}

TsLoadSettings TsSkinManager::LoadSettings() const {
    TsLoadSettings settings;
    settings.Manager = this;
    settings.SystemColor = [](int index) { return int32_t(::GetSysColor(index)); };
    settings.CommonSections = commonSections_;
    settings.ToWide = [](std::string_view text) { return platform::AnsiToWide(text); };
    settings.DecodePng = [](std::span<const uint8_t> bytes) { return std::optional(DecodeSkinPng(bytes)); };
    // Warnings from the data layer arrive as ANSI text and are widened before they reach the sink.
    settings.Warn = [](const char* message) { gMessageSink(platform::AnsiToWide(message), MB_OK); };
    return settings;
}

// Loads the skin named by SkinName into the tables; throws on bad input and
// then leaves the previous tables in place.
void TsSkinManager::LoadCurrentSkin() {
    const TsSkinChoice choice =
        ChooseSkinSource(skinName_, TsSkinLocation{skinDirectory_, ExecutableFolder()}, internalSkins_);
    // No source found: the manager turns itself off and the tables stay as they were, so the
    // caller must check active_ afterwards.
    if (choice.Kind == TsSkinSourceKind::None) {
        active_ = false;
        return;
    }
    skinName_ = choice.Name;
#ifndef NDEBUG
    // The program installs the platform's painters when it starts; a skin
    // painted without them loses its triangle gradients and system colours
    // without a word.
    RequireInstalled(PaintPlatform());
#endif
    LoadSkin(choice, internalSkins_, LoadSettings(), TsColorChange{hueOffset_, saturation_}, tables_);
    // Set only after LoadSkin returns, so a throwing load keeps the old value.
    fromPackage_ = choice.Kind == TsSkinSourceKind::Package;
    CacheCommonIndexes();
}

void TsSkinManager::SetSkinName(const std::wstring& value) {
    const std::wstring oldName = skinName_;
    skinName_ = value;
    if (!active_) return;
    if (OnBeforeChange) OnBeforeChange(this);
    {
        TacLoadingFlag loading;
        // Marks the tables unusable for painters during the load. BroadcastNewSkin marks them
        // active again at its end.
        tables_.SkinData.Active = false;
        try {
            LoadCurrentSkin();
        } catch (const std::exception& error) {
            skinName_ = oldName;
            gMessageSink(platform::AnsiToWide(error.what()), MB_OK | MB_ICONERROR);
        }
        // A load that throws leaves active_ true, so the old tables are broadcast again under the
        // old name.
        if (!active_) BroadcastRemoveSkin();
        else BroadcastNewSkin(true);
    }
    if (OnAfterChange) OnAfterChange(this);
}

void TsSkinManager::SetActive(bool value) {
    if (value == active_) return;
    active_ = value;
    if (value) {
        // Turning on reloads the current name through SetSkinName, which checks active_ and so
        // needs it set first.
        SetSkinName(skinName_);
        return;
    }
    if (!IsLoading()) BroadcastRemoveSkin();
    CacheCommonIndexes();
}

void TsSkinManager::SetSkinDirectory(const std::wstring& value) {
    if (value == skinDirectory_) return;
    // Only stores the folder and updates the tables' path. The skin is not reloaded until the name
    // or the active state is set again.
    skinDirectory_ = value;
    tables_.SkinData.SkinPath = ResolvedSkinDirectory();
}

void TsSkinManager::SetCommonSections(const std::vector<std::string>& lines) {
    commonSections_ = NormalizeCommonSections(lines);
    SetSkinName(skinName_);
}

// Colour changes reload from the source so adjustments never accumulate.
void TsSkinManager::ReloadAfterColourChange() {
    // Does nothing with no usable skin, because there are no loaded tables to recolour.
    if (!active_ || !tables_.SkinData.Active) return;
    try {
        // The flag lives inside the try, so it is cleared before the catch runs and before the
        // repaint.
        TacLoadingFlag loading;
        LoadCurrentSkin();
    } catch (const std::exception& error) {
        gMessageSink(platform::AnsiToWide(error.what()), MB_OK | MB_ICONERROR);
    }
    if (!IsLoading()) RefreshAllWindows();
}

void TsSkinManager::SetHueOffset(int value) {
    if (value == hueOffset_) return;
    hueOffset_ = value;
    ReloadAfterColourChange();
}

void TsSkinManager::SetSaturation(int value) {
    if (value == saturation_) return;
    saturation_ = value;
    ReloadAfterColourChange();
}

void TsSkinManager::SetExtendedBorders(bool value) {
    if (value == extendedBorders_) return;
    extendedBorders_ = value;
    UpdateExtendedBorderImages();
    ReloadAfterColourChange();
}

void TsSkinManager::SetIsDefault(bool value) {
    // Passing false takes the slot only when no manager holds it. It does not release the slot
    // from this manager.
    if (value || !gDefaultManager) gDefaultManager = this;
    if (!active_) {
        BroadcastRemoveSkin();
        return;
    }
    BroadcastNewSkin(true);
    RefreshAllWindows();
}

void TsSkinManager::SetSkinnedPopups(bool value) {
    if (value == skinnedPopups_) return;
    skinnedPopups_ = value;
    // Outside loading, only the default manager drives the menus, and it turns them on only while
    // its tables are active.
    if (IsLoading() || !IsDefault()) return;
    SwitchMenuSkinning(value && tables_.SkinData.Active);
}

void TsSkinManager::UpdateMenuSkinning(bool skinActive) {
    if (IsDefault()) SwitchMenuSkinning(skinActive);
}

// Off first: a new skin may lack what the last one had for menus.
void TsSkinManager::SwitchMenuSkinning(bool on) {
    if (!menuSkinning_) return;
    menuSkinning_->SwitchSkinning(false);
    if (on) menuSkinning_->SwitchSkinning(true);
}

std::wstring TsSkinManager::SkinInfo() const {
    if (!active_ || !tables_.SkinData.Active) return L"N/A";
    char text[32];
    // %.15g prints up to 15 significant digits, e.g. 10.5 becomes "10.5". The ',' replacement
    // covers a C locale whose decimal point is a comma.
    std::snprintf(text, sizeof text, "%.15g", tables_.SkinData.Version);
    std::string info = text;
    std::replace(info.begin(), info.end(), ',', '.');
    return std::wstring(info.begin(), info.end());
}

std::wstring TsSkinManager::ListSkins(std::vector<std::wstring>& list, TacSkinKinds kind) const {
    return zz::skin::ListSkins(list, int(kind), ResolvedSkinDirectory(), internalSkins_);
}

}  // namespace zz::skin
