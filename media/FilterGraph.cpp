#include "media/FilterGraph.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "media/DSUtil.h"
#include "media/VolumeMapping.h"
#include "ui/AppServices.h"

namespace media {

TFilterGraph::TFilterGraph(ui::TComponent* owner)
    : ui::TComponent(owner), notifyWindow_([this](UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
          return HandleBuildCall(msg, lp, result) || HandleNotifyMessage(msg, wp, lp, result);
      }) {}

TFilterGraph::~TFilterGraph() { SetActive(false); }

void TFilterGraph::Loaded() {
    if (AutoCreate) SetActive(true);
    ui::TComponent::Loaded();
}

void TFilterGraph::SetActive(bool value) {
    if (value == active_) return;
    if (value) Activate();
    else Deactivate();
}

void TFilterGraph::SetMode(TGraphMode mode) {
    if (mode == mode_) return;
    const bool wasActive = active_;
    SetActive(false);
    mode_ = mode;
    SetActive(wasActive);
}

// ------------------------------------------------------------ activation

void TFilterGraph::CreateGraphObjects() {
    // Every object is created before any is kept, so a refusal leaves the
    // component as it was: inactive, with no graph.
    platform::ComPtr<ICaptureGraphBuilder2> capture;
    platform::ComPtr<IDvdGraphBuilder> dvd;
    platform::ComPtr<IGraphBuilder> graph;
    switch (mode_) {
    case TGraphMode::gmNormal:
        CheckMediaResult(
            CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2, graph.putVoid()));
        break;
    case TGraphMode::gmCapture:
        CheckMediaResult(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_ICaptureGraphBuilder2, capture.putVoid()));
        CheckMediaResult(
            CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2, graph.putVoid()));
        capture->SetFiltergraph(graph.get());
        break;
    case TGraphMode::gmDVD:
        CheckMediaResult(CoCreateInstance(CLSID_DvdGraphBuilder, nullptr, CLSCTX_INPROC_SERVER, IID_IDvdGraphBuilder,
                                          dvd.putVoid()));
        CheckMediaResult(dvd->GetFiltergraph(graph.put()));
        if (!graph) CheckMediaResult(E_NOINTERFACE);
        break;
    }
    graphManager_ = std::move(graph);
    captureBuilder_ = std::move(capture);
    dvdBuilder_ = std::move(dvd);
}

void TFilterGraph::Activate() {
    CreateGraphObjects();
    active_ = true;
    ConnectEventWindow();
    SetGraphSite();
    SetGraphEdit(graphEdit_);
    OpenLog();
    InsertProviderFilters();
    if (OnActivate) OnActivate(this);
    BroadcastControl(TGraphControl::gcActive, 1);
}

void TFilterGraph::ConnectEventWindow() {
    mediaEvents_ = Query<IMediaEventEx>(IID_IMediaEventEx);
    if (!mediaEvents_) return;
    mediaEvents_->SetNotifyFlags(0);
    mediaEvents_->SetNotifyWindow(reinterpret_cast<OAHWND>(notifyWindow_.Handle()), WM_GRAPHNOTIFY,
                                  reinterpret_cast<LONG_PTR>(mediaEvents_.get()));
}

void TFilterGraph::SetGraphSite() {
    auto site = Query<IObjectWithSite>(IID_IObjectWithSite);
    if (!site) return;
    site_ = platform::ComPtr<GraphBuildSite>(new GraphBuildSite(notifyWindow_.Handle()), false);
    site->SetSite(static_cast<IAMGraphBuilderCallback*>(site_.get()));
}

void TFilterGraph::Deactivate() {
    BroadcastControl(TGraphControl::gcActive, 0);
    HaltBeforeRelease();
    if (site_) site_->Detach();
    site_ = nullptr;
    RemoveProviderFilters();
    if (mediaEvents_) {
        mediaEvents_->SetNotifyFlags(AM_MEDIAEVENT_NONOTIFY);
        mediaEvents_ = nullptr;
    }
    if (rotCookie_ != 0) {
        RevokeGraphFromROT(rotCookie_);
        rotCookie_ = 0;
    }
    CloseLog();
    graphManager_ = nullptr;
    captureBuilder_ = nullptr;
    dvdBuilder_ = nullptr;
    active_ = false;
}

