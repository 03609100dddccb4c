#pragma once
// What the skinned bit button and push button share: their common data, the
// visual state (normal, hot, pressed) from mouse, keyboard, focus and the
// latched Down, the paint cycle that shows the cache in one block, and the
// skin commands they answer. Each button paints its own layers.
#include <windows.h>

#include "skin/anim/sFade.h"
#include "skin/controlbase/sCommonData.h"
#include "skin/controls/sControlCache.h"
#include "skin/manager/sAnimEffects.h"
#include "skin/paint/sDisabledLook.h"
#include "ui/Buttons.h"

namespace zz::skin {

class TsButtonBase : public ui::TBitBtn, public IacSkinnedControl, private TsCachedPaint {
public:
    TsButtonBase(ui::TComponent* owner, int controlTypeCode);
    ~TsButtonBase() override;

    TsCommonData* SkinData() override { return &data_; }
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override;

    // 0 normal, 1 hot, 2 pressed.
    virtual int VisualState() const;

    bool Down() const { return down_; }
    void SetDown(bool value);
    // The default button of its form is drawn hot.
    bool IsDefault() const { return isDefault_; }
    void SetDefault(bool value);
    TsDisabledKind DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TsDisabledKind value);
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    int FocusMargin = 1;  // only stored: read when the focus frame is drawn
    // Which changes of state fade (when the section lets them).
    TacAnimatEvents AnimatEvents{aeGlobalDef};
    bool Fading() const override { return IsFading(fade_); }

    void SetEnabled(bool enabled) override;
    void SetCaption(const std::wstring& caption) override;

    // Rebuilds the cache now when it is dirty (and the button is skinned).
    void PrepareCacheNow() override;

    ui::TNotifyEvent OnMouseEnter;
    ui::TNotifyEvent OnMouseLeave;

protected:
    // Everything after sizing: background, border, glyph or image, caption.
    // `parent` is the parent's background as the painters take it.
    virtual void PaintLayers(TsBitmap& bmp, HDC cacheDc, int state, const TsParentCacheInfo& parent) = 0;
    // Called with the finished cache.
    virtual void CachePainted(TsBitmap&) {}

    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoKeyDown(WORD& key) override;
    bool DoKeyUp(WORD& key) override;

    // The caption's focus frame is drawn when all of these hold.
    bool FocusFrameWanted() const;
    TsPoint Position() const { return {Left(), Top()}; }

    TsCommonData data_;
    TsFadeSlot fade_;  // after data_: the timer refers to it

private:
    void ChangeState(TacAnimatEvent event);
    void RebuildCache();
    TsCommonData& CacheData() override { return data_; }
    void StopHover();
    bool IsOwnManager(LPARAM lp) const;
    // The window's region: the control's rectangle less the transparent
    // corners of the section's border image in `state`.
    void ApplyRegion(int state);
    void DropRegion();

    bool down_ = false;
    bool isDefault_ = false;
    bool keyPressed_ = false;    // space held while focused
    bool regionPending_ = true;  // the region must be built for the next look
    bool hasRegion_ = false;
    int regionState_ = -1;
    bool showFocus_ = true;
    bool wordWrap_ = true;
    TsDisabledKind disabledKind_{false, true};
};

}  // namespace zz::skin
