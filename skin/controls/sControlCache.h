#pragma once
// What the skinned panel, buttons and check box share around their cache:
// a device context on it for text, the one block copy to the window, the
// parent's background under the control, the disabled look, and the one
// place where a change of state becomes visible.
#include <windows.h>

#include "skin/common/sBackground.h"
#include "skin/common/sCommonData.h"
#include "skin/paint/sDisabledLook.h"
#include "platform/Handles.h"
#include "platform/ScratchDc.h"

namespace zz::skin {

// A memory DC with the cache bitmap selected, for GDI text into the cache.
// GDI's batched drawing is flushed before the pixels are read again.
class TsCacheDC {
public:
    explicit TsCacheDC(TsDibSection& cache);
    ~TsCacheDC();
    TsCacheDC(const TsCacheDC&) = delete;
    TsCacheDC& operator=(const TsCacheDC&) = delete;
    HDC Get() const { return dc_.get(); }

private:
    platform::ScratchDc dc_;
    HGDIOBJ old_ = nullptr;
};

// Makes the cache as large as the control; false when there is nothing to
// paint (no control, zero or negative size, no bitmap).
bool PrepareControlCache(TsCommonData& data);

// The whole cache copied to `dc` at (0, 0) in one block.
void CopyCacheTo(HDC dc, const TsCommonData& data);

// The background behind the control, mapped so that (0, 0) of the cache is
// (X, Y) of the answer's bitmap.
TsParentCacheInfo BackgroundUnderControl(TsCommonData& data);

// Records whether the control lies wholly inside its parent's client area
// and marks the cache dirty when it was or is cut by the parent's edge.
void UpdatePartlyHidden(TsCommonData& data);

// The finished image mixed with what lies behind the control.
void ApplyDisabledLook(TsCommonData& data, TsBitmap& bmp, TsDisabledKind kind, const TsParentCacheInfo& under);

// A change of hover, press, focus or check state: the cache is rebuilt and
// shown at once. Animated changes start from this one place.
void ShowNewState(TsCommonData& data);

// The text measured with the control's font in a box `width` wide.
SIZE MeasureText(const ui::TControl& control, const std::wstring& text, int width, UINT format);

}  // namespace zz::skin