// A graph released while it runs may still have its own worker threads on
// the filters taken out of it (Wine's graph crashes in its state polling
// then), and filters are only to be removed from a stopped graph. So the
// graph is stopped, and its state change waited for, before it goes. No
// observer hears of this stop: to them the graph is switched off.
void TFilterGraph::HaltBeforeRelease() {
    auto control = Query<IMediaControl>(IID_IMediaControl);
    if (!control) return;
    OAFilterState state = State_Running;
    if (control->GetState(0, &state) == S_OK && state == State_Stopped) return;
    control->Stop();
    // Bounded: a filter that never settles must not keep the player open.
    constexpr LONG kSettleMs = 2000;
    control->GetState(kSettleMs, &state);
}

// ------------------------------------------------------ registration, log

void TFilterGraph::SetGraphEdit(bool value) {
    graphEdit_ = value;
    if (!value) {
        if (rotCookie_ != 0) RevokeGraphFromROT(rotCookie_);
        rotCookie_ = 0;
        return;
    }
    if (rotCookie_ == 0 && active_ && graphManager_) {
        DWORD cookie = 0;
        if (SUCCEEDED(RegisterGraphInROT(graphManager_.get(), cookie))) rotCookie_ = cookie;
    }
}

void TFilterGraph::CloseLog() {
    if (graphManager_) graphManager_->SetLogFile(0);
    logStream_.reset();
}

