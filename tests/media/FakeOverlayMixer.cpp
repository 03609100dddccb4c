/*
 * Fakes the overlay mixer behind its COM class id, so code that creates it through
 * CoCreateInstance gets an object that records what it was asked to do. A Registration installs
 * the factory for the process. Each mixer it creates copies the current TFaults, which make chosen
 * calls fail or be ignored, and becomes LastMixer for tests to inspect. A mixer starts with Input0
 * and Output; each time all of its inputs are connected it inserts a further input before the
 * output. Input pins store color keys, aspect modes and color controls on the mixer, the output
 * offers Input0's type downstream, and tests can fire the exclusive-mode callback by hand.
 */
#include "FakeOverlayMixer.h"

#include "FakeFilters.h"

#include "media/MediaType.h"

namespace fakemixer {

namespace {

// Moved by every Counted base and, by hand, by FakeMixer; this namespace's LiveObjects reads it.
std::atomic<LONG> gLive{0};

// The mixer the factory made last and the faults the next one gets; the
// tests run on one thread, the factory is called on it.
platform::ComPtr<FakeMixer> gLastMixer;
// Reset by each Registration and incremented once per created mixer.
int gMixersMade = 0;
// Copied into each new mixer, so later changes affect only mixers created afterwards.
TFaults gFaults;

struct Counted {
    Counted() { ++gLive; }
    ~Counted() { --gLive; }
};

// Reference counting shared by the fake's small objects.
template <typename Derived>
class RefCounted : Counted {
public:
    // Factory is the class here that uses this; the count starts at one for the creator.
    ULONG AddRefImpl() { return ++references_; }
    ULONG ReleaseImpl() {
        const ULONG left = --references_;
        // Deletes through the derived type, so the whole object is destroyed.
        if (left == 0) delete static_cast<Derived*>(this);
        return left;
    }

private:
    std::atomic<ULONG> references_{1};
};

// Labels a pin as "filter.pin" for the connection log; a pin named "Out" on a filter that joined
// as "Line21" gives "Line21.Out". If pin info fails the result is just "?", and a pin without a
// filter keeps "?" as the filter part. The references that the info calls add are released here.
std::wstring Describe(IPin* pin) {
    PIN_INFO info{};
    if (FAILED(pin->QueryPinInfo(&info))) return L"?";
    std::wstring text = L"?";
    if (info.pFilter) {
        FILTER_INFO filter{};
        info.pFilter->QueryFilterInfo(&filter);
        text = filter.achName;
        if (filter.pGraph) filter.pGraph->Release();
        info.pFilter->Release();
    }
    return text + L"." + info.achName;
}

// What both kinds of pin share: name, direction, the peer and the type.
class PinBase : public IPin, Counted {
public:
    PinBase(FakeMixer* owner, std::wstring name, PIN_DIRECTION direction)
        : owner_(owner), name_(std::move(name)), direction_(direction) {}
    // Virtual so that the mixer can delete either pin kind through PinBase*.
    virtual ~PinBase() { media::ReleaseMediaTypeFormat(&type_); }

