#pragma once
// Plain filters of the tests' own, for the graphs the overlay routing meets
// on Windows but this platform cannot build: a mixing renderer with two
// inputs, the newer and the classic Line 21 caption decoder, and a caption
// source. Each filter has the class id it stands in for and named pins; an
// input takes any type, an output offers one video type. The classic
// decoder can be registered under its class id, so the routing creates it.
#include "media/OverlayApi.h"

#include <string>
#include <vector>

#include "platform/ComPtr.h"

namespace fakefilters {

struct TPinShape {
    std::wstring Name;
    PIN_DIRECTION Direction;
};

// Alive objects of these fakes (filters, pins, enumerators, factories).
LONG LiveObjects();

// Enumerators for fake filters and pins, each with one reference: the given
// pins, and no media types (the upstream pin proposes).
IEnumPins* NewPinEnumerator(std::vector<platform::ComPtr<IPin>> pins);
IEnumMediaTypes* NewNoMediaTypes();

class FakeFilter final : public IBaseFilter {
public:
    FakeFilter(const CLSID& id, const std::vector<TPinShape>& pins);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override;
    HRESULT STDMETHODCALLTYPE Stop() override { return (state_ = State_Stopped, S_OK); }
    HRESULT STDMETHODCALLTYPE Pause() override { return (state_ = State_Paused, S_OK); }
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME) override { return (state_ = State_Running, S_OK); }
    HRESULT STDMETHODCALLTYPE GetState(DWORD, FILTER_STATE* state) override { return (*state = state_, S_OK); }
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override { return (*clock = nullptr, S_OK); }
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

    // The pin at `index`, borrowed.
    IPin* Pin(int index) const { return pins_[size_t(index)]; }
    // Inputs refuse every connection from now on.
    bool RefuseInputs = false;

private:
    ~FakeFilter();
    LONG references_ = 1;
    CLSID id_;
    std::vector<IPin*> pins_;  // owned; they count their references on the filter
    IFilterGraph* graph_ = nullptr;
    std::wstring name_;
    FILTER_STATE state_ = State_Stopped;
};

// A new filter (owned reference).
platform::ComPtr<FakeFilter> MakeFilter(const CLSID& id, const std::vector<TPinShape>& pins);
// The newer Line 21 decoder, the classic one (input "In", output "Out"), a
// caption source (output "Out") and a mixing renderer ("In0", "In1").
platform::ComPtr<FakeFilter> MakeLine21Decoder2();
platform::ComPtr<FakeFilter> MakeCaptionSource();
platform::ComPtr<FakeFilter> MakeMixingRenderer();

// Registers the classic Line 21 decoder for this process while alive; each
// one made gets `refuseInputs`.
class Line21Registration {
public:
    explicit Line21Registration(bool refuseInputs = false);
    ~Line21Registration();
    Line21Registration(const Line21Registration&) = delete;
    Line21Registration& operator=(const Line21Registration&) = delete;
    bool Ok() const { return cookie_ != 0; }
    int Made() const;

private:
    DWORD cookie_ = 0;
};

}  // namespace fakefilters
