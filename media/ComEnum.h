/*
 * Implements the COM enumerator shape once for any item type. The items are copied in at
 * construction, so later changes to the owner do not show. The owner is held for as long as the
 * enumerator lives. A clone gets its own copy of the items and the current position and shares
 * only the owner.
 */
#pragma once
// A COM enumerator over a snapshot of items (pins of a filter, formats of a
// pin): `HandOut` turns an item into what the caller receives and owns.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "platform/ComPtr.h"

namespace media {

template <typename IEnum, const IID& Iid, typename Out, typename Item, typename HandOut>
class TComEnum final : public IEnum {
public:
    TComEnum(IUnknown* owner, std::vector<Item> items, size_t position = 0)
        : owner_(owner), items_(std::move(items)), position_(position) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == Iid) {
            *object = static_cast<IEnum*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, Out* out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        if (count > 1 && !fetched) return E_INVALIDARG;
        // A COM caller may omit the fetched count only when asking for one item. Asking for 5 with
        // 3 left fills 3, sets fetched to 3 and returns S_FALSE.
        ULONG done = 0;
        while (done < count && position_ < items_.size()) out[done++] = HandOut{}(items_[position_++]);
        if (fetched) *fetched = done;
        return done == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Clamped at the end of the items; landing exactly on the end returns S_FALSE.
        position_ = std::min(items_.size(), position_ + static_cast<size_t>(count));
        return position_ < items_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnum** out) override {
        if (!out) return E_POINTER;
        *out = new TComEnum(owner_.get(), items_, position_);
        return S_OK;
    }

private:
    // Starts at 1 for the creator's reference, including a clone returned to the caller; the last
    // Release deletes the object.
    std::atomic<ULONG> refs_{1};
    platform::ComPtr<IUnknown> owner_;  // what the items belong to stays while they are listed
    std::vector<Item> items_;
    size_t position_ = 0;
};

}  // namespace media
