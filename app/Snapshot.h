#pragma once
// The snapshot window that shows a captured frame and saves it.
#include "ui/Form.h"

namespace app {

class TSnapshotForm : public ui::TForm {
public:
    explicit TSnapshotForm(ui::TComponent* owner);
};

TSnapshotForm* SnapshotForm();

}  // namespace app
