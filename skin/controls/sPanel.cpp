/*
 * TsPanel keeps its look in a cache bitmap. Setters that change the look ask the common data for a
 * repaint. RebuildCache paints the skin section over the parent's background, then the caption and
 * the OnPaint handler into the cache. Paint messages are answered from the cache through
 * TsCachedPaint. Painting can be suspended until the parent has painted, and ParentPainted lifts
 * this, redraws, and passes the notice to every child. Skin commands are handled here, and the
 * manager's broadcasts are forwarded to skinned descendants.
 */
#include "skin/controls/sPanel.h"

#include <vector>

#include "skin/controlbase/sControlPaint.h"
#include "skin/controls/sControlCache.h"

namespace zz::skin {
namespace {

bool IsBroadcast(TacSkinCommand command) {
    return command == scmNewSkin || command == scmRemoveSkin || command == scmRefresh || command == scmStopFading;
}

// The manager's broadcasts stop at windows that answer as skinned: a
// container passes them on to its skinned children, looking through
// windows that are not skinned for more of them.
void ForwardToChildren(const ui::TWinControl& parent, WPARAM wp, LPARAM lp) {
    // The loop runs over a copy of the list, so it is not affected if handling a command changes
    // the children. Unskinned windowless children get nothing.
    for (ui::TControl* child : std::vector<ui::TControl*>(parent.Controls())) {
        if (dynamic_cast<IacSkinnedControl*>(child)) {
            SendSkinCommand(child, SkinCommandOf(wp), SkinSubValueOf(wp), lp);
        } else if (auto* windowed = dynamic_cast<ui::TWinControl*>(child)) {
            ForwardToChildren(*windowed, wp, lp);
        }
    }
}

}  // namespace

TsPanel::TsPanel(ui::TComponent* owner) : ui::TPanel(owner), data_(this, true, kControlTypeCode) {
    data_.AssignDefaultSection();
}

void TsPanel::SetAlignment(TAlignment value) {
    // Each setter returns early on an equal value, so no repaint is requested.
    if (value == alignment_) return;
    alignment_ = value;
    data_.RequestRepaint();
}

void TsPanel::SetBevelInner(ui::TBevelCut value) {
    if (value == bevelInner_) return;
    bevelInner_ = value;
    data_.RequestRepaint();
}

void TsPanel::SetBevelWidth(int value) {
    if (value == bevelWidth_) return;
    bevelWidth_ = value;
    data_.RequestRepaint();
}

void TsPanel::SetBorderWidth(int value) {
    if (value == borderWidth_) return;
    borderWidth_ = value;
    data_.RequestRepaint();
}

void TsPanel::SetCaption(const std::wstring& caption) {
    if (caption == Caption()) return;
    ui::TPanel::SetCaption(caption);
    data_.RequestRepaint();
}

void TsPanel::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    ui::TPanel::SetEnabled(enabled);
    data_.RequestRepaint();
}

void TsPanel::SetColor(ui::TColor color) {
    ui::TPanel::SetColor(color);
    // The colour changes the look only when the common data reports a custom colour.
    if (data_.CustomColor()) data_.RequestRepaint();
}

void TsPanel::DrawCaptionText(HDC dc, RECT rect) {
    if (Caption().empty()) return;
    int inset = borderWidth_;
    if (bevelInner_ != ui::TBevelCut::bvNone) inset += bevelWidth_;
    if (BevelOuter() != ui::TBevelCut::bvNone) inset += bevelWidth_;
    // Example: border 2, bevel width 1 and both bevels set shrink the box by 4 on each side.
    InflateRect(&rect, -inset, -inset);
    const UINT align = alignment_ == TAlignment::taCenter         ? DT_CENTER
                       : alignment_ == TAlignment::taRightJustify ? DT_RIGHT
                                                                  : DT_LEFT;
    const UINT format = align | DT_WORDBREAK | DT_NOPREFIX;
    const SIZE text = MeasureText(*this, Caption(), rect.right - rect.left, format);
    const int top = (rect.bottom - rect.top - text.cy) / 2 + borderWidth_;
    DrawSkinText(dc, Caption(), Enabled(), false, data_, format, RECT{rect.left, top, rect.right, top + text.cy});
}

