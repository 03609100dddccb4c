/*
 * Bridges the portable painters to GDI. InstallPlatformPainting stores a GradientFill entry and
 * GetSysColor in PaintPlatform. It must run before FillTriangleGradient can draw; until then, or
 * when GradientFill is missing, that function returns without painting. Triangle gradients and
 * section images are rendered into a temporary 24-bit DIB section. They are then copied out, row
 * by row into a TsBitmap or by a block copy onto a DC. The border mask and the solid fills work on
 * a region or DC that the caller owns.
 */
#include "skin/gdi/sGdiPaint.h"

#include <array>

#include "skin/imagelist/acDibSection.h"
#include "skin/paint/sBorderImage.h"
#include "platform/Handles.h"
#include "platform/ProcAddress.h"
#include "platform/ScratchDc.h"

namespace zz::skin {
namespace {

using GradientFillProc = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// A function-local static, so every caller shares one pointer that starts null; it stays null when
// msimg32 or its export is missing.
GradientFillProc& GradientFillEntry() {
    static GradientFillProc entry = nullptr;
    return entry;
}

TRIVERTEX Vertex(int x, int y, TColor c) {
    // Each 8-bit channel moves to the high byte of the 16-bit COLOR16, so red 0x80 becomes 0x8000;
    // alpha is fully opaque.
    return TRIVERTEX{x, y, COLOR16(RedOf(c) << 8), COLOR16(GreenOf(c) << 8), COLOR16(BlueOf(c) << 8), 0xFF00};
}

}  // namespace

bool InstallPlatformPainting() {
    // The lookup runs only while the entry is still null, so later calls keep the first pointer
    // found.
    if (!GradientFillEntry()) {
        if (HMODULE msimg = LoadLibraryW(L"msimg32.dll"))
            GradientFillEntry() = platform::ProcAddress<GradientFillProc>(msimg, "GradientFill");
    }
    PaintPlatform().SystemColor = [](int index) { return int32_t(GetSysColor(index)); };
    PaintPlatform().TriangleGradient = FillTriangleGradient;
    // Both hooks are installed even when GradientFill was not found.
    return GradientFillEntry() != nullptr;
}

void FillTriangleGradient(TsBitmap& bmp, TsRect rect, const TsGradArray& steps) {
    rect = rect.Intersect(bmp.Bounds());
    if (rect.IsEmpty() || steps.empty() || !GradientFillEntry()) return;
    std::array<TColor, 5> colours{};
    // Missing steps repeat the last colour given: two steps s0 and s1 give s0, s1, s1, s1, s1 for
    // the five vertices.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = i < steps.size() ? steps[i].StartColor : colours[i > 0 ? i - 1 : 0];
    const int w = rect.Width(), h = rect.Height();
    // Top-left, centre, top-right, bottom-right, bottom-left.
    TRIVERTEX v[5] = {Vertex(0, 0, colours[0]), Vertex(w / 2, h / 2, colours[1]), Vertex(w, 0, colours[2]),
                      Vertex(w, h, colours[3]), Vertex(0, h, colours[4])};
    // Indices into v; each triangle joins one edge of the rectangle (top, right, left, bottom) to
    // the centre vertex.
    GRADIENT_TRIANGLE t[4] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
    TsDibSection scratch(w, h, 24);
    if (!scratch.Valid()) return;
    platform::ScratchDc dc;
    {
        platform::ScopedSelect select(dc.get(), scratch.Handle());
        GradientFillEntry()(dc.get(), v, 5, t, 4, GRADIENT_FILL_TRIANGLE);
        // Batched GDI output must land before the scratch rows are read directly below.
        GdiFlush();
    }
    const TsBitmap& src = scratch.Pixels();
    const int bpp = bmp.BytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src.Row(y);
        uint8_t* d = bmp.Pixel(rect.Left, rect.Top + y);
        for (int x = 0; x < w; ++x, s += 3, d += bpp) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            // A 32-bit target gets opaque alpha; a 24-bit target takes only the three colour
            // bytes.
            if (bpp == 4) d[3] = 255;
        }
    }
}

void PaintSectionToDC(const TsSectionRef& ref, const TsParentCacheInfo& parent, HDC dc, TsPoint position, RECT rect,
                      int state, bool fillCentre) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // rect is in dc's coordinates and also sets the scratch size.
    if (!dc || w <= 0 || h <= 0 || rect.left < 0 || rect.top < 0 || !ref.Section()) return;
    TsDibSection scratch(w, h, 24);
    if (!scratch.Valid()) return;
    PaintSectionImage(ref, parent, scratch.Pixels(), position, scratch.Pixels().Bounds(), state, fillCentre);
    scratch.CopyTo(dc, rect.left, rect.top);
}

void PaintBorderMask(TsBitmap& bmp, HRGN region, int state, const TsSkinTables& skin, int maskIndex) {
    const std::vector<TsRect> holes = PaintBorderMask(bmp, state, skin, maskIndex);
    if (!region) return;
    for (const TsRect& r : holes) {
        platform::UniqueRegion hole(CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom));
        // The region is changed in place; with a null region the border is still painted.
        CombineRgn(region, region, hole.get(), RGN_DIFF);
    }
}

void FillRectColor(HDC dc, RECT rect, COLORREF color) {
    if (!dc || IsRectEmpty(&rect)) return;
    platform::UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

// The bands overlap at the corners. A zero band is an empty rect, which FillRectColor skips.
// Example: rect 0,0,100,50 with left 3 gives the band 0,0,3,50.
void FillFrameColor(HDC dc, RECT rect, int left, int top, int right, int bottom, COLORREF color) {
    FillRectColor(dc, RECT{rect.left, rect.top, rect.left + left, rect.bottom}, color);
    FillRectColor(dc, RECT{rect.left, rect.top, rect.right, rect.top + top}, color);
    FillRectColor(dc, RECT{rect.right - right, rect.top, rect.right, rect.bottom}, color);
    FillRectColor(dc, RECT{rect.left, rect.bottom - bottom, rect.right, rect.bottom}, color);
}

}  // namespace zz::skin
