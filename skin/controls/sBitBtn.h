#pragma once
// TsBitBtn: a bit button painted from a skin section, its glyph taken from
// an image list by ImageIndex (or from a Glyph bitmap), with an optional
// caption. The player's icon buttons use section "TABBOTTOM" and no caption.
#include <functional>

#include "skin/controls/sButtonBase.h"
#include "skin/paint/sButtonLayout.h"

namespace zz::skin {

using TBmpPaintEvent = std::function<void(ui::TComponent* sender, TsBitmap& bmp)>;

class TsBitBtn : public TsButtonBase {
public:
    static constexpr int kControlTypeCode = 94;

    explicit TsBitBtn(ui::TComponent* owner);

    // Glyph bitmap (24 or 32 bits); an empty one leaves the glyph to Images.
    void SetGlyph(TsBitmap glyph, int bitsPerPixel);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    // Glyph transparency in the normal state, in percent (kept in 0..100).
    int Blend() const { return blend_; }
    void SetBlend(int value);
    bool Grayed() const { return grayed_; }
    void SetGrayed(bool value);
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    bool DrawOverBorder() const { return drawOverBorder_; }
    void SetDrawOverBorder(bool value);
    TsGlyphDisabledKind DisabledGlyphKind() const { return disabledGlyphKind_; }
    void SetDisabledGlyphKind(TsGlyphDisabledKind value);
    int TextOffset = 0;  // stored only

    // Called with the finished cache bitmap, after everything else.
    TBmpPaintEvent OnPaint;

    // Where the glyph goes in the current size and state.
    TsPoint GlyphPosition(int state) const;

protected:
    void PaintLayers(TsBitmap& bmp, HDC cacheDc, int state, const TsParentCacheInfo& parent) override;
    void CachePainted(TsBitmap& bmp) override;

private:
    TsBitBtnLayoutInput LayoutInput(int state) const;
    UINT CaptionFormat() const;
    void PaintBorder(TsBitmap& bmp, int state, const TsParentCacheInfo& parent);
    void DrawCaption(TsBitmap& bmp, HDC dc, int state);
    void DrawGlyph(TsBitmap& bmp, int state);
    void Changed();

    TsBitmap glyph_;
    int glyphBits_ = 24;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    TAlignment alignment_ = TAlignment::taCenter;
    TAlignment textAlignment_ = TAlignment::taCenter;
    int margin_ = -1;
    int spacing_ = 4;
    int blend_ = 0;
    bool grayed_ = false;
    bool reflected_ = false;
    bool showCaption_ = true;
    bool drawOverBorder_ = true;
    TsGlyphDisabledKind disabledGlyphKind_{false, true};
};

}  // namespace zz::skin
