#include "media/OverlayCallback.h"

namespace media {

HRESULT TOverlayCallback::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDDrawExclModeVideoCallback_) {
        *object = static_cast<IDDrawExclModeVideoCallback*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TOverlayCallback::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT TOverlayCallback::OnUpdateOverlay(BOOL, DWORD, BOOL, const RECT*, const RECT*, BOOL, const RECT*, const RECT*) {
    return S_OK;
}

HRESULT TOverlayCallback::OnUpdateColorKey(const COLORKEY* key, DWORD) {
    if (key) Post(kOverlayColorKeyMessage, key->HighColorValue);
    return S_OK;
}

HRESULT TOverlayCallback::OnUpdateSize(DWORD, DWORD, DWORD, DWORD) {
    Post(kOverlaySizeMessage, 0);
    return S_OK;
}

void TOverlayCallback::Detach() {
    std::lock_guard<std::mutex> hold(lock_);
    target_ = nullptr;
}

HWND TOverlayCallback::Target() {
    std::lock_guard<std::mutex> hold(lock_);
    return target_;
}

// The lock keeps Detach from returning while a post is under way, so no
// message leaves for a window that has begun to go away.
void TOverlayCallback::Post(UINT message, WPARAM wp) {
    std::lock_guard<std::mutex> hold(lock_);
    if (target_) PostMessageW(target_, message, wp, 0);
}

}  // namespace media
