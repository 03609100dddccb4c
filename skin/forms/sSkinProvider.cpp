#include "skin/forms/sSkinProvider.h"

#include <stdexcept>

#include "skin/forms/acDials.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinMessages.h"
#include "skin/manager/sSkinRegistry.h"
#include "ui/AppServices.h"
#include "ui/Form.h"

namespace zz::skin {
namespace {

TsSkinManager* ManagerOf(TsCommonData& data) { return data.SkinManager(); }

}  // namespace

TsSkinProvider::TsSkinProvider(ui::TForm& form)
    : ui::TComponent(&form), form_(form), skinData_(this, false, kProviderControlType) {
    for (ui::TComponent* component : form.Components())
        if (component != this && dynamic_cast<TsSkinProvider*>(component))
            throw std::logic_error("A form has one skin provider at most.");
    SetName(L"sSkinProvider");
    skinData_.SetSkinSection("FORM");
    skinData_.RefreshIndexes();
    TsSkinRegistry::AddForm(&form_);
    TsSkinManager* manager = ManagerOf(skinData_);
    if (!manager || !DrawNonClientArea || !form_.HandleAllocated()) return;
    frame_ = std::make_unique<TacFrameAdapter>(form_.WindowHandle(), *manager,
                                               TacFrameSections{skinData_.SkinSection(), TitleSection()});
    frame_->ShowIcon = ShowAppIcon;
    // The toolkit's forms carry no icon: the application's stands for them.
    frame_->FallbackIcon =
        reinterpret_cast<HICON>(SendMessageW(ui::app_services::TaskbarWindow(), WM_GETICON, ICON_BIG, 0));
    frame_->OnSkinCommand = [this](WPARAM command, LPARAM argument, LRESULT& answer) {
        return SkinCommand(command, argument, answer);
    };
    frame_->RepaintFrame();
}

TsSkinProvider::~TsSkinProvider() {
    TacWindowHook::Instance().Forget(this);
    frame_.reset();
    TsSkinRegistry::RemoveForm(&form_);
}

TsSkinProvider* TsSkinProvider::Of(const ui::TForm& form) {
    for (ui::TComponent* component : form.Components())
        if (auto* provider = dynamic_cast<TsSkinProvider*>(component)) return provider;
    return nullptr;
}

void TsSkinProvider::SetTitleSkin(const std::string& value) {
    if (value == titleSkin_) return;
    titleSkin_ = value;
    if (frame_) frame_->SetTitleSection(TitleSection());
}

bool TsSkinProvider::SkinCommand(WPARAM command, LPARAM argument, LRESULT& answer) {
    switch (SkinCommandOf(command)) {
    case scmGetProvider: answer = reinterpret_cast<LRESULT>(this); return true;
    case scmNewSkin:
        skinData_.RefreshIndexes();
        if (frame_) frame_->RepaintFrame();
        return false;
    case scmRemoveSkin:
        if (frame_) frame_->RepaintFrame();
        return false;
    case scmRefresh:
    case scmRepaintFrame:
        if (frame_) frame_->RepaintFrame();
        return false;
    default: return false;
    }
}

}  // namespace zz::skin
