#pragma once
// The painters' variants that take a control's common data.
#include "skin/controlbase/sCommonData.h"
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
void PaintSectionBackground(const TsCommonData& data, const TsParentCacheInfo& parent, TsBitmap& bmp, TsPoint position,
                            TsRect rect, int state);

}  // namespace zz::skin

namespace zz::skin {

// The section whose font colours a control's caption takes: its own, or, for
// check boxes, radio buttons, group boxes and windowless controls that are
// partly transparent, a parent's section that gives its font to children.
int TextSectionOf(const TsCommonData& data, bool hot);

// The caption in the text section's colours onto `dc` (the cache's DC when
// the control has a cache; the glow goes into the cache).
void DrawSkinText(HDC dc, const std::wstring& text, bool enabled, bool hot, TsCommonData& data, UINT format, RECT rect);

}  // namespace zz::skin
