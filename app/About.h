#pragma once
// The about window: the player's name, version and contact lines.
#include "ui/Form.h"

namespace app {

class TAboutForm : public ui::TForm {
public:
    explicit TAboutForm(ui::TComponent* owner);
};

// The one about window of the process, null before it is created.
TAboutForm* AboutForm();

}  // namespace app
