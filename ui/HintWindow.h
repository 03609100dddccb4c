#pragma once
// The small pop-up that shows a control's hint near the mouse.
#include <windows.h>

#include <string>

namespace ui {

class THintWindow {
public:
    THintWindow();
    ~THintWindow();
    THintWindow(const THintWindow&) = delete;
    THintWindow& operator=(const THintWindow&) = delete;

    // Shows `text` with its top-left corner at `screenPos` (kept on screen).
    void ActivateHint(POINT screenPos, const std::wstring& text);
    void ReleaseHandle();
    bool Visible() const;
    HWND Handle() const { return handle_; }
    const std::wstring& Text() const { return text_; }

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    void Paint(HDC dc);
    SIZE Measure(HDC dc) const;

    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    std::wstring text_;
};

}  // namespace ui
