// The skinned scroll bar's picture: the track halves, the arrows and the
// slider painted from the manager's scroll sections into the control's
// cache, which reaches the window in one block copy.
#include "skin/controls/sScrollBar.h"

#include <algorithm>

#include "skin/controlbase/sBackground.h"
#include "skin/paint/sSectionPaint.h"

namespace zz::skin {

int TsScrollBar::ArrowDrawLength(int section, int border) const {
    const TsScrollGeometry g = Geometry();
    const TsSkinManager* m = SkinManager();
    // The drawn arrow can be longer than its hit area. It takes the border mask's frame length, at
    // least ArrowSize and at most the bar's length, and without a section or mask it equals
    // ArrowHitLength.
    const TsMaskData* mask = m && section >= 0 ? m->Skin().Mask(border) : nullptr;
    if (!mask) return g.ArrowHitLength();
    const bool horizontal = Kind == ui::TScrollBarKind::sbHorizontal;
    int frame = horizontal ? m->StateImageWidth(border) : m->StateImageHeight(border);
    // A mask bitmap overrides the frame length: a third of its width for a horizontal bar, half
    // its height for a vertical one.
    if (mask->Bmp) frame = horizontal ? mask->Bmp->Width() / 3 : mask->Bmp->Height() / 2;
    return std::min(std::max(g.ArrowSize, frame), g.Length);
}

void TsScrollBar::PaintPart(TsBitmap& bmp, const TsParentCacheInfo& parent, const TsCommonIndexes::Part& part,
                            TsRect rect, TsRect glyphArea, int state, bool glyphShift) {
    const TsSkinTables& skin = SkinManager()->Skin();
    const TsGeneralData* section = skin.Section(part.Section);
    // A part with no section or no area draws nothing, its glyph included.
    if (!section || rect.IsEmpty()) return;
    TsSectionRef ref;
    ref.Skin = &skin;
    ref.SectionIndex = part.Section;
    ref.SectionName = section->ClassName;
    ref.TextureIndex = part.Pattern;
    ref.HotTextureIndex = part.HotPattern;
    // The part is offset by the control's position in its parent, so the parent background lines
    // up under it.
    PaintSectionImage(ref, parent, bmp, {Left() + rect.Left, Top() + rect.Top}, rect, state, true);

    const TsMaskData* glyph = skin.Mask(part.Glyph);
    if (!glyph || glyphArea.IsEmpty()) return;
    const int w = skin.StateImageWidth(part.Glyph), h = skin.StateImageHeight(part.Glyph);
    const bool horizontal = Kind == ui::TScrollBarKind::sbHorizontal;
    const int button = horizontal ? glyphArea.Width() : glyphArea.Height();
    // With a bitmap, half the glyph's length along the axis must be less than the button's length;
    // otherwise the whole glyph must fit inside the area.
    const bool fits =
        glyph->Bmp ? (horizontal ? w : h) / 2 < button : w <= glyphArea.Width() && h <= glyphArea.Height();
    if (!fits) return;
    // A pressed slider shifts its glyph one pixel right and down.
    const int shift = glyphShift ? 1 : 0;
    const TsPoint at{glyphArea.Left + (glyphArea.Width() - w) / 2 + shift,
                     glyphArea.Top + (glyphArea.Height() - h) / 2 + shift};
    DrawStateImage(bmp, at, state, TsParentCacheInfo{}, skin, part.Glyph, true);
}

bool TsScrollBar::RebuildCache() {
    if (!SkinActive()) return false;
    const TsCommonIndexes& ix = SkinManager()->Indexes();
    const bool horizontal = Kind == ui::TScrollBarKind::sbHorizontal;
    // ScrollBars slots 0 and 2 hold the horizontal halves and slots 1 and 3 the vertical ones;
    // ScrollButtons 2 and 3 hold the horizontal arrows, 0 and 1 the vertical ones, and 5 and 4 the
    // sliders.
    const TsCommonIndexes::Part& trackBefore = ix.ScrollBars[horizontal ? 0 : 1];
    const TsCommonIndexes::Part& trackAfter = ix.ScrollBars[horizontal ? 2 : 3];
    // Without the track section there is nothing to show.
    if (trackBefore.Section < 0) return false;
    data_.PrepareCache();
    // Without a usable cache bitmap there is no picture.
    if (!data_.CacheBitmap || !data_.CacheBitmap->Valid() || data_.CacheBitmap->Pixels().Empty()) return false;
    TsBitmap& bmp = data_.CacheBitmap->Pixels();
    const TsParentCacheInfo parent = ParentBackground(data_);
    const TsScrollGeometry g = Geometry();
    const bool enabled = Enabled();
    const bool hot = mouseOver_ || Focused();
    auto state = [&](TsScrollPart part) { return enabled ? PartState(part) : 0; };
    // An idle half shows hot while the pointer is over the bar or it has focus, and a disabled bar
    // draws every part at state 0.
    auto halfState = [&](TsScrollPart part) { return enabled && PartState(part) == 0 && hot ? 1 : state(part); };

    PaintPart(bmp, parent, trackBefore, ToWindowRect(g.TrackBeforeSpan()), {}, halfState(TsScrollPart::TrackBefore),
              false);
    PaintPart(bmp, parent, trackAfter, ToWindowRect(g.TrackAfterSpan()), {}, halfState(TsScrollPart::TrackAfter),
              false);
    const TsCommonIndexes::Part& first = ix.ScrollButtons[horizontal ? 2 : 0];
    const TsCommonIndexes::Part& second = ix.ScrollButtons[horizontal ? 3 : 1];
    const int firstLength = ArrowDrawLength(first.Section, first.Border);
    const int secondLength = ArrowDrawLength(second.Section, second.Border);
    // Arrows paint over the track halves at their drawn length but place the glyph within their
    // hit span.
    PaintPart(bmp, parent, first, ToWindowRect({0, 0, firstLength, g.Thickness}), ToWindowRect(g.FirstArrowSpan()),
              state(TsScrollPart::FirstArrow), false);
    PaintPart(bmp, parent, second, ToWindowRect({g.Length - secondLength, 0, g.Length, g.Thickness}),
              ToWindowRect(g.SecondArrowSpan()), state(TsScrollPart::SecondArrow), false);
    // The slider is painted last, above the other parts, and only when it fits between the arrows.
    if (g.SliderFits()) {
        const TsRect slider = ToWindowRect(g.SliderSpan());
        const int sliderState = state(TsScrollPart::Slider);
        PaintPart(bmp, parent, ix.ScrollButtons[horizontal ? 5 : 4], slider, slider, sliderState, sliderState == 2);
    }
    // The parent's picture is mixed in where the bar lies over it.
    if (!enabled)
        ApplyDisabledKind(bmp, DisabledKind, parent.Shifted({Left(), Top()}), TColor(ParentBackgroundColor(this)));
    // The cache is marked clean only after a complete paint.
    data_.CacheDirty = false;
    return true;
}

void TsScrollBar::PaintWindowMessage() {
    PAINTSTRUCT ps;
    // BeginPaint validates the region even when the cache cannot be built.
    HDC dc = BeginPaint(handle_, &ps);
    // The whole bar goes to the screen in one block copy, never erased first.
    if (dc && RebuildCache()) data_.CacheBitmap->CopyTo(dc, 0, 0);
    EndPaint(handle_, &ps);
}

}  // namespace zz::skin
