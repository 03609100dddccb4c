// Media engine figures: a frame capture against a plain copy of the same
// bytes, and one file cycle through the components against the same steps
// written directly against DirectShow.
#include "BenchSupport.h"
#include "media/DirectShowApi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestMedia.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"
#include "ui/Application.h"
#include "ui/Form.h"

using namespace bench;

namespace {

// Adds nothing to the form; main creates it with the application, and it owns the graph, video
// window and grabber components made with it as owner. Its handle also takes the direct program's
// graph events and renderer window.
class HostForm : public ui::TForm {
public:
    explicit HostForm(ui::TComponent* owner) : ui::TForm(owner) {}
};

// Dispatches every message already queued for this thread without waiting, so the renderer's
// window and graph notifications are handled while the caller polls.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The temp path from GetTempPathW ends in a backslash, so the name is appended directly. Any
// existing file of that name is replaced.
std::wstring WriteTemp(const wchar_t* name, const std::string& bytes) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(h);
    return path;
}

// Asks only for the size, passing a null buffer. Any result but S_OK, or a size of zero, counts as
// no frame yet.
bool FrameBuffered(ISampleGrabber* grabber) {
    long size = 0;
    return grabber->GetCurrentBuffer(&size, nullptr) == S_OK && size > 0;
}

// Pumps between checks so the graph can proceed. On the 5 s limit it returns without saying so,
// and that time lands in the first-frame phase.
void WaitForFrame(ISampleGrabber* grabber) {
    const DWORD start = GetTickCount();
    while (!FrameBuffered(grabber) && GetTickCount() - start < 5000) {
        Pump();
        Sleep(1);
    }
}

// Times of the phases of one file cycle, in milliseconds.
enum Phase { kActivate, kRender, kFirstFrame, kStop, kDeactivate, kPhaseCount };
// Indexed by Phase, so the order must follow the enum.
const char* const kPhaseNames[kPhaseCount] = {"activate", "render", "first frame", "stop", "deactivate"};
using PhaseTimes = std::vector<double>;

// Each End stores the time since construction or since the previous End in that phase's slot, so
// phases are consecutive slices. Made at 100 ms, End(kActivate) at 103 and End(kRender) at 130
// give 3 and 27 ms. A phase never ended stays 0.
class PhaseClock {
public:
    // Resets the caller's vector to kPhaseCount zeros, so a vector reused across cycles holds no
    // earlier values.
    explicit PhaseClock(PhaseTimes& times) : times_(times), last_(NowMs()) { times_.assign(kPhaseCount, 0); }
    void End(Phase phase) {
        const double now = NowMs();
        times_[phase] = now - last_;
        last_ = now;
    }

private:
    // A reference: the vector must outlive the clock.
    PhaseTimes& times_;
    double last_;
};

