#pragma once
// The notification object the overlay mixer calls when its colour key or
// video size changes. The mixer calls on a thread of its own, so the object
// only posts the news to the video window's window; once the window is gone
// (or leaves the mixer) it is detached and later calls do nothing.
#include "media/OverlayApi.h"

#include <atomic>
#include <mutex>

namespace media {

// Posted to the video window: WParam carries the new key colour.
inline constexpr UINT kOverlayColorKeyMessage = WM_APP + 0x150;
// Posted to the video window: the overlay rectangle must be computed again.
inline constexpr UINT kOverlaySizeMessage = WM_APP + 0x151;

class TOverlayCallback final : public IDDrawExclModeVideoCallback {
public:
    // Created with one reference, which the caller owns.
    explicit TOverlayCallback(HWND target) : target_(target) {}
    TOverlayCallback(const TOverlayCallback&) = delete;
    TOverlayCallback& operator=(const TOverlayCallback&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnUpdateOverlay(BOOL before, DWORD flags, BOOL oldVisible, const RECT* oldSource,
                                              const RECT* oldTarget, BOOL newVisible, const RECT* newSource,
                                              const RECT* newTarget) override;
    HRESULT STDMETHODCALLTYPE OnUpdateColorKey(const COLORKEY* key, DWORD color) override;
    HRESULT STDMETHODCALLTYPE OnUpdateSize(DWORD width, DWORD height, DWORD aspectX, DWORD aspectY) override;

    // From now on calls reach nobody.
    void Detach();
    // The window calls go to; null once detached.
    HWND Target();

private:
    ~TOverlayCallback() = default;
    void Post(UINT message, WPARAM wp);

    std::atomic<ULONG> references_{1};
    std::mutex lock_;
    HWND target_;  // guarded by lock_; null once detached
};

}  // namespace media
