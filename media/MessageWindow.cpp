/*
 * Creates a message-only window whose class is registered once per process, keeps the object's
 * address in the window's user data, and has WndProc pass each message to the owner's handler,
 * falling back to DefWindowProcW when the pointer is unset, the handler is empty or it returns
 * false.
 */
#include "media/MessageWindow.h"

namespace media {

namespace {

const wchar_t* MessageWindowClass(WNDPROC proc) {
    static const wchar_t kName[] = L"ZiduzuzMediaMessages";
    static const ATOM atom = [proc] {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kName;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
    return kName;
}

}  // namespace

MessageWindow::MessageWindow(Handler handler) : handler_(std::move(handler)) {
    handle_ = CreateWindowExW(0, MessageWindowClass(&MessageWindow::WndProc), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (handle_) SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageWindow::~MessageWindow() {
    if (!handle_) return;
    // Clearing the user data first sends any message raised during DestroyWindow straight to
    // DefWindowProcW.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

LRESULT CALLBACK MessageWindow::WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (self && self->handler_ && self->handler_(msg, wp, lp, result)) return result;
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace media
