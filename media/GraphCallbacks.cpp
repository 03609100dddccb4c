// The graph-building callbacks the graph manager reaches through its site,
// and the private service by which the component finds itself again.
#include "media/FilterGraph.h"
#include "media/GraphBuildSite.h"
#include "ui/AppServices.h"

namespace media {

namespace {

// Returns the named property as text. Any failed read, a non-BSTR value or a null BSTR gives an
// empty string. VariantClear frees the BSTR only after it has been copied.
std::wstring ReadBagString(IPropertyBag* bag, const wchar_t* name) {
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(bag->Read(name, &value, nullptr)) && value.vt == VT_BSTR && value.bstrVal) text = value.bstrVal;
    VariantClear(&value);
    return text;
}

// The graph component behind a pin: pin, filter, graph, private service.
TFilterGraph* GraphComponentOf(IPin* pin) {
    if (!pin) return nullptr;
    PIN_INFO pinInfo{};
    if (FAILED(pin->QueryPinInfo(&pinInfo)) || !pinInfo.pFilter) return nullptr;
    // The filter and graph pointers returned by QueryPinInfo and QueryFilterInfo carry a
    // reference, which these ComPtrs hold for the rest of the walk.
    platform::ComPtr<IBaseFilter> filter(pinInfo.pFilter, false);
    FILTER_INFO filterInfo{};
    if (FAILED(filter->QueryFilterInfo(&filterInfo)) || !filterInfo.pGraph) return nullptr;
    platform::ComPtr<IFilterGraph> graph(filterInfo.pGraph, false);
    auto services = graph.as<IServiceProvider>(IID_IServiceProvider);
    if (!services) return nullptr;
    void* self = nullptr;
    if (FAILED(services->QueryService(IID_IFilterGraphSelf, IID_IFilterGraphSelf, &self)) || !self) return nullptr;
    // The service hands the component back as its IServiceProvider base. The void pointer is
    // therefore cast to that base first and only then down to TFilterGraph, which keeps the
    // base-to-derived adjustment.
    return static_cast<TFilterGraph*>(static_cast<IServiceProvider*>(self));
}

}  // namespace

// ------------------------------------------------------------------ site

HRESULT STDMETHODCALLTYPE GraphBuildSite::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // IUnknown is answered through the IAMGraphBuilderCallback base, so every query for IUnknown
    // yields the same pointer.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IAMGraphBuilderCallback))
        *object = static_cast<IAMGraphBuilderCallback*>(this);
    else if (IsEqualIID(iid, IID_IAMFilterGraphCallback)) *object = static_cast<IAMFilterGraphCallback*>(this);
    else if (IsEqualIID(iid, IID_IServiceProvider)) *object = static_cast<IServiceProvider*>(this);
    else return E_NOINTERFACE;
    // Each successful query adds one reference, and a later Release balances it.
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE GraphBuildSite::Release() {
    const ULONG left = --refs_;
    // The destructor is private, so the last Release is the only way a site is freed.
    if (left == 0) delete this;
    return left;
}

HRESULT GraphBuildSite::Relay(std::function<HRESULT(TFilterGraph&)> call, HRESULT refusal) {
    // The message lives on this stack frame. That is enough because SendMessageW returns only
    // after the component's thread has handled it. The result starts as the refusal and changes
    // only if HandleBuildCall runs the call.
    GraphBuildCall message{this, std::move(call), refusal};
    // A component that is gone took its window along: the send fails and
    // the refusal stands.
    if (const HWND window = window_.load())
        SendMessageW(window, WM_GRAPHBUILDCALL, 0, reinterpret_cast<LPARAM>(&message));
    return message.result;
}

HRESULT STDMETHODCALLTYPE GraphBuildSite::SelectedFilter(IMoniker* moniker) {
    // When the component is gone the caller sees E_FAIL, so the filter is turned away;
    // CreatedFilter answers the same way.
    return Relay([moniker](TFilterGraph& graph) { return graph.SelectedFilter(moniker); }, E_FAIL);
}

