#pragma once
// The application object: the message loop, the central exception handler,
// hints, and the hidden window that owns the forms.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Component.h"
#include "platform/Handles.h"

namespace ui {

class TForm;
class TControl;
class THintWindow;

using TIdleEvent = std::function<void(bool& done)>;
using TExceptionEvent = std::function<void(const std::wstring& message)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // COM for the GUI thread (single-threaded apartment), common controls,
    // the taskbar window.
    void Initialize();

    // Creates a form owned by the application; the first one becomes the main
    // form. The layout is finished (components loaded) before OnCreate runs.
    template <typename T>
    T* CreateForm() {
        auto* form = new T(this);
        RegisterForm(form);
        return form;
    }
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the messages that are waiting and returns.
    void ProcessMessages();

    HWND Handle() const { return handle_; }
    TForm* MainForm() const { return mainForm_; }
    TForm* ActiveForm() const { return activeForm_; }
    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title);
    bool ShowMainForm = true;

    int HintPause = 500;
    int HintHidePause = 2500;
    void CancelHint();

    void Minimize();
    void Restore();
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

    // Idle handlers run when the queue is empty; `done` false asks for
    // another round before waiting.
    int AddIdleHandler(TIdleEvent handler);
    void RemoveIdleHandler(int id);

    // Shows an exception's message in a message box; the program runs on.
    void HandleException(std::exception_ptr error);
    void ShowException(const std::wstring& message);
    TExceptionEvent OnException;
    int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

    // Deletes the form once the current message is done.
    void Release(TForm* form);

    // Bookkeeping called by forms.
    void FormDestroyed(TForm* form);
    void SetActiveForm(TForm* form) { activeForm_ = form; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void RegisterForm(TForm* form);
    bool ProcessMessage(MSG& msg);
    bool PreviewKeys(MSG& msg);
    void TrackHint(const MSG& msg);
    void ShowHintNow();
    void DoIdle();
    void DestroyReleasedForms();
    static LRESULT CALLBACK AppWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT AppWindowMessage(UINT msg, WPARAM wp, LPARAM lp);

    HWND handle_ = nullptr;
    std::wstring title_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    bool terminated_ = false;
    bool comInitialized_ = false;
    bool minimized_ = false;
    std::vector<TForm*> hiddenByMinimize_;
    std::vector<TForm*> released_;
    std::vector<std::pair<int, TIdleEvent>> idleHandlers_;
    int nextIdleId_ = 1;

    TControl* hintControl_ = nullptr;
    bool hintShown_ = false;
    std::unique_ptr<THintWindow> hintWindow_;
};

// The one application object of the process (created by the entry routine).
extern TApplication* Application;

}  // namespace ui
