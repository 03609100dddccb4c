/*
 * Sorts the child windows of an adopted dialog into kinds with skin section names, by lower-cased
 * class name and style, and owns an adapter for each child whose kind has one. The constructor
 * walks the whole existing tree, and windows created later arrive through ChildCreated, which the
 * window hook calls. Adopt skips a window that already has an adapter, so the two paths never make
 * a second one. Each adapter is given the shared background by reference, along with a Released
 * callback that leads to Forget, which drops it from adapters_.
 */
#include "skin/forms/acDialogChildren.h"

#include <algorithm>
#include <cwctype>

#include "skin/forms/acButtonAdapters.h"
#include "skin/forms/acEditAdapters.h"
#include "skin/forms/acStaticAdapters.h"
#include "skin/manager/sSkinMessages.h"

namespace zz::skin {
namespace {

// Lower-cases with towlower one character at a time, so class names compare without regard to
// case.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = wchar_t(towlower(c));
    return text;
}

// GetClassNameW returns 0 on failure, which gives an empty name that matches no rule; a name
// longer than the buffer is cut short.
std::wstring ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, size_t(std::max(length, 0)));
}

// Only the text and picture types get a kind, and every other type under SS_TYPEMASK falls to the
// default, which returns None with a null section.
TacChildRule StaticRule(LONG style) {
    switch (style & SS_TYPEMASK) {
    case SS_ICON:
    case SS_BITMAP: return {TacChildKind::IconStatic, "CHECKBOX"};
    // Owner-drawn, metafile and user-item statics show their owner's
    // pictures, which only their owner can draw.
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_LEFTNOWORDWRAP: return {TacChildKind::TextStatic, "CHECKBOX"};
    default: return {};
    }
}

// Buttons with an image of their own or drawn by their owner keep it.
TacChildRule ButtonRule(LONG style) {
    // Tested before the type, so an image button stays unskinned whatever its type; owner-drawn
    // and other unlisted types reach the default and get None.
    if (style & (BS_ICON | BS_BITMAP)) return {};
    switch (style & BS_TYPEMASK) {
    case BS_GROUPBOX: return {TacChildKind::GroupBox, "GROUPBOX"};
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        // A check box or radio button with the push-like style looks like a push button and is
        // left alone.
        if (style & BS_PUSHLIKE) return {};
        return {TacChildKind::CheckBox, "CHECKBOX"};
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return {TacChildKind::PushButton, "BUTTON"};
    default: return {};
    }
}

// A tab control whose style has this bit set gets no rule at all.
constexpr LONG kMultiLineTabs = 0x2000;
// Picks the "BAR" section over "CHECKBOX" for a toolbar whose style has this bit.
constexpr LONG kFlatToolbar = 0x200;

// A combo box's own edit keeps the look the combo box gives it.
bool InsideComboBox(HWND child) { return Lower(ClassNameOf(GetParent(child))) == L"combobox"; }

// A window that answers scmIsSkinned with 1 already draws itself with a skin, so it is not adopted
// again.
bool AnswersSkinned(HWND window) { return SendMessageW(window, SM_ALPHACMD, MakeSkinCommand(scmIsSkinned), 0) == 1; }

}  // namespace

// The name is lower-cased once and compared in full, and an unknown class gets None with a null
// section. An edit counts only when its style has WS_VISIBLE. An extended combo box gets a rule
// here, though Adopt turns it away before asking.
TacChildRule ChildRuleOf(const std::wstring& className, LONG style) {
    const std::wstring name = Lower(className);
    if (name == L"static") return StaticRule(style);
    if (name == L"button") return ButtonRule(style);
    if (name == L"#32770") return {TacChildKind::NestedDialog, "CHECKBOX"};
    if (name == L"tpanel" || name == L"tsilentpaintpanel") return {TacChildKind::Panel, "PANEL"};
    if (name == L"edit") return (style & WS_VISIBLE) ? TacChildRule{TacChildKind::Edit, "EDIT"} : TacChildRule{};
    if (name == L"combobox" || name == L"comboboxex32") return {TacChildKind::ComboBox, "COMBOBOX"};
    if (name == L"combolbox") return {TacChildKind::ComboList, "COMBOBOX"};
    if (name == L"scrollbar") return {TacChildKind::SizeGrip, "CHECKBOX"};
    if (name == L"systabcontrol32")
        return (style & kMultiLineTabs) ? TacChildRule{} : TacChildRule{TacChildKind::TabControl, "PAGECONTROL"};
    if (name == L"syslistview32" || name == L"listbox" || name == L"systreeview32") return {TacChildKind::List, "EDIT"};
    if (name == L"msctls_updown32") return {TacChildKind::UpDown, "SPEEDBUTTON_SMALL"};
    if (name == L"link window" || name == L"syslink") return {TacChildKind::Link, "CHECKBOX"};
    if (name == L"toolbarwindow32") return {TacChildKind::Toolbar, (style & kFlatToolbar) ? "BAR" : "CHECKBOX"};
    if (name == L"shbrowseforfolder") return {TacChildKind::FolderBrowser, "CHECKBOX"};
    return {};
}

