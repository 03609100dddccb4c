#pragma once
// TsSkinManager: the component that owns the current skin. It finds a skin
// by name (package file, skin folder, internal skin), has it loaded by the
// portable data layer, recolours it, caches frequently used indexes and tells
// every window of the process about changes with the skin message.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "skin/data/sSkinLoading.h"
#include "skin/data/sSkinTables.h"
#include "skin/data/sStoredSkins.h"
#include "skin/manager/sAnimEffects.h"
#include "skin/manager/sMenuSkinning.h"
#include "skin/manager/sMenuSupport.h"
#include "skin/manager/sWindowAdoption.h"
#include "ui/Component.h"

namespace zz::skin {

// Indexes looked up once per load (-1 when missing).
struct TsCommonIndexes {
    int GlobalInfo = -1;
    int BoxChecked = -1, BoxUnchecked = -1, BoxGrayed = -1;
    int RadioChecked = -1, RadioUnchecked = -1, RadioGrayed = -1;
    int SmallChecked = -1, SmallUnchecked = -1, SmallGrayed = -1;
    int ExBorder = -1;
    int ComboBtn = -1, ComboBtnBorder = -1, ComboBtnPattern = -1, ComboBtnHotPattern = -1, ComboGlyph = -1;
    struct Part {
        int Section = -1, Border = -1, Glyph = -1, Pattern = -1, HotPattern = -1;
    };
    std::array<Part, 4> Tabs;           // TABTOP, TABBOTTOM, TABLEFT, TABRIGHT
    std::array<Part, 6> ScrollButtons;  // SCROLLBTNTOP, -BOTTOM, -LEFT, -RIGHT, SCROLLSLIDERV, -H
    std::array<Part, 4> ScrollBars;     // SCROLLBAR1H, SCROLLBAR1V, SCROLLBAR2H, SCROLLBAR2V
};

bool LayeredWindowsSupported();

enum class TacSkinKinds { Folders = 0, Packages = 1, Both = 2 };

// The extended (shadowed) form frame: the active and inactive frame images
// (32 bits) and how far the form's content lies inside them (Left, Top,
// Right and Bottom hold the four margins). All empty with the frame off.
struct TacExtendedBorderImages {
    TacPixelBuffer Active;
    TacPixelBuffer Inactive;
    TacRect Margins;
};

class TsSkinManager : public ui::TComponent {
public:
    explicit TsSkinManager(ui::TComponent* owner);
    ~TsSkinManager() override;

    // The first manager created, or the one last made default.
    static TsSkinManager* DefaultManager();
    // Where load errors and the version warning go: a message box unless a
    // test or the application replaces it.
    using TMessageSink = void (*)(const std::wstring& text, UINT flags);
    static void SetMessageSink(TMessageSink sink);
    // Glows belong to a layer above the manager; it hands in how to close
    // them all, which happens whenever a skin arrives or goes.
    using TGlowCloser = void (*)();
    static void SetGlowCloser(TGlowCloser closer);

    bool Active() const { return active_; }
    void SetActive(bool value);
    const std::wstring& SkinName() const { return skinName_; }
    void SetSkinName(const std::wstring& value);
    const std::wstring& SkinDirectory() const { return skinDirectory_; }
    void SetSkinDirectory(const std::wstring& value);
    TsStoredSkins& InternalSkins() { return internalSkins_; }
    const std::vector<std::string>& CommonSections() const { return commonSections_; }
    void SetCommonSections(const std::vector<std::string>& lines);
    int HueOffset() const { return hueOffset_; }
    void SetHueOffset(int value);
    int Saturation() const { return saturation_; }
    void SetSaturation(int value);
    bool IsDefault() const { return DefaultManager() == this; }
    void SetIsDefault(bool value);
    bool SkinnedPopups() const { return skinnedPopups_; }
    // Switching popups on at run time on the default manager skins the
    // menus at once.
    void SetSkinnedPopups(bool value);
    bool AllowGlowing = true;
    TacAnimEffects AnimEffects;
    // Reads true only where layered windows exist.
    bool ExtendedBorders() const { return extendedBorders_ && LayeredWindowsSupported(); }
    void SetExtendedBorders(bool value);
    const TacExtendedBorderImages& ExtendedBorderImages() const { return extendedBorderImages_; }
    TacMenuSupport MenuSupport;
    // The popup-menu skinning this manager owns.
    // The skinning of this manager's popup menus; null when the program
    // registered none.
    IacMenuSkinning* MenuSkinning() { return menuSkinning_.get(); }
    // Which windows the window-creation hook skins; setting only stores.
    TacSkinningRules SkinningRules = TacSkinningRules::All();

