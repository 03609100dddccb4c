#pragma once
// TFormPlacement: a non-visual component on a form that stores the form's
// window placement (normal rectangle, minimised and maximised positions, show
// state) in an INI file when the form closes and restores it when the form is
// shown. It works through the form's show, close-query and destroy events,
// which it takes over and chains. Optionally it limits the form's size or
// forbids resizing through a window hook.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "placement/WindowHook.h"
#include "placement/WinMinMaxInfo.h"
#include "ui/Form.h"

namespace platform {
class TIniFile;
}

namespace placement {

enum class TPlacementOption : unsigned { fpState = 1, fpPosition = 2, fpActiveControl = 4 };

class TPlacementOptions {
public:
    constexpr TPlacementOptions() = default;
    constexpr TPlacementOptions(std::initializer_list<TPlacementOption> options) {
        for (TPlacementOption o : options) bits_ |= static_cast<unsigned>(o);
    }
    constexpr bool Contains(TPlacementOption o) const { return (bits_ & static_cast<unsigned>(o)) != 0; }
    constexpr bool operator==(const TPlacementOptions&) const = default;

private:
    unsigned bits_ = 0;
};

enum class TPlacementRegRoot { prCurrentUser, prLocalMachine, prCurrentConfig, prClassesRoot, prUsers, prDynData };

// Something that keeps its own data in the form's store and is told to store
// and load after the form's placement.
class TPlacementLink {
public:
    virtual ~TPlacementLink() = default;
    virtual void StorePlacementData() = 0;
    virtual void LoadPlacementData() = 0;
};

class TFormPlacement : public ui::TComponent {
public:
    explicit TFormPlacement(ui::TComponent* owner);
    ~TFormPlacement() override;

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // Empty: the executable's name with the extension ".INI", beside it.
    const std::wstring& IniFileName() const { return iniFileName_; }
    void SetIniFileName(std::wstring name) { iniFileName_ = std::move(name); }
    // Empty: DefaultSectionName().
    const std::wstring& IniSection() const { return iniSection_; }
    void SetIniSection(std::wstring section) { iniSection_ = std::move(section); }
    TWinMinMaxInfo& MinMaxInfo() { return minMaxInfo_; }
    void SetMinMaxInfo(const TWinMinMaxInfo& info) { minMaxInfo_.Assign(info); }
    TPlacementOptions Options() const { return options_; }
    void SetOptions(TPlacementOptions options) { options_ = options; }
    bool PreventResize() const { return preventResize_; }
    void SetPreventResize(bool prevent);
    TPlacementRegRoot RegistryRoot() const { return registryRoot_; }
    void SetRegistryRoot(TPlacementRegRoot root) { registryRoot_ = root; }
    // The registry store is not built: opening it raises an exception.
    bool UseRegistry() const { return useRegistry_; }
    void SetUseRegistry(bool use) { useRegistry_ = use; }
    int Version() const { return version_; }
    void SetVersion(int version) { version_ = version; }

    ui::TNotifyEvent OnSavePlacement;
    ui::TNotifyEvent OnRestorePlacement;

    void LoadPlacement();
    void StorePlacement();
    // The owner's class name without namespaces, taken when the owner is
    // complete (inside its destructor it is only the base class).
    std::wstring DefaultSectionName() const;
    std::wstring StoreFileName() const;
    std::wstring StoreSection() const;

    int ReadInteger(const std::wstring& key, int defaultValue);
    void WriteInteger(const std::wstring& key, int value);

    // Borrowed; told to store and load after the form's own data.
    void AddLink(TPlacementLink* link);
    void RemoveLink(TPlacementLink* link);

    virtual void StoreFormData();
    virtual void LoadFormData();
    virtual std::wstring ReadStoreString(const std::wstring& key, const std::wstring& defaultValue);
    virtual void WriteStoreString(const std::wstring& key, const std::wstring& value);

protected:
    void Loaded() override;
    ui::TForm* Form() const;

    void WriteWindowPlacement();
    void ReadWindowPlacement(bool positionPart, bool statePart);
    void AdjustMaximizedPosition();
    // The hook's after-message handler.
    void WndMessage(ui::TComponent* sender, TMessage& msg, bool& handled);

private:
    class StoreScope;

    void RememberOwnerClass();
    void TakeOverFormEvents(ui::TForm& form);
    void GiveBackFormEvents(ui::TForm& form);
    void FormShow(ui::TComponent* sender);
    void FormCloseQuery(ui::TComponent* sender, bool& canClose);
    void FormDestroy(ui::TComponent* sender);
    void UpdatePreventResize();
    void UpdateHook();
    std::wstring ReadPositionText(const std::wstring& baseKey);
    void WritePositionText(const std::wstring& baseKey, const std::wstring& text);
    void ReadPositionPart(ui::TForm& form, WINDOWPLACEMENT& placement);
    // False when the state was handed to the application (a posted minimise).
    bool ReadStatePart(ui::TForm& form);
    void RestoreActiveControl(ui::TForm& form);

    bool active_ = true;
    std::wstring iniFileName_;
    std::wstring iniSection_;
    std::wstring ownerClassName_;
    TWinMinMaxInfo minMaxInfo_;
    TPlacementOptions options_;
    bool preventResize_ = false;
    TPlacementRegRoot registryRoot_ = TPlacementRegRoot::prCurrentUser;
    bool useRegistry_ = false;
    int version_ = 0;

    std::unique_ptr<platform::TIniFile> store_;  // open during one load or store
    bool eventsTaken_ = false;
    ui::TNotifyEvent previousShow_;
    ui::TCloseQueryEvent previousCloseQuery_;
    ui::TNotifyEvent previousDestroy_;
    bool restoreDone_ = false;
    bool saveDone_ = false;
    bool savingOnDestroy_ = false;
    bool defaultMaximize_ = true;  // the form had a maximise box when loaded
    std::unique_ptr<TQvWindowHook> hook_;
    std::vector<TPlacementLink*> links_;
};

}  // namespace placement
