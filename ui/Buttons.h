#pragma once
// A push button that shows an image of an image list and a caption.
#include "ui/Control.h"

namespace ui {

class TCustomImageList;

class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    bool Flat = false;

protected:
    void PaintWindow(HDC dc) override;
    void Notification(TComponent* component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoKeyUp(WORD& key) override;
    // 0 normal, 1 hot, 2 pressed.
    int State() const;

    TCustomImageList* images_ = nullptr;  // borrowed; cleared on its removal
    int imageIndex_ = -1;
    bool pressed_ = false;
    bool hot_ = false;
};

}  // namespace ui
