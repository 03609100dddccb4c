// The video window's routing through the overlay mixer: insertion with its
// undo, the colour key and the area that receives it.
#include "media/ConnectionLog.h"
#include "media/DSUtil.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"

namespace media {

// What the graph held when the insertion began, and what it added.
struct TDSVideoWindowEx2::TRoutingFilters {
    // Used for every add, remove, connect and disconnect during the insertion.
    platform::ComPtr<IGraphBuilder> Builder;
    // The mixing renderer found in the graph; its inputs are moved to the mixer, and it is removed
    // only once the whole insertion succeeded.
    platform::ComPtr<IBaseFilter> MixingRenderer;
    platform::ComPtr<IBaseFilter> ReplacedLine21;  // the newer caption decoder taken out of the path
    platform::ComPtr<IBaseFilter> AddedLine21;     // the classic one put in its place
    // Tells UndoInsertion whether this insertion added the mixer, so a mixer that was already
    // there is never removed.
    bool MixerAdded = false;
};

namespace {

CLSID ClassOf(IBaseFilter* filter) {
    // A failed query leaves GUID_NULL, which matches none of the classes searched for.
    CLSID id = GUID_NULL;
    filter->GetClassID(&id);
    return id;
}

PIN_DIRECTION DirectionOf(IPin* pin) {
    // A failed query counts the pin as an input.
    PIN_DIRECTION direction = PINDIR_INPUT;
    pin->QueryDirection(&direction);
    return direction;
}

platform::ComPtr<IPin> PinAt(IBaseFilter* filter, int index) {
    TPinList pins(filter);
    // Null when the filter has fewer pins than index + 1.
    return index < pins.Count() ? platform::ComPtr<IPin>(pins.Items(index)) : nullptr;
}

// Pins are listed afresh: the mixer adds an input each time one connects.
platform::ComPtr<IPin> FirstFreeInput(IBaseFilter* filter) {
    TPinList pins(filter);
    for (int i = 0; i < pins.Count(); ++i) {
        IPin* pin = pins.Items(i);
        if (DirectionOf(pin) == PINDIR_INPUT && !ConnectedPeer(pin)) return platform::ComPtr<IPin>(pin);
    }
    return nullptr;
}

// With a null peerOwner any connection in the given direction counts; otherwise the peer pin must
// belong to peerOwner.
bool AnyConnected(IBaseFilter* filter, PIN_DIRECTION direction, IBaseFilter* peerOwner) {
    TPinList pins(filter);
    for (int i = 0; i < pins.Count(); ++i) {
        IPin* pin = pins.Items(i);
        if (DirectionOf(pin) != direction) continue;
        const auto peer = ConnectedPeer(pin);
        if (!peer) continue;
        if (!peerOwner) return true;
        PIN_INFO info{};
        if (FAILED(peer->QueryPinInfo(&info)) || !info.pFilter) continue;
        const bool ours = info.pFilter == peerOwner;
        // The filter reference that QueryPinInfo adds is released before the result is used.
        info.pFilter->Release();
        if (ours) return true;
    }
    return false;
}

platform::ComPtr<IBaseFilter> AddNewFilter(IGraphBuilder* builder, const CLSID& id, const wchar_t* name, HRESULT& hr) {
    platform::ComPtr<IBaseFilter> filter;
    // hr reports the step that failed; on either failure null is returned and the created filter
    // is released with the local pointer.
    hr = CoCreateInstance(id, nullptr, CLSCTX_INPROC, IID_IBaseFilter, filter.putVoid());
    if (SUCCEEDED(hr)) hr = builder->AddFilter(filter.get(), name);
    return SUCCEEDED(hr) ? filter : nullptr;
}

}  // namespace

void TDSVideoWindowEx2::FindRoutingFilters(IFilterGraph* graph, TRoutingFilters& found) {
    TFilterList filters(graph);
    for (int i = 0; i < filters.Count(); ++i) {
        IBaseFilter* filter = filters.Items(i);
        const CLSID id = ClassOf(filter);
        // These write the members directly; when a class occurs more than once, the last one
        // listed wins.
        if (id == CLSID_OverlayMixer_) overlayMixer_ = platform::ComPtr<IBaseFilter>(filter);
        if (id == CLSID_VideoRenderer) graphRenderer_ = platform::ComPtr<IBaseFilter>(filter);
        if (id == CLSID_VideoMixingRenderer_) found.MixingRenderer = platform::ComPtr<IBaseFilter>(filter);
    }
}

// A mixer someone else put in is used only when it already feeds the renderer.
bool TDSVideoWindowEx2::MixerWiredToRenderer() const {
    // The mixer must feed graphRenderer_ on its output and have at least one connected input.
    return graphRenderer_ && AnyConnected(overlayMixer_.get(), PINDIR_OUTPUT, graphRenderer_.get()) &&
           AnyConnected(overlayMixer_.get(), PINDIR_INPUT, nullptr);
}

HRESULT TDSVideoWindowEx2::InsertOverlayMixer() {
    // Cleared first so a failed attempt leaves no filters from an earlier graph behind.
    overlayMixer_ = nullptr;
    graphRenderer_ = nullptr;
    overlayTried_ = true;
    const auto graph = filterGraph_ ? filterGraph_->Query<IFilterGraph>(IID_IFilterGraph) : nullptr;
    if (!graph) return E_FAIL;
    TRoutingFilters found;
    FindRoutingFilters(graph.get(), found);
    found.Builder = graph.as<IGraphBuilder>(IID_IGraphBuilder);
    if (!found.Builder) return E_NOINTERFACE;
    TConnectionLog log(found.Builder.get());
    // A mixer already in the graph is used as it is; nothing is connected, so the log has nothing
    // to undo.
    if (overlayMixer_) {
        if (!MixerWiredToRenderer()) {
            overlayMixer_ = nullptr;
            return E_FAIL;
        }
        const HRESULT hr = StartExclusiveMode();
        if (FAILED(hr)) overlayMixer_ = nullptr;
        return hr;
    }
    // Checked before the graph is touched: without a renderer there is
    // nothing to route into.
    if (!graphRenderer_) return E_FAIL;
    HRESULT hr = S_OK;
    overlayMixer_ = AddNewFilter(found.Builder.get(), CLSID_OverlayMixer_, L"Overlay Mixer", hr);
    if (FAILED(hr)) return hr;
    found.MixerAdded = true;
    const auto rendererInput = PinAt(graphRenderer_.get(), 0);
    // Upstream video moves to mixer inputs either from the mixing renderer or from the renderer's
    // first pin; the mixer's Output then feeds that pin.
    hr = found.MixingRenderer ? RerouteFromMixingRenderer(log, found) : RerouteFromRenderer(log, rendererInput.get());
    if (SUCCEEDED(hr)) {
        const auto output = [&] {
            platform::ComPtr<IPin> pin;
            overlayMixer_->FindPin(L"Output", pin.put());
            return pin;
        }();
        hr = log.Connect(output.get(), rendererInput.get());
    }
    if (SUCCEEDED(hr)) hr = StartExclusiveMode();
    if (FAILED(hr)) {
        // The log reconnects every link that was cut, so the graph plays as before.
        UndoInsertion(log, found);
        return hr;
    }
    // Removed only after success, so an undo could still reconnect them.
    if (found.ReplacedLine21) found.Builder->RemoveFilter(found.ReplacedLine21.get());
    if (found.MixingRenderer) found.Builder->RemoveFilter(found.MixingRenderer.get());
    return S_OK;
}

HRESULT TDSVideoWindowEx2::RerouteFromRenderer(TConnectionLog& log, IPin* rendererInput) {
    const auto upstream = ConnectedPeer(rendererInput);
    // The renderer had no video to reroute.
    if (!upstream) return VFW_E_NOT_CONNECTED;
    // Logged so UndoInsertion can reconnect it.
    log.Disconnect(upstream.get(), rendererInput);
    const auto input = FirstFreeInput(overlayMixer_.get());
    if (!input) return E_FAIL;
    return log.Connect(upstream.get(), input.get());
}

HRESULT TDSVideoWindowEx2::RerouteFromMixingRenderer(TConnectionLog& log, TRoutingFilters& found) {
    std::vector<platform::ComPtr<IPin>> upstreams;
    TPinList pins(found.MixingRenderer.get());
    for (int i = 0; i < pins.Count(); ++i) {
        const auto upstream = ConnectedPeer(pins.Items(i));
        // Inputs are taken in order up to the first unconnected one.
        if (!upstream) break;
        log.Disconnect(upstream.get(), pins.Items(i));
        upstreams.push_back(upstream);
    }
    // All inputs are disconnected before any is reconnected; each connection adds a new mixer
    // input, so a free one is searched for each source.
    for (platform::ComPtr<IPin> upstream : upstreams) {
        const auto input = FirstFreeInput(overlayMixer_.get());
        if (!input) return E_FAIL;
        if (OwnerClass(upstream.get()) == CLSID_Line21Decoder2_) {
            upstream = ReplaceLine21Decoder(log, upstream.get(), found);
            if (!upstream) return E_FAIL;
        }
        const HRESULT hr = log.Connect(upstream.get(), input.get());
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

// The mixer takes captions only from the classic Line 21 decoder: the newer
// one is taken out of the path and the classic one gets its source. Returns
// the classic decoder's output.
platform::ComPtr<IPin> TDSVideoWindowEx2::ReplaceLine21Decoder(TConnectionLog& log, IPin* decoderOutput,
                                                               TRoutingFilters& found) {
    PIN_INFO info{};
    if (FAILED(decoderOutput->QueryPinInfo(&info)) || !info.pFilter) return nullptr;
    // Adopts the reference QueryPinInfo added instead of adding another.
    found.ReplacedLine21 = platform::ComPtr<IBaseFilter>(info.pFilter, false);
    const auto decoderInput = PinAt(found.ReplacedLine21.get(), 0);
    const auto source = ConnectedPeer(decoderInput.get());
    if (!source) return nullptr;
    log.Disconnect(source.get(), decoderInput.get());
    HRESULT hr = S_OK;
    found.AddedLine21 = AddNewFilter(found.Builder.get(), CLSID_Line21Decoder_, L"Line21 Decoder", hr);
    if (FAILED(hr)) return nullptr;
    // The classic decoder's pin 0 is taken as its input and pin 1 as its output.
    if (FAILED(log.Connect(source.get(), PinAt(found.AddedLine21.get(), 0).get()))) return nullptr;
    return PinAt(found.AddedLine21.get(), 1);
}

HRESULT TDSVideoWindowEx2::StartExclusiveMode() {
    exclusiveMode_ = overlayMixer_.as<IDDrawExclModeVideo>(IID_IDDrawExclModeVideo_);
    if (!exclusiveMode_) return E_NOINTERFACE;
    // Adopts the new object's first reference. The callback gets the control's window handle;
    // WndProc turns kOverlayColorKeyMessage and kOverlaySizeMessage into OverlayColorKeyArrived
    // and OverlaySizeChanged.
    overlayCallback_ = platform::ComPtr<TOverlayCallback>(new TOverlayCallback(Handle()), false);
    const HRESULT hr = exclusiveMode_->SetCallbackInterface(overlayCallback_.get(), 0);
    if (FAILED(hr)) {
        // Detached so a mixer still holding the callback finds no control behind it.
        overlayCallback_->Detach();
        overlayCallback_ = nullptr;
        exclusiveMode_ = nullptr;
    }
    return hr;
}

void TDSVideoWindowEx2::UndoInsertion(TConnectionLog& log, const TRoutingFilters& found) {
    // Reconnects every logged link before filters leave the graph.
    log.Undo();
    if (found.AddedLine21) found.Builder->RemoveFilter(found.AddedLine21.get());
    // A mixer that will not leave stays known, so that deactivation still
    // stops and disconnects it.
    if (!found.MixerAdded || FAILED(found.Builder->RemoveFilter(overlayMixer_.get()))) return;
    overlayMixer_ = nullptr;
    if (!found.MixingRenderer) return;
    // The control's own renderer leaves, and the restored mixing renderer takes its place as
    // graphRenderer_ and as the window that videoWindow_ drives.
    found.Builder->RemoveFilter(rendererFilter_.get());
    graphRenderer_ = found.MixingRenderer;
    videoWindow_ = found.MixingRenderer.as<IVideoWindow>(IID_IVideoWindow);
}

void TDSVideoWindowEx2::DropOverlayCallback() {
    // Detached first: a mixer that ignores being told to forget the callback
    // finds nobody behind it.
    if (overlayCallback_) overlayCallback_->Detach();
    // The mixer is told to forget the callback only while exclusive mode is known.
    if (exclusiveMode_) exclusiveMode_->SetCallbackInterface(nullptr, 0);
    overlayCallback_ = nullptr;
}

void TDSVideoWindowEx2::RefreshColorKey() {
    if (!overlayActive_) return;
    rendererWindow_ = FindRendererWindow();
    if (!rendererWindow_) return;
    // Inserting after the control's handle puts the renderer's window directly behind the control,
    // so the overlay shows through the key-coloured area.
    SetWindowPos(rendererWindow_, Handle(), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
    const auto config = FirstMixerInputConfig(overlayMixer_.get());
    if (!config) return;
    COLORKEY key{CK_INDEX | CK_RGB, 0, 0xF000F, 0xF000F};
    DWORD color = 0;
    // If the query fails, the request's own HighColorValue is passed on.
    config->GetColorKey(&key, &color);
    OverlayColorKeyArrived(key.HighColorValue);
}

void TDSVideoWindowEx2::OverlayColorKeyArrived(COLORREF key) {
    colorKey_ = key;
    // Only notifies; PaintBackground uses colorKey_ on its next run.
    if (OnColorKeyChanged) OnColorKeyChanged(this);
}

void TDSVideoWindowEx2::OverlaySizeChanged() {
    // The mixer reported a new size: the key area is recomputed and repainted.
    ComputeOverlayRect();
    PaintBackground();
}

HRESULT TDSVideoWindowEx2::ComputeOverlayRect() {
    // All five parts of the overlay route must exist; E_FAIL stops PaintBackground from filling a
    // key area.
    if (!videoWindow_ || !rendererFilter_ || !exclusiveMode_ || !graphRenderer_ || !overlayMixer_) return E_FAIL;
    const TPictureRect client{0, 0, std::max(Width(), 0), std::max(Height(), 0)};
    TPictureRect area = client;
    if (aspectRatio_ == TRatioModes::rmLetterBox) {
        DWORD width = 0, height = 0, aspectX = 0, aspectY = 0;
        exclusiveMode_->GetNativeVideoProps(&width, &height, &aspectX, &aspectY);
        // Letter-box keeps the native X:Y proportions inside the client area; stretch and crop use
        // the whole client area.
        area = FitRectToAspect(client, {0, 0, static_cast<int>(aspectX), static_cast<int>(aspectY)});
    }
    overlayRect_ = RECT{area.Left, area.Top, area.Right, area.Bottom};
    return S_OK;
}

}  // namespace media