    // Every pin reference is a reference on the mixer; the pins are deleted only in the mixer's
    // destructor.
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_->Release(); }
    // Clears only this side and zeroes type_, so a later Take or the destructor does not free the
    // old format block again.
    HRESULT STDMETHODCALLTYPE Disconnect() override {
        if (!peer_) return S_FALSE;
        peer_ = nullptr;
        media::ReleaseMediaTypeFormat(&type_);
        type_ = AM_MEDIA_TYPE{};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override {
        *pin = peer_.get();
        // The out pointer is set before the check, so it is null when the pin is unconnected.
        if (!peer_) return VFW_E_NOT_CONNECTED;
        peer_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override {
        if (!peer_) return VFW_E_NOT_CONNECTED;
        // Deep-copies the stored type; the caller frees the copy's format block.
        media::DuplicateMediaType(type, &type_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override {
        info->pFilter = owner_;
        // The caller owns the mixer reference placed in PIN_INFO.
        owner_->AddRef();
        info->dir = direction_;
        lstrcpynW(info->achName, name_.c_str(), MAX_PIN_NAME);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override {
        *direction = direction_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override {
        // The byte count includes the terminator; the caller frees the block with CoTaskMemFree.
        const size_t bytes = (name_.size() + 1) * sizeof(wchar_t);
        *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
        memcpy(*id, name_.c_str(), bytes);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override {
        // Only the video major type is acceptable; the subtype is not checked.
        return type->majortype == MEDIATYPE_Video ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override {
        *types = fakefilters::NewNoMediaTypes();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }
    const AM_MEDIA_TYPE& Type() const { return type_; }
    // True while a peer is held, that is, between Take and Disconnect.
    bool Connected() const { return static_cast<bool>(peer_); }

protected:
    void Take(IPin* peer, const AM_MEDIA_TYPE* type) {
        // Holds the peer and deep-copies the type, which Disconnect and the destructor free.
        peer_ = platform::ComPtr<IPin>(peer);
        media::DuplicateMediaType(&type_, type);
    }
    FakeMixer* owner_;  // borrowed: the filter owns its pins
    std::wstring name_;
    PIN_DIRECTION direction_;
    platform::ComPtr<IPin> peer_;
    AM_MEDIA_TYPE type_{};
};

class InputPin : public PinBase, public IMemInputPin, public IMixerPinConfig2 {
public:
    InputPin(FakeMixer* owner, std::wstring name) : PinBase(owner, std::move(name), PINDIR_INPUT) {}

    // Each interface id maps to its own base subobject. IMixerPinConfig and IMixerPinConfig2 share
    // one pointer because the second extends the first.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IPin) *object = static_cast<IPin*>(this);
        else if (iid == IID_IMemInputPin) *object = static_cast<IMemInputPin*>(this);
        else if (iid == media::IID_IMixerPinConfig_ || iid == media::IID_IMixerPinConfig2_)
            *object = static_cast<IMixerPinConfig2*>(this);
        else return (*object = nullptr, E_NOINTERFACE);
        // PinBase::AddRef is called explicitly because AddRef is inherited through three bases;
        // every path counts on the mixer.
        PinBase::AddRef();
        return S_OK;
    }
    // One override serves the IUnknown of all three bases, so AddRef and Release through any
    // interface reach the mixer.
    ULONG STDMETHODCALLTYPE AddRef() override { return PinBase::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return PinBase::Release(); }

    // Input pins never start a connection; the upstream output does.
    HRESULT STDMETHODCALLTYPE Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override {
        // Checks run in order: the RefuseInputs fault, an existing peer, then a non-video major
        // type.
        if (owner_->Faults().RefuseInputs) return VFW_E_TYPE_NOT_ACCEPTED;
        if (peer_) return VFW_E_ALREADY_CONNECTED;
        if (type->majortype != MEDIATYPE_Video) return VFW_E_TYPE_NOT_ACCEPTED;
        Take(connector, type);
        // Logs entries such as "Input0 <- Line21.Out" for ConnectionsMade.
        owner_->NoteConnection(name_ + L" <- " + Describe(connector));
        // Runs after Take, so this pin already counts as connected when the mixer decides whether
        // to add another input.
        owner_->InputConnected();
        return S_OK;
    }

    // IMemInputPin: samples are taken and dropped.
    HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) override {
        return CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                                reinterpret_cast<void**>(allocator));
    }
    HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator*, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ReceiveMultiple(IMediaSample**, long count, long* processed) override {
        *processed = count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReceiveCanBlock() override { return S_FALSE; }

    // IMixerPinConfig2
    HRESULT STDMETHODCALLTYPE SetRelativePosition(DWORD, DWORD, DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetRelativePosition(DWORD*, DWORD*, DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetZOrder(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetZOrder(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetColorKey(COLORKEY* key) override {
        // The key is stored on the mixer, so all input pins share one key.
        owner_->Key = *key;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetColorKey(COLORKEY* key, DWORD* color) override {
        *key = owner_->Key;
        // The color output is optional; a null pointer skips it.
        if (color) *color = owner_->Key.HighColorValue;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetBlendingParameter(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBlendingParameter(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetAspectRatioMode(media::AM_ASPECT_RATIO_MODE_ mode) override {
        // Every mode is appended in call order, so tests can check both order and repeats.
        owner_->AspectModes.push_back(mode);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAspectRatioMode(media::AM_ASPECT_RATIO_MODE_*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStreamTransparent(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetStreamTransparent(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOverlaySurfaceColorControls(DDCOLORCONTROL* values) override {
        // Applied logs every set call, while Hardware holds the latest values for the Get call to
        // return.
        owner_->Applied.push_back(*values);
        owner_->Hardware = *values;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOverlaySurfaceColorControls(DDCOLORCONTROL* values) override {
        // The RefuseColorQuery fault fails the read before anything is written to `values`.
        if (owner_->Faults().RefuseColorQuery) return E_FAIL;
        *values = owner_->Hardware;
        return S_OK;
    }
};

class OutputPin : public PinBase {
public:
    // The output pin is always named "Output".
    explicit OutputPin(FakeMixer* owner) : PinBase(owner, L"Output", PINDIR_OUTPUT) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IPin) return (*object = nullptr, E_NOINTERFACE);
        *object = static_cast<IPin*>(this);
        AddRef();
        return S_OK;
    }
    // Offers the renderer the type the first input was connected with.
    HRESULT STDMETHODCALLTYPE Connect(IPin* receiver, const AM_MEDIA_TYPE*) override {
        // The RefuseOutput fault fails before any other check, even when a peer is already held.
        if (owner_->Faults().RefuseOutput) return VFW_E_NO_ACCEPTABLE_TYPES;
        if (peer_) return VFW_E_ALREADY_CONNECTED;
        platform::ComPtr<IPin> first;
        // Looks up Input0 through the mixer; FindPin's reference is held by `first`.
        owner_->FindPin(L"Input0", first.put());
        AM_MEDIA_TYPE type{};
        // Fails while Input0 is unconnected, because ConnectionMediaType then returns
        // VFW_E_NOT_CONNECTED.
        if (!first || FAILED(first->ConnectionMediaType(&type))) return VFW_E_NO_ACCEPTABLE_TYPES;
        HRESULT hr = receiver->ReceiveConnection(this, &type);
        if (SUCCEEDED(hr)) {
            Take(receiver, &type);
            owner_->NoteConnection(name_ + L" -> " + Describe(receiver));
        }
        // Frees the copy from ConnectionMediaType on every path after it; Take has made its own
        // copy.
        media::ReleaseMediaTypeFormat(&type);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
};

class Factory : public IClassFactory, public RefCounted<Factory> {
public:
    virtual ~Factory() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return (*object = nullptr, E_NOINTERFACE);
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefImpl(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseImpl(); }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        // Adopts the constructor's reference. gLastMixer holds another, so the mixer outlives the
        // caller's release until the next creation replaces it or the Registration ends.
        platform::ComPtr<FakeMixer> mixer(new FakeMixer(gFaults), false);
        gLastMixer = mixer;
        ++gMixersMade;
        // If the interface is refused, only gLastMixer's reference keeps the mixer alive.
        return mixer->QueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

LONG LiveObjects() { return gLive; }

Registration::Registration(const TFaults& faults) {
    // Set before registering so the first mixer sees these faults; the count restarts for this
    // registration.
    gFaults = faults;
    gMixersMade = 0;
    platform::ComPtr<Factory> factory(new Factory(), false);
    // COM keeps its own reference to the registered factory. On failure the cookie is zeroed, so
    // the destructor skips revoking.
    if (FAILED(CoRegisterClassObject(media::CLSID_OverlayMixer_, factory.get(), CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &cookie_)))
        cookie_ = 0;
}

Registration::~Registration() {
    if (cookie_) CoRevokeClassObject(cookie_);
    // Drops the last mixer reference kept here, so the mixer can be destroyed and LiveObjects can
    // return to its earlier value.
    gLastMixer = nullptr;
}

platform::ComPtr<FakeMixer> Registration::LastMixer() const { return gLastMixer; }
int Registration::MixersMade() const { return gMixersMade; }

FakeMixer::FakeMixer(const TFaults& faults) : faults_(faults) {
    // Counted by hand because FakeMixer does not derive from Counted.
    ++gLive;
    InitializeCriticalSection(&callbackLock_);
    // Starting color controls with dwSize filled in; GetOverlaySurfaceColorControls returns them
    // until a Set call replaces them.
    Hardware = DDCOLORCONTROL{sizeof(DDCOLORCONTROL), 0x7F, 700, 9000, 3, 9500, 4, 2, 1, 0};
    pins_.push_back(new InputPin(this, L"Input0"));
    // The output is pushed last. InputConnected inserts new inputs just before the last entry,
    // which keeps Output at the end.
    pins_.push_back(new OutputPin(this));
}

FakeMixer::~FakeMixer() {
    // The pins are deleted directly, since their Release would count on this mixer.
    for (IPin* pin : pins_) delete static_cast<PinBase*>(pin);
    DeleteCriticalSection(&callbackLock_);
    --gLive;
}

HRESULT FakeMixer::QueryInterface(REFIID iid, void** object) {
    // IDDrawExclModeVideo is offered only while the NoExclusiveMode fault is unset.
    if (iid == IID_IUnknown || iid == IID_IBaseFilter || iid == IID_IMediaFilter || iid == IID_IPersist)
        *object = static_cast<IBaseFilter*>(this);
    else if (iid == media::IID_IDDrawExclModeVideo_ && !faults_.NoExclusiveMode)
        *object = static_cast<IDDrawExclModeVideo*>(this);
    else return (*object = nullptr, E_NOINTERFACE);
    AddRef();
    return S_OK;
}

ULONG FakeMixer::AddRef() { return ++references_; }

ULONG FakeMixer::Release() {
    const ULONG left = --references_;
    if (left != 0) return left;
    // The callback is released before the destructor deletes the pins and the critical section.
    callback_ = nullptr;
    delete this;
    return 0;
}

HRESULT FakeMixer::GetClassID(CLSID* id) {
    *id = media::CLSID_OverlayMixer_;
    return S_OK;
}
HRESULT FakeMixer::Stop() {
    // Stops counts every call, including calls made while already stopped.
    ++Stops;
    state_ = State_Stopped;
    return S_OK;
}
HRESULT FakeMixer::Pause() {
    state_ = State_Paused;
    return S_OK;
}
HRESULT FakeMixer::Run(REFERENCE_TIME) {
    state_ = State_Running;
    return S_OK;
}
HRESULT FakeMixer::GetState(DWORD, FILTER_STATE* state) {
    *state = state_;
    return S_OK;
}
HRESULT FakeMixer::SetSyncSource(IReferenceClock*) { return S_OK; }
HRESULT FakeMixer::GetSyncSource(IReferenceClock** clock) {
    *clock = nullptr;
    return S_OK;
}
HRESULT FakeMixer::EnumPins(IEnumPins** pins) {
    std::vector<platform::ComPtr<IPin>> listed;
    for (IPin* pin : pins_) listed.emplace_back(pin);
    *pins = fakefilters::NewPinEnumerator(std::move(listed));
    return S_OK;
}
// Matches by asking each pin for its name and releases the mixer reference that QueryPinInfo adds.
// A miss leaves the out pointer null.
HRESULT FakeMixer::FindPin(LPCWSTR id, IPin** pin) {
    for (IPin* candidate : pins_) {
        PIN_INFO info{};
        candidate->QueryPinInfo(&info);
        info.pFilter->Release();
        if (lstrcmpW(info.achName, id) != 0) continue;
        *pin = candidate;
        candidate->AddRef();
        return S_OK;
    }
    *pin = nullptr;
    return VFW_E_NOT_FOUND;
}
HRESULT FakeMixer::QueryFilterInfo(FILTER_INFO* info) {
    lstrcpynW(info->achName, name_.c_str(), MAX_FILTER_NAME);
    info->pGraph = graph_;
    if (graph_) graph_->AddRef();
    return S_OK;
}
HRESULT FakeMixer::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    // Only once: the platform's graph tries again and again to remove its
    // filters when it is released.
    if (!graph && faults_.RefuseLeaving && !refusedLeaving_) {
        // Marks the refusal as used, so the next attempt to leave the graph succeeds.
        refusedLeaving_ = true;
        return E_FAIL;
    }
    // The graph is stored without a reference. A null name becomes an empty string.
    graph_ = graph;
    name_ = name ? name : L"";
    return S_OK;
}
HRESULT FakeMixer::QueryVendorInfo(LPWSTR*) { return E_NOTIMPL; }

HRESULT FakeMixer::GetNativeVideoProps(DWORD* width, DWORD* height, DWORD* aspectX, DWORD* aspectY) {
    *width = AspectX * 40;
    *height = AspectY * 40;
    *aspectX = AspectX;
    *aspectY = AspectY;
    return S_OK;
}

HRESULT FakeMixer::SetCallbackInterface(IDDrawExclModeVideoCallback* callback, DWORD) {
    // RefuseCallback fails every call. KeepCallback makes a call that clears the callback succeed
    // without dropping the old one.
    if (faults_.RefuseCallback) return E_FAIL;
    if (!callback && faults_.KeepCallback) return S_OK;
    EnterCriticalSection(&callbackLock_);
    // Written under the lock that Callback uses to read the pointer.
    callback_ = platform::ComPtr<IDDrawExclModeVideoCallback>(callback);
    LeaveCriticalSection(&callbackLock_);
    return S_OK;
}

platform::ComPtr<IDDrawExclModeVideoCallback> FakeMixer::Callback() {
    EnterCriticalSection(&callbackLock_);
    // Returns its own reference, so FireColorKey and FireSize call out after the lock is released
    // and the callback stays alive even if it is replaced meanwhile.
    auto held = callback_;
    LeaveCriticalSection(&callbackLock_);
    return held;
}

void FakeMixer::FireColorKey(COLORREF color) {
    // A CK_RGB key whose low and high values are both `color`.
    const COLORKEY key{CK_RGB, 0, color, color};
    if (auto held = Callback()) held->OnUpdateColorKey(&key, color);
}

void FakeMixer::FireSize(DWORD width, DWORD height) {
    // Does nothing if no callback is set; the aspect values reported are the mixer's current ones.
    if (auto held = Callback()) held->OnUpdateSize(width, height, AspectX, AspectY);
}

// Returns a copy of the connection log in the order the connections were made.
std::vector<std::wstring> FakeMixer::ConnectionsMade() const { return made_; }

void FakeMixer::InputConnected() {
    for (IPin* pin : pins_) {
        PIN_DIRECTION direction;
        pin->QueryDirection(&direction);
        platform::ComPtr<IPin> peer;
        // Stops at the first unconnected input, so a new input appears only when every existing
        // one has a peer. ConnectedTo's reference is released by `peer`.
        if (direction == PINDIR_INPUT && FAILED(pin->ConnectedTo(peer.put()))) return;
    }
    // Every pin but the trailing output is an input. With [Input0, Output] and Input0 connected,
    // inputs is 1, Input1 is inserted before Output, and the list becomes [Input0, Input1,
    // Output].
    const int inputs = static_cast<int>(pins_.size()) - 1;
    pins_.insert(pins_.end() - 1, new InputPin(this, L"Input" + std::to_wstring(inputs)));
}

}  // namespace fakemixer