// The same steps as the components take, without them: the graph with its
// events sent to a window, the classic renderer and the grabber inserted
// before the file is rendered, the renderer's window attached as the video
// control does it (owner, styles, place, caption, message drain, pending
// messages processed, auto-show), and both filters taken out again.
void DirectCycle(const std::wstring& file, HWND owner, PhaseTimes& times) {
    // The clock starts before anything is created, so graph and filter creation count as
    // activation.
    PhaseClock clock(times);
    platform::ComPtr<IGraphBuilder> graph;
    // Asked for IFilterGraph2 but held as IGraphBuilder, which IFilterGraph2 derives from.
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2, graph.putVoid());
    auto events = graph.as<IMediaEventEx>(IID_IMediaEventEx);
    // Graph events are posted to the owner as WM_APP + 1 messages, which Pump dispatches.
    events->SetNotifyWindow(reinterpret_cast<OAHWND>(owner), WM_APP + 1, 0);
    platform::ComPtr<IBaseFilter> renderer, grabberFilter;
    CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, renderer.putVoid());
    CoCreateInstance(media::CLSID_SampleGrabber, nullptr, CLSCTX_INPROC, IID_IBaseFilter, grabberFilter.putVoid());
    // Both filters are in the graph before RenderFile, so rendering can connect through them.
    // Their names are the ones main gives the components.
    graph->AddFilter(renderer.get(), L"VideoWin");
    graph->AddFilter(grabberFilter.get(), L"tvGrabber");
    auto grabber = grabberFilter.as<ISampleGrabber>(IID_ISampleGrabber);
    // The grabber accepts only 24-bit RGB video, so the rendered chain must deliver that format to
    // it.
    AM_MEDIA_TYPE mt{};
    mt.majortype = MEDIATYPE_Video;
    mt.subtype = MEDIASUBTYPE_RGB24;
    mt.formattype = FORMAT_VideoInfo;
    mt.bFixedSizeSamples = TRUE;
    mt.lSampleSize = 1;
    grabber->SetMediaType(&mt);
    // Buffering samples is what lets FrameBuffered see the first frame.
    grabber->SetBufferSamples(TRUE);
    clock.End(kActivate);
    graph->RenderFile(file.c_str(), nullptr);
    auto window = renderer.as<IVideoWindow>(IID_IVideoWindow);
    window->put_Owner(reinterpret_cast<OAHWND>(owner));
    window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS);
    window->put_WindowStyleEx(0);
    window->SetWindowPosition(0, 0, 320, 240);
    BSTR caption = SysAllocString(L"VideoWin");
    window->put_Caption(caption);
    SysFreeString(caption);
    window->put_MessageDrain(reinterpret_cast<OAHWND>(owner));
    Pump();
    window->put_AutoShow(OATRUE);
    clock.End(kRender);
    auto control = graph.as<IMediaControl>(IID_IMediaControl);
    control->Run();
    // Run returns before any frame arrives; the first-frame phase ends when the grabber's buffer
    // fills or after 5 s.
    WaitForFrame(grabber.get());
    clock.End(kFirstFrame);
    control->Stop();
    clock.End(kStop);
    // Notifications are switched off before the filters are removed, so teardown posts no further
    // event messages to the owner.
    events->SetNotifyFlags(AM_MEDIAEVENT_NONOTIFY);
    graph->RemoveFilter(renderer.get());
    graph->RemoveFilter(grabberFilter.get());
    // Releasing every interface, graph last, falls inside the deactivate phase, so release costs
    // are timed too.
    events = nullptr;
    control = nullptr;
    window = nullptr;
    grabber = nullptr;
    renderer = nullptr;
    grabberFilter = nullptr;
    graph = nullptr;
    clock.End(kDeactivate);
}

// FILETIME counts 100 ns units, so dividing by 10000 gives milliseconds: 25,000,000 units is 2500
// ms. The figure covers all threads of the process, the graph's streaming threads included.
double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
}

// Drains every queued event with a zero timeout, freeing each one's parameters. It reports whether
// EC_COMPLETE was among them; other events are dropped.
bool CompletionQueued(IMediaEvent* events) {
    long code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    bool complete = false;
    while (events->GetEvent(&code, &param1, &param2, 0) == S_OK) {
        events->FreeEventParams(code, param1, param2);
        complete = complete || code == EC_COMPLETE;
    }
    return complete;
}

// Gives up after 30 s without reporting it. The DWORD subtraction stays correct across
// GetTickCount wrapping.
template <typename Done>
void PumpUntil(Done done) {
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < 30000) {
        Pump();
        Sleep(5);
    }
}

// CPU time of the process while the clip plays to its end through the same
// renderer and grabber, the renderer's window of the control's size showing
// the whole (stretched) picture.
double DirectPlaybackCpuMs(const std::wstring& file, HWND owner, SIZE pane) {
    // Unlike DirectCycle, no media type is set on the grabber and no notify window is given.
    // Completion is found by polling IMediaEvent.
    platform::ComPtr<IGraphBuilder> graph;
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2, graph.putVoid());
    platform::ComPtr<IBaseFilter> renderer, grabberFilter;
    CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, renderer.putVoid());
    CoCreateInstance(media::CLSID_SampleGrabber, nullptr, CLSCTX_INPROC, IID_IBaseFilter, grabberFilter.putVoid());
    graph->AddFilter(renderer.get(), L"VideoWin");
    graph->AddFilter(grabberFilter.get(), L"tvGrabber");
    grabberFilter.as<ISampleGrabber>(IID_ISampleGrabber)->SetBufferSamples(TRUE);
    graph->RenderFile(file.c_str(), nullptr);
    auto window = renderer.as<IVideoWindow>(IID_IVideoWindow);
    window->put_Owner(reinterpret_cast<OAHWND>(owner));
    window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS);
    // The window is the control's pane size, so the renderer stretches the picture to fill it.
    window->SetWindowPosition(0, 0, pane.cx, pane.cy);
    window->put_AutoShow(OATRUE);
    auto events = graph.as<IMediaEvent>(IID_IMediaEvent);
    auto control = graph.as<IMediaControl>(IID_IMediaControl);
    // CPU is counted only from Run to completion; building the graph is not timed.
    const double start = ProcessCpuMs();
    control->Run();
    PumpUntil([&] { return CompletionQueued(events.get()); });
    const double used = ProcessCpuMs() - start;
    control->Stop();
    // Detaches the renderer's window from the form before the interfaces are released at return.
    window->put_Visible(OAFALSE);
    window->put_Owner(0);
    return used;
}

