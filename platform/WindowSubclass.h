#pragma once
// One handler placed in front of a window's procedure for as long as the
// object lives. Several on one window form a chain: the newest hears each
// message first and passes it on with CallNext, down to the procedure the
// window had before the first. Any of them may go in any order, also while a
// message is passing through the chain; a window destroyed first simply
// leaves its handlers detached.
#include <windows.h>

#include <functional>
#include <memory>
#include <utility>

namespace platform {

class WindowSubclass {
public:
    using Handler = std::function<LRESULT(UINT msg, WPARAM wp, LPARAM lp)>;

    WindowSubclass() = default;
    WindowSubclass(HWND wnd, Handler handler) { Attach(wnd, std::move(handler)); }
    ~WindowSubclass() { Detach(); }
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // Detaches first from the window it served. False for no window.
    bool Attach(HWND wnd, Handler handler);
    void Detach();
    // The window served now; null once detached or once the window has gone.
    HWND Window() const { return window_; }
    bool Attached() const { return window_ != nullptr; }

    // The message passed to the handlers older than this one, then to the
    // window's own procedure. Callable from the handler only.
    LRESULT CallNext(UINT msg, WPARAM wp, LPARAM lp) const { return Next()(msg, wp, lp); }

    struct Link;
    // The same way on, for a handler whose object may go during its message.
    class Onward {
    public:
        LRESULT operator()(UINT msg, WPARAM wp, LPARAM lp) const;

    private:
        friend class WindowSubclass;
        explicit Onward(std::shared_ptr<Link> link) : link_(std::move(link)) {}
        std::shared_ptr<Link> link_;
    };
    Onward Next() const { return Onward(link_); }

private:
    friend struct SubclassChain;
    HWND window_ = nullptr;
    std::shared_ptr<Link> link_;
};

}  // namespace platform
