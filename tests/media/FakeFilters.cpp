#include "FakeFilters.h"

#include <atomic>

#include "media/MediaType.h"

namespace fakefilters {
namespace {

// Moved by each Counted base and, by hand, by FakeFilter, which does not derive from Counted;
// LiveObjects reads it.
std::atomic<LONG> gLive{0};
// Reset by Line21Registration's constructor and incremented by each Line21Factory::CreateInstance.
int gLine21Made = 0;
// Copied into each classic decoder when the factory creates it, so changing it later does not
// affect filters already made.
bool gLine21RefusesInputs = false;

struct Counted {
    Counted() { ++gLive; }
    ~Counted() { --gLive; }
};

class PinEnumerator final : public IEnumPins, Counted {
public:
    // The cursor starts at `at`, which lets Clone hand over its position; the pins are held as
    // ComPtrs for the enumerator's lifetime.
    PinEnumerator(std::vector<platform::ComPtr<IPin>> pins, size_t at) : pins_(std::move(pins)), at_(at) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // Any other interface id clears the out pointer before failing, so callers never see a
        // stale value.
        if (iid != IID_IUnknown && iid != IID_IEnumPins) return (*object = nullptr, E_NOINTERFACE);
        *object = static_cast<IEnumPins*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        // The count starts at one (see references_), so the creator holds the first reference and
        // the last Release deletes the object.
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IPin** pins, ULONG* fetched) override {
        ULONG n = 0;
        // Copies up to `count` pins from the cursor and adds a reference to each for the caller.
        // With three pins, at_ at 2 and count 2, one pin is fetched, at_ ends at 3, and the result
        // is S_FALSE.
        for (; n < count && at_ < pins_.size(); ++n, ++at_) {
            pins[n] = pins_[at_].get();
            pins[n]->AddRef();
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Clamps at the end: with three pins, at_ at 1 and Skip(5), at_ becomes 3 and the result
        // is S_FALSE. Landing exactly on the end also gives S_FALSE.
        at_ = std::min<size_t>(pins_.size(), at_ + count);
        return at_ < pins_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override { return (at_ = 0, S_OK); }
    // The copy shares the same pin list and cursor position and starts with one reference for the
    // caller.
    HRESULT STDMETHODCALLTYPE Clone(IEnumPins** out) override { return (*out = new PinEnumerator(pins_, at_), S_OK); }

private:
    std::atomic<ULONG> references_{1};
    std::vector<platform::ComPtr<IPin>> pins_;
    size_t at_;
};

// Always empty: Next fetches nothing and returns S_FALSE, so the other side of a connection must
// propose the type.
class NoMediaTypes final : public IEnumMediaTypes, Counted {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IEnumMediaTypes) return (*object = nullptr, E_NOINTERFACE);
        *object = static_cast<IEnumMediaTypes*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG, AM_MEDIA_TYPE**, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** out) override { return (*out = new NoMediaTypes(), S_OK); }

private:
    std::atomic<ULONG> references_{1};
};

// One pin of either direction. An input takes any type and drops what it
// receives; an output offers an uncompressed video type.
class FakePin final : public IPin, public IMemInputPin, Counted {
public:
    // Keeps a raw pointer to the owning filter and copies the name and direction from the shape.
    FakePin(FakeFilter* owner, const TPinShape& shape)
        : owner_(owner), name_(shape.Name), direction_(shape.Direction) {}
    // Frees the format block of the current connection type; type_ is zeroed whenever a connection
    // ends, so nothing is freed twice.
    ~FakePin() { media::ReleaseMediaTypeFormat(&type_); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // IMemInputPin is exposed on input pins only, so an output pin cannot be handed samples.
        if (iid == IID_IUnknown || iid == IID_IPin) *object = static_cast<IPin*>(this);
        else if (iid == IID_IMemInputPin && direction_ == PINDIR_INPUT) *object = static_cast<IMemInputPin*>(this);
        else return (*object = nullptr, E_NOINTERFACE);
        AddRef();
        return S_OK;
    }
    // Pins have no count of their own: every reference on a pin is a reference on the filter, and
    // the pins are deleted only in the filter's destructor.
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_->Release(); }

