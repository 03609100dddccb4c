/*
 * Answers and issues background requests between skinned controls. RequestParentBackground sends
 * scmGetBG to the parent, whose answer fills the shared BackgroundInfo with a flat colour or its
 * cache bitmap, or copies the cache into the asker's DC when PleaseDraw is set. A fully
 * transparent parent with a small border passes the same record on upward. Flat-colour questions
 * take the scmGetBGColor path, where clKeyColor means no answer.
 */
#include "skin/controlbase/sBackground.h"

#include <algorithm>
#include <cmath>

#include "skin/data/sMaskData.h"
#include "skin/pixels/sBlend.h"
#include "platform/Handles.h"

namespace zz::skin {
namespace {

COLORREF ManagerBackground(const TsSkinManager* manager) {
    // A null manager means the default one; with no manager at all the system button-face colour
    // is used.
    if (!manager) manager = TsSkinManager::DefaultManager();
    return manager ? manager->SkinBackgroundColor() : GetSysColor(COLOR_BTNFACE);
}

COLORREF OwnColor(const TsCommonData& data) {
    return data.Control ? ui::ColorToRGB(data.Control->Color()) : GetSysColor(COLOR_BTNFACE);
}

// The parent's answer to scmGetBGColor, or clKeyColor when it has none.
COLORREF AskParentColor(ui::TControl* control) {
    ui::TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent) return COLORREF(clKeyColor);
    // An unskinned parent is not asked: its own Color is the answer.
    if (SendSkinCommand(parent, scmIsSkinned) == 0) return ui::ColorToRGB(parent->Color());
    return COLORREF(SendSkinCommand(parent, scmGetBGColor, 0, clKeyColor));
}

void FillDC(HDC dc, const RECT& r, COLORREF color) {
    platform::UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &r, brush.get());
}

bool HasCache(const TsCommonData& data) {
    return data.CacheBitmap && data.CacheBitmap->Valid() && !data.CacheBitmap->Pixels().Empty();
}

bool SmallOrNoBorder(const TsCommonData& data, const TsGeneralData& s) {
    const TsSkinTables& skin = *data.Skin();
    const int m = s.BorderMaskIndex;
    if (!skin.Mask(m)) return true;
    // Small means both margin sums are at most 24: 10 + 10 and 12 + 12 pass, while 13 + 12 on
    // either axis does not. A missing mask counts as no border.
    return skin.MarginLeft(m) + skin.MarginRight(m) <= 24 && skin.MarginTop(m) + skin.MarginBottom(m) <= 24;
}

// Forwards this control's scmGetBG request to its own parent as the same record, which the
// grandparent fills in; without a parent the answer is the manager's colour.
void PassToParent(TsCommonData& data, BackgroundInfo& info) {
    ui::TControl* control = data.Control;
    ui::TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent) {
        info.Kind = bgColor;
        info.Color = ManagerBackground(nullptr);
        return;
    }
    // With direct drawing the grandparent copies from the offsets, which
    // must then be counted in its own coordinates.
    if (info.PleaseDraw) info.OffsetX += control->Left(), info.OffsetY += control->Top();
    SendSkinCommand(parent, scmGetBG, 0, reinterpret_cast<LPARAM>(&info));
    if (info.PleaseDraw) {
        // Undoing the shift returns the caller's offsets: for a control at Left 10, OffsetX 3 goes
        // up as 13 and comes back as 3.
        info.OffsetX -= control->Left(), info.OffsetY -= control->Top();
        return;
    }
    // A bitmap answer counts from the grandparent cache's origin; adding Left and Top points it at
    // this control, so 0 becomes 10 for Left 10.
    if (info.Kind == bgBitmap) info.OffsetX += control->Left(), info.OffsetY += control->Top();
    if (info.Kind == bgUnknown) info.Kind = bgColor, info.Color = ManagerBackground(nullptr);
}

}  // namespace

COLORREF ParentBackgroundColor(ui::TControl* control) {
    const COLORREF c = AskParentColor(control);
    // clKeyColor marks no answer, so the manager's colour is used.
    return c == COLORREF(clKeyColor) ? ManagerBackground(nullptr) : c;
}

