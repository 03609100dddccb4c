/*
 * Adapts a control's common data to the section painters: SectionRefOf copies the skin tables,
 * section name, section and texture indexes into a TsSectionRef, and both paint functions build
 * that reference anew on every call and forward to the painters.
 */
#include "skin/common/sControlPaint.h"

namespace zz::skin {

TsSectionRef SectionRefOf(const TsCommonData& data) {
    TsSectionRef ref;
    ref.Skin = data.Skin();
    ref.SectionIndex = data.SectionIndex;
    ref.SectionName = data.SkinSection();
    ref.TextureIndex = data.TextureIndex;
    ref.HotTextureIndex = data.HotTextureIndex;
    // The control's colour overrides the section only when CustomColor is set and a control
    // exists; otherwise the reference keeps its default.
    if (data.CustomColor() && data.Control) ref.CustomColor = ResolvedColor(data.Control->Color());
    return ref;
}

void PaintControlImage(const TsCommonData& data, const TsParentCacheInfo& parent, bool fillCentre, bool cornerRegion,
                       TsBitmap& bmp, TsPoint position, TsRect rect, int state) {
    PaintSectionLayers(SectionRefOf(data), parent, bmp, position, rect, state, {fillCentre, cornerRegion, false});
}

void PaintSectionBackground(const TsCommonData& data, const TsParentCacheInfo& parent, TsBitmap& bmp,
                            TsPoint position, TsRect rect, int state) {
    PaintSectionBackground(SectionRefOf(data), parent, bmp, position, rect, state);
}

} // namespace zz::skin
