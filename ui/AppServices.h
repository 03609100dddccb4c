#pragma once
// What the layers above the toolkit (media, placement, skin) may ask of the
// application object, and nothing more. Every call is safe before the
// application object exists and after it is gone: it then does nothing or
// answers empty.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class TComponent;
class TForm;

namespace app_services {

// The central handler: shows the error and the program runs on.
void HandleException(std::exception_ptr error);

// Work for the moments the message queue is empty; `done` false asks for
// another round before waiting. The id removes it again (0: not added).
int AddIdleHandler(std::function<void(bool& done)> handler);
void RemoveIdleHandler(int id);
// Lets the messages that are waiting through and returns.
void ProcessMessages();

// Whether the program is on its way out: the application was asked to end.
bool Terminating();
// Takes down the hint that shows, if any.
void CancelHint();

// The hidden window that stands for the program on the taskbar.
HWND TaskbarWindow();
TForm* MainForm();
// The forms the application owns, in the order they were created.
std::vector<TForm*> Forms();
// A message box titled with the application's title.
int MessageBox(const std::wstring& text, UINT flags);
// The platform's message box as the toolkit shows it (without the empty
// icon placeholder over the text); needs no application object.
int PlatformMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);
// The application object itself, for code that hands it on unopened.
TComponent* Instance();

}  // namespace app_services
}  // namespace ui
