#include "app/Snapshot.h"

namespace app {

namespace {
TSnapshotForm* instance = nullptr;
}

TSnapshotForm* SnapshotForm() { return instance; }

TSnapshotForm::TSnapshotForm(ui::TComponent* owner) : TForm(owner) {
    instance = this;
    SetName(L"SnapshotForm");
    SetBorderStyle(ui::TBorderStyle::bsSingle);
    SetFormStyle(ui::TFormStyle::fsStayOnTop);
    SetCaption(L"Snapshot");
    SetClientSize(320, 240);
    OnDestroy = [](ui::TComponent*) { instance = nullptr; };
}

}  // namespace app
