#pragma once
// TsScrollBar: the toolkit's scroll bar drawn from the skin's scroll
// sections. While a skin is active the platform's scroll bar window is
// replaced by a plain window that does its own hit testing, tracking,
// auto-repeat, keyboard and drawing; positions and change events stay those
// of the toolkit's scroll bar, driven by the platform's scroll notifications.
#include <array>

#include "skin/controlbase/sCommonData.h"
#include "skin/controls/sScrollBarGeometry.h"
#include "skin/paint/sDisabledLook.h"
#include "ui/StdCtrls.h"

namespace zz::skin {

// A window timer that is stopped when its owner goes away.
class TsWindowTimer {
public:
    explicit TsWindowTimer(UINT_PTR id) : id_(id) {}
    ~TsWindowTimer() { Stop(); }
    TsWindowTimer(const TsWindowTimer&) = delete;
    TsWindowTimer& operator=(const TsWindowTimer&) = delete;
    void Start(HWND wnd, UINT milliseconds);
    void Stop();
    bool Running() const { return wnd_ != nullptr; }
    UINT_PTR Id() const { return id_; }

private:
    UINT_PTR id_;
    HWND wnd_ = nullptr;
};

class TsScrollBar : public ui::TScrollBar, public IacSkinnedControl {
public:
    static constexpr int kControlTypeCode = 142;

    explicit TsScrollBar(ui::TComponent* owner);
    ~TsScrollBar() override;

    TsCommonData* SkinData() override { return &data_; }
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override;
    TsSkinManager* SkinManager() const { return data_.SkinManager(); }
    void SetSkinManager(TsSkinManager* manager);
    TsDisabledKind DisabledKind{false, true};

    // True while the bar runs as its own skinned window.
    bool SkinnedWindow() const { return ownClass_; }
    TsScrollGeometry Geometry() const;
    int PartState(TsScrollPart part) const;
    int TrackedPosition() const { return tracked_; }
    // Paints the whole bar into the cache; false when nothing can be painted
    // (no active skin, no track section, no area).
    bool RebuildCache();

protected:
    void CreateParams(ui::CreateParams& params) override;
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoKeyDown(WORD& key) override;
    bool DoKeyUp(WORD& key) override;

private:
    enum class TPress { None, Arrow, Track, Drag };
    static constexpr UINT kRecreateMessage = WM_APP + 0x3A1;

    bool SkinActive() const;
    void RecreateIfNeeded();
    void PostRecreate();

    int AlongOf(int x, int y) const;
    int AcrossOf(int x, int y) const;
    TsRect ToWindowRect(const TsRect& span) const;
    int ArrowDrawLength(int section, int border) const;

    void SetPartState(TsScrollPart part, int state);
    void RestoreTrackHalves();
    void PressAt(int x, int y);
    void FollowMouse(int x, int y);
    void ReleaseAt(int x, int y);
    void CancelTracking();
    void RepeatTick();
    void MoveTo(int value);
    void MoveBy(int delta) { MoveTo(tracked_ + delta); }
    void SendScroll(int code, int value);
    void RepaintIfNeeded();

    LRESULT SetScrollInfoMessage(const SCROLLINFO& info, bool redraw);
    LRESULT GetScrollInfoMessage(SCROLLINFO& info) const;
    void PaintWindowMessage();
    void PaintPart(TsBitmap& bmp, const TsParentCacheInfo& parent, const TsCommonIndexes::Part& part, TsRect rect,
                   TsRect glyphArea, int state, bool glyphShift);

    TsCommonData data_;
    TsScrollRange range_;
    int tracked_ = 0;
    std::array<int, 5> states_{};
    int code_ = SB_ENDSCROLL;
    int dragOffset_ = 0;
    bool firstMove_ = false;
    bool needsRepaint_ = false;
    bool notifying_ = false;
    bool mouseOver_ = false;
    TPress press_ = TPress::None;
    bool repeatStarted_ = false;
    TsWindowTimer repeat_{1};
};

}  // namespace zz::skin
