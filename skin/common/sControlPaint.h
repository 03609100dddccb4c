#pragma once
// The painters' variants that take a control's common data.
#include "skin/common/sCommonData.h"
#include "skin/paint/sSectionPaint.h"

namespace zz::skin {

// The section reference of a control: its manager's tables, section and
// texture indexes, and its own colour when CustomColor is set.
TsSectionRef SectionRefOf(const TsCommonData& data);

// Background, border image and corner images of the control's section into
// rect of bmp; nothing when the bitmap, manager or section is missing or
// rect is not wholly inside bmp. `position` is rect's origin in the parent.
void PaintControlImage(const TsCommonData& data, const TsParentCacheInfo& parent, bool fillCentre, bool cornerRegion,
                       TsBitmap& bmp, TsPoint position, TsRect rect, int state);
void PaintSectionBackground(const TsCommonData& data, const TsParentCacheInfo& parent, TsBitmap& bmp,
                            TsPoint position, TsRect rect, int state);

} // namespace zz::skin
