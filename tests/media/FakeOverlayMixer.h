#pragma once
// An overlay mixer of the tests' own, registered in the test process under
// the platform mixer's class (the platform here has none): a filter with
// input pins that record what connects to them and answer the mixer pin
// configuration, an "Output" pin that connects to the renderer, and the
// exclusive-mode interface that takes the overlay callback. Each fault the
// routing must survive can be switched on.
#include "media/OverlayApi.h"

#include <atomic>
#include <string>
#include <vector>

#include "platform/ComPtr.h"

namespace fakemixer {

struct TFaults {
    bool RefuseInputs = false;      // input pins refuse every connection
    bool RefuseOutput = false;      // the output pin will not connect
    bool NoExclusiveMode = false;   // the exclusive-mode interface is missing
    bool RefuseCallback = false;    // SetCallbackInterface fails
    bool RefuseLeaving = false;     // the first attempt to take it out of the graph fails
    bool KeepCallback = false;      // ignores being told to forget the callback
    bool RefuseColorQuery = false;  // the colour controls cannot be read
};

class FakeMixer;

// Alive objects of the fake (filters, pins, factory).
LONG LiveObjects();

// Registers the fake under CLSID_OverlayMixer for this process while alive.
class Registration {
public:
    explicit Registration(const TFaults& faults = {});
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    bool Ok() const { return cookie_ != 0; }
    // The last mixer made (owned reference), or none.
    platform::ComPtr<FakeMixer> LastMixer() const;
    int MixersMade() const;

private:
    DWORD cookie_ = 0;
};

class FakeMixer : public IBaseFilter, public IDDrawExclModeVideo {
public:
    explicit FakeMixer(const TFaults& faults);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IBaseFilter
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD timeout, FILTER_STATE* state) override;
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* info) override;
    // IDDrawExclModeVideo
    HRESULT STDMETHODCALLTYPE SetDDrawObject(IDirectDraw*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDDrawObject(IDirectDraw**, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDDrawSurface(IDirectDrawSurface*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDDrawSurface(IDirectDrawSurface**, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDrawParameters(const RECT*, const RECT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetNativeVideoProps(DWORD* width, DWORD* height, DWORD* aspectX, DWORD* aspectY) override;
    HRESULT STDMETHODCALLTYPE SetCallbackInterface(IDDrawExclModeVideoCallback* callback, DWORD flags) override;

    // What the test sets and reads.
    DWORD AspectX = 16, AspectY = 9;
    DDCOLORCONTROL Hardware{};            // the overlay's current colours
    std::vector<DDCOLORCONTROL> Applied;  // every SetOverlaySurfaceColorControls
    std::vector<LONG> AspectModes;        // every SetAspectRatioMode
    int Stops = 0;                        // calls of Stop
    COLORKEY Key{CK_RGB, 0, 0x00100010, 0x00100010};
    const TFaults& Faults() const { return faults_; }
    // The callback the mixer holds now (owned reference), or none.
    platform::ComPtr<IDDrawExclModeVideoCallback> Callback();
    // Calls the held callback as the mixer would, on the calling thread.
    void FireColorKey(COLORREF color);
    void FireSize(DWORD width, DWORD height);
    // "<pin> <- <peer filter>.<peer pin>" for every connection made, in order.
    std::vector<std::wstring> ConnectionsMade() const;
    void NoteConnection(const std::wstring& text) { made_.push_back(text); }
    // Adds a fresh input pin when the last one got connected, as the mixer does.
    void InputConnected();
    IFilterGraph* Graph() const { return graph_; }

private:
    ~FakeMixer();
    std::atomic<ULONG> references_{1};
    TFaults faults_;
    // Owned: the pins count their references on the filter, as pins do, and
    // go with it. Inputs first, "Output" last.
    std::vector<IPin*> pins_;
    IFilterGraph* graph_ = nullptr;  // borrowed, as filters do
    std::wstring name_;
    FILTER_STATE state_ = State_Stopped;
    platform::ComPtr<IDDrawExclModeVideoCallback> callback_;
    CRITICAL_SECTION callbackLock_;
    std::vector<std::wstring> made_;
    bool refusedLeaving_ = false;
};

}  // namespace fakemixer
