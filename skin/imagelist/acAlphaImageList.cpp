/*
 * Keeps an image list's source items and builds the platform's 32-bit image list from them. A
 * cache of cell-sized pixels is indexed like the platform images. The list is created and filled
 * once the component is not loading, either in the constructor or in Loaded. GenerateStdList turns
 * each item into an icon through MakeImage and keeps its pixels, while Change reacts to list
 * changes made outside that rebuild. Pixel fetches try the cache, then decode a PNG item on first
 * use, then pull the icon back out of the platform list. Drawing onto a DC copies the area under
 * the image, alpha-draws into that copy and copies it back.
 */
#include "skin/imagelist/acAlphaImageList.h"

#include <cstring>

#include "skin/pixels/acIcon.h"
#include "skin/pixels/acImageConvert.h"
#include "skin/pixels/acPNG.h"
#include "skin/pixels/acResample.h"
#include "skin/imagelist/acDibSection.h"

namespace zz::skin {
namespace {

// Planes and bits per pixel of the screen, for the icon entry choice.
void DisplayDepth(int& planes, int& bits) {
    // A null window gives the screen's DC.
    platform::WindowDc screen(nullptr);
    planes = GetDeviceCaps(screen.get(), PLANES);
    bits = GetDeviceCaps(screen.get(), BITSPIXEL);
}

TsBitmap ToCellSize(TsBitmap picture, int width, int height) {
    if (picture.Width() == width && picture.Height() == height) return picture;
    // With a side under 2 pixels the picture is returned unchanged; MakeImage then keeps no pixels
    // for it.
    if (picture.Width() < 2 || picture.Height() < 2) return picture;  // left to the platform's scaling
    return ResampleMitchell(picture, width, height);
}

}  // namespace

TsAlphaImageList::TsAlphaImageList(ui::TComponent* owner) : ui::TCustomImageList(owner) {
    // While loading, Loaded does this work instead.
    if (!IsLoading()) {
        CreatePlatformList();
        if (!listGenerated_) GenerateStdList();
    }
}

void TsAlphaImageList::CreatePlatformList() {
    if (list_) return;
    // Room for every item plus one, growing by AllocBy; an existing list is kept whatever its
    // size.
    list_ = ImageList_Create(width_, height_, ILC_COLOR32 | (Masked ? ILC_MASK : 0), int(items_.size()) + 1, AllocBy);
}

void TsAlphaImageList::Loaded() {
    CreatePlatformList();
    if (!listGenerated_) GenerateStdList();
}

void TsAlphaImageList::SetItems(std::vector<TsImgListItem> items) {
    items_ = std::move(items);
    GenerateStdList();
}

// A PNG item yields an icon with empty Pixels; CellPixels decodes its cell pixels later.
TsAlphaImageList::GeneratedImage TsAlphaImageList::MakeImage(const TsImgListItem& item) const {
    // A PNG item's cell pixels are resampled from its data on first use.
    if (item.ImageFormat == TsImageFormat::ifPNG) return {IconFromBitmap32(WidenForIcon(LoadPng(item.ImgData))), {}};
    int planes = 1, bits = 32;
    DisplayDepth(planes, bits);
    // The icon entry is chosen for the system icon size and the screen depth.
    TsBitmap picture =
        LoadIconForDisplay(item.ImgData, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), planes, bits);
    // The platform list would shrink the icon itself; a Mitchell filter
    // keeps the small images sharper and the same on every system.
    TsBitmap cell = ToCellSize(std::move(picture), width_, height_);
    platform::UniqueIcon icon = IconFromBitmap32(cell);
    const bool fitsTheCell = cell.Width() == width_ && cell.Height() == height_;
    // Pixels are kept only when they match the cell exactly.
    return {std::move(icon), fitsTheCell ? std::move(cell) : TsBitmap()};
}