HRESULT STDMETHODCALLTYPE GraphBuildSite::CreatedFilter(IBaseFilter* filter) {
    return Relay([filter](TFilterGraph& graph) { return graph.CreatedFilter(filter); }, E_FAIL);
}

HRESULT STDMETHODCALLTYPE GraphBuildSite::UnableToRender(IPin* pin) {
    // With no component to ask, the answer is S_FALSE.
    return Relay([pin](TFilterGraph& graph) { return graph.UnableToRender(pin); }, S_FALSE);
}

HRESULT STDMETHODCALLTYPE GraphBuildSite::QueryService(REFGUID service, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Capturing service, iid and object by reference works because Relay does not return before
    // the call has run.
    return Relay([&](TFilterGraph& graph) { return graph.QueryService(service, iid, object); }, E_NOINTERFACE);
}

// Runs a callback the site carried over, unless it comes from a site the
// component has let go of since.
bool TFilterGraph::HandleBuildCall(UINT msg, LPARAM lp, LRESULT& result) {
    if (msg != WM_GRAPHBUILDCALL) return false;
    auto* message = reinterpret_cast<GraphBuildCall*>(lp);
    result = 0;
    // A null message, or one from a site other than the current site_, is still reported as
    // handled but not run, so its sender keeps the refusal.
    if (!message || message->site != site_.get()) return true;
    try {
        message->result = message->call(*this);
    } catch (...) {
        // A throwing call leaves the refusal in place, and the exception does not leave the window
        // procedure.
        ui::app_services::HandleException(std::current_exception());
    }
    return true;
}

// ------------------------------------------------------------- callbacks

HRESULT STDMETHODCALLTYPE TFilterGraph::SelectedFilter(IMoniker* moniker) {
    // With no handler, every selected filter is accepted.
    if (!OnSelectedFilter) return S_OK;
    GUID classId = GUID_NULL;
    std::wstring friendlyName;
    platform::ComPtr<IPropertyBag> bag;
    // Details come from the moniker's property bag. Without a moniker or bag the handler still
    // runs, with GUID_NULL and an empty name.
    if (moniker && SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.putVoid())) && bag) {
        const std::wstring text = ReadBagString(bag.get(), L"CLSID");
        // A missing or unparsable CLSID string is reported as GUID_NULL.
        if (text.empty() || FAILED(CLSIDFromString(text.c_str(), &classId))) classId = GUID_NULL;
        friendlyName = ReadBagString(bag.get(), L"FriendlyName");
        // The bag is released before the handler runs.
        bag = nullptr;
    }
    return OnSelectedFilter(moniker, friendlyName, classId) ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE TFilterGraph::CreatedFilter(IBaseFilter* filter) {
    if (!OnCreatedFilter) return S_OK;
    GUID classId = GUID_NULL;
    // For a null filter the class ID stays GUID_NULL.
    if (filter) filter->GetClassID(&classId);
    return OnCreatedFilter(filter, classId) ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE TFilterGraph::UnableToRender(IPin* pin) {
    // The component is found again from the pin's own graph through the private service, not
    // through this.
    TFilterGraph* self = GraphComponentOf(pin);
    // S_FALSE when no component is found, when there is no handler, or when the handler declines;
    // S_OK only when it returns true.
    if (!self || !self->OnUnableToRender) return S_FALSE;
    return self->OnUnableToRender(pin) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TFilterGraph::QueryService(REFGUID service, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Only IID_IFilterGraphSelf, given as both service and interface, is answered. Anything else
    // gets E_NOINTERFACE with the out-pointer left null.
    if (!IsEqualGUID(service, IID_IFilterGraphSelf) || !IsEqualIID(iid, IID_IFilterGraphSelf)) return E_NOINTERFACE;
    *object = static_cast<IServiceProvider*>(this);
    return S_OK;
}

}  // namespace media
