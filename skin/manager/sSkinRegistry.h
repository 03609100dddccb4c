#pragma once
// The windows that the automatic skinning layer adopts outside the
// application's own list of forms: forms that carry a skin provider and the
// hooked dialogs. Broadcasts reach them after the application's forms. GUI
// thread only; an entry must be removed before its window or form goes.
#include <windows.h>

#include <vector>

namespace ui {
class TForm;
}

namespace zz::skin {

class TsSkinRegistry {
public:
    static void AddForm(ui::TForm* form);
    static void RemoveForm(ui::TForm* form);
    static bool HasForm(const ui::TForm* form);
    // In the order they were added.
    static std::vector<ui::TForm*> Forms();

    static void AddDialog(HWND dialog);
    static void RemoveDialog(HWND dialog);
    static bool HasDialog(HWND dialog);
    static std::vector<HWND> Dialogs();
};

}  // namespace zz::skin
