/*
 * Serves as the common base of the skinned buttons. It keeps the down, default, pressed and
 * key-pressed flags and turns them into a visual state: 0 normal, 1 hot, 2 pressed. The button
 * repaints by rebuilding a cache bitmap through the subclass's PaintLayers. The mouse, key and
 * focus handlers update the flags and pass the change to ShowNewState or ChangeState, with fade_
 * as the fade. The window region is rebuilt from the border image's holes when regionPending_ is
 * set or the state differs from the last one applied. Skin commands arrive as SM_ALPHACMD in
 * WndProc.
 */
#include "skin/controls/sButtonBase.h"

#include "platform/Handles.h"
#include "skin/controls/sControlCache.h"
#include "skin/paint/sBorderImage.h"

namespace zz::skin {

TsButtonBase::TsButtonBase(ui::TComponent* owner, int controlTypeCode)
    : ui::TBitBtn(owner), data_(this, true, controlTypeCode) {
    // The default section follows from the control-type code given to data_.
    data_.AssignDefaultSection();
}

// Stops any running fade before the button's members go away.
TsButtonBase::~TsButtonBase() { StopFade(fade_); }

void TsButtonBase::ChangeState(TacAnimatEvent event) {
    ShowNewState(data_, fade_, AnimatedChange(data_, AnimatEvents, event));
}

void TsButtonBase::SetDown(bool value) {
    if (value == down_) return;
    down_ = value;
    // Going down or up can change the corner shape, so the region is rebuilt on the next cache
    // build.
    regionPending_ = true;
    ShowNewState(data_, fade_);
}

void TsButtonBase::SetDefault(bool value) {
    if (value == isDefault_) return;
    isDefault_ = value;
    data_.RequestRepaint();
}

void TsButtonBase::SetDisabledKind(TsDisabledKind value) {
    if (value.Grayed == disabledKind_.Grayed && value.Blended == disabledKind_.Blended) return;
    disabledKind_ = value;
    data_.RequestRepaint();
}

void TsButtonBase::SetShowFocus(bool value) {
    if (value == showFocus_) return;
    showFocus_ = value;
    data_.RequestRepaint();
}

void TsButtonBase::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    ShowNewState(data_, fade_);
}

void TsButtonBase::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    ui::TBitBtn::SetEnabled(enabled);
    // Both pressed flags are cleared, so a button disabled while held does not come back pressed.
    pressed_ = keyPressed_ = false;
    data_.EnabledChanged();
    data_.RequestRepaint();
}

void TsButtonBase::SetCaption(const std::wstring& caption) {
    if (caption == Caption()) return;
    ui::TBitBtn::SetCaption(caption);
    data_.RequestRepaint();
}

int TsButtonBase::VisualState() const {
    // A mouse press counts as pressed only while the mouse is over the button. Down and a held
    // space key count as pressed regardless. Example: pressed_ set with the mouse moved off gives
    // 1 if the button is default or hot, else 0.
    if (down_ || keyPressed_ || (pressed_ && data_.MouseOver)) return 2;
    if (isDefault_ || data_.IsHot()) return 1;
    return 0;
}

bool TsButtonBase::FocusFrameWanted() const {
    const TsGeneralData* section = data_.Section();
    // A focus frame needs all of these: enabled, focused, a non-empty caption, and ShowFocus set
    // on both the section and the button.
    return Enabled() && Focused() && !Caption().empty() && section && section->ShowFocus && showFocus_;
}

void TsButtonBase::RebuildCache() {
    // If no cache can be prepared, the dirty flag is still cleared; nothing is rebuilt until
    // something marks the cache dirty again.
    if (!PrepareControlCache(data_)) {
        data_.CacheDirty = false;
        return;
    }
    TsBitmap& bmp = data_.CacheBitmap->Pixels();
    const TsParentCacheInfo parent = ParentBackground(data_);
    const int state = VisualState();
    {
        // The cache DC exists only while PaintLayers runs; the steps after this scope work on the
        // bitmap's pixels.
        TsCacheDC dc(*data_.CacheBitmap);
        PaintLayers(bmp, dc.Get(), state, parent);
    }
    // The corners' shape may differ from one state's image to the next: the
    // region follows the look the cache now holds.
    if (regionPending_ || state != regionState_) ApplyRegion(state);
    // The parent's info is shifted to this control's position only when it is ready.
    if (!Enabled()) ApplyDisabledLook(data_, bmp, disabledKind_, parent.Ready ? parent.Shifted(Position()) : parent);
    // The subclass hook runs last, on the fully finished bitmap.
    CachePainted(bmp);
    data_.CacheDirty = false;
}

