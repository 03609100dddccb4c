#pragma once
// TsCheckBox: a check box whose box glyph, caption and background come from
// the skin (section "CHECKBOX", box images "BOXCHECKED", "BOXUNCHECKED" and
// "BOXGRAYED" of "GLOBALINFO") unless the application gives its own. It draws the whole window itself; click and space
// toggle it.
#include <windows.h>

#include "skin/anim/sFade.h"
#include "skin/controlbase/sCommonData.h"
#include "skin/controls/sControlCache.h"
#include "skin/manager/sAnimEffects.h"
#include "skin/paint/sButtonLayout.h"
#include "skin/paint/sDisabledLook.h"
#include "ui/StdCtrls.h"

namespace ui {
class TCustomImageList;
}

namespace zz::skin {

class TsCheckBox : public ui::TCheckBox, public IacSkinnedControl, private TsCachedPaint {
public:
    static constexpr int kControlTypeCode = 32;

    explicit TsCheckBox(ui::TComponent* owner);
    ~TsCheckBox() override;
    // Which changes of state fade (when the section lets them).
    TacAnimatEvents AnimatEvents{aeGlobalDef};
    bool Fading() const override { return IsFading(fade_); }

    TsCommonData* SkinData() override { return &data_; }
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override;

    // Mouse and keyboard leave the state alone.
    virtual bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    // taRightJustify: the box at the left, the caption to its right.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int TextIndent() const { return textIndent_; }
    void SetTextIndent(int value);
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    bool WordWrap() const { return wordWrap_; }
    // Switches AutoSize off.
    void SetWordWrap(bool value);
    TsDisabledKind DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TsDisabledKind value);

    void SetCaption(const std::wstring& caption) override;
    void SetEnabled(bool enabled) override;

    // The box images of the application's own. The list comes first (when
    // both indexes are not negative), then the bitmap of the check state
    // (when not empty), then the skin's image of the state. A bitmap whose
    // width is a multiple of its height is a strip of square frames:
    // normal, hot, pressed.
    ui::TCustomImageList* Images() const { return images_; }
    void SetImages(ui::TCustomImageList* value);
    int ImgChecked() const { return imgChecked_; }
    void SetImgChecked(int value);
    int ImgUnchecked() const { return imgUnchecked_; }
    void SetImgUnchecked(int value);
    const TsBitmap& GlyphChecked() const { return glyphChecked_; }
    void SetGlyphChecked(const TsBitmap& value);
    const TsBitmap& GlyphUnChecked() const { return glyphUnChecked_; }
    void SetGlyphUnChecked(const TsBitmap& value);

    // The box image's size: of the image source in use, or 16 x 16 without one.
    TsSize GlyphSize() const;
    TsPoint GlyphPosition() const;
    // 2 pressed, 1 hot, 0 normal.
    int GlyphState() const;
    bool Pressed() const { return pressed_; }
    // Follows the glyph and the caption while AutoSize is on.
    void AdjustSize();
    // Rebuilds the cache now when it is dirty (and the box is skinned).
    void PrepareCacheNow() override;

protected:
    void CreateParams(ui::CreateParams& params) override;
    void HandleCreated() override;
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PaintWindow(HDC dc) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    int GlyphMask() const;
    bool ListGlyph() const;
    const TsBitmap* BitmapGlyph() const;
    void DrawListGlyph(TsBitmap& bmp, HDC dc);
    void GlyphSourceChanged(bool shownNow);
    bool BoxAtLeft() const { return alignment_ == TAlignment::taRightJustify; }
    bool HotLook() const { return data_.IsHot() && !ReadOnly(); }
    UINT CaptionFormat() const;
    void RebuildCache();
    void DrawCaption(TsBitmap& bmp, HDC dc);
    void DrawGlyph(TsBitmap& bmp, HDC dc);
    TsCommonData& CacheData() override { return data_; }
    void Press();
    void PressByKey();
    void Release();
    bool HandleInput(UINT msg, WPARAM wp, LPARAM lp);

    void ChangeState(TacAnimatEvent event);

    TsCommonData data_;
    TsFadeSlot fade_;        // after data_: the timer refers to it
    bool pressed_ = false;   // mouse or space down on the box, not yet released
    bool toggling_ = false;  // a click's toggle is being applied
    bool readOnly_ = false;
    TAlignment alignment_ = TAlignment::taRightJustify;
    bool autoSize_ = true;
    int margin_ = 2;
    int textIndent_ = 0;
    bool showFocus_ = true;
    bool wordWrap_ = false;
    TsDisabledKind disabledKind_{false, true};
    ui::TCustomImageList* images_ = nullptr;  // borrowed; cleared on its removal
    int imgChecked_ = 0;
    int imgUnchecked_ = 0;
    TsBitmap glyphChecked_;
    TsBitmap glyphUnChecked_;
};

}  // namespace zz::skin
