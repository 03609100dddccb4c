// The images of the extended (shadowed) form frame: the skin's "EXBORDER"
// image when it has one, else the two shadow images built into the program.
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sSkinPng.h"
#include "platform/ProcAddress.h"

#include <exception>

namespace zz::skin {
namespace {

// An empty or undecodable resource gives an empty buffer.
TacPixelBuffer ShadowImage(const wchar_t* resource) {
    const TacBytes bytes = LoadRcData(resource);
    if (bytes.empty()) return {};
    try {
        return DecodeSkinPng(bytes);
    } catch (const std::exception&) {
        return {};  // a damaged resource leaves the frame without a shadow
    }
}

struct TacShadowImages {
    // Both are decoded on the first BuiltInShadows call and shared afterwards.
    TacPixelBuffer Active = ShadowImage(L"acSHDA");
    TacPixelBuffer Inactive = ShadowImage(L"acSHDI");
};

const TacShadowImages& BuiltInShadows() {
    static const TacShadowImages images;
    return images;
}

bool CompositionEnabled() {
    HMODULE dwm = ::LoadLibraryW(L"dwmapi.dll");
    // A missing library or export counts as composition off.
    if (!dwm) return false;
    using Query = HRESULT(WINAPI*)(BOOL*);
    const auto query = platform::ProcAddress<Query>(dwm, "DwmIsCompositionEnabled");
    BOOL enabled = FALSE;
    const bool on = query && SUCCEEDED(query(&enabled)) && enabled;
    ::FreeLibrary(dwm);
    // The library is freed after the query, so each call loads it again.
    return on;
}

// One state image of a mask as 32 bits; key-coloured pixels of a 24-bit
// image become fully transparent.
TacPixelBuffer StateImage32(const TsSkinTables& tables, int maskIndex, int state) {
    const TsMaskData* mask = tables.Mask(maskIndex);
    const int w = tables.StateImageWidth(maskIndex), h = tables.StateImageHeight(maskIndex);
    if (!mask || w <= 0 || h <= 0) return {};
    // A mask with its own bitmap is cut from it, any other from the master bitmap.
    const TacPixelBuffer& source = mask->Bmp ? *mask->Bmp : tables.MasterBitmap;
    // States sit side by side: with R.Left 10 and width 40, state 1 is cut from 50 to 90.
    const int left = mask->R.Left + state * w;
    const TacPixelBuffer cut = source.Crop(left, mask->R.Top, left + w, mask->R.Top + h);
    if (cut.Format() == TacPixelFormat::Bgra32) return cut;
    TacPixelBuffer out(cut.Width(), cut.Height(), TacPixelFormat::Bgra32);
    for (int y = 0; y < cut.Height(); ++y)
        for (int x = 0; x < cut.Width(); ++x) {
            const uint32_t color = cut.Pixel(x, y);
            out.SetPixel(x, y, color);
            // Only the exact key colour 0xFF00FF becomes transparent; every other pixel is opaque.
            out.Row(y)[x * 4 + 3] = color == 0xFF00FF ? 0 : 255;
        }
    return out;
}

}  // namespace

bool LayeredWindowsSupported() {
    // The export's presence is taken as layered-window support.
    return ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "UpdateLayeredWindow") != nullptr;
}

void TsSkinManager::UpdateExtendedBorderImages() {
    // Reset first, so an inactive manager or disabled extended borders leave empty images and
    // margins.
    extendedBorderImages_ = TacExtendedBorderImages();
    if (!active_ || !ExtendedBorders()) return;
    TacExtendedBorderImages& x = extendedBorderImages_;
    const int exBorder = indexes_.ExBorder;
    if (const TsMaskData* mask = tables_.Mask(exBorder)) {
        x.Active = StateImage32(tables_, exBorder, 0);
        // A mask with a single image uses it for both states.
        x.Inactive = StateImage32(tables_, exBorder, mask->ImageCount > 1 ? 1 : 0);
        const int offset = tables_.SkinData.FormOffset;
        // A nonzero BorderMode gives FormOffset on every side; otherwise the margins are the
        // mask's border widths less that offset.
        if (tables_.SkinData.BorderMode != 0) x.Margins = TacRect{offset, offset, offset, offset};
        else x.Margins = TacRect{mask->WL - offset, mask->WT - offset, mask->WR - offset, mask->WB - offset};
        return;
    }
    x.Active = BuiltInShadows().Active;
    x.Inactive = BuiltInShadows().Inactive;
    const int extra = CompositionEnabled() ? 1 : 0;
    // Margins for the built-in shadows, one pixel wider on each side with composition on: 12, 8,
    // 12, 12.
    x.Margins = TacRect{11 + extra, 7 + extra, 11 + extra, 11 + extra};
}

}  // namespace zz::skin