void TsButtonBase::PrepareCacheNow() {
    if (data_.IsSkinned() && data_.CacheDirty) RebuildCache();
}

void TsButtonBase::ApplyRegion(int state) {
    // Without a window handle nothing is done, and the region stays pending.
    if (!handle_) return;
    // Starts from the full client rectangle and cuts out each hole that the border image reports
    // for this state and size.
    platform::UniqueRegion region(CreateRectRgn(0, 0, Width(), Height()));
    const TsSkinTables* skin = data_.Skin();
    if (skin)
        for (const TsRect& r : BorderImageHoles(*skin, data_.BorderMaskIndex, state, Width(), Height())) {
            platform::UniqueRegion hole(CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom));
            CombineRgn(region.get(), region.get(), hole.get(), RGN_DIFF);
        }
    // Marked as applied before the comparison, so an unchanged region is not recomputed on the
    // next build.
    regionPending_ = false;
    regionState_ = state;
    if (hasRegion_) {
        platform::UniqueRegion current(CreateRectRgn(0, 0, 0, 0));
        // When the window already has an equal region, it is kept and the new one is freed by
        // UniqueRegion.
        if (GetWindowRgn(handle_, current.get()) != ERROR && EqualRgn(current.get(), region.get())) return;
    }
    const bool first = !hasRegion_;
    // The window owns the region from here on.
    if (SetWindowRgn(handle_, region.get(), first || SkinLoading())) region.release();
    hasRegion_ = true;
    // What the parent shows under corners that the new region leaves out.
    if (!first && Parent() && Parent()->HandleAllocated()) {
        const RECT bounds = BoundsRect();
        InvalidateRect(Parent()->WindowHandle(), &bounds, FALSE);
    }
}

void TsButtonBase::DropRegion() {
    regionPending_ = true;
    // The region stays pending even when there is nothing to drop, so the next build applies one
    // again.
    if (!hasRegion_ || !handle_) return;
    hasRegion_ = false;
    regionState_ = -1;
    SetWindowRgn(handle_, nullptr, TRUE);
}

bool TsButtonBase::IsOwnManager(LPARAM lp) const { return reinterpret_cast<TsSkinManager*>(lp) == data_.SkinManager(); }

void TsButtonBase::StopHover() {
    // Does nothing when neither hover flag is set, so a repeated leave command does not start
    // another leave fade.
    if (!data_.MouseOver && !hot_) return;
    hot_ = false;
    data_.MouseOver = false;
    ChangeState(aeMouseLeave);
}

LRESULT TsButtonBase::SkinCommand(WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    const TacSkinCommand command = SkinCommandOf(wp);
    switch (command) {
    // These four commands are answered here and never reach the common data.
    case scmPrepareCache: PrepareCacheNow(); return 0;
    case scmStopFading: EndFade(data_, fade_); return 0;
    case scmMouseLeave: StopHover(); return 0;
    case scmParentPainted:
        // A button whose painting is suspended resumes and repaints once its parent reports that
        // it has painted.
        if (data_.PaintingSuspended) {
            data_.PaintingSuspended = false;
            data_.RequestRepaint();
        }
        return 0;
    default: break;
    }
    // Any skin change stops a fade and makes the region pending, whichever manager sent it.
    if (command == scmNewSkin || command == scmRefresh || command == scmRemoveSkin) {
        StopFade(fade_);
        regionPending_ = true;
    }
    // The region is dropped before the common data clears the skin indexes.
    if (command == scmRemoveSkin && IsOwnManager(lp)) DropRegion();
    data_.HandleSkinCommand(wp, lp, result);
    // Only changes from the own manager dirty the cache and invalidate the button.
    if ((command == scmNewSkin || command == scmRefresh || command == scmRemoveSkin) && IsOwnManager(lp)) {
        data_.CacheDirty = true;
        Invalidate();
    }
    return result;
}

