#pragma once
// The child windows of an adopted standard dialog: which kind each one is
// by its class and style, and the adapters of the kinds this program
// skins, held for as long as the child and the dialog live. The dialog's
// client background comes with them. GUI thread only.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/forms/acChildAdapter.h"
#include "skin/forms/acDialogBackground.h"

namespace zz::skin {

class TsSkinManager;

enum class TacChildKind {
    None,
    IconStatic,
    TextStatic,
    NestedDialog,
    Panel,
    Edit,
    GroupBox,
    CheckBox,
    PushButton,
    ComboBox,
    ComboList,
    SizeGrip,
    TabControl,
    List,
    UpDown,
    Link,
    Toolbar,
    FolderBrowser,
};

struct TacChildRule {
    TacChildKind Kind = TacChildKind::None;
    const char* Section = nullptr;  // null for None
};

// The rule for a child of class `className` (any case) and `style` (as
// created: WS_VISIBLE tells a shown edit).
TacChildRule ChildRuleOf(const std::wstring& className, LONG style);

class TacDialogChildren {
public:
    // Adopts the children the dialog already has.
    TacDialogChildren(HWND dialog, TsSkinManager& manager);
    ~TacDialogChildren();
    TacDialogChildren(const TacDialogChildren&) = delete;
    TacDialogChildren& operator=(const TacDialogChildren&) = delete;

    HWND Dialog() const { return background_.Dialog(); }
    // A window is being created somewhere inside the dialog.
    void ChildCreated(HWND child, LONG style);
    size_t Count() const { return adapters_.size(); }
    // The adapter of `child`, if it has one.
    TacChildAdapter* AdapterOf(HWND child) const;

private:
    void Adopt(HWND child, LONG style);
    void AdoptExisting(HWND parent);
    void Forget(TacChildAdapter* adapter);

    TacDialogBackground background_;
    std::vector<std::unique_ptr<TacChildAdapter>> adapters_;
};

}  // namespace zz::skin
