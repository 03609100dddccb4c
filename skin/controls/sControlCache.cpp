/*
 * Shared helpers for skinned controls that paint from a cache bitmap. PrepareControlCache sizes
 * the cache to the control, TsCacheDC gives a DC with the cache selected for GDI drawing, and
 * CopyCacheTo puts the finished cache on a window's DC. TsCachedPaint::RoutePaint ties these to
 * WM_PAINT, WM_PRINTCLIENT and WM_ERASEBKGND through the control's own PrepareCacheNow.
 * ShowNewState and EndFade choose between a fade and an immediate redraw, and MeasureText sizes
 * text in the control's font.
 */
#include "skin/controls/sControlCache.h"

#include <algorithm>
#include "platform/ScratchDc.h"

namespace zz::skin {

TsCacheDC::TsCacheDC(TsDibSection& cache) {
    // The cache's bitmap is selected only when dc_ exists, keeping the object it replaces to put
    // back.
    if (dc_) old_ = SelectObject(dc_.get(), cache.Handle());
}

TsCacheDC::~TsCacheDC() {
    // Pending GDI output is flushed before deselecting, so the pixels are complete once the scope
    // ends.
    GdiFlush();
    if (dc_ && old_) SelectObject(dc_.get(), old_);
}

bool PrepareControlCache(TsCommonData& data) {
    if (!data.Control) return false;
    // A control of zero or negative size drops its cache and reports false.
    if (data.Control->Width() <= 0 || data.Control->Height() <= 0) {
        data.EmptyCache();
        return false;
    }
    data.PrepareCache();
    return data.CacheBitmap && data.CacheBitmap->Valid() && !data.CacheBitmap->Pixels().Empty();
}

void CopyCacheTo(HDC dc, const TsCommonData& data) {
    if (!dc || !data.CacheBitmap || !data.CacheBitmap->Valid()) return;
    // Flushing first makes drawing still queued for the cache appear in the copy.
    GdiFlush();
    data.CacheBitmap->CopyTo(dc, 0, 0);
}

bool TsCachedPaint::RoutePaint(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    TsCommonData& data = CacheData();
    const auto dc = reinterpret_cast<HDC>(wp);
    switch (msg) {
    case WM_PAINT: {
        // Unskinned paint messages return false and go on to the control's own handling.
        if (!data.IsSkinned()) return false;
        PAINTSTRUCT ps;
        PaintFromCache(BeginPaint(wnd, &ps));
        EndPaint(wnd, &ps);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        if (!data.IsSkinned()) return false;
        PrintFromCache(dc);
        result = 0;
        return true;
    case WM_ERASEBKGND:
        // Erasing is claimed as done whether skinned or not; the cache is copied only when lParam
        // carries the same value as the DC in wParam.
        if (data.IsSkinned() && wp == WPARAM(lp)) {
            PrepareCacheNow();
            CopyCacheTo(dc, data);
        }
        result = 1;
        return true;
    default: return false;
    }
}

void TsCachedPaint::PaintFromCache(HDC dc) {
    TsCommonData& data = CacheData();
    // Nothing is drawn while painting is suspended or a fade runs.
    if (data.PaintingSuspended || Fading()) return;
    // Checked before the rebuild, so a clipped control's dirty flag takes effect in this same
    // paint.
    UpdatePartlyHidden(data);
    PrepareCacheNow();
    CopyCacheTo(dc, data);
}

void TsCachedPaint::PrintFromCache(HDC dc) {
    PrepareCacheNow();
    CopyCacheTo(dc, CacheData());
}

TsParentCacheInfo BackgroundUnderControl(TsCommonData& data) {
    const TsParentCacheInfo parent = ParentBackground(data);
    if (!data.Control || !parent.Ready) return parent;
    return parent.Shifted({data.Control->Left(), data.Control->Top()});
}

void UpdatePartlyHidden(TsCommonData& data) {
    ui::TControl* control = data.Control;
    if (!control || !control->Parent()) return;
    const RECT area = control->Parent()->ClientRect();
    const RECT bounds = control->BoundsRect();
    const bool inside = bounds.left >= area.left && bounds.top >= area.top && bounds.right <= area.right &&
                        bounds.bottom <= area.bottom;
    // A control that is, or just was, partly outside its parent's client area rebuilds on each
    // paint, and once more on coming fully inside; e.g. bounds right 110 against client right 100
    // marks it hidden and dirty.
    if (data.PartlyHidden || !inside) data.CacheDirty = true;
    data.PartlyHidden = !inside;
}

void ApplyDisabledLook(TsCommonData& data, TsBitmap& bmp, TsDisabledKind kind, const TsParentCacheInfo& under) {
    const COLORREF parentColor = ParentBackgroundColor(data.Control);
    ApplyDisabledKind(bmp, kind, under, TColor(parentColor));
}

TsStateChange AnimatedChange(const TsCommonData& data, TacAnimatEvents events, TacAnimatEvent event) {
    const TsSkinManager* manager = data.SkinManager();
    const TacBtnEvents managers = manager ? manager->AnimEffects.Buttons.Events : TacBtnEvents{};
    // Mouse-down and mouse-up ask for a half-length fade; whether anything fades also depends on
    // the manager's button events, empty without a manager.
    return {IsAnimated(events, managers, event), event == aeMouseDown || event == aeMouseUp};
}

void ShowNewState(TsCommonData& data, TsFadeSlot& fade, TsStateChange change) {
    if (data.IsSkinned()) {
        // Skinned, the change fades or not as the flags ask; unskinned, the cache is marked dirty
        // and a visible window is redrawn at once without erasing.
        StartFadeChange(fade, data, change.HalfLength, change.Animated);
        return;
    }
    data.CacheDirty = true;
    StopFade(fade);
    const HWND wnd = data.Window();
    if (!wnd || !IsWindowVisible(wnd)) return;
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

void EndFade(TsCommonData& data, TsFadeSlot& fade) {
    if (!fade) return;
    StopFade(fade);
    const HWND wnd = data.Window();
    if (data.CacheDirty && wnd && IsWindowVisible(wnd))
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

SIZE MeasureText(const ui::TControl& control, const std::wstring& text, int width, UINT format) {
    // Empty text is 0 x 0 without creating a DC; a negative width counts as 0, and DT_CALCRECT
    // only measures without drawing.
    if (text.empty()) return SIZE{0, 0};
    platform::ScratchDc dc;
    platform::ScopedSelect font(dc.get(), control.Font().Handle());
    RECT r{0, 0, std::max(width, 0), 0};
    DrawTextW(dc.get(), text.c_str(), int(text.size()), &r, format | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace zz::skin