LRESULT TsButtonBase::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == SM_ALPHACMD) return SkinCommand(wp, lp);
    data_.HandleStandardMessage(msg, wp, lp);
    // Painting messages are routed after the common handler has already seen them.
    if (LRESULT result = 0; RoutePaint(handle_, msg, wp, lp, result)) return result;
    switch (msg) {
    // The look spreads over the whole size; a window that shrinks is not
    // invalidated by the platform.
    case WM_SIZE:
        regionPending_ = true;
        Invalidate();
        break;
    case WM_SETFOCUS: {
        // The base class handles focus first. A running fade then takes its next step; otherwise
        // the focused look is shown.
        const LRESULT result = ui::TBitBtn::WndProc(msg, wp, lp);
        if (IsFading(fade_)) FadeStep(*fade_);
        else ShowNewState(data_, fade_);
        return result;
    }
    case WM_KILLFOCUS: {
        // The fade is stopped before the base class handles the focus loss. keyPressed_ is cleared
        // so that a space key held while focus leaves does not keep the pressed look.
        StopFade(fade_);
        const LRESULT result = ui::TBitBtn::WndProc(msg, wp, lp);
        keyPressed_ = false;
        ShowNewState(data_, fade_);
        return result;
    }
    default: break;
    }
    return ui::TBitBtn::WndProc(msg, wp, lp);
}

void TsButtonBase::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TBitBtn::MouseDown(button, shift, x, y);
    // Only a left press on an enabled button changes the look.
    if (button != ui::TMouseButton::mbLeft || !Enabled()) return;
    // A button that is already down already has the pressed shape, so its region is not marked for
    // rebuilding.
    if (!down_) regionPending_ = true;
    ChangeState(aeMouseDown);
}

void TsButtonBase::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    const bool wasPressed = pressed_;
    // A release that was not preceded by a press only ends the fade.
    if (!wasPressed) StopFade(fade_);
    if (wasPressed && IsFading(fade_)) {
        // Even a quick click shows the pressed look for a moment.
        StopFade(fade_);
        data_.CacheDirty = true;
        RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
        // Blocks the thread for 30 ms so that the pressed look stays on screen.
        Sleep(30);
    }
    ui::TBitBtn::MouseUp(button, shift, x, y);
    // Only a release that ends a press plays the mouse-up change.
    if (wasPressed) ChangeState(aeMouseUp);
}

void TsButtonBase::MouseMove(ui::TShiftState shift, int x, int y) {
    ui::TBitBtn::MouseMove(shift, x, y);
    // Without a press, hovering is tracked through MouseEnter and MouseLeave instead.
    if (!pressed_) return;
    // While the button is held the look follows the mouse in and out.
    const RECT r = ClientRect();
    const bool inside = PtInRect(&r, POINT{x, y}) != FALSE;
    // The look changes only when the mouse crosses the client edge.
    if (inside == data_.MouseOver) return;
    data_.MouseOver = inside;
    ShowNewState(data_, fade_);
}

void TsButtonBase::MouseEnter() {
    // An enter while the button is disabled or already hovered is ignored.
    if (!Enabled() || data_.MouseOver) return;
    hot_ = true;
    if (OnMouseEnter) OnMouseEnter(this);
    data_.MouseEntered();
    ChangeState(aeMouseEnter);
}

void TsButtonBase::MouseLeave() {
    // A second leave without an enter between must not start the leave
    // fade over again.
    if (!Enabled() || (!data_.MouseOver && !hot_)) return;
    hot_ = false;
    if (OnMouseLeave) OnMouseLeave(this);
    data_.MouseLeft();
    ChangeState(aeMouseLeave);
}

bool TsButtonBase::DoKeyDown(WORD& key) {
    // A key that the base class handles gets no pressed look.
    if (ui::TBitBtn::DoKeyDown(key)) return true;
    // Auto-repeated space presses find keyPressed_ already set and do not repaint.
    if (key == VK_SPACE && !keyPressed_) {
        keyPressed_ = true;
        ShowNewState(data_, fade_);
    }
    return false;
}

bool TsButtonBase::DoKeyUp(WORD& key) {
    if (key == VK_SPACE && keyPressed_) {
        keyPressed_ = false;
        // The region is rebuilt as the button leaves its pressed look.
        regionPending_ = true;
        ShowNewState(data_, fade_);
    }
    return ui::TBitBtn::DoKeyUp(key);
}

}  // namespace zz::skin