COLORREF ControlColor(TsCommonData& data, bool hot) {
    const TsGeneralData* s = data.Section();
    if (!data.IsSkinned() || data.CustomColor() || !s) return OwnColor(data);
    const int t = hot ? s->HotTransparency : s->Transparency;
    const TColor section = ResolvedColor(hot ? s->HotColor : s->Color);
    if (t >= 100) {
        if (data.Control && data.Control->Parent()) return ParentBackgroundColor(data.Control);
        return GetSysColor(COLOR_BTNFACE);
    }
    if (t > 0) {
        const COLORREF parent =
            data.Control && data.Control->Parent() ? ParentBackgroundColor(data.Control) : GetSysColor(COLOR_BTNFACE);
        // Partial transparency blends the section colour with the parent's at factor t / 100 (t =
        // 40 gives 0.4); the mask keeps the 24 RGB bits.
        return COLORREF(BlendColors(section, TColor(parent), t / 100.0) & 0xFFFFFF);
    }
    return COLORREF(section);
}

COLORREF AnswerBGColor(TsCommonData& data) {
    const TsGeneralData* s = data.Section();
    // Unlike ControlColor, this answer always takes the normal state and ignores CustomColor.
    if (!data.IsSkinned() || !s) return OwnColor(data);
    const int t = s->Transparency;
    const bool hasParent = data.Control && data.Control->Parent();
    if (t >= 100) {
        if (!hasParent) return OwnColor(data);
        const COLORREF answer = AskParentColor(data.Control);
        return answer == COLORREF(clKeyColor) ? ui::ColorToRGB(data.Control->Parent()->Color()) : answer;
    }
    if (t > 0) {
        COLORREF p = hasParent ? AskParentColor(data.Control) : OwnColor(data);
        if (p == COLORREF(clKeyColor)) p = ui::ColorToRGB(data.Control->Parent()->Color());
        const TColor section = s->Color;
        // Each channel moves from the section value toward the parent's by t / 256, clamped to
        // 0..255: t = 50, parent 200, section 100 gives (5000 + 25600) / 256 = 119.
        auto mix = [&](int pc, int sc) { return std::clamp((t * (pc - sc) + sc * 256) / 256, 0, 255); };
        return COLORREF(RGBColor(mix(RedOf(TColor(p)), RedOf(section)), mix(GreenOf(TColor(p)), GreenOf(section)),
                                 mix(BlueOf(TColor(p)), BlueOf(section))));
    }
    return COLORREF(s->Color);
}

void GetBackgroundInfo(TsCommonData& data, BackgroundInfo& info, bool hot) {
    const TsGeneralData* s = data.Section();
    if (!data.IsSkinned() || data.CustomColor() || !s) {
        info.Kind = bgColor;
        info.Color = OwnColor(data);
        return;
    }
    const int t = hot ? s->HotTransparency : s->Transparency;
    const int gradient = hot ? s->HotGradientPercent : s->GradientPercent;
    const int image = hot ? s->HotImagePercent : s->ImagePercent;
    if (t == 0) {
        // Opaque with no gradient or image: a flat colour, filled straight into info.DC when
        // drawing is asked; Bitmap is still set to the cache.
        if (gradient <= 0 && image < 1) {
            info.Kind = bgColor;
            info.Color = ControlColor(data, hot);
            info.Bitmap = data.CacheBitmap.get();
            if (info.PleaseDraw && info.DC) FillDC(info.DC, info.Rect, info.Color);
            return;
        }
        info.Color = ManagerBackground(data.SkinManager());
        if (!HasCache(data)) {
            info.Kind = bgColor;
            info.Color = COLORREF(clKeyColor);
            return;
        }
    } else if (t >= 100) {
        // Fully transparent with a small or no border: the parent answers instead.
        if (SmallOrNoBorder(data, *s)) return PassToParent(data, info);
        if (!HasCache(data)) {
            info.Kind = bgColor;
            info.Color = ParentBackgroundColor(data.Control);
            return;
        }
    } else if (!HasCache(data)) {
        info.Kind = bgColor;
        info.Color = COLORREF(clKeyColor);
        return;
    }
    info.Kind = bgBitmap;
    if (info.PleaseDraw && info.DC) {
        const TsDibSection& cache = *data.CacheBitmap;
        platform::UniqueMemoryDc mem(CreateCompatibleDC(info.DC));
        platform::ScopedSelect select(mem.get(), cache.Handle());
        // GdiFlush lets pending GDI output on the DIB section land before the cache is copied from
        // the asker's offsets into info.Rect.
        GdiFlush();
        BitBlt(info.DC, info.Rect.left, info.Rect.top, info.Rect.right - info.Rect.left,
               info.Rect.bottom - info.Rect.top, mem.get(), info.OffsetX, info.OffsetY, SRCCOPY);
        return;
    }
    info.Bitmap = data.CacheBitmap.get();
    // Without drawing the whole cache is lent, its offsets reset to the origin.
    info.OffsetX = info.OffsetY = 0;
}

