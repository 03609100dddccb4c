#pragma once
// TsAlphaImageList: an image list that keeps every image as the ICO or PNG
// file it was given (Items) and builds the platform's 32-bit image list from
// them. Controls draw either through the platform list (menus) or through the
// list's own 32-bit fetch and alpha drawing (button glyphs).
#include <windows.h>

#include <optional>
#include <vector>

#include "skin/pixels/acAlphaDraw.h"
#include "skin/pixels/acImgListItem.h"
#include "skin/pixels/sBitmap.h"
#include "ui/Graphics.h"
#include "platform/Handles.h"
#include "ui/ImageList.h"

namespace zz::skin {

enum class TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };

class TsAlphaImageList : public ui::TCustomImageList {
public:
    explicit TsAlphaImageList(ui::TComponent* owner);

    const std::vector<TsImgListItem>& Items() const { return items_; }
    // Assigning copies the collection and rebuilds the platform list.
    void SetItems(std::vector<TsImgListItem> items);

    bool Masked = true;
    int AllocBy = 4;
    TDrawingStyle DrawingStyle = TDrawingStyle::dsTransparent;
    TColor BkColor = ui::clNone;
    TColor BlendColor = ui::clNone;

    bool ListGenerated() const { return listGenerated_; }
    bool KeepItems() const { return keepItems_; }

    // Rebuilds the platform list from the items.
    void GenerateStdList();

    // The image at `index` as 32-bit straight-alpha pixels at the cell size.
    bool FetchImage32(int index, TsBitmap& out);
    // One frame of image `index` alpha-drawn into a 24-bit bitmap.
    void DrawImageFrame(TsBitmap& target, int x, int y, bool reflected, int frames, int frameIndex,
                        std::optional<TColor> grey, int blendPercent, int imageIndex);
    // The same onto a device context, through a copy of the area under it.
    void DrawImageFrame(HDC dc, int x, int y, bool reflected, int frames, int frameIndex, std::optional<TColor> grey,
                        int blendPercent, int imageIndex);

    // The toolkit's draw hook; the enabled flag and the drawing style are
    // ignored.
    void Draw(HDC dc, int x, int y, int index, bool enabled = true) override;
    HBITMAP CreateMenuBitmap(int index) override;

    void Assign(const TsAlphaImageList& source);

protected:
    void Loaded() override;
    // The platform list changed behind the items' back: a list emptied by a
    // new size is rebuilt from the items; icons added without alpha get an
    // opaque alpha plane so that the alpha drawing shows them.
    void Change() override;

private:
    // One item turned into what the platform list receives and, for an icon,
    // the pixels a fetch of its image answers.
    struct GeneratedImage {
        platform::UniqueIcon Icon;
        TsBitmap Pixels;  // empty when only the platform list knows them
    };

    bool IsPngItem(int index) const;
    GeneratedImage MakeImage(const TsImgListItem& item) const;
    // The kept pixels of platform image `index`, or null.
    const TsBitmap* KeptImage(int index) const;
    // The same, decoding a PNG item's pixels on first use; null where only
    // the platform list knows the image.
    const TsBitmap* CellPixels(int index);
    bool FetchFromPlatformList(int index, TsBitmap& out);
    void CreatePlatformList();
    void MakeAlphaOpaque(int index);

    std::vector<TsImgListItem> items_;
    // The 32-bit pixels of each platform image, by platform index, kept when
    // the list is generated (a PNG item's when first fetched): taking an
    // icon back out of the platform list costs a millisecond and more per
    // glyph, and buttons fetch theirs on every rebuild of their face.
    std::vector<TsBitmap> kept_;
    bool keepItems_ = true;
    bool listGenerated_ = false;
    bool regenerating_ = false;
};

}  // namespace zz::skin
