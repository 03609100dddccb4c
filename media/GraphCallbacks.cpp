// The graph-building callbacks the graph manager reaches through its site,
// and the private service by which the component finds itself again.
#include "media/FilterGraph.h"

namespace media {

namespace {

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
    ui::ComPtr<IBaseFilter> filter(pinInfo.pFilter, false);
    FILTER_INFO filterInfo{};
    if (FAILED(filter->QueryFilterInfo(&filterInfo)) || !filterInfo.pGraph) return nullptr;
    ui::ComPtr<IFilterGraph> graph(filterInfo.pGraph, false);
    auto services = graph.as<IServiceProvider>(IID_IServiceProvider);
    if (!services) return nullptr;
    void* self = nullptr;
    if (FAILED(services->QueryService(IID_IFilterGraphSelf, IID_IFilterGraphSelf, &self)) || !self) return nullptr;
    return static_cast<TFilterGraph*>(static_cast<IServiceProvider*>(self));
}

}  // namespace

HRESULT STDMETHODCALLTYPE TFilterGraph::SelectedFilter(IMoniker* moniker) {
    if (!OnSelectedFilter) return S_OK;
    GUID classId = GUID_NULL;
    std::wstring friendlyName;
    ui::ComPtr<IPropertyBag> bag;
    if (moniker && SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.putVoid())) && bag) {
        const std::wstring text = ReadBagString(bag.get(), L"CLSID");
        if (text.empty() || FAILED(CLSIDFromString(text.c_str(), &classId))) classId = GUID_NULL;
        friendlyName = ReadBagString(bag.get(), L"FriendlyName");
        bag = nullptr;
    }
    return OnSelectedFilter(moniker, friendlyName, classId) ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE TFilterGraph::CreatedFilter(IBaseFilter* filter) {
    if (!OnCreatedFilter) return S_OK;
    GUID classId = GUID_NULL;
    if (filter) filter->GetClassID(&classId);
    return OnCreatedFilter(filter, classId) ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE TFilterGraph::UnableToRender(IPin* pin) {
    TFilterGraph* self = GraphComponentOf(pin);
    if (!self || !self->OnUnableToRender) return S_FALSE;
    return self->OnUnableToRender(pin) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TFilterGraph::QueryService(REFGUID service, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualGUID(service, IID_IFilterGraphSelf) || !IsEqualIID(iid, IID_IFilterGraphSelf)) return E_NOINTERFACE;
    *object = static_cast<IServiceProvider*>(this);
    return S_OK;
}

}  // namespace media
