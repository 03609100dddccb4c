#pragma once
// Controls: TControl is anything with bounds on a parent (windowless controls
// paint into their parent); TWinControl owns a window and lays out its
// children by alignment.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/WindowSubclass.h"
#include "ui/Component.h"
#include "ui/Graphics.h"

namespace ui {

class TWinControl;
class TPopupMenu;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier and mouse-button state of a key or mouse event.
struct TShiftState {
    bool shift = false, ctrl = false, alt = false;
    bool left = false, right = false, middle = false;
    static TShiftState FromKeyboard();
    bool OnlyCtrl() const { return ctrl && !shift && !alt && !left && !right && !middle; }
};

using TKeyEvent = std::function<void(TComponent* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TComponent* sender, wchar_t& key)>;
using TMouseEvent = std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }
    RECT BoundsRect() const { return bounds_; }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual RECT ClientRect() const { return RECT{0, 0, Width(), Height()}; }
    int ClientWidth() const {
        RECT r = ClientRect();
        return r.right - r.left;
    }
    int ClientHeight() const {
        RECT r = ClientRect();
        return r.bottom - r.top;
    }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    const std::wstring& Caption() const { return caption_; }
    virtual void SetCaption(const std::wstring& caption);
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }
    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    HCURSOR Cursor() const { return cursor_; }

    // Windowless controls: paints itself into the parent's DC, whose origin
    // is already at this control's top-left corner.
    virtual void Paint(HDC dc) {}
    virtual void Invalidate();
    virtual bool IsWindowed() const { return false; }

    virtual POINT ClientToScreen(POINT p) const;
    POINT ScreenToClient(POINT p) const;

    // Mouse input; windowed controls get it from their own window,
    // windowless ones from the parent's.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void DblClick();
    virtual void Click();
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // Opened by a right click (the context-menu request); borrowed.
    TPopupMenu* PopupMenu = nullptr;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    friend class TWinControl;
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}

    TWinControl* parent_ = nullptr;
    RECT bounds_{0, 0, 0, 0};
    TAlign align_ = TAlign::alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool showHint_ = false;
    bool mouseCaptured_ = false;
    std::wstring caption_;
    std::wstring hint_;
    TColor color_ = clBtnFace;
    TFont font_;
    HCURSOR cursor_ = nullptr;
};

// Creation arguments of a control's window.
struct CreateParams {
    const wchar_t* className = nullptr;  // null: the toolkit's own class
    // The name the toolkit's own class is registered under for this window;
    // controls that stand in for a system control name themselves, so that
    // tools that look windows up by class can tell them apart.
    const wchar_t* ownClassName = nullptr;
    DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    std::wstring caption;
    RECT bounds{0, 0, 0, 0};
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    HWND Handle();  // creates the window on first use
    HWND WindowHandle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded() { Handle(); }
    bool IsWindowed() const override { return true; }

    const std::vector<TControl*>& Controls() const { return controls_; }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    TControl* ControlAtPos(POINT p) const;  // windowless children only

    void SetBounds(int left, int top, int width, int height) override;
    RECT ClientRect() const override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetCaption(const std::wstring& caption) override;
    POINT ClientToScreen(POINT p) const override;
    void SetColor(TColor color) override;
    void Invalidate() override;
    void Repaint();
    void Realign();

    void SetFocus();
    bool Focused() const;
    bool CanFocus() const;
    bool TabStop = false;

    // Finds the control object of a window made by this toolkit.
    static TWinControl* FromHandle(HWND wnd);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnResize;

protected:
    virtual void CreateParams(ui::CreateParams& params);
    // The window's height when it differs from the control's (a combo box
    // counts its drop-down list).
    virtual int WindowHeight() const { return Height(); }
    virtual void CreateWnd();
    virtual void CreateChildWindows();
    virtual void DestroyWnd();
    // Runs once the window exists, before the children are created.
    virtual void HandleCreated() {}
    virtual LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefaultHandler(UINT msg, WPARAM wp, LPARAM lp);
    // Notifications that the system sends to the parent come back here.
    virtual bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) { return false; }
    // Own-class windows: paints the background and the windowless children.
    virtual void PaintWindow(HDC dc);
    void PaintGraphicChildren(HDC dc);
    virtual void AlignControls(RECT& area);
    virtual void Resized();
    virtual bool DoKeyDown(WORD& key);
    virtual bool DoKeyUp(WORD& key);
    virtual bool DoKeyPress(wchar_t& key);
    void BoundsChanged() override;
    void VisibleChanged() override;
    void ApplyFont();

    friend const wchar_t* ToolkitWindowClass(const wchar_t* name);
    static LRESULT CALLBACK AttachingWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK StaticWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT SubclassedMessage(UINT msg, WPARAM wp, LPARAM lp);

    HWND handle_ = nullptr;
    platform::WindowSubclass subclass_;  // system controls: in front of their own procedure
    bool ownClass_ = false;              // false: a subclassed system control
    std::vector<TControl*> controls_;    // borrowed: owners free them
    bool realigning_ = false;
    TControl* mouseControl_ = nullptr;  // windowless child under the mouse
    TControl* pressedControl_ = nullptr;
    bool trackingLeave_ = false;

private:
    // The message groups of WndProc; each answers whether it handled the
    // message, and the result then.
    bool HandleOwnPaint(UINT msg, LRESULT& result);
    void TrackBounds(UINT msg, WPARAM wp);
    bool HandleSetCursor(LPARAM lp);
    bool HandleContextMenu(LPARAM lp);
    void HandleMouse(UINT msg, WPARAM wp, LPARAM lp);
    bool HandleKey(UINT msg, WPARAM& wp);
    bool ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    bool RouteMouseToGraphic(UINT msg, WPARAM wp, LPARAM lp);
    // Asks for the leave notice once the pointer is in; the window hears of
    // the pointer coming in at the same moment.
    void TrackLeave();
    void RouteMouse(UINT msg, WPARAM wp, LPARAM lp);
};

// Registers the toolkit's own window class under `name` once (null: the
// default name) and answers the name.
const wchar_t* ToolkitWindowClass(const wchar_t* name = nullptr);

}  // namespace ui
