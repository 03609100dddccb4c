/*
 * Wraps a common-controls image list. The list is created on demand at the stored size, and is
 * destroyed when the size changes or the object dies. Drawing and menu-bitmap export check the
 * index against Count first.
 */
#include "ui/ImageList.h"

#include "platform/Handles.h"
#include "platform/ScratchDc.h"
#include "ui/Picture.h"

namespace ui {

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() {
    if (list_) ImageList_Destroy(list_);
}

void TCustomImageList::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    RecreateList();
    Change();
}

void TCustomImageList::RecreateList() {
    if (list_) ImageList_Destroy(list_);
    // The list uses 32-bit colour with a mask, starts with room for 16 images and grows by 4.
    list_ = ImageList_Create(width_, height_, ILC_COLOR32 | ILC_MASK, 16, 4);
}

HIMAGELIST TCustomImageList::Handle() {
    if (!list_) RecreateList();
    return list_;
}

// With no list yet the count is zero, and no list is created.
int TCustomImageList::Count() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

int TCustomImageList::AddIcon(HICON icon) {
    const int index = ImageList_AddIcon(Handle(), icon);
    if (index >= 0) Change();
    return index;
}

void TCustomImageList::Draw(HDC dc, int x, int y, int index, bool enabled) {
    if (index < 0 || index >= Count()) return;
    if (enabled) {
        ImageList_Draw(Handle(), index, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    IMAGELISTDRAWPARAMS p{sizeof(p)};
    p.himl = Handle();
    p.i = index;
    p.hdcDst = dc;
    p.x = x;
    p.y = y;
    p.fStyle = ILD_TRANSPARENT;
    // Disabled images are drawn desaturated.
    p.fState = ILS_SATURATE;
    ImageList_DrawIndirect(&p);
}

HBITMAP TCustomImageList::CreateMenuBitmap(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    void* bits = nullptr;
    HBITMAP bmp = CreateTopDownDib(width_, height_, 32, &bits);
    if (!bmp) return nullptr;
    platform::ScratchDc dc;
    {
        platform::ScopedSelect sel(dc.get(), bmp);
        ImageList_Draw(Handle(), index, dc.get(), 0, 0, ILD_TRANSPARENT);
    }
    return bmp;
}

}  // namespace ui
