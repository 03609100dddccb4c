#pragma once
// Panels, bevels, labels and pictures.
#include "ui/Control.h"
#include "ui/Picture.h"

namespace ui {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);

protected:
    void PaintWindow(HDC dc) override;

private:
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TControl {
public:
    explicit TBevel(TComponent* owner) : TControl(owner) {}
    TBevelShape Shape = TBevelShape::bsBox;
    TBevelCut Style = TBevelCut::bvLowered;
    void Paint(HDC dc) override;
};

// A line of text drawn on its parent. As laid out it sizes itself to its
// text, so a font wider than the one it was designed with never cuts it off.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    bool Transparent = true;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    void SetCaption(const std::wstring& caption) override;
    void Paint(HDC dc) override;

protected:
    UINT TextFormat() const;
    // Draws the caption into rect of dc, or measures it into rect when the
    // flags hold DT_CALCRECT (auto size); labels with effects replace it.
    virtual void DoDrawText(HDC dc, RECT& rect, UINT flags);
    void AdjustBounds();

private:
    bool autoSize_ = true;
    bool wordWrap_ = false;
};

class TImage : public TControl {
public:
    explicit TImage(TComponent* owner) : TControl(owner) {}
    TPicture& Picture() { return picture_; }
    bool Stretch = false;
    void Paint(HDC dc) override;

private:
    TPicture picture_;
};

}  // namespace ui
