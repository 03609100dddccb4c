#include "app/PlayerImages.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "ui/Handles.h"

namespace app {

namespace {

struct ResourceBytes {
    const std::uint8_t* data = nullptr;
    DWORD size = 0;
};

ResourceBytes FindImage(int index) {
    wchar_t name[8];
    wsprintfW(name, L"IMG%02d", index);
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10));
    HGLOBAL mem = res ? LoadResource(module, res) : nullptr;
    if (!mem) return {};
    return {static_cast<const std::uint8_t*>(LockResource(mem)), SizeofResource(module, res)};
}

// The entry of an ICO file closest to the wanted size (largest colour depth
// among equals); empty when the data is not an icon directory.
ResourceBytes PickIconEntry(const ResourceBytes& ico, int size) {
    if (ico.size < 6 || ico.data[0] != 0 || ico.data[1] != 0 || ico.data[2] != 1) return {};
    const int count = ico.data[4] | (ico.data[5] << 8);
    ResourceBytes best;
    int bestScore = 1 << 30;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* e = ico.data + 6 + i * 16;
        if (6 + (i + 1) * 16 > static_cast<int>(ico.size)) break;
        const int w = e[0] ? e[0] : 256;
        const int bits = e[6] | (e[7] << 8);
        std::uint32_t bytes, offset;
        std::memcpy(&bytes, e + 8, 4);
        std::memcpy(&offset, e + 12, 4);
        if (offset > ico.size || bytes > ico.size - offset) continue;
        const int score = std::abs(w - size) * 64 - bits;
        if (score < bestScore) {
            bestScore = score;
            best = {ico.data + offset, bytes};
        }
    }
    return best;
}

const BYTE kBlankAnd[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const BYTE kBlankXor[32] = {};

}  // namespace

void LoadPlayerImages(ui::TCustomImageList& list) {
    list.SetSize(16, 16);
    for (int i = 0; i < 13; ++i) {
        ResourceBytes file = FindImage(i);
        ResourceBytes entry = PickIconEntry(file, 16);
        // A PNG picture goes to the platform whole: it decodes PNG icon data.
        if (!entry.data) entry = file;
        ui::UniqueIcon icon;
        if (entry.data)
            icon.reset(CreateIconFromResourceEx(const_cast<std::uint8_t*>(entry.data), entry.size, TRUE, 0x00030000,
                                                16, 16, LR_DEFAULTCOLOR));
        // An unreadable picture still takes its slot, so that every later
        // image keeps its index.
        if (!icon) icon.reset(CreateIcon(GetModuleHandleW(nullptr), 16, 16, 1, 1, kBlankAnd, kBlankXor));
        list.AddIcon(icon.get());
    }
}

}  // namespace app
