/*
 * Saves and restores a form's window placement, and the data of linked objects, in an INI store.
 * Placed on a form, it takes over the form's show, close-query and destroy events while still
 * calling the earlier handlers: showing loads, a permitted close stores, and the destroy stores if
 * nothing was stored since the last load. StoreScope opens the store only in the outermost call,
 * so nested reads and writes share one file object. A window hook, used while resizing is
 * prevented or min/max limits are set, holds the window at its size or applies those limits.
 */
#include "placement/Placemnt.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "placement/PlacementText.h"
#include "ui/AppServices.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

namespace placement {

namespace {

void ShowError() { ui::app_services::HandleException(std::current_exception()); }

std::string UnqualifiedClassName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence free; when demangling fails the raw type
    // name is kept.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const size_t colon = name.rfind("::");
    // Only the part after the last "::" is kept: "ns::TMainForm" gives "TMainForm", which names
    // the default section.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// Opens the store for its lifetime unless it is already open, so that nested
// reads and writes share one store object.
class TFormPlacement::StoreScope {
public:
    // opened_ is true only when no store existed yet, so only the outermost scope creates the
    // store and later destroys it.
    explicit StoreScope(TFormPlacement& owner) : owner_(owner), opened_(!owner.store_) {
        if (!opened_) return;
        // Choosing the registry makes every store access throw.
        if (owner_.useRegistry_) throw platform::Exception(L"The registry placement store is not supported");
        owner_.store_ =
            std::make_unique<platform::TIniFile>(owner_.StoreFileName(), platform::TIniWrites::ByReplacement);
    }
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;
    ~StoreScope() {
        if (opened_) owner_.store_.reset();
    }

private:
    TFormPlacement& owner_;
    bool opened_;
};

TFormPlacement::TFormPlacement(ui::TComponent* owner)
    : ui::TComponent(owner), hook_(std::make_unique<TQvWindowHook>(nullptr)) {
    // On a form the options start as state and position.
    if (dynamic_cast<ui::TForm*>(owner)) options_ = {TPlacementOption::fpState, TPlacementOption::fpPosition};
    hook_->AfterMessage = [this](ui::TComponent* sender, TMessage& msg, bool& handled) {
        WndMessage(sender, msg, handled);
    };
    minMaxInfo_.OnChange = [this] { UpdateHook(); };
}

TFormPlacement::~TFormPlacement() {
    store_.reset();
    links_.clear();
    hook_.reset();
    // The form's events are handed back only if Loaded took them over.
    if (ui::TForm* form = Form(); form && eventsTaken_) GiveBackFormEvents(*form);
}

ui::TForm* TFormPlacement::Form() const { return dynamic_cast<ui::TForm*>(Owner()); }

void TFormPlacement::Loaded() {
    ui::TComponent::Loaded();
    RememberOwnerClass();
    ui::TForm* form = Form();
    if (!form) return;
    TakeOverFormEvents(*form);
    // Kept before any prevent-resize change, since UpdatePreventResize sets maximize back from it.
    defaultMaximize_ = form->BorderIcons().maximize;
    if (preventResize_) UpdatePreventResize();
    UpdateHook();
}

void TFormPlacement::TakeOverFormEvents(ui::TForm& form) {
    // The earlier handlers are kept and called from ours, so the form's own events still run.
    previousShow_ = std::move(form.OnShow);
    previousCloseQuery_ = std::move(form.OnCloseQuery);
    previousDestroy_ = std::move(form.OnDestroy);
    form.OnShow = [this](ui::TComponent* sender) { FormShow(sender); };
    form.OnCloseQuery = [this](ui::TComponent* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    form.OnDestroy = [this](ui::TComponent* sender) { FormDestroy(sender); };
    eventsTaken_ = true;
}

void TFormPlacement::GiveBackFormEvents(ui::TForm& form) {
    form.OnShow = std::move(previousShow_);
    form.OnCloseQuery = std::move(previousCloseQuery_);
    form.OnDestroy = std::move(previousDestroy_);
    eventsTaken_ = false;
}

void TFormPlacement::FormShow(ui::TComponent* sender) {
    if (active_) {
        try {
            LoadPlacement();
        } catch (...) {
            ShowError();
        }
    }
    // The form's own show handler runs after the placement is loaded.
    if (previousShow_) previousShow_(sender);
}

void TFormPlacement::FormCloseQuery(ui::TComponent* sender, bool& canClose) {
    // The earlier handler decides first; placement is stored only if it lets the form close and
    // the window exists.
    if (previousCloseQuery_) previousCloseQuery_(sender, canClose);
    ui::TForm* form = Form();
    if (!canClose || !active_ || !form || !form->HandleAllocated()) return;
    try {
        StorePlacement();
    } catch (...) {
        ShowError();
    }
}

void TFormPlacement::FormDestroy(ui::TComponent* sender) {
    // savingOnDestroy_ is set only for this store, so the Visible value written reads 1.
    if (active_ && !saveDone_) {
        savingOnDestroy_ = true;
        try {
            StorePlacement();
        } catch (...) {
            ShowError();
        }
        savingOnDestroy_ = false;
    }
    if (previousDestroy_) previousDestroy_(sender);
}

void TFormPlacement::LoadPlacement() {
    RememberOwnerClass();
    saveDone_ = false;
    {
        StoreScope store(*this);
        // restoreDone_ is set on leaving this block even when the version check fails or loading
        // throws, so StorePlacement is not held back afterwards.
        struct MarkRestored {
            bool& flag;
            ~MarkRestored() { flag = true; }
        } markRestored{restoreDone_};
        // An absent FormVersion reads as 0, so with a positive version_ nothing is loaded until a
        // store has written the version.
        if (ReadInteger(L"FormVersion", 0) >= version_) {
            LoadFormData();
            restoreDone_ = true;
            if (OnRestorePlacement) OnRestorePlacement(this);
            if (options_.Contains(TPlacementOption::fpActiveControl))
                if (ui::TForm* form = Form()) RestoreActiveControl(*form);
        }
    }
    // Runs after the scope has closed the store.
    AdjustMaximizedPosition();
}

void TFormPlacement::StorePlacement() {
    // While active, nothing is stored until a load has run; an inactive placement stores whenever
    // asked.
    if (!restoreDone_ && active_) return;
    // A refused store counts as done too: the destroy event would only be
    // refused again and tell the user a second time.
    struct MarkSaved {
        bool& flag;
        ~MarkSaved() { flag = true; }
    } markSaved{saveDone_};
    StoreScope store(*this);
    WriteInteger(L"FormVersion", version_);
    StoreFormData();
    if (OnSavePlacement) OnSavePlacement(this);
}

void TFormPlacement::StoreFormData() {
    ui::TForm* form = Form();
    if (form && (options_.Contains(TPlacementOption::fpState) || options_.Contains(TPlacementOption::fpPosition))) {
        WriteWindowPlacement();
        WriteInteger(L"Visible", savingOnDestroy_ ? 1 : 0);
    }
    if (form && options_.Contains(TPlacementOption::fpActiveControl) && form->ActiveControl())
        WriteStoreString(L"ActiveControl", form->ActiveControl()->Name());
    // A copy of the list is walked, so a link that adds or removes itself during the call does not
    // break the loop.
    for (TPlacementLink* link : std::vector<TPlacementLink*>(links_)) link->StorePlacementData();
}

void TFormPlacement::LoadFormData() {
    ReadWindowPlacement(options_.Contains(TPlacementOption::fpPosition), options_.Contains(TPlacementOption::fpState));
    for (TPlacementLink* link : std::vector<TPlacementLink*>(links_)) link->LoadPlacementData();
}

void TFormPlacement::RestoreActiveControl(ui::TForm& form) {
    const std::wstring name = ReadStoreString(L"ActiveControl", L"");
    if (name.empty()) return;
    auto* control = dynamic_cast<ui::TWinControl*>(form.FindComponent(name));
    // A missing control, or one that cannot take focus, leaves the active control as it is.
    if (control && control->CanFocus()) form.SetActiveControl(control);
}

std::wstring TFormPlacement::ReadStoreString(const std::wstring& key, const std::wstring& defaultValue) {
    StoreScope store(*this);
    return store_->ReadString(StoreSection(), key, defaultValue);
}

void TFormPlacement::WriteStoreString(const std::wstring& key, const std::wstring& value) {
    StoreScope store(*this);
    // Quoted so that a value that is itself wrapped in quotes reads back unchanged.
    store_->WriteString(StoreSection(), key, QuoteForProfile(value));
}

int TFormPlacement::ReadInteger(const std::wstring& key, int defaultValue) {
    StoreScope store(*this);
    return store_->ReadInteger(StoreSection(), key, defaultValue);
}

void TFormPlacement::WriteInteger(const std::wstring& key, int value) {
    StoreScope store(*this);
    store_->WriteInteger(StoreSection(), key, value);
}

void TFormPlacement::RememberOwnerClass() {
    if (ownerClassName_.empty() && Owner())
        ownerClassName_ = platform::AnsiToWide(UnqualifiedClassName(typeid(*Owner())));
}

std::wstring TFormPlacement::DefaultSectionName() const {
    // Uses the name cached by RememberOwnerClass; until then the owner's class name is worked out
    // on each call.
    if (!ownerClassName_.empty() || !Owner()) return ownerClassName_;
    return platform::AnsiToWide(UnqualifiedClassName(typeid(*Owner())));
}

std::wstring TFormPlacement::StoreSection() const { return iniSection_.empty() ? DefaultSectionName() : iniSection_; }

// The platform would look for a bare file name in its own folder, where a
// program may not write; the default store sits beside the executable.
std::wstring TFormPlacement::StoreFileName() const {
    if (!iniFileName_.empty()) return iniFileName_;
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path, n);
    const size_t dot = exe.rfind(L'.');
    const size_t slash = exe.find_last_of(L"\\/");
    // Only an extension in the last path part is cut: a dot in a folder name is left, and
    // "prog.exe" gives "prog.INI".
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) exe.erase(dot);
    return exe + L".INI";
}

void TFormPlacement::AddLink(TPlacementLink* link) {
    // Null and duplicate links are ignored.
    if (link && std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TFormPlacement::RemoveLink(TPlacementLink* link) { std::erase(links_, link); }

void TFormPlacement::SetPreventResize(bool prevent) {
    if (prevent == preventResize_) return;
    preventResize_ = prevent;
    if (IsLoading()) return;  // applied once the layout is complete
    UpdatePreventResize();
    UpdateHook();
}

// Changing the border icons must not trigger a load or store of its own.
void TFormPlacement::UpdatePreventResize() {
    ui::TForm* form = Form();
    if (!form) return;
    const bool wasActive = active_;
    // active_ is cleared for the call and put back even when SetBorderIcons throws.
    active_ = false;
    ui::TBorderIcons icons = form->BorderIcons();
    // Preventing resize removes maximize; otherwise it goes back to the form's original setting,
    // except on dialog borders.
    icons.maximize = preventResize_ ? false : defaultMaximize_ && form->BorderStyle() != ui::TBorderStyle::bsDialog;
    try {
        form->SetBorderIcons(icons);
    } catch (...) {
        active_ = wasActive;
        throw;
    }
    active_ = wasActive;
}

void TFormPlacement::UpdateHook() {
    ui::TForm* form = Form();
    if (!form || IsLoading()) return;
    // The hook is needed while resizing is prevented or the min/max limits differ from the
    // defaults; otherwise it is removed.
    if (preventResize_ || !minMaxInfo_.DefaultMinMaxInfo()) {
        hook_->SetWinControl(form);
        hook_->HookControl();
    } else {
        hook_->UnhookControl();
    }
}

void TFormPlacement::WndMessage(ui::TComponent*, TMessage& msg, bool&) {
    ui::TForm* form = Form();
    if (preventResize_ && form) {
        switch (msg.Msg) {
        case WM_GETMINMAXINFO:
            if (form->HandleAllocated() && IsWindowVisible(form->WindowHandle())) {
                auto* info = reinterpret_cast<MINMAXINFO*>(msg.LParam);
                // Both track sizes equal the current size, so the visible window cannot be dragged
                // larger or smaller.
                info->ptMinTrackSize = POINT{form->Width(), form->Height()};
                info->ptMaxTrackSize = info->ptMinTrackSize;
            }
            break;
        case WM_NCHITTEST:
            // Hit tests on the sizing borders become HTNOWHERE, so the edges offer no sizing.
            if (msg.Result >= HTLEFT && msg.Result <= HTBOTTOMRIGHT) msg.Result = HTNOWHERE;
            break;
        case WM_INITMENUPOPUP:
            if (HIWORD(msg.LParam) != 0) {  // the system menu
                auto menu = reinterpret_cast<HMENU>(msg.WParam);
                EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
                EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
            }
            break;
        default: break;
        }
        return;
    }
    // Without prevent-resize, the configured min/max limits are applied instead.
    if (msg.Msg == WM_GETMINMAXINFO) minMaxInfo_.ApplyTo(*reinterpret_cast<MINMAXINFO*>(msg.LParam));
}

}  // namespace placement