void TFilterGraph::OpenLog() {
    if (!active_ || logFile_.empty()) return;
    platform::UniqueKernelHandle file(CreateFileW(logFile_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    if (FAILED(graphManager_->SetLogFile(reinterpret_cast<DWORD_PTR>(file.get())))) {
        graphManager_->SetLogFile(0);
        return;
    }
    logStream_ = std::move(file);
}

void TFilterGraph::SetLogFile(const std::wstring& name) {
    if (!active_) {
        logFile_ = name;
        return;
    }
    CloseLog();
    const std::wstring previous = logFile_;
    logFile_ = name;
    OpenLog();
    // A log that cannot be created or handed over is switched off and the
    // new name forgotten.
    if (!name.empty() && !logStream_) logFile_ = previous;
}

// -------------------------------------------------------------- playback

bool TFilterGraph::Play() {
    auto control = Query<IMediaControl>(IID_IMediaControl);
    if (!control) return false;
    BroadcastControl(TGraphControl::gcRun, 0);
    CheckMediaResult(control->Run());
    return true;
}

bool TFilterGraph::Pause() {
    auto control = Query<IMediaControl>(IID_IMediaControl);
    if (!control) return false;
    BroadcastControl(TGraphControl::gcPause, 0);
    return CheckMediaResult(control->Pause()) == S_OK;
}

bool TFilterGraph::Stop() {
    auto control = Query<IMediaControl>(IID_IMediaControl);
    if (!control) return false;
    BroadcastControl(TGraphControl::gcStop, 0);
    return CheckMediaResult(control->Stop()) == S_OK;
}

// ------------------------------------------------------------- rendering

// What one rendering thread shares with the component. Whichever of the two
// lets go last frees it: normally the component, after the thread has ended;
// for a graph the component gave up on, the thread, if its call ever returns.
struct TFilterGraph::RenderJob {
    // What the component held of a graph it gave up on. The log is closed
    // last: the graph may write to it until it is gone.
    platform::UniqueKernelHandle logStream;
    platform::ComPtr<ICaptureGraphBuilder2> captureBuilder;
    platform::ComPtr<IDvdGraphBuilder> dvdBuilder;
    platform::ComPtr<IMediaEventEx> mediaEvents;

    platform::ComPtr<IGraphBuilder> graph;
    std::wstring fileName;
    TDecoderOpener opener;
    int timeoutMs = 0;
    HRESULT result = E_FAIL;
    // Set when the component gives up: the thread then takes no further
    // step (a stuck core must not be followed by the platform's parsers,
    // which may hang on the same file) and lets go of everything at once.
    std::atomic<bool> givenUp{false};
};

namespace {

// The built-in source first, so that a file plays the same on every system;
// the platform's parsers for what the core cannot open or its filter cannot
// connect. A file in which the core finds no picture may hold one it cannot
// decode (an old AVI codec): the platform, which may know that codec, is
// asked first then, and the core's sound is the fallback.
HRESULT RenderEitherWay(IGraphBuilder* graph, const std::wstring& fileName, const TDecoderOpener& opener, int timeoutMs,
                        const std::atomic<bool>& givenUp) {
    std::unique_ptr<zz::decode::TMediaDecoder> decoder;
    if (opener) {
        std::string reason;
        decoder = opener(fileName, timeoutMs, reason);
    }
    if (givenUp) return VFW_E_TIMEOUT;
    if (decoder && decoder->HasVideo()) {
        const HRESULT hr = RenderBuiltIn(graph, std::move(decoder));
        if (SUCCEEDED(hr) || givenUp) return hr;
    }
    const HRESULT platform = graph->RenderFile(fileName.c_str(), nullptr);
    if (SUCCEEDED(platform) || !decoder || givenUp) return platform;
    const HRESULT hr = RenderBuiltIn(graph, std::move(decoder));
    return SUCCEEDED(hr) ? hr : platform;
}

}  // namespace

DWORD WINAPI TFilterGraph::RenderThread(void* param) {
    using Job = std::shared_ptr<RenderJob>;
    Job job = std::move(*static_cast<Job*>(param));
    delete static_cast<Job*>(param);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    job->result = RenderEitherWay(job->graph.get(), job->fileName, job->opener, job->timeoutMs, job->givenUp);
    // A graph given up on is released here, inside this thread's COM.
    job = nullptr;
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

namespace {

// Serves only what other threads send (the graph-building callbacks, and
// whatever the platform's filters send to windows of this thread), so that
// neither input nor timers start another command meanwhile.
bool WaitServingSentMessages(HANDLE thread, DWORD limitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= limitMs) return false;
        const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, limitMs - elapsed, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0) return true;
        if (woken != WAIT_OBJECT_0 + 1) return false;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace

HRESULT TFilterGraph::RenderFile(const std::wstring& fileName) {
    if (!graphManager_) return S_FALSE;
    BroadcastControl(TGraphControl::gcRendering, 0);
    auto job = std::make_shared<RenderJob>();
    job->graph = graphManager_;
    job->fileName = fileName;
    job->opener = DecoderOpener;
    job->timeoutMs = static_cast<int>(RenderTimeoutMs);
    auto* threadJob = new std::shared_ptr<RenderJob>(job);
    platform::UniqueKernelHandle thread(CreateThread(nullptr, 0, RenderThread, threadJob, 0, nullptr));
    if (!thread) {
        delete threadJob;
        CheckMediaResult(HRESULT_FROM_WIN32(GetLastError()));
    }
    if (!WaitServingSentMessages(thread.get(), RenderTimeoutMs)) {
        job->givenUp = true;
        AbandonGraph(*job);
        return VFW_E_TIMEOUT;
    }
    const HRESULT hr = CheckMediaResult(job->result);
    ReapplyPlaybackSettings();
    BroadcastControl(TGraphControl::gcRendered, 0);
    return hr;
}

// Switches off without a word to the graph: the rendering thread is still
// inside it and may hold its locks for ever, so any call could block this
// thread too. The linked components only drop their references, and the
// graph is released by the rendering thread if its call ever returns.
void TFilterGraph::AbandonGraph(RenderJob& job) {
    BroadcastControl(TGraphControl::gcActive, 0);
    if (site_) site_->Detach();
    site_ = nullptr;
    if (providers_) {
        for (IFilterProvider* provider : std::vector<IFilterProvider*>(*providers_))
            provider->FilterStage(TFilterStage::fsAfterRemove, 0);
    }
    if (rotCookie_ != 0) {
        RevokeGraphFromROT(rotCookie_);
        rotCookie_ = 0;
    }
    job.mediaEvents = std::move(mediaEvents_);
    job.logStream = std::move(logStream_);
    job.captureBuilder = std::move(captureBuilder_);
    job.dvdBuilder = std::move(dvdBuilder_);
    graphManager_ = nullptr;
    active_ = false;
}

void TFilterGraph::ReapplyPlaybackSettings() {
    SetVolume(volume_);
    SetBalance(balance_);
    SetRate(rate_);
}

void TFilterGraph::SetVolume(int value) {
    volume_ = std::clamp(value, 0, 10000);
    auto audio = Query<IBasicAudio>(IID_IBasicAudio);
    if (!audio) return;
    audio->put_Volume(linearVolume_ ? LinearToVolume(volume_) : volume_ - 10000);
}

void TFilterGraph::SetBalance(int value) {
    balance_ = std::clamp(value, -10000, 10000);
    auto audio = Query<IBasicAudio>(IID_IBasicAudio);
    if (!audio) return;
    audio->put_Balance(linearVolume_ ? LinearToBalance(balance_) : balance_);
}

void TFilterGraph::SetRate(double value) {
    rate_ = value;
    if (auto seeking = Query<IMediaSeeking>(IID_IMediaSeeking)) seeking->SetRate(rate_);
}

void TFilterGraph::SetLinearVolume(bool value) {
    if (value == linearVolume_) return;
    linearVolume_ = value;
    SetVolume(volume_);
    SetBalance(balance_);
}

// ------------------------------------------------------------ interfaces

HRESULT STDMETHODCALLTYPE TFilterGraph::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IServiceProvider)) {
        *object = static_cast<IServiceProvider*>(this);
        return S_OK;
    }
    if (IsEqualIID(iid, IID_IAMGraphBuilderCallback)) {
        *object = static_cast<IAMGraphBuilderCallback*>(this);
        return S_OK;
    }
    if (IsEqualIID(iid, IID_IAMFilterGraphCallback)) {
        *object = static_cast<IAMFilterGraphCallback*>(this);
        return S_OK;
    }
    if (!active_) return E_NOINTERFACE;
    return ForwardQuery(iid, object);
}

