#pragma once
// Top-level windows. A form is owned by the application's hidden window, so
// it has no taskbar button of its own; the application window is the one the
// taskbar shows.
#include "ui/Control.h"

namespace ui {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

struct TBorderIcons {
    bool systemMenu = true, minimize = true, maximize = true;
};

using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;
using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    void SetClientSize(int width, int height);
    void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
    void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
    RECT ClientRect() const override;

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    bool KeyPreview = false;

    void SetVisible(bool visible) override;
    void Close();
    bool CloseQuery();
    bool IsMainForm() const;
    // Brings the window's extended style in line with the form (called when
    // the form becomes the main form).
    void UpdateWindowExStyle();
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);

    // Runs OnCreate; the application calls it once the layout is complete.
    void DoCreate();
    // The key-up handling that a form with KeyPreview applies before the
    // focused control sees the key; true when the key was consumed.
    bool PreviewKeyUp(WORD& key);
    bool PreviewKeyDown(WORD& key);
    bool PreviewKeyPress(wchar_t& key);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

protected:
    void CreateParams(ui::CreateParams& params) override;
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PlaceOnScreen();
    DWORD WindowStyle() const;
    DWORD WindowExStyle() const;

private:
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TBorderIcons borderIcons_;
    TPosition position_ = TPosition::poDesigned;
    TWindowState windowState_ = TWindowState::wsNormal;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TWinControl* activeControl_ = nullptr;
    bool destroyEventRaised_ = false;
};

}  // namespace ui