void TsAlphaImageList::GenerateStdList() {
    CreatePlatformList();
    if (!list_) return;
    // Any Change during the rebuild returns at once; the guard clears the flag on every exit, an
    // exception included.
    regenerating_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{regenerating_};
    ImageList_RemoveAll(list_);
    kept_.clear();
    for (const TsImgListItem& item : items_) {
        GeneratedImage image = MakeImage(item);
        // Pixels are pushed only for icons the list accepted, so kept_[i] stays aligned with
        // platform image i.
        if (image.Icon && ImageList_AddIcon(list_, image.Icon.get()) >= 0) kept_.push_back(std::move(image.Pixels));
    }
    // An empty item set leaves listGenerated_ as it was.
    if (!items_.empty()) listGenerated_ = true;
    // Without keepItems_ the items are dropped, so IsPngItem answers false and fetches go through
    // the platform list.
    if (!keepItems_) items_.clear();
}

void TsAlphaImageList::Change() {
    if (regenerating_) return;
    // A list shorter than the kept pixels was recreated (a new cell size):
    // none of them belongs to it any more.
    if (Count() < int(kept_.size())) kept_.clear();
    if (IsLoading() || !listGenerated_ || !list_) return;
    const int count = Count();
    // When every platform image still has an item, only a list with fewer images than items is
    // rebuilt. Otherwise each image goes through MakeAlphaOpaque.
    if (keepItems_ && int(items_.size()) >= count) {
        if (count < int(items_.size())) GenerateStdList();
        return;
    }
    for (int i = 0; i < count; ++i) MakeAlphaOpaque(i);
}

void TsAlphaImageList::MakeAlphaOpaque(int index) {
    platform::UniqueIcon icon(ImageList_GetIcon(list_, index, ILD_NORMAL));
    TsBitmap bmp;
    // An icon whose pixels cannot be read is left alone.
    if (!IconToBitmap32(icon.get(), bmp)) return;
    // One pixel with nonzero alpha means the icon carries alpha, and it is left unchanged.
    for (int y = 0; y < bmp.Height(); ++y) {
        const uint8_t* px = bmp.Row(y);
        for (int x = 0; x < bmp.Width(); ++x, px += 4)
            if (px[3] != 0) return;
    }
    for (int y = 0; y < bmp.Height(); ++y) {
        uint8_t* px = bmp.Row(y);
        for (int x = 0; x < bmp.Width(); ++x, px += 4) {
            const bool keyPixel = px[0] == 0xFF && px[1] == 0 && px[2] == 0xFF;  // 0x00FF00FF stays clear
            if (!keyPixel) px[3] = 255;
        }
    }
    platform::UniqueIcon opaque = IconFromBitmap32(bmp);
    if (!opaque || ImageList_ReplaceIcon(list_, index, opaque.get()) < 0) return;
    // The kept pixels no longer match the replaced icon. The slot is emptied, so a later fetch
    // decodes a PNG item again or reads the platform list.
    if (index < int(kept_.size())) kept_[size_t(index)] = TsBitmap();
}

bool TsAlphaImageList::IsPngItem(int index) const {
    // Needs keepItems_, since decoding reads the item's data.
    return keepItems_ && index >= 0 && index < int(items_.size()) &&
           items_[size_t(index)].ImageFormat == TsImageFormat::ifPNG && !items_[size_t(index)].ImgData.empty();
}

const TsBitmap* TsAlphaImageList::KeptImage(int index) const {
    if (index < 0 || index >= int(kept_.size())) return nullptr;
    const TsBitmap& pixels = kept_[size_t(index)];
    // An empty slot, width 0, counts as no pixels.
    return pixels.Width() > 0 ? &pixels : nullptr;
}

const TsBitmap* TsAlphaImageList::CellPixels(int index) {
    if (const TsBitmap* kept = KeptImage(index)) return kept;
    // Decoding needs an existing slot; past kept_ the caller falls back to the platform list.
    if (!IsPngItem(index) || index >= int(kept_.size())) return nullptr;
    kept_[size_t(index)] = FetchPngImage32(items_[size_t(index)].ImgData, width_, height_);
    return &kept_[size_t(index)];
}

bool TsAlphaImageList::FetchImage32(int index, TsBitmap& out) {
    if (!list_ || index < 0 || index >= Count()) return false;
    if (const TsBitmap* pixels = CellPixels(index)) {
        // A copy, so the caller can change it without touching the cache.
        out = pixels->Clone();
        return true;
    }
    return FetchFromPlatformList(index, out);
}

