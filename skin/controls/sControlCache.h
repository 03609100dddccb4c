#pragma once
// What the skinned panel, buttons and check box share around their cache:
// a device context on it for text, the one block copy to the window, the
// parent's background under the control, the disabled look, and the one
// place where a change of state becomes visible.
#include <windows.h>

#include "skin/anim/sFade.h"
#include "skin/controlbase/sBackground.h"
#include "skin/controlbase/sCommonData.h"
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

// The paint messages of a skinned control answered from its cache: the
// window's paint and a print request copy it, an erase is left to the
// paint, which covers every pixel, unless a child asks for the background
// under it (the same DC in both parameters).
class TsCachedPaint {
public:
    // False for a message the control handles itself (another message, or a
    // paint without a skin).
    bool RoutePaint(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

protected:
    ~TsCachedPaint() = default;
    virtual TsCommonData& CacheData() = 0;
    // Rebuilds a cache that is out of date.
    virtual void PrepareCacheNow() = 0;
    // The window's own paint: the cache, unless the painting waits for the
    // parent or a fade draws the steps itself.
    virtual void PaintFromCache(HDC dc);
    virtual void PrintFromCache(HDC dc);
    virtual bool Fading() const { return false; }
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

// How a change of state is shown: faded or at once, and at half length
// (presses and releases, so that clicks stay quick).
struct TsStateChange {
    bool Animated = false;
    bool HalfLength = false;
};
TsStateChange AnimatedChange(const TsCommonData& data, TacAnimatEvents events, TacAnimatEvent event);

// A change of hover, press, focus or check state: the control's flags are
// already changed and its cache still holds the old look. The new look
// fades in when the change is animated, else the cache is rebuilt and shown
// at once.
void ShowNewState(TsCommonData& data, TsFadeSlot& fade, TsStateChange change = {});

// The fade has shown its last frame (or was stopped): the timer goes, and a
// look that changed meanwhile is painted now.
void EndFade(TsCommonData& data, TsFadeSlot& fade);

// The text measured with the control's font in a box `width` wide.
SIZE MeasureText(const ui::TControl& control, const std::wstring& text, int width, UINT format);

}  // namespace zz::skin