namespace {

// The kinds this program has adapters for; the others keep the system look.
std::unique_ptr<TacChildAdapter> MakeAdapter(TacChildKind kind, LONG style, HWND child,
                                             TacDialogBackground& background) {
    // Panel, ComboList, TabControl, UpDown, Link and Toolbar have rules but reach the default and
    // get no adapter, just like None. Edit and List share one border adapter on the "EDIT"
    // section.
    switch (kind) {
    case TacChildKind::PushButton: return std::make_unique<TacPushButtonAdapter>(child, background);
    case TacChildKind::CheckBox: return std::make_unique<TacCheckBoxAdapter>(child, background);
    case TacChildKind::GroupBox: return std::make_unique<TacGroupBoxAdapter>(child, background);
    case TacChildKind::TextStatic: return std::make_unique<TacStaticTextAdapter>(child, background);
    case TacChildKind::IconStatic: return std::make_unique<TacStaticImageAdapter>(child, background);
    case TacChildKind::Edit:
    case TacChildKind::List: return std::make_unique<TacBorderAdapter>(child, background, "EDIT");
    case TacChildKind::ComboBox: return std::make_unique<TacComboAdapter>(child, background);
    // Scroll bars proper keep the system's look; only the grip is skinned.
    case TacChildKind::SizeGrip:
        // Only a scroll bar with SBS_SIZEBOX or SBS_SIZEGRIP counts as a grip; Adopt drops the
        // null returned for the rest.
        if (!(style & (SBS_SIZEBOX | SBS_SIZEGRIP))) return nullptr;
        return std::make_unique<TacSizeGripAdapter>(child, background);
    case TacChildKind::NestedDialog:
    case TacChildKind::FolderBrowser: return std::make_unique<TacDialogPanelAdapter>(child, background);
    default: return nullptr;
    }
}

}  // namespace

// background_ is declared before adapters_, so it exists before AdoptExisting hands it to the
// first adapter.
TacDialogChildren::TacDialogChildren(HWND dialog, TsSkinManager& manager) : background_(dialog, manager) {
    AdoptExisting(dialog);
}

TacDialogChildren::~TacDialogChildren() {
    // Freeing an adapter may run code that looks at the list: it is
    // emptied first.
    std::vector<std::unique_ptr<TacChildAdapter>> released;
    // released is destroyed when the body ends, before any member, so every adapter goes while
    // background_ still exists.
    released.swap(adapters_);
}

void TacDialogChildren::AdoptExisting(HWND parent) {
    // Depth first through every descendant, not only the direct children.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!AnswersSkinned(child)) Adopt(child, GetWindowLongW(child, GWL_STYLE));
        // Recursion runs even when the child was skipped or already skinned, so the windows inside
        // a nested dialog or a panel are still reached.
        AdoptExisting(child);
    }
}

void TacDialogChildren::ChildCreated(HWND child, LONG style) { Adopt(child, style); }

void TacDialogChildren::Adopt(HWND child, LONG style) {
    // A window seen both in the walk and as created is adopted only once, and a window whose
    // parent is a combo box is left to it.
    if (AdapterOf(child) || InsideComboBox(child)) return;
    const std::wstring className = ClassNameOf(child);
    // An extended combo box draws through the combo box inside it, which is
    // adopted in its place.
    if (Lower(className) == L"comboboxex32") return;
    std::unique_ptr<TacChildAdapter> adapter =
        MakeAdapter(ChildRuleOf(className, style).Kind, style, child, background_);
    if (!adapter) return;
    // The callback captures this, so it holds only while this object owns the adapter.
    adapter->Released = [this](TacChildAdapter* gone) { Forget(gone); };
    adapters_.push_back(std::move(adapter));
}

void TacDialogChildren::Forget(TacChildAdapter* adapter) {
    const auto found =
        std::find_if(adapters_.begin(), adapters_.end(), [&](const auto& entry) { return entry.get() == adapter; });
    if (found == adapters_.end()) return;
    // The entry is moved out and erased first, and the adapter is destroyed when gone leaves
    // scope, by which time it is no longer in adapters_. A pointer that is not in the list is
    // ignored.
    std::unique_ptr<TacChildAdapter> gone = std::move(*found);
    adapters_.erase(found);
}

// A linear search by window handle, giving null when the child has no adapter.
TacChildAdapter* TacDialogChildren::AdapterOf(HWND child) const {
    for (const auto& adapter : adapters_)
        if (adapter->Window() == child) return adapter.get();
    return nullptr;
}

}  // namespace zz::skin