void TsPanel::RebuildCache() {
    if (!PrepareControlCache(data_)) {
        // With nothing to paint, the flag is cleared so that each paint does not try again.
        data_.CacheDirty = false;
        return;
    }
    TsBitmap& bmp = data_.CacheBitmap->Pixels();
    // The offset {Left, Top} maps the cache onto the panel's place in the parent's background.
    PaintControlImage(data_, ParentBackground(data_), true, false, bmp, {Left(), Top()}, bmp.Bounds(), 0);
    {
        TsCacheDC dc(*data_.CacheBitmap);
        DrawCaptionText(dc.Get(), ClientRect());
        if (OnPaint) OnPaint(this, dc.Get());
    }
    data_.CacheDirty = false;
}

void TsPanel::PrepareCacheNow() {
    if (data_.IsSkinned() && data_.CacheDirty) RebuildCache();
}

bool TsPanel::HasVisibleGraphicChildren() const {
    for (const ui::TControl* child : Controls())
        if (!child->IsWindowed() && child->Visible()) return true;
    return false;
}

void TsPanel::PaintInto(HDC dc, bool withChildren) {
    if (!data_.IsSkinned()) return PaintWindow(dc);
    // While suspended nothing is drawn, and the parent's paint lifts this later.
    if (data_.PaintingSuspended) return;
    // This comes before PrepareCacheNow because it may mark the cache dirty.
    UpdatePartlyHidden(data_);
    PrepareCacheNow();
    if (!withChildren || !HasVisibleGraphicChildren()) return CopyCacheTo(dc, data_);
    // Windowless children are laid over a copy, so the window still gets
    // one block.
    TsDibSection frame(Width(), Height(), 24);
    // If the frame bitmap cannot be made, nothing is drawn.
    if (!frame.Valid()) return;
    platform::UniqueMemoryDc mem(CreateCompatibleDC(dc));
    platform::ScopedSelect select(mem.get(), frame.Handle());
    CopyCacheTo(mem.get(), data_);
    PaintGraphicChildren(mem.get());
    BitBlt(dc, 0, 0, Width(), Height(), mem.get(), 0, 0, SRCCOPY);
}

void TsPanel::PaintFromCache(HDC dc) { PaintInto(dc, true); }

// A print request is the parent painting: the panel's own painting waits no
// longer.
void TsPanel::PrintFromCache(HDC dc) {
    data_.PaintingSuspended = false;
    TsCachedPaint::PrintFromCache(dc);
}

void TsPanel::PaintWindow(HDC dc) {
    ui::TPanel::PaintWindow(dc);
    if (OnPaint) OnPaint(this, dc);
}

void TsPanel::ParentPainted() {
    const bool wasSuspended = data_.PaintingSuspended;
    data_.PaintingSuspended = false;
    // A redraw is needed only when a paint was held back. RDW_NOERASE is used because the cache
    // covers every pixel.
    if (wasSuspended && HandleAllocated())
        RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
    for (ui::TControl* child : Controls()) SendSkinCommand(child, scmParentPainted);
}

LRESULT TsPanel::SkinCommand(WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    const TacSkinCommand command = SkinCommandOf(wp);
    switch (command) {
    // These two are answered here and never reach the common data.
    case scmPrepareCache: PrepareCacheNow(); return 0;
    case scmParentPainted: ParentPainted(); return 0;
    // A child may ask for the background before this panel has painted.
    case scmGetBG: PrepareCacheNow(); break;
    default: break;
    }
    // For scmGetBG the cache was just brought up to date, so the common data answers from a
    // current image.
    data_.HandleSkinCommand(wp, lp, result);
    const bool ownManager = reinterpret_cast<TsSkinManager*>(lp) == data_.SkinManager();
    // Only the panel's own manager's skin changes mark the cache dirty and repaint.
    if ((command == scmNewSkin || command == scmRefresh || command == scmRemoveSkin) && ownManager) {
        data_.CacheDirty = true;
        Invalidate();
    }
    // Forwarded after the panel's own handling.
    if (IsBroadcast(command)) ForwardToChildren(*this, wp, lp);
    return result;
}

LRESULT TsPanel::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == SM_ALPHACMD) return SkinCommand(wp, lp);
    // The common data sees every other message before the paint messages are routed.
    data_.HandleStandardMessage(msg, wp, lp);
    if (LRESULT result = 0; RoutePaint(handle_, msg, wp, lp, result)) return result;
    // A gradient or border spreads over the whole size: a window that
    // shrinks is not invalidated by the platform.
    if (msg == WM_SIZE) Invalidate();
    return ui::TPanel::WndProc(msg, wp, lp);
}

void TsPanel::MouseEnter() {
    // The handler runs before the common data updates the hover state, on both enter and leave.
    if (OnMouseEnter) OnMouseEnter(this);
    data_.MouseEntered();
}

void TsPanel::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
    data_.MouseLeft();
}

}  // namespace zz::skin
