#pragma once
// A hidden window that only receives messages (graph notifications, timer
// ticks) and hands them to its owner's function.
#include <windows.h>

#include <functional>

namespace media {

class MessageWindow {
public:
    // Returns true when it handled the message; the rest goes to
    // DefWindowProc.
    using Handler = std::function<bool(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)>;

    explicit MessageWindow(Handler handler);
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    ~MessageWindow();
    HWND Handle() const { return handle_; }

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

    Handler handler_;
    HWND handle_ = nullptr;
};

}  // namespace media