TsParentCacheInfo RequestParentBackground(TsCommonData& data, BackgroundInfo& info) {
    ui::TControl* control = data.Control;
    ui::TWinControl* parent = control ? control->Parent() : nullptr;
    info.Kind = bgUnknown;
    if (control) {
        info.OffsetX = control->Left();
        info.OffsetY = control->Top();
        // An empty Rect means the whole control, e.g. 0, 0, 80, 24 for an 80 by 24 control.
        if (info.Rect.right <= info.Rect.left) info.Rect = RECT{0, 0, control->Width(), control->Height()};
    }
    if (parent) SendSkinCommand(parent, scmGetBG, 0, reinterpret_cast<LPARAM>(&info));
    if (info.Kind == bgUnknown) {
        if (info.PleaseDraw && info.DC && parent && parent->HandleAllocated()) {
            // The parent is not skinned: it paints itself into our DC.
            const int saved = SaveDC(info.DC);
            POINT old{};
            // The viewport is shifted by minus the control's position so the parent's painting,
            // done in its own coordinates, lands in the control's; the clip is given in parent
            // coordinates to match.
            OffsetViewportOrgEx(info.DC, -info.OffsetX, -info.OffsetY, &old);
            IntersectClipRect(info.DC, info.Rect.left + info.OffsetX, info.Rect.top + info.OffsetY,
                              info.Rect.right + info.OffsetX, info.Rect.bottom + info.OffsetY);
            SendMessageW(parent->WindowHandle(), WM_ERASEBKGND, WPARAM(info.DC), 0);
            SendMessageW(parent->WindowHandle(), WM_PAINT, WPARAM(info.DC), 0);
            // RestoreDC undoes the shift and the clip; the empty info returned carries nothing, as
            // the DC already holds the background.
            RestoreDC(info.DC, saved);
            return {};
        }
        info.Kind = bgColor;
        info.Color = ManagerBackground(nullptr);
    }
    // Only a lent bitmap outside direct drawing becomes an Over view at the offsets; every other
    // answer is given as its flat colour.
    if (info.Kind == bgBitmap && !info.PleaseDraw && info.Bitmap)
        return TsParentCacheInfo::Over(info.Bitmap->Pixels(), info.OffsetX, info.OffsetY);
    return TsParentCacheInfo::Flat(TColor(info.Color));
}

TsParentCacheInfo ParentBackground(TsCommonData& data) {
    BackgroundInfo info;
    return RequestParentBackground(data, info);
}

void PaintParentCache(TsCommonData& container, RECT source, int verticalOffset, int horizontalOffset, bool rebuild,
                      HDC dc, RECT clip) {
    if (rebuild && container.Control) {
        container.CacheDirty = true;
        SendSkinCommand(container.Control, scmPrepareCache);
    }
    if (!HasCache(container) || !dc) return;
    // SaveDC and RestoreDC keep the clip changes below from reaching the caller.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(container.Control)) {
        for (ui::TControl* child : windowed->Controls()) {
            if (!child->Visible()) continue;
            const bool isWindowed = child->IsWindowed();
            // Windowless children are cut out only when GraphicControlsInParentCache is set,
            // windowed ones only when they are skinned.
            if (!isWindowed && !TsPaintingSwitches::GraphicControlsInParentCache) continue;
            if (isWindowed && SendSkinCommand(child, scmIsSkinned) == 0) continue;
            RECT r = child->BoundsRect();
            // The offsets move child bounds into dc's coordinates: a child at left 5 with
            // horizontalOffset -3 is excluded from x 2.
            OffsetRect(&r, horizontalOffset, verticalOffset);
            RECT overlap;
            if (IntersectRect(&overlap, &r, &clip)) ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
        }
    }
    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    platform::ScopedSelect select(mem.get(), container.CacheBitmap->Handle());
    GdiFlush();
    BitBlt(dc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, mem.get(), source.left, source.top,
           SRCCOPY);
    RestoreDC(dc, saved);
}

}  // namespace zz::skin
