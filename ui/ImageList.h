#pragma once
// A list of same-sized images over the common controls' image list.
#include <windows.h>
#include <commctrl.h>

#include "ui/Component.h"

namespace ui {

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* owner);
    ~TCustomImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Recreates the (empty) list at the new size.
    void SetSize(int width, int height);
    virtual int Count() const;
    HIMAGELIST Handle();

    int AddIcon(HICON icon);
    virtual void Draw(HDC dc, int x, int y, int index, bool enabled = true);
    // A 32-bit premultiplied bitmap of one image, for menus; the caller owns it.
    virtual HBITMAP CreateMenuBitmap(int index);

protected:
    void RecreateList();
    // Runs after the list's images changed through this class (a new size
    // empties the list, an icon was added).
    virtual void Change() {}

    int width_ = 16;
    int height_ = 16;
    HIMAGELIST list_ = nullptr;
};

}  // namespace ui
