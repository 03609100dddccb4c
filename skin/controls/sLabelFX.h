#pragma once
// TsCustomLabel: a windowless label whose font colour follows the skin
// section of the control it sits on. TsLabelFX adds a text colour taken from
// the skin and a soft drop shadow blurred from the text itself.
#include <functional>
#include <memory>
#include <string>

#include "skin/controlbase/sCommonData.h"
#include "skin/controls/sLabelFXShadow.h"
#include "ui/ExtCtrls.h"

namespace zz::skin {

class TsCustomLabel : public ui::TLabel, public IacSkinnedControl {
public:
    explicit TsCustomLabel(ui::TComponent* owner);

    TsCommonData* SkinData() override { return &data_; }
    LRESULT SkinCommand(WPARAM wp, LPARAM lp) override;
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& value);
    ui::TNotifyEvent OnMouseEnter;
    ui::TNotifyEvent OnMouseLeave;

    void Paint(HDC dc) override;
    void MouseEnter() override;
    void MouseLeave() override;

protected:
    // The font colour the skin gives this label (from the section of the
    // nearest parent that gives its font, else GLOBALINFO); false when
    // there is no active skin or the colour is the key colour.
    virtual bool SkinFontColor(TColor& color) const;
    void DoDrawText(HDC dc, RECT& rect, UINT flags) override;
    // The active default manager, or none.
    static const TsSkinManager* ActiveManager();

private:
    // The background of the label's own SkinSection over the parent's.
    void PaintOwnSection(HDC dc);

    TsCommonData data_;
    std::string skinSection_;
    bool painting_ = false;
};

enum class TsShadowMode { smNone, smCustom, smSkin1 };
enum class TsKindType { ktStandard, ktCustom, ktSkin };

// The label's shadow settings; every change repaints the label.
class TsShadow {
public:
    explicit TsShadow(std::function<void()> changed) : changed_(std::move(changed)) {}
    TsShadowMode Mode() const { return mode_; }
    void SetMode(TsShadowMode value) { Store(mode_, value); }
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Store(color_, value); }
    int BlurCount() const { return blurCount_; }
    void SetBlurCount(int value) { Store(blurCount_, value); }
    int Distance() const { return distance_; }
    void SetDistance(int value) { Store(distance_, value); }

private:
    template <typename T>
    void Store(T& field, T value) {
        field = value;
        if (changed_) changed_();
    }
    std::function<void()> changed_;
    TsShadowMode mode_ = TsShadowMode::smSkin1;
    TColor color_ = 0;
    int blurCount_ = 4;
    int distance_ = 1;
};

// Where the label's text colour comes from.
class TsKind {
public:
    explicit TsKind(std::function<void()> changed) : changed_(std::move(changed)) {}
    TsKindType KindType() const { return kindType_; }
    void SetKindType(TsKindType value) {
        kindType_ = value;
        if (changed_) changed_();
    }
    TColor Color() const { return color_; }
    void SetColor(TColor value) {
        color_ = value;
        if (changed_) changed_();
    }

private:
    std::function<void()> changed_;
    TsKindType kindType_ = TsKindType::ktSkin;
    TColor color_ = 0xFFFFFF;
};

class TsLabelFX : public TsCustomLabel {
public:
    explicit TsLabelFX(ui::TComponent* owner);
    ~TsLabelFX() override;

    TsShadow& Shadow() { return shadow_; }
    TsKind& Kind() { return kind_; }
    TsShadowInsets ShadowInsets() const { return insets_; }
    // The shadow mask of the last paint (for inspection).
    const TsShadowMask& ShadowMask() const { return mask_; }

protected:
    void DoDrawText(HDC dc, RECT& rect, UINT flags) override;

private:
    struct ShadowParams {
        TColor Color = 0;
        int Blur = 0;
        int Distance = 0;
    };
    ShadowParams CurrentShadow() const;
    TColor TextColor() const;
    void DrawPlain(HDC dc, const std::wstring& text, RECT& rect, UINT flags, TColor color);
    void DrawWithShadow(HDC dc, const std::wstring& text, RECT rect, UINT flags, const ShadowParams& shadow,
                        TColor textColor);

    TsShadow shadow_;
    TsKind kind_;
    TsShadowInsets insets_;
    TsShadowMask mask_;
    std::unique_ptr<TsDibSection> work_;
};

}  // namespace zz::skin
