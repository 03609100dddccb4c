#pragma once
// Parent background requests: a transparent control asks its parent for the
// finished background under itself, as a bitmap area or a flat colour.
#include <windows.h>

#include <cstdint>

#include "skin/controlbase/sCommonData.h"
#include "skin/paint/sPaintTypes.h"

namespace zz::skin {

enum TsBackgroundKind : uint8_t { bgUnknown = 0, bgColor = 1, bgBitmap = 2 };

// The record exchanged by scmGetBG. Bitmap is borrowed for the moment of the
// call only: a parent may rebuild its cache later.
struct BackgroundInfo {
    const TsDibSection* Bitmap = nullptr;
    COLORREF Color = 0;
    int32_t OffsetX = 0;  // where the asking control's area starts in Bitmap
    int32_t OffsetY = 0;
    RECT Rect{};  // the area to fill, in the asking control's coordinates
    uint8_t Kind = bgUnknown;
    bool PleaseDraw = false;
    HDC DC = nullptr;
};

// The answer to scmGetBG (the common handling passes hot = false).
void GetBackgroundInfo(TsCommonData& data, BackgroundInfo& info, bool hot);
// The flat colour of the control in a state.
COLORREF ControlColor(TsCommonData& data, bool hot);
// The answer to scmGetBGColor.
COLORREF AnswerBGColor(TsCommonData& data);

// Asks the parent of `data`'s control for the background under the control
// (or under `area`, in the control's coordinates). Without direct drawing
// the answer is turned into what the painters use; a parent that is not
// skinned gives the manager's background colour.
TsParentCacheInfo RequestParentBackground(TsCommonData& data, BackgroundInfo& info);
TsParentCacheInfo ParentBackground(TsCommonData& data);
// The parent's flat background colour (scmGetBGColor), or the manager's
// background colour when the parent does not answer.
COLORREF ParentBackgroundColor(ui::TControl* control);

// Copies the container's cache into `dc` at `clip`, leaving out the areas of
// its visible child controls (shifted by the offsets).
void PaintParentCache(TsCommonData& container, RECT source, int verticalOffset, int horizontalOffset, bool rebuild,
                      HDC dc, RECT clip);

}  // namespace zz::skin