HRESULT TFilterGraph::ForwardQuery(REFIID iid, void** object) {
    HRESULT hr = E_NOINTERFACE;
    switch (mode_) {
    case TGraphMode::gmNormal: break;
    case TGraphMode::gmCapture:
        if (captureBuilder_) hr = captureBuilder_->QueryInterface(iid, object);
        break;
    case TGraphMode::gmDVD:
        if (dvdBuilder_) {
            hr = dvdBuilder_->QueryInterface(iid, object);
            if (FAILED(hr)) hr = dvdBuilder_->GetDvdInterface(iid, object);
        }
        break;
    }
    if (SUCCEEDED(hr)) return hr;
    *object = nullptr;
    return graphManager_ ? graphManager_->QueryInterface(iid, object) : E_NOINTERFACE;
}

// --------------------------------------------------------- linked parts

void TFilterGraph::AttachProvider(IFilterProvider* provider) {
    if (!providers_) providers_ = std::make_unique<std::vector<IFilterProvider*>>();
    providers_->push_back(provider);
    if (active_) InsertProviderFilter(provider);
}

void TFilterGraph::DetachProvider(IFilterProvider* provider) {
    if (!providers_) return;
    auto it = std::find(providers_->begin(), providers_->end(), provider);
    if (it == providers_->end()) return;
    providers_->erase(it);
    if (active_) RemoveProviderFilter(provider);
    if (providers_->empty()) providers_.reset();
}

void TFilterGraph::AttachObserver(IGraphObserver* observer) {
    if (!observers_) observers_ = std::make_unique<std::vector<IGraphObserver*>>();
    observers_->push_back(observer);
}

void TFilterGraph::DetachObserver(IGraphObserver* observer) {
    if (!observers_) return;
    std::erase(*observers_, observer);
    if (observers_->empty()) observers_.reset();
}

void TFilterGraph::InsertProviderFilter(IFilterProvider* provider) {
    provider->FilterStage(TFilterStage::fsBeforeAdd, 0);
    const std::wstring name = provider->ProviderName();
    platform::ComPtr<IBaseFilter> filter = provider->ProvidedFilter();
    if (graphManager_) graphManager_->AddFilter(filter.get(), name.c_str());
    provider->FilterStage(TFilterStage::fsAfterAdd, 0);
}

void TFilterGraph::RemoveProviderFilter(IFilterProvider* provider) {
    provider->FilterStage(TFilterStage::fsBeforeRemove, 0);
    platform::ComPtr<IBaseFilter> filter = provider->ProvidedFilter();
    if (graphManager_) graphManager_->RemoveFilter(filter.get());
    provider->FilterStage(TFilterStage::fsAfterRemove, 0);
}

void TFilterGraph::InsertProviderFilters() {
    if (!active_ || !providers_) return;
    for (IFilterProvider* provider : std::vector<IFilterProvider*>(*providers_)) InsertProviderFilter(provider);
}

void TFilterGraph::RemoveProviderFilters() {
    if (!active_ || !providers_) return;
    for (IFilterProvider* provider : std::vector<IFilterProvider*>(*providers_)) RemoveProviderFilter(provider);
}

void TFilterGraph::BroadcastGraphEvent(long event, LONG_PTR param1, LONG_PTR param2) {
    if (!observers_) return;
    const size_t count = observers_->size();
    for (size_t i = 0; i < count && observers_ && i < observers_->size(); ++i)
        (*observers_)[i]->ObserveGraphEvent(event, param1, param2);
}

void TFilterGraph::BroadcastControl(TGraphControl code, int param) {
    if (!observers_) return;
    const size_t count = observers_->size();
    for (size_t i = 0; i < count && observers_ && i < observers_->size(); ++i)
        (*observers_)[i]->ObserveControl(code, param);
}

}  // namespace media