bool TsAlphaImageList::FetchFromPlatformList(int index, TsBitmap& out) {
    platform::UniqueIcon icon(ImageList_GetIcon(list_, index, ILD_NORMAL));
    TsBitmap bmp;
    if (!IconToBitmap32(icon.get(), bmp)) return false;
    // Before Vista a display of fewer than 32 bits drops the alpha plane.
    OSVERSIONINFOW v{sizeof v};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&v);
#pragma GCC diagnostic pop
    int planes = 1, bits = 32;
    DisplayDepth(planes, bits);
    // RepairAlpha runs only when the major version is below 6 and the screen has under 32 bits.
    if (v.dwMajorVersion < 6 && bits < 32) RepairAlpha(bmp);
    out = std::move(bmp);
    return true;
}

void TsAlphaImageList::DrawImageFrame(TsBitmap& target, int x, int y, bool reflected, int frames, int frameIndex,
                                      std::optional<TColor> grey, int blendPercent, int imageIndex) {
    if (target.Width() <= 0 || !list_) return;
    // Kept pixels are drawn where they lie, without a copy.
    const TsBitmap* image = imageIndex < Count() ? CellPixels(imageIndex) : nullptr;
    TsBitmap fetched;
    if (!image) {
        // An index at or past Count fails here, and nothing is drawn.
        if (!FetchImage32(imageIndex, fetched)) return;
        image = &fetched;
    }
    zz::skin::DrawImageFrame(target, {x, y}, *image, width_, height_, frames, frameIndex,
                             {.Reflected = reflected, .BlendPercent = blendPercent, .GreyColor = grey});
}

void TsAlphaImageList::DrawImageFrame(HDC dc, int x, int y, bool reflected, int frames, int frameIndex,
                                      std::optional<TColor> grey, int blendPercent, int imageIndex) {
    // Frames lie side by side across the cell width; frames below 1 count as one. Width 64 with 4
    // frames gives 16.
    const int fw = width_ / std::max(frames, 1);
    // A reflected image takes half its height again below it: 16 becomes 24.
    TsDibSection area(fw, reflected ? height_ + height_ / 2 : height_, 24);
    if (!area.Valid()) return;
    // The area under the image is read first, so the alpha drawing blends over what dc already
    // shows.
    area.CopyFrom(dc, x, y);
    DrawImageFrame(area.Pixels(), 0, 0, reflected, frames, frameIndex, grey, blendPercent, imageIndex);
    area.CopyTo(dc, x, y);
}

void TsAlphaImageList::Draw(HDC dc, int x, int y, int index, bool) {
    if (!list_ || index < 0 || index >= Count()) return;
    if (!IsPngItem(index)) {
        // Non-PNG items are drawn by the platform list itself.
        ImageList_Draw(list_, index, dc, x, y, ILD_NORMAL);
        return;
    }
    DrawImageFrame(dc, x, y, false, 1, 0, std::nullopt, 0, index);
}

HBITMAP TsAlphaImageList::CreateMenuBitmap(int index) {
    TsBitmap image;
    if (!FetchImage32(index, image)) return nullptr;
    TsDibSection menu(image.Width(), image.Height(), 32);
    if (!menu.Valid()) return nullptr;
    // Menus want premultiplied pixels.
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* s = image.Row(y);
        uint8_t* d = menu.Pixels().Row(y);
        for (int i = 0; i < image.Width(); ++i, s += 4, d += 4) {
            const bool skipped = s[3] == 0;
            // Fully transparent pixels become black; others are scaled by alpha with rounding.
            // Colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            for (int c = 0; c < 3; ++c) d[c] = skipped ? 0 : uint8_t((s[c] * s[3] + 127) / 255);
            d[3] = s[3];
        }
    }
    GdiFlush();
    // The caller owns the handle from here on.
    return static_cast<HBITMAP>(CopyImage(menu.Handle(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void TsAlphaImageList::Assign(const TsAlphaImageList& source) {
    // Self-assignment is ignored.
    if (&source == this) return;
    Masked = source.Masked;
    DrawingStyle = source.DrawingStyle;
    BkColor = source.BkColor;
    BlendColor = source.BlendColor;
    // SetSize runs only on a change of size; the list is then rebuilt from the copied items.
    if (width_ != source.width_ || height_ != source.height_) SetSize(source.width_, source.height_);
    items_ = source.items_;
    GenerateStdList();
}

}  // namespace zz::skin
