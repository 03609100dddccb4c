#include "placement/WindowHook.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/WindowSubclass.h"
#include "ui/AppServices.h"
#include "ui/Control.h"

namespace placement {

namespace {

constexpr wchar_t kUtilityClass[] = L"ZiduzuzHookUtility";
constexpr UINT kReinstallMessage = WM_APP + 0x2F1;

// Exceptions never cross the platform's frames: the application shows them.
template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
        ui::app_services::HandleException(std::current_exception());
    }
}

}  // namespace

// The hooks of one window share one place in its chain of handlers, so that
// every before-handler runs ahead of the window's procedure and every
// after-handler behind it, newest first. All of it lives on the GUI thread.
struct HookRegistry {
    struct Record {
        platform::WindowSubclass subclass;
        std::vector<TQvWindowHook*> hooks;  // borrowed, oldest first
        bool Contains(const TQvWindowHook* hook) const {
            return std::find(hooks.begin(), hooks.end(), hook) != hooks.end();
        }
    };

    static std::map<HWND, std::shared_ptr<Record>>& Windows() {
        static std::map<HWND, std::shared_ptr<Record>> windows;
        return windows;
    }

    // Live hooks by serial, so that a posted re-install never reaches a hook
    // that has gone in the meantime.
    static std::map<unsigned, TQvWindowHook*>& Hooks() {
        static std::map<unsigned, TQvWindowHook*> hooks;
        return hooks;
    }

    static unsigned Register(TQvWindowHook* hook) {
        static unsigned next = 0;
        Hooks()[++next] = hook;
        return next;
    }

    // The record of a window its handler still serves (one whose window went
    // behind its back is dropped).
    static std::shared_ptr<Record> Find(HWND wnd) {
        auto it = Windows().find(wnd);
        if (it == Windows().end()) return nullptr;
        if (it->second->subclass.Window() == wnd) return it->second;
        Windows().erase(it);
        return nullptr;
    }

    static bool IsInstalled(const TQvWindowHook* hook, HWND wnd) {
        auto record = Find(wnd);
        return record && record->Contains(hook);
    }

    static void Install(TQvWindowHook* hook, HWND wnd) {
        auto record = Find(wnd);
        if (!record) {
            record = std::make_shared<Record>();
            Record* raw = record.get();
            record->subclass.Attach(
                wnd, [raw, wnd](UINT msg, WPARAM wp, LPARAM lp) { return Message(*raw, wnd, msg, wp, lp); });
            Windows()[wnd] = record;
        }
        record->hooks.push_back(hook);
    }

    static void Uninstall(TQvWindowHook* hook, HWND wnd) {
        auto record = Find(wnd);
        if (!record) return;
        std::erase(record->hooks, hook);
        if (record->hooks.empty()) Forget(wnd, *record);
    }

    static void Forget(HWND wnd, Record& record) {
        record.subclass.Detach();
        auto it = Windows().find(wnd);
        if (it != Windows().end() && it->second.get() == &record) Windows().erase(it);
    }

    static LRESULT Message(Record& rec, HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto it = Windows().find(wnd);
        if (it == Windows().end() || it->second.get() != &rec) return rec.subclass.CallNext(msg, wp, lp);
        const std::shared_ptr<Record> record = it->second;  // kept alive for the whole call
        TMessage message{msg, wp, lp, 0};
        bool handled = false;
        // A handler may remove hooks, its own included: each is looked up
        // again before it is called.
        const std::vector<TQvWindowHook*> newestFirst(record->hooks.rbegin(), record->hooks.rend());
        if (msg != WM_QUIT) {
            for (TQvWindowHook* hook : newestFirst) {
                if (!record->Contains(hook)) continue;
                Guarded([&] { hook->DoBeforeMessage(message, handled); });
                if (handled) break;
            }
        }
        if (!handled || msg == WM_DESTROY) message.Result = record->subclass.CallNext(msg, wp, lp);
        for (TQvWindowHook* hook : newestFirst)
            if (record->Contains(hook)) Guarded([&] { hook->DoAfterMessage(message, handled); });
        if (msg == WM_DESTROY) DetachAfterDestroy(wnd, *record);
        return message.Result;
    }

    // The window is going: the hooks let go of it, and every hook whose
    // control lives on asks to be installed again once the current message
    // is done, so that it follows a window the control creates anew.
    static void DetachAfterDestroy(HWND wnd, Record& record) {
        std::vector<TQvWindowHook*> hooks;
        hooks.swap(record.hooks);
        Forget(wnd, record);
        for (TQvWindowHook* hook : hooks) {
            hook->hookedWnd_ = nullptr;
            if (hook->winControl_ && !hook->winControl_->IsDestroying())
                PostMessageW(UtilityWindow(), kReinstallMessage, hook->serial_, 0);
        }
    }

    static HWND UtilityWindow() {
        static const HWND wnd = [] {
            WNDCLASSEXW wc{sizeof(wc)};
            wc.lpfnWndProc = &UtilityProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = kUtilityClass;
            RegisterClassExW(&wc);
            return CreateWindowExW(0, kUtilityClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        }();
        return wnd;
    }

    static LRESULT CALLBACK UtilityProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg != kReinstallMessage) return DefWindowProcW(wnd, msg, wp, lp);
        auto it = Hooks().find(static_cast<unsigned>(wp));
        if (it == Hooks().end()) return 0;
        TQvWindowHook* hook = it->second;
        ui::TWinControl* control = hook->winControl_;
        if (control && !control->IsDestroying() && control->HandleAllocated()) Guarded([&] { hook->HookControl(); });
        return 0;
    }
};

TQvWindowHook::TQvWindowHook(ui::TComponent* owner) : ui::TComponent(owner), serial_(HookRegistry::Register(this)) {}

TQvWindowHook::~TQvWindowHook() {
    HookRegistry::Hooks().erase(serial_);
    UnhookControl();
    if (winControl_) RemoveFreeNotification(winControl_);
}

void TQvWindowHook::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active_) HookControl();
    else UnhookControl();
}

void TQvWindowHook::SetWinControl(ui::TWinControl* control) {
    if (control == winControl_) return;
    UnhookControl();
    if (winControl_) RemoveFreeNotification(winControl_);
    winControl_ = control;
    if (winControl_) FreeNotification(winControl_);
    HookControl();
}

void TQvWindowHook::HookControl() {
    if (!active_ || !winControl_ || winControl_->IsDestroying()) return;
    HWND wnd = winControl_->Handle();
    if (!wnd) return;
    if (wnd == hookedWnd_ && HookRegistry::IsInstalled(this, wnd)) return;
    UnhookControl();
    HookRegistry::Install(this, wnd);
    hookedWnd_ = wnd;
}

void TQvWindowHook::UnhookControl() {
    HWND wnd = hookedWnd_;
    hookedWnd_ = nullptr;
    if (wnd) HookRegistry::Uninstall(this, wnd);
}

void TQvWindowHook::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TComponent::Notification(component, operation);
    if (operation == ui::TOperation::opRemove && component == winControl_) {
        UnhookControl();
        winControl_ = nullptr;
    }
}

void TQvWindowHook::DoBeforeMessage(TMessage& msg, bool& handled) {
    if (BeforeMessage) BeforeMessage(this, msg, handled);
}

void TQvWindowHook::DoAfterMessage(TMessage& msg, bool& handled) {
    if (AfterMessage) AfterMessage(this, msg, handled);
}

}  // namespace placement
