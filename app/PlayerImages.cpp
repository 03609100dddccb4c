/*
 * Builds the player's image list from 13 resources of type 10, named IMG00 to IMG12. Each is
 * tagged PNG or ICO by its leading bytes, and all items are handed over in one SetItems call after
 * the size is set.
 */
#include "app/PlayerImages.h"

#include <windows.h>

#include <cstdint>

namespace app {

namespace {

using zz::skin::TsImageFormat;
using zz::skin::TsImgListItem;

std::vector<std::uint8_t> ImageResource(int index) {
    wchar_t name[8];
    // The %02d form pads the number, so index 7 gives "IMG07".
    wsprintfW(name, L"IMG%02d", index);
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10));
    HGLOBAL mem = res ? LoadResource(module, res) : nullptr;
    // A missing resource leaves an empty item, which IsPng then counts as ICO.
    if (!mem) return {};
    const auto* data = static_cast<const std::uint8_t*>(LockResource(mem));
    return std::vector<std::uint8_t>(data, data + SizeofResource(module, res));
}

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    // Only the first four signature bytes are compared, and anything shorter than eight bytes is
    // not PNG.
    return bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

}  // namespace

void LoadPlayerImages(zz::skin::TsAlphaImageList& list) {
    list.SetSize(16, 16);
    std::vector<TsImgListItem> items;
    for (int i = 0; i < 13; ++i) {
        TsImgListItem item;
        item.ImgData = ImageResource(i);
        item.ImageFormat = IsPng(item.ImgData) ? TsImageFormat::ifPNG : TsImageFormat::ifICO;
        items.push_back(std::move(item));
    }
    list.SetItems(std::move(items));
}

}  // namespace app
