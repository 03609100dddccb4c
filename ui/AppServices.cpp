/*
 * Forwards each service call to the global Application object after checking that it is set. When
 * it is not set, commands do nothing and queries answer 0, nullptr, false or an empty list.
 */
#include "ui/AppServices.h"

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui::app_services {

void HandleException(std::exception_ptr error) {
    if (Application) Application->HandleException(error);
}

int AddIdleHandler(std::function<void(bool& done)> handler) {
    return Application ? Application->AddIdleHandler(std::move(handler)) : 0;
}

void RemoveIdleHandler(int id) {
    // AddIdleHandler hands out 0 when no application exists, so that id is skipped.
    if (Application && id) Application->RemoveIdleHandler(id);
}

void ProcessMessages() {
    if (Application) Application->ProcessMessages();
}

bool Terminating() { return Application && Application->Terminated(); }

void CancelHint() {
    if (Application) Application->CancelHint();
}

HWND TaskbarWindow() { return Application ? Application->Handle() : nullptr; }

TForm* MainForm() { return Application ? Application->MainForm() : nullptr; }

std::vector<TForm*> Forms() {
    std::vector<TForm*> forms;
    if (!Application) return forms;
    for (TComponent* owned : Application->Components())
        if (auto* form = dynamic_cast<TForm*>(owned)) forms.push_back(form);
    return forms;
}

int MessageBox(const std::wstring& text, UINT flags) {
    return Application ? Application->MessageBox(text, Application->Title(), flags) : 0;
}

TComponent* Instance() { return Application; }

}  // namespace ui::app_services