// Medians of the whole cycle and of each phase over the runs.
struct CycleFigures {
    double total = 0;
    // Indexed by Phase.
    double phases[kPhaseCount] = {};
};

// Each run is timed whole and by phase, and each gets its own median, so the total need not equal
// the sum of the phase medians. Totals of 10, 12 and 30 ms give 12.
CycleFigures MeasureCycles(int runs, const std::function<void(PhaseTimes&)>& cycle) {
    std::vector<double> totals;
    std::vector<double> phases[kPhaseCount];
    // Reused across runs; the PhaseClock inside each cycle zero-fills it.
    PhaseTimes times;
    for (int i = 0; i < runs; ++i) {
        const double start = NowMs();
        cycle(times);
        totals.push_back(NowMs() - start);
        for (int p = 0; p < kPhaseCount; ++p) phases[p].push_back(times[p]);
    }
    CycleFigures figures;
    figures.total = Median(totals);
    for (int p = 0; p < kPhaseCount; ++p) figures.phases[p] = Median(phases[p]);
    return figures;
}

}  // namespace

int main() {
    ui::TApplication app;
    app.Initialize();
    auto* form = app.CreateForm<HostForm>();
    form->SetClientSize(640, 480);
    // The components share the form as owner and the graph. The names match the filter names
    // DirectCycle uses.
    auto* graph = new media::TFilterGraph(form);
    auto* video = new media::TDSVideoWindowEx2(form);
    video->SetName(L"VideoWin");
    video->SetParent(form);
    video->SetFilterGraph(graph);
    auto* grabber = new media::TSampleGrabber(form);
    grabber->SetName(L"tvGrabber");
    grabber->SetFilterGraph(graph);
    form->Show();

    // Frame capture of a full-HD frame.
    const std::wstring big =
        WriteTemp(L"zz-bench-1080.avi",
                  testmedia::AviBytes(
                      {.width = 1920, .height = 1080, .framesPerSecond = 1, .frameCount = 3, .withAudio = false}));
    // Pausing cues a frame that the grabber buffers; the loop waits up to 10 s for GetBitmap to
    // succeed before timing starts.
    graph->SetActive(true);
    graph->RenderFile(big);
    graph->Pause();
    ui::TPicture picture;
    const DWORD start = GetTickCount();
    while (!grabber->GetBitmap(&picture) && GetTickCount() - start < 10000) {
        Pump();
        Sleep(5);
    }
    const std::string frame = testmedia::FrameBytes(1920, 1080);
    const int runs = 30;
    // Each run after the wait captures the frame already buffered.
    const double capture = MedianMilliseconds(runs, [&] { grabber->GetBitmap(&picture); });
    // The baseline allocates a buffer of the frame's size on every run as well as copying into it.
    const double copy = MedianMilliseconds(runs, [&] {
        std::vector<char> target(frame.size());
        std::memcpy(target.data(), frame.data(), frame.size());
        // The volatile read keeps the copy from being optimised away.
        volatile char sink = target[target.size() / 2];
        (void)sink;
    });
    graph->Stop();
    graph->SetActive(false);
    std::printf("GetBitmap 1920x1080x24 (%zu bytes): %.3f ms; plain copy: %.3f ms; ratio %.2f (goal <= 2)\n",
                frame.size(), capture, copy, capture / copy);

    // One file cycle: activate, render, run to the first frame, stop,
    // deactivate.
    const std::wstring clip = WriteTemp(L"zz-bench-cycle.avi", testmedia::AviBytes({.width = 320, .height = 240}));
    // Divided by three rounds: 5 cycles per path per round.
    const int cycles = 15;
    auto componentCycle = [&](PhaseTimes& times) {
        PhaseClock clock(times);
        graph->SetActive(true);
        clock.End(kActivate);
        graph->RenderFile(clip);
        clock.End(kRender);
        graph->Play();
        platform::ComPtr<ISampleGrabber> sg;
        grabber->QueryInterface(IID_ISampleGrabber, sg.putVoid());
        WaitForFrame(sg.get());
        clock.End(kFirstFrame);
        graph->Stop();
        clock.End(kStop);
        graph->SetActive(false);
        clock.End(kDeactivate);
    };
    auto directCycle = [&](PhaseTimes& times) { DirectCycle(clip, form->Handle(), times); };
    PhaseTimes warmUp;
    // Each path's first cycle is discarded, so one-time loading costs stay out of the figures.
    componentCycle(warmUp);  // warm up both paths once
    directCycle(warmUp);
    // Alternated rounds, so a busy moment of the machine falls on both; the
    // round with the median ratio is reported.
    struct Round {
        CycleFigures viaComponents, direct;
        double Ratio() const { return viaComponents.total / direct.total; }
    };
    std::vector<Round> rounds;
    for (int round = 0; round < 3; ++round)
        rounds.push_back({MeasureCycles(cycles / 3, componentCycle), MeasureCycles(cycles / 3, directCycle)});
    // With three rounds, rounds[1] has the median ratio. Both paths' figures come from that same
    // round, not from independent medians.
    std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.Ratio() < b.Ratio(); });
    const CycleFigures& viaComponents = rounds[1].viaComponents;
    const CycleFigures& direct = rounds[1].direct;
    std::printf("File cycle through the components: %.2f ms; direct DirectShow: %.2f ms; ratio %.2f (goal <= 1.1)\n",
                viaComponents.total, direct.total, rounds[1].Ratio());
    for (int p = 0; p < kPhaseCount; ++p)
        std::printf("  %-12s components %7.2f ms  direct %7.2f ms\n", kPhaseNames[p], viaComponents.phases[p],
                    direct.phases[p]);

    // Playing a 720p clip to its end: the control letter-boxes 16:9 into its
    // 4:3 pane through the renderer's rectangles and clips the renderer's
    // window to the picture; the direct program lets the renderer stretch.
    const std::wstring hd =
        WriteTemp(L"zz-bench-720.avi",
                  testmedia::AviBytes(
                      {.width = 1280, .height = 720, .framesPerSecond = 10, .frameCount = 30, .withAudio = false}));
    // componentPlayback waits for the count to rise above its value before Play, so completions
    // from earlier runs do not end the wait.
    int completions = 0;
    graph->OnGraphComplete = [&](ui::TComponent*, HRESULT, IBaseFilter*) { ++completions; };
    auto componentPlayback = [&] {
        graph->SetActive(true);
        graph->RenderFile(hd);
        const int before = completions;
        const double start = ProcessCpuMs();
        graph->Play();
        PumpUntil([&] { return completions > before; });
        const double used = ProcessCpuMs() - start;
        graph->Stop();
        graph->SetActive(false);
        return used;
    };
    // Read from the video control, so the direct renderer's window gets the same size.
    const SIZE pane{video->Width(), video->Height()};
    auto directPlayback = [&] { return DirectPlaybackCpuMs(hd, form->Handle(), pane); };
    std::vector<double> playbackRatios;
    std::vector<double> viaControl, viaDirect;
    for (int round = 0; round < 3; ++round) {
        viaControl.push_back(componentPlayback());
        viaDirect.push_back(directPlayback());
        // The printed ratio is the median of per-round ratios, not the ratio of the two medians.
        playbackRatios.push_back(viaControl.back() / viaDirect.back());
    }
    // Read after the last playback round.
    const RECT boxed = video->PictureRect();
    std::printf(
        "Playing 1280x720 to the end (3 s), CPU: letter-boxed control %.0f ms (picture %ldx%ld in %ldx%ld); "
        "direct DirectShow %.0f ms; ratio %.2f (goal <= 1.10)\n",
        Median(viaControl), boxed.right - boxed.left, boxed.bottom - boxed.top, pane.cx, pane.cy, Median(viaDirect),
        Median(playbackRatios));
    // Removes the three temp clips written above.
    DeleteFileW(big.c_str());
    DeleteFileW(clip.c_str());
    DeleteFileW(hd.c_str());
    return 0;
}