    // The proposed type is ignored. Only an output pin may start a connection, and it does so once
    // while unconnected.
    HRESULT STDMETHODCALLTYPE Connect(IPin* receiver, const AM_MEDIA_TYPE*) override {
        if (direction_ != PINDIR_OUTPUT) return E_UNEXPECTED;
        if (peer_) return VFW_E_ALREADY_CONNECTED;
        AM_MEDIA_TYPE type{};
        type.majortype = MEDIATYPE_Video;
        type.subtype = MEDIASUBTYPE_RGB32;
        type.bFixedSizeSamples = TRUE;
        type.lSampleSize = 4;
        type.formattype = FORMAT_None;
        // The offered type has FORMAT_None and no format block, so the local copy needs no freeing
        // on either path.
        const HRESULT hr = receiver->ReceiveConnection(this, &type);
        // The peer and type are recorded only after the receiver accepts, so a refused connection
        // leaves this pin unconnected.
        if (SUCCEEDED(hr)) Take(receiver, &type);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override {
        if (direction_ != PINDIR_INPUT) return E_UNEXPECTED;
        // Checks run in order: direction, then the filter's refusal flag, then an existing peer.
        // Any media type passes, without QueryAccept.
        if (owner_->RefuseInputs) return VFW_E_TYPE_NOT_ACCEPTED;
        if (peer_) return VFW_E_ALREADY_CONNECTED;
        Take(connector, type);
        return S_OK;
    }
    // Clears only this side of the link; the peer keeps its own record until it is disconnected
    // too.
    HRESULT STDMETHODCALLTYPE Disconnect() override {
        if (!peer_) return S_FALSE;
        peer_ = nullptr;
        media::ReleaseMediaTypeFormat(&type_);
        type_ = AM_MEDIA_TYPE{};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override {
        *pin = peer_.get();
        // The out pointer is set before the check, so it is null when the pin is not connected.
        if (!peer_) return VFW_E_NOT_CONNECTED;
        peer_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override {
        if (!peer_) return VFW_E_NOT_CONNECTED;
        // Deep-copies the stored type, format block included; the caller frees the copy.
        media::DuplicateMediaType(type, &type_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override {
        info->pFilter = owner_;
        // The filter reference placed in PIN_INFO belongs to the caller, who must release it.
        owner_->AddRef();
        info->dir = direction_;
        // A name longer than the buffer is truncated, keeping the terminator.
        lstrcpynW(info->achName, name_.c_str(), MAX_PIN_NAME);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override {
        return (*direction = direction_, S_OK);
    }
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override {
        // The byte count includes the terminator; the caller frees the block with CoTaskMemFree.
        const size_t bytes = (name_.size() + 1) * sizeof(wchar_t);
        *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
        memcpy(*id, name_.c_str(), bytes);
        return S_OK;
    }
    // Every type is acceptable to every fake pin.
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override {
        return (*types = NewNoMediaTypes(), S_OK);
    }
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) override {
        // Hands out the system memory allocator instead of one of the fake's own.
        return CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                                reinterpret_cast<void**>(allocator));
    }
    HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator*, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
    // Samples are dropped, and ReceiveMultiple reports all of them as processed.
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ReceiveMultiple(IMediaSample**, long count, long* processed) override {
        return (*processed = count, S_OK);
    }
    HRESULT STDMETHODCALLTYPE ReceiveCanBlock() override { return S_FALSE; }

    const std::wstring& Name() const { return name_; }

private:
    // Holds the peer and deep-copies the type; Disconnect and the destructor free that copy.
    void Take(IPin* peer, const AM_MEDIA_TYPE* type) {
        peer_ = platform::ComPtr<IPin>(peer);
        media::DuplicateMediaType(&type_, type);
    }
    FakeFilter* owner_;  // borrowed: the filter owns its pins
    std::wstring name_;
    PIN_DIRECTION direction_;
    platform::ComPtr<IPin> peer_;
    AM_MEDIA_TYPE type_{};
};

class Line21Factory final : public IClassFactory, Counted {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return (*object = nullptr, E_NOINTERFACE);
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    // Builds a filter with input "In" and output "Out" under the classic decoder id and gives it
    // the refusal flag in force now. QueryInterface adds the caller's reference, and the local
    // ComPtr drops its own at return, so the caller ends up with the only one. If the interface is
    // refused, the filter is destroyed.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto filter = MakeFilter(media::CLSID_Line21Decoder_, {{L"In", PINDIR_INPUT}, {L"Out", PINDIR_OUTPUT}});
        filter->RefuseInputs = gLine21RefusesInputs;
        ++gLine21Made;
        return filter->QueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::atomic<ULONG> references_{1};
};

}  // namespace

// Reaches zero again once every fake made here has been fully released.
LONG LiveObjects() { return gLive; }

// The enumerator starts at the first pin with one reference, owned by the caller.
IEnumPins* NewPinEnumerator(std::vector<platform::ComPtr<IPin>> pins) { return new PinEnumerator(std::move(pins), 0); }

IEnumMediaTypes* NewNoMediaTypes() { return new NoMediaTypes(); }

// Counted by hand because FakeFilter does not derive from Counted; each pin gets this filter as
// its owner.
FakeFilter::FakeFilter(const CLSID& id, const std::vector<TPinShape>& pins) : id_(id) {
    ++gLive;
    for (const TPinShape& shape : pins) pins_.push_back(new FakePin(this, shape));
}

FakeFilter::~FakeFilter() {
    // Deletes the pins directly rather than through Release, because their Release would count on
    // this filter. The cast is needed because they are stored as IPin*.
    for (IPin* pin : pins_) delete static_cast<FakePin*>(pin);
    --gLive;
}

HRESULT FakeFilter::QueryInterface(REFIID iid, void** object) {
    // All four ids give the same IBaseFilter pointer, since IMediaFilter and IPersist are bases of
    // IBaseFilter.
    if (iid != IID_IUnknown && iid != IID_IBaseFilter && iid != IID_IMediaFilter && iid != IID_IPersist)
        return (*object = nullptr, E_NOINTERFACE);
    *object = static_cast<IBaseFilter*>(this);
    AddRef();
    return S_OK;
}

ULONG FakeFilter::AddRef() { return ULONG(InterlockedIncrement(&references_)); }

ULONG FakeFilter::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return ULONG(left);
}

HRESULT FakeFilter::GetClassID(CLSID* id) { return (*id = id_, S_OK); }

HRESULT FakeFilter::EnumPins(IEnumPins** pins) {
    std::vector<platform::ComPtr<IPin>> listed;
    // Takes a snapshot of the pins into ComPtrs for the enumerator; changing the filter later does
    // not change an enumerator already handed out.
    for (IPin* pin : pins_) listed.emplace_back(pin);
    *pins = NewPinEnumerator(std::move(listed));
    return S_OK;
}

HRESULT FakeFilter::FindPin(LPCWSTR id, IPin** pin) {
    for (IPin* candidate : pins_) {
        // Exact, case-sensitive match on the pin name; a miss leaves the out pointer null.
        if (static_cast<FakePin*>(candidate)->Name() != id) continue;
        *pin = candidate;
        candidate->AddRef();
        return S_OK;
    }
    *pin = nullptr;
    return VFW_E_NOT_FOUND;
}

HRESULT FakeFilter::QueryFilterInfo(FILTER_INFO* info) {
    lstrcpynW(info->achName, name_.c_str(), MAX_FILTER_NAME);
    // The graph reference in FILTER_INFO is added for the caller, who must release it.
    info->pGraph = graph_;
    if (graph_) graph_->AddRef();
    return S_OK;
}

HRESULT FakeFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    // The graph is stored without a reference. A null name becomes an empty string.
    graph_ = graph;
    name_ = name ? name : L"";
    return S_OK;
}

platform::ComPtr<FakeFilter> MakeFilter(const CLSID& id, const std::vector<TPinShape>& pins) {
    // `false` adopts the reference the constructor starts with instead of adding a second one.
    return platform::ComPtr<FakeFilter>(new FakeFilter(id, pins), false);
}

platform::ComPtr<FakeFilter> MakeLine21Decoder2() {
    return MakeFilter(media::CLSID_Line21Decoder2_, {{L"In", PINDIR_INPUT}, {L"Out", PINDIR_OUTPUT}});
}

// The source has no class id of its own, so GUID_NULL is reported.
platform::ComPtr<FakeFilter> MakeCaptionSource() { return MakeFilter(GUID_NULL, {{L"Out", PINDIR_OUTPUT}}); }

platform::ComPtr<FakeFilter> MakeMixingRenderer() {
    return MakeFilter(media::CLSID_VideoMixingRenderer_, {{L"In0", PINDIR_INPUT}, {L"In1", PINDIR_INPUT}});
}

Line21Registration::Line21Registration(bool refuseInputs) {
    // The globals are set before registering so that the very first instance sees them, and Made
    // counts only filters created under this registration.
    gLine21RefusesInputs = refuseInputs;
    gLine21Made = 0;
    platform::ComPtr<Line21Factory> factory(new Line21Factory(), false);
    // COM keeps its own reference to the factory while it is registered; the local ComPtr's
    // reference goes away when the constructor returns. On failure the cookie is zeroed, so Ok
    // reports false and the destructor skips revoking.
    if (FAILED(CoRegisterClassObject(media::CLSID_Line21Decoder_, factory.get(), CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &cookie_)))
        cookie_ = 0;
}

Line21Registration::~Line21Registration() {
    // A zero cookie means registration failed, so there is nothing to revoke.
    if (cookie_) CoRevokeClassObject(cookie_);
}

// Counts instances created since the last Line21Registration was constructed.
int Line21Registration::Made() const { return gLine21Made; }

}  // namespace fakefilters
