#include "app/About.h"

#include "app/AppTitle.h"

namespace app {

namespace {
TAboutForm* instance = nullptr;
}

TAboutForm* AboutForm() { return instance; }

TAboutForm::TAboutForm(ui::TComponent* owner) : TForm(owner) {
    instance = this;
    SetName(L"AboutForm");
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    SetCaption(AppTitle);
    SetClientSize(240, 120);
    OnDestroy = [](ui::TComponent*) { instance = nullptr; };
}

}  // namespace app
