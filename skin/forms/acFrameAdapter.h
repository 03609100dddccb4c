#pragma once
// The skinned frame of one top-level window: subclasses the window and
// paints its non-client area, caption and caption buttons from the skin.
// The window gets a region of its whole rectangle while it is skinned: a
// shaped window is one that no window manager decorates, so the frame the
// adapter paints is the one the user sees.
// The platform keeps the frame's extents, moving, sizing and the system
// menu; the adapter only changes the look and the caption buttons, whose
// clicks become the same system commands as the platform's buttons. While
// the skin lacks the frame's sections the window keeps the system look.
#include <windows.h>

#include <functional>
#include <memory>

#include "platform/Handles.h"
#include "platform/WindowSubclass.h"
#include "skin/forms/sFramePaint.h"

namespace zz::skin {

class TsSkinManager;

class TacFrameAdapter {
public:
    TacFrameAdapter(HWND window, TsSkinManager& manager, TacFrameSections sections);
    ~TacFrameAdapter();
    TacFrameAdapter(const TacFrameAdapter&) = delete;
    TacFrameAdapter& operator=(const TacFrameAdapter&) = delete;

    HWND Window() const { return window_; }
    const TacFrameSections& Sections() const { return sections_; }
    void SetTitleSection(const std::string& name);
    // The skin has what the frame is painted from.
    bool Skinned() const;
    void RepaintFrame();
    // Where the parts of the frame lie now (window coordinates).
    TacFrameLayout Layout() const;

    // Sees each skin message before the window does; true when it has
    // answered it (the window then does not see it).
    std::function<bool(WPARAM command, LPARAM argument, LRESULT& answer)> OnSkinCommand;
    // Sets the caption's alignment and added title before each paint.
    std::function<void(TacCaptionText& text)> OnCaptionText;
    // The window is about to move or be sized; may change where it goes.
    std::function<void(WINDOWPOS& position)> OnPositionChanging;
    // A size grip is wanted at the client area's bottom-right corner; it is
    // shown while the window can be sized and the skin has "GRIPIMAGE".
    std::function<bool()> WantsGrip;
    // The grip's place in client coordinates; empty when none is shown.
    TsRect GripRect() const;
    // How many title buttons of its own the window has, and what runs when
    // one of them (by index) is clicked.
    std::function<int()> UserButtonCount;
    std::function<void(int index)> OnUserButtonClick;
    // The session is about to end: runs before the window sees the query.
    std::function<void()> OnQueryEndSession;
    // The window's icon at the left of the caption, when it has one.
    bool ShowIcon = true;
    // Shown when the window has no icon of its own (borrowed).
    HICON FallbackIcon = nullptr;

private:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT HitTest(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT ButtonDown(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT NonClientMouseMove(UINT msg, WPARAM wp, LPARAM lp);
    void TrackPressed(LPARAM clientPoint);
    void ReleasePressed(LPARAM clientPoint);
    void SetHot(TacTitleButton button);
    int UserButtonUnder(POINT screen) const;
    void SetUserHot(int index);
    LRESULT UserButtonDown(POINT screen);
    void TrackUserPressed(LPARAM clientPoint);
    void ReleaseUserPressed(LPARAM clientPoint);
    TacTitleButton ButtonUnder(POINT screen) const;
    TacButtonStates ButtonStates() const;
    TacButtonImages ButtonImages() const;
    HICON CaptionIcon() const;
    void PaintFrame(HDC windowDc);
    int GripImage() const;
    void PaintGrip();
    void UpdateRegion();
    void ReleaseRegion();
    bool ActiveLook() const;

    HWND window_;
    TsSkinManager& manager_;
    TacFrameSections sections_;
    platform::UniqueFont captionFont_;
    TacTitleButton hot_ = TacTitleButton::None;
    TacTitleButton pressed_ = TacTitleButton::None;
    bool pressedInside_ = false;
    int userHot_ = -1;  // the window's own title buttons, by index
    int userPressed_ = -1;
    bool userPressedInside_ = false;
    bool trackingLeave_ = false;
    bool active_ = false;
    SIZE regionSize_{0, 0};  // the size the window's region was made for; 0: none set
    // Cleared when the adapter goes, for handlers that outlive it on the stack.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::WindowSubclass subclass_;
};

}  // namespace zz::skin
