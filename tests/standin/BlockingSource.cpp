// The stand-in source filter of BlockingSource.h: enough of a filter for the
// graph manager to add it and hand it a file, and a Load that waits.
#include <windows.h>

#include <dshow.h>

#include <atomic>
#include <new>

#include "BlockingSource.h"

namespace {

// Counts the EmptyPins and BlockingSource objects alive in the process: each constructor raises it
// and each destructor lowers it. The static Factory is not counted.
std::atomic<LONG> liveObjects{0};

// A pin enumerator over no pins, so anything asking the filter for its pins finds none and nothing
// can connect to it.
class EmptyPins final : public IEnumPins {
public:
    EmptyPins() { ++liveObjects; }
    // Adds the caller's reference on success; other interfaces get E_NOINTERFACE with *object left
    // null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IEnumPins)) return E_NOINTERFACE;
        *object = static_cast<IEnumPins*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    // Deletes the object when the count reaches zero; the destructor is private, so Release is the
    // only way to end one.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    // Always reports the end of the list: zero fetched and S_FALSE, whatever count was asked for.
    HRESULT STDMETHODCALLTYPE Next(ULONG, IPin** pins, ULONG* fetched) override {
        if (!pins) return E_POINTER;
        if (fetched) *fetched = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumPins** out) override {
        if (!out) return E_POINTER;
        *out = new (std::nothrow) EmptyPins();
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    ~EmptyPins() { --liveObjects; }
    std::atomic<ULONG> refs_{1};
};

// A filter the graph can add and hand a file to, through IBaseFilter and IFileSourceFilter; it
// never leaves the stopped state and has no pins.
class BlockingSource final : public IBaseFilter, public IFileSourceFilter {
public:
    BlockingSource() { ++liveObjects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // IPersist, IMediaFilter and IBaseFilter all answer with the IBaseFilter base, since
        // IBaseFilter derives from the other two.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IMediaFilter) ||
            IsEqualIID(iid, IID_IBaseFilter))
            *object = static_cast<IBaseFilter*>(this);
        else if (IsEqualIID(iid, IID_IFileSourceFilter)) *object = static_cast<IFileSourceFilter*>(this);
        else return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override {
        if (!id) return E_POINTER;
        *id = standin::CLSID_BlockingSource;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stop() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Pause() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetState(DWORD, FILTER_STATE* state) override {
        if (!state) return E_POINTER;
        *state = State_Stopped;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override {
        if (!clock) return E_POINTER;
        *clock = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override {
        if (!pins) return E_POINTER;
        *pins = new (std::nothrow) EmptyPins();
        return *pins ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR, IPin** pin) override {
        if (!pin) return E_POINTER;
        *pin = nullptr;
        return VFW_E_NOT_FOUND;
    }
    // The caller gets its own reference on the graph; the name is the one JoinFilterGraph stored,
    // cut to MAX_FILTER_NAME.
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override {
        if (!info) return E_POINTER;
        lstrcpynW(info->achName, name_, MAX_FILTER_NAME);
        info->pGraph = graph_;
        if (graph_) graph_->AddRef();
        return S_OK;
    }
    // A null graph means the filter leaves it, so graph_ goes back to null; a null name is stored
    // as empty.
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override {
        graph_ = graph;  // not held: the graph holds the filter
        lstrcpynW(name_, name ? name : L"", MAX_FILTER_NAME);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }

    // Waits, inside the graph manager's building, until the test lets go;
    // then takes the file, so that the filter joins the graph and leaves it
    // only when the graph is released.
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR, const AM_MEDIA_TYPE*) override {
        // Opens the named manual-reset event, or creates it unset, so the test and the filter
        // share it by name; if neither works, Load returns at once.
        const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, standin::kReleaseEvent);
        if (release) {
            WaitForSingleObject(release, INFINITE);
            CloseHandle(release);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE*) override {
        if (name) *name = nullptr;
        return E_FAIL;
    }

private:
    ~BlockingSource() { --liveObjects; }
    std::atomic<ULONG> refs_{1};
    // Borrowed pointer: only QueryFilterInfo adds a reference, and that one is for its caller.
    IFilterGraph* graph_ = nullptr;
    wchar_t name_[MAX_FILTER_NAME] = {};
};

// The one class factory, a static object: AddRef and Release return fixed counts and never delete
// it.
class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Aggregation is refused. The filter starts with one reference, QueryInterface adds the
    // caller's, and the Release drops the creator's, so a failed QueryInterface deletes the filter
    // and a successful one leaves the caller as its only owner.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* filter = new (std::nothrow) BlockingSource();
        if (!filter) return E_OUTOFMEMORY;
        const HRESULT hr = filter->QueryInterface(iid, object);
        filter->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory factory;

}  // namespace

// Only CLSID_BlockingSource is served, through the static factory.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, standin::CLSID_BlockingSource)) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return liveObjects.load() == 0 ? S_OK : S_FALSE; }

// Lets a test that loaded the library check that every filter and enumerator has been released.
extern "C" LONG WINAPI BlockingSourceObjects() { return liveObjects.load(); }
