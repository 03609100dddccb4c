#pragma once
// A replaceable window procedure for a control: the hook's handlers see every
// message of the control's window before and after the window's own
// procedure. Several hooks on one window share one replacement; the newest
// hook hears each message first.
#include <windows.h>

#include <functional>

#include "ui/Component.h"

namespace ui {
class TWinControl;
}

namespace placement {

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// A before-handler that sets `handled` keeps the message from the older
// hooks and from the window's own procedure.
using THookMessageEvent = std::function<void(ui::TComponent* sender, TMessage& msg, bool& handled)>;

class TQvWindowHook : public ui::TComponent {
public:
    explicit TQvWindowHook(ui::TComponent* owner);
    ~TQvWindowHook() override;

    bool Active() const { return active_; }
    void SetActive(bool active);
    // Borrowed; the hook lets go when the control goes.
    ui::TWinControl* WinControl() const { return winControl_; }
    void SetWinControl(ui::TWinControl* control);

    // Installs on the control's window (creating it when needed) / removes.
    void HookControl();
    void UnhookControl();
    // The window the hook is installed on now, or null.
    HWND HookedWindow() const { return hookedWnd_; }

    THookMessageEvent BeforeMessage;
    THookMessageEvent AfterMessage;

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;
    virtual void DoBeforeMessage(TMessage& msg, bool& handled);
    virtual void DoAfterMessage(TMessage& msg, bool& handled);

private:
    friend struct HookRegistry;  // the shared replacement procedures

    bool active_ = true;
    ui::TWinControl* winControl_ = nullptr;
    HWND hookedWnd_ = nullptr;
    unsigned serial_ = 0;  // names this hook in posted re-install requests
};

}  // namespace placement
