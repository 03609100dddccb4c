#pragma once
// TsButton: a push button painted from a skin section ("BUTTON" by
// default) with a centred caption and an optional image of an image list
// that can differ by state. The snapshot window's buttons use it.
#include "skin/controls/sButtonBase.h"
#include "skin/paint/sButtonLayout.h"

namespace zz::skin {

class TsButton : public TsButtonBase {
public:
    static constexpr int kControlTypeCode = 93;

    explicit TsButton(ui::TComponent* owner);

    // The image list indexes for the other states; each counts only when it
    // is valid, else ImageIndex is shown.
    TsButtonImageIndexes ImageIndexes() const;
    void SetHotImageIndex(int value);
    void SetPressedImageIndex(int value);
    void SetSelectedImageIndex(int value);
    void SetDisabledImageIndex(int value);
    TsImageAlignment ImageAlignment() const { return imageAlignment_; }
    void SetImageAlignment(TsImageAlignment value);
    // Left, Top, Right, Bottom margins round the image.
    TsRect ImageMargins() const { return imageMargins_; }
    void SetImageMargins(TsRect value);

protected:
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void PaintLayers(TsBitmap& bmp, HDC cacheDc, int state, const TsParentCacheInfo& parent) override;

private:
    int ShownImageIndex(int state) const;
    TsButtonLayoutInput LayoutInput(int state) const;
    UINT CaptionFormat() const;
    void DrawCaption(TsBitmap& bmp, HDC dc, int state);
    void SetIndex(int& index, int value);

    int hotImageIndex_ = -1;
    int pressedImageIndex_ = -1;
    int selectedImageIndex_ = -1;
    int disabledImageIndex_ = -1;
    TsImageAlignment imageAlignment_ = TsImageAlignment::iaLeft;
    TsRect imageMargins_;
};

}  // namespace zz::skin
