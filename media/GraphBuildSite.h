#pragma once
// The site a graph manager reaches the graph component through while it
// builds. The graph is built on a thread of its own, so the site carries each
// callback over to the component's thread by a sent message; once the
// component lets go of the graph (also of one whose building never came
// back), the site answers every later callback with a refusal itself.
#include "media/DirectShowApi.h"

#include <atomic>
#include <functional>

namespace media {

class TFilterGraph;

// Sent to the component's notification window; the parameter is a
// GraphBuildCall.
constexpr UINT WM_GRAPHBUILDCALL = WM_APP + 2;

class GraphBuildSite;

struct GraphBuildCall {
    GraphBuildSite* site;
    std::function<HRESULT(TFilterGraph&)> call;
    HRESULT result;  // holds the refusal until the component answers
};

class GraphBuildSite final : public IAMGraphBuilderCallback, public IAMFilterGraphCallback, public IServiceProvider {
public:
    explicit GraphBuildSite(HWND componentWindow) : window_(componentWindow) {}
    // Called on the component's thread; later callbacks are refused here.
    void Detach() { window_.store(nullptr); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE SelectedFilter(IMoniker* moniker) override;
    HRESULT STDMETHODCALLTYPE CreatedFilter(IBaseFilter* filter) override;
    HRESULT STDMETHODCALLTYPE UnableToRender(IPin* pin) override;
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** object) override;

private:
    ~GraphBuildSite() = default;
    HRESULT Relay(std::function<HRESULT(TFilterGraph&)> call, HRESULT refusal);

    std::atomic<ULONG> refs_{1};
    std::atomic<HWND> window_;
};

}  // namespace media
