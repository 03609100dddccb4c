#pragma once
// Automatic skinning: the window-creation hook of the default skin manager
// and the adoption of the program's forms, the toolkit's message boxes and
// the system's file dialogs. A form gets a TsSkinProvider, a standard
// dialog without a form a TacDialogWnd (frame section "DIALOG"). Adapters
// are freed when their window is destroyed or the hook is removed. GUI
// thread only.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/forms/acDialogChildren.h"
#include "skin/forms/acFrameAdapter.h"
#include "skin/manager/sWindowAdoption.h"

namespace ui {
class TForm;
}

namespace zz::skin {

class TsSkinProvider;

// The frame of a standard dialog that no form owns.
class TacDialogWnd : public TacFrameAdapter {
public:
    TacDialogWnd(HWND dialog, TsSkinManager& manager);
    ~TacDialogWnd();
};

// One adopted window: a dialog adapter with its children's adapters, or the
// provider the hook gave to a form (the form owns it; the entry frees it
// when the hook lets go first).
struct TacProvider {
    HWND Window = nullptr;
    std::unique_ptr<TacDialogWnd> Dialog;
    std::unique_ptr<TacDialogChildren> Children;  // freed before the frame
    TsSkinProvider* FormProvider = nullptr;

    ~TacProvider();
};

class TacWindowHook final : public IacWindowAdoption {
public:
    static TacWindowHook& Instance();

    void InstallCreationHook(TsSkinManager& manager) override;
    void RemoveCreationHook() override;
    bool CreationHookInstalled() const override { return hook_ != nullptr; }

    // Applies the adoption rules to one top-level window; true when it was
    // adopted now.
    bool AdoptWindow(HWND window);
    size_t AdoptedCount() const { return adopted_.size(); }
    bool IsAdopted(HWND window) const;
    // A provider freed with its form leaves the list without being freed again.
    void Forget(const TsSkinProvider* provider);
    // The children of an adopted dialog, when it has them adopted.
    const TacDialogChildren* ChildrenOf(HWND dialog) const;
    // Off: adopted dialogs get their frames only (for measuring what the
    // children's adapters cost).
    bool AdoptChildren = true;

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wp, LPARAM lp);
    void WindowCreated(HWND window, LONG style);
    void ChildCreated(HWND child, LONG style);
    void WindowDestroyed(HWND window);
    bool AdoptDialog(HWND dialog);
    bool AdoptForm(ui::TForm& form);
    bool AnotherAdoptedDialogVisible(HWND dialog) const;

    HHOOK hook_ = nullptr;
    std::vector<std::unique_ptr<TacProvider>> adopted_;
};

// Plugs the hook into the skin manager; the program calls it once before
// its first skin is loaded.
void EnableAutomaticSkinning();

// Forms of these window classes are never adopted (sorted).
const std::vector<std::wstring>& ExcludedFormClasses();
// Forms whose Tag has all these bits set keep the system frame.
constexpr int kNoSkinTag = -98;

// Desktop composition, asked of the system when it can answer.
bool DesktopCompositionEnabled();

}  // namespace zz::skin