    std::wstring SkinInfo() const;  // "N/A" without an active skin
    std::wstring Version() const { return L"6.68"; }

    // The 18 class-name lists, newline-separated (ThirdEdits .. ThirdSpeedButton).
    std::array<std::wstring, 18> ThirdParty;
    const std::array<std::vector<std::wstring>, 18>& ThirdPartyLists() const { return thirdPartyLists_; }

    ui::TNotifyEvent OnBeforeChange;
    ui::TNotifyEvent OnAfterChange;

    // The loaded skin and its lookups.
    const TsSkinTables& Skin() const { return tables_; }
    const TsCommonIndexes& Indexes() const { return indexes_; }
    int FindSection(const std::string& name) const { return tables_.FindSection(name); }
    int FindMask(int section, const std::string& sectionName, const std::string& key) const;
    int FindTexture(int section, const std::string& sectionName, const std::string& key) const;
    int FindPattern(int section, const std::string& sectionName, const std::string& key) const;
    int MarginLeft(int mask) const { return tables_.MarginLeft(mask); }
    int MarginTop(int mask) const { return tables_.MarginTop(mask); }
    int MarginRight(int mask) const { return tables_.MarginRight(mask); }
    int MarginBottom(int mask) const { return tables_.MarginBottom(mask); }
    int StateImageWidth(int mask) const { return tables_.StateImageWidth(mask); }
    int StateImageHeight(int mask) const { return tables_.StateImageHeight(mask); }
    SIZE MaskSize(int mask) const { return SIZE{tables_.MaskWidth(mask), tables_.MaskHeight(mask)}; }

    COLORREF SkinBackgroundColor() const;
    COLORREF SkinFontColor() const;
    COLORREF SkinHotColor() const;
    COLORREF EditHotFontColor() const;
    COLORREF MenuHotColor() const;
    COLORREF MenuHotFontColor() const;

    std::wstring ListSkins(std::vector<std::wstring>& list, TacSkinKinds kind) const;
    std::wstring ResolvedSkinDirectory() const;

    void BroadcastNewSkin(bool repaint);
    void BroadcastRemoveSkin();
    void RefreshAllWindows();

protected:
    void Loaded() override;

private:
    void LoadCurrentSkin();
    void ReloadAfterColourChange();
    void CacheCommonIndexes();
    void UpdateExtendedBorderImages();
    void FillThirdPartyDefaults();
    void Broadcast(WPARAM command);
    static void HideAllGlows();
    // The default manager's menus follow its skin: on while a usable skin
    // is active, off otherwise.
    void UpdateMenuSkinning(bool skinActive);
    void SwitchMenuSkinning(bool on);
    TsLoadSettings LoadSettings() const;

    bool active_ = true;
    std::wstring skinName_;
    std::wstring skinDirectory_ = L"c:\\Skins";
    TsStoredSkins internalSkins_;
    std::vector<std::string> commonSections_;
    int hueOffset_ = 0;
    int saturation_ = 0;
    bool extendedBorders_ = false;
    TacExtendedBorderImages extendedBorderImages_;
    TsSkinTables tables_;
    TsCommonIndexes indexes_;
    bool fromPackage_ = false;
    std::array<std::vector<std::wstring>, 18> thirdPartyLists_;
    bool skinnedPopups_ = true;
    std::unique_ptr<IacMenuSkinning> menuSkinning_;
};

// Process-wide flags read by the painters on the GUI thread.
bool SkinLoading();
bool NewSkinBroadcasting();
// The manager sets it around its scmNewSkin broadcast; the first control
// that handles scmNewSkin clears it.
void SetNewSkinBroadcasting(bool value);

// The exe's folder with a trailing backslash.
std::wstring ExecutableFolder();
// The bytes of an RCDATA resource of the running module (empty when absent).
TacBytes LoadRcData(const wchar_t* name);
// The program's own name: its file name without folder and extension, the
// title a program has before it sets one.
std::wstring ProgramName();
// Shows "Ostrelkit v6.68" when any command-line argument is "/acver", as a
// plain message under the program's name; the application calls it once at
// start-up, before it has a title of its own.
void ShowSkinEngineVersionIfAsked();

}  // namespace zz::skin
