#include <algorithm>
#include <optional>
#include <thread>

#include "FakeFilters.h"
#include "FakeOverlayMixer.h"
#include "VideoFormFixture.h"
#include "media/ConnectionLog.h"
#include "media/DSUtil.h"

using namespace media;

namespace {

std::wstring FilterName(IBaseFilter* filter) {
    FILTER_INFO info{};
    filter->QueryFilterInfo(&info);
    if (info.pGraph) info.pGraph->Release();
    return info.achName;
}

std::wstring PinName(IPin* pin) {
    PIN_INFO info{};
    pin->QueryPinInfo(&info);
    std::wstring name = info.pFilter ? FilterName(info.pFilter) : L"?";
    if (info.pFilter) info.pFilter->Release();
    return name + L"." + info.achName;
}

// Every connection of the graph as "output -> input", read straight from
// the pins, sorted.
std::vector<std::wstring> Connections(TFilterGraph* graph) {
    std::vector<std::wstring> out;
    const auto manager = graph->Query<IFilterGraph>(IID_IFilterGraph);
    TFilterList filters(manager.get());
    for (int f = 0; f < filters.Count(); ++f) {
        TPinList pins(filters.Items(f));
        for (int p = 0; p < pins.Count(); ++p) {
            PIN_DIRECTION direction;
            pins.Items(p)->QueryDirection(&direction);
            platform::ComPtr<IPin> peer;
            if (direction == PINDIR_OUTPUT && SUCCEEDED(pins.Items(p)->ConnectedTo(peer.put())))
                out.push_back(PinName(pins.Items(p)) + L" -> " + PinName(peer.get()));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::wstring> FilterNames(TFilterGraph* graph) {
    std::vector<std::wstring> out;
    const auto manager = graph->Query<IFilterGraph>(IID_IFilterGraph);
    TFilterList filters(manager.get());
    for (int f = 0; f < filters.Count(); ++f) out.push_back(FilterName(filters.Items(f)));
    std::sort(out.begin(), out.end());
    return out;
}

std::string Narrow(const std::vector<std::wstring>& lines) {
    std::string s;
    for (const auto& line : lines) {
        for (wchar_t c : line) s += static_cast<char>(c);
        s += "\n";
    }
    return s;
}

struct Overlay : VideoFormFixture {
    void AddControls() override { video->SetBounds(0, 0, 160, 120); }
    void TearDown() override {
        if (graph) graph->SetActive(false);
        VideoFormFixture::TearDown();
    }
    // The graph the platform builds for the clip, without any mixer: the
    // picture the routing must leave behind when it gives up.
    void RenderPlain() {
        graph->SetActive(true);
        ASSERT_EQ(graph->RenderFile(clip), S_OK);
        plain = Connections(graph);
        plainFilters = FilterNames(graph);
        graph->SetActive(false);
    }
    void RenderWithMixer() {
        graph->SetActive(true);
        ASSERT_EQ(graph->RenderFile(clip), S_OK);
    }
    IGraphBuilder* Builder() {
        if (!builder) builder = graph->Query<IGraphBuilder>(IID_IGraphBuilder);
        return builder.get();
    }
    platform::ComPtr<IPin> RendererInput() {
        TPinList pins(video->ProvidedFilter().get());
        return platform::ComPtr<IPin>(pins.Items(0));
    }
    void Add(IBaseFilter* filter, const wchar_t* name) { ASSERT_EQ(Builder()->AddFilter(filter, name), S_OK); }
    void Connect(IPin* output, IPin* input) { ASSERT_EQ(Builder()->Connect(output, input), S_OK); }
    // The graph a DVD-style build leaves: the decoder feeds a mixing
    // renderer's first input, captions reach its second through the newer
    // Line 21 decoder, and the video window's renderer stands unconnected.
    void BuildMixingRendererGraph() {
        graph->SetActive(true);
        ASSERT_EQ(graph->RenderFile(clip), S_OK);
        const auto input = RendererInput();
        const auto upstream = ConnectedPeer(input.get());
        ASSERT_TRUE(upstream);
        decoderOutput = PinName(upstream.get());
        upstream->Disconnect();
        input->Disconnect();
        mixing = fakefilters::MakeMixingRenderer();
        captions = fakefilters::MakeCaptionSource();
        line21v2 = fakefilters::MakeLine21Decoder2();
        Add(mixing.get(), L"Mixing Renderer");
        Add(captions.get(), L"Captions");
        Add(line21v2.get(), L"Line21 Decoder 2");
        Connect(upstream.get(), mixing->Pin(0));
        Connect(captions->Pin(0), line21v2->Pin(0));
        Connect(line21v2->Pin(1), mixing->Pin(1));
    }
    void DropGraph() {
        graph->SetActive(false);
        builder = nullptr;
        mixing = captions = line21v2 = nullptr;
    }
    std::wstring clip = Avi({.frameCount = 30});
    std::vector<std::wstring> plain, plainFilters;
    platform::ComPtr<IGraphBuilder> builder;
    platform::ComPtr<fakefilters::FakeFilter> mixing, captions, line21v2;
    std::wstring decoderOutput;
};

std::vector<std::wstring> Sorted(std::vector<std::wstring> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::wstring> Without(std::vector<std::wstring> lines, const std::vector<std::wstring>& gone) {
    for (const auto& line : gone) {
        const auto at = std::find(lines.begin(), lines.end(), line);
        if (at != lines.end()) lines.erase(at);
    }
    return lines;
}

}  // namespace

TEST_F(Overlay, MixerGoesBetweenTheDecoderAndTheRenderer) {
    RenderPlain();
    // Exactly one connection runs into the video window's renderer.
    const auto intoRenderer = std::find_if(plain.begin(), plain.end(),
                                           [](const std::wstring& c) { return c.find(L"-> VideoWin.") != c.npos; });
    ASSERT_NE(intoRenderer, plain.end()) << Narrow(plain);
    const std::wstring upstream = intoRenderer->substr(0, intoRenderer->find(L" -> "));
    const std::wstring rendererInput = intoRenderer->substr(intoRenderer->find(L" -> ") + 4);

    fakemixer::Registration registration;
    ASSERT_TRUE(registration.Ok());
    RenderWithMixer();
    EXPECT_TRUE(video->OverlayActive());
    EXPECT_TRUE(video->HasOverlayMixer());
    EXPECT_TRUE(video->Caps().CanOverlayGraphic());
    std::vector<std::wstring> expected = plain;
    expected.erase(std::find(expected.begin(), expected.end(), *intoRenderer));
    expected.push_back(upstream + L" -> Overlay Mixer.Input0");
    expected.push_back(L"Overlay Mixer.Output -> " + rendererInput);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Connections(graph), expected) << Narrow(Connections(graph));
    const auto mixer = registration.LastMixer();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->ConnectionsMade(),
              (std::vector<std::wstring>{L"Input0 <- " + upstream, L"Output -> " + rendererInput}));
    EXPECT_TRUE(mixer->Callback()) << "the overlay callback was handed over";
    EXPECT_EQ(registration.MixersMade(), 1);

    // Routing again finds the wired mixer: no second one, the same wiring,
    // only a new callback.
    const auto wired = Connections(graph);
    EXPECT_EQ(video->InsertOverlayMixer(), S_OK);
    EXPECT_EQ(registration.MixersMade(), 1);
    EXPECT_EQ(Connections(graph), wired);

    graph->SetActive(false);
    EXPECT_FALSE(mixer->Callback()) << "told to forget the callback when its filters left";
    EXPECT_FALSE(video->HasOverlayMixer());
}

// Each step that can refuse, refused in turn: the graph is afterwards
// exactly the plain one and still plays to its end.
TEST_F(Overlay, EveryRefusedStepIsUndone) {
    RenderPlain();
    const struct {
        const char* Step;
        fakemixer::TFaults Faults;
    } kCases[] = {
        {"inputs refuse the decoder", {.RefuseInputs = true}},
        {"output refuses the renderer", {.RefuseOutput = true}},
        {"no exclusive mode", {.NoExclusiveMode = true}},
        {"callback refused", {.RefuseCallback = true}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Step);
        {
            fakemixer::Registration registration(c.Faults);
            RenderWithMixer();
            EXPECT_EQ(registration.MixersMade(), 1);
            EXPECT_FALSE(video->OverlayActive());
            EXPECT_FALSE(video->HasOverlayMixer());
            EXPECT_EQ(Connections(graph), plain) << Narrow(Connections(graph));
            EXPECT_EQ(FilterNames(graph), plainFilters) << Narrow(FilterNames(graph));
            int completions = 0;
            graph->OnGraphComplete = [&](ui::TComponent*, HRESULT, IBaseFilter*) { ++completions; };
            ASSERT_TRUE(graph->Play());
            EXPECT_TRUE(PumpUntil([&] { return completions > 0; }, 15000)) << "plays to the end";
            graph->OnGraphComplete = nullptr;
            graph->SetActive(false);
        }
        EXPECT_EQ(fakemixer::LiveObjects(), 0) << "nothing of the mixer is left";
    }
}

// A mixer that will not leave the graph stays known to the window, so that
// deactivation still stops and disconnects it; the routing is undone all
// the same and nothing leaks.
TEST_F(Overlay, MixerThatCannotBeRemovedIsStillReleasedAtDeactivation) {
    RenderPlain();
    {
        fakemixer::Registration registration({.RefuseOutput = true, .RefuseLeaving = true});
        RenderWithMixer();
        EXPECT_FALSE(video->OverlayActive());
        EXPECT_TRUE(video->HasOverlayMixer());
        std::vector<std::wstring> withMixer = plainFilters;
        withMixer.push_back(L"Overlay Mixer");
        std::sort(withMixer.begin(), withMixer.end());
        EXPECT_EQ(FilterNames(graph), withMixer);
        EXPECT_EQ(Connections(graph), plain) << Narrow(Connections(graph));
        graph->SetActive(false);
        EXPECT_FALSE(video->HasOverlayMixer());
    }
    EXPECT_EQ(fakemixer::LiveObjects(), 0);
}

TEST_F(Overlay, ColorKeyIsReadAndTheRendererWindowGoesBehindTheControl) {
    fakemixer::Registration registration;
    RenderWithMixer();
    ASSERT_TRUE(video->OverlayActive());
    registration.LastMixer()->Key.HighColorValue = RGB(8, 0, 8);
    int changes = 0;
    video->OnColorKeyChanged = [&](ui::TComponent*) { ++changes; };
    video->RefreshColorKey();
    EXPECT_EQ(video->ColorKey(), RGB(8, 0, 8));
    EXPECT_EQ(changes, 1);
    HWND renderer = FindWindowExW(form->Handle(), nullptr, nullptr, L"VideoWin");
    ASSERT_TRUE(renderer);
    EXPECT_EQ(GetWindow(video->Handle(), GW_HWNDNEXT), renderer) << "right behind the control";
}

// The mixer calls from a thread of its own; the colour key and the new
// size reach the window on its own thread, and the key-coloured area is the
// letter-boxed picture: 16:9 in 160 x 120 is 160 x 90 at (0, 15).
TEST_F(Overlay, CallbacksFromAnotherThreadRepaintTheKeyArea) {
    fakemixer::Registration registration;
    RenderWithMixer();
    ASSERT_TRUE(video->OverlayActive());
    video->RefreshColorKey();
    graph->Play();
    const auto mixer = registration.LastMixer();
    int paints = 0;
    video->OnPaint = [&](ui::TComponent*) { ++paints; };
    DWORD callerThread = 0;
    std::thread caller([&] {
        callerThread = GetCurrentThreadId();
        mixer->FireColorKey(RGB(0, 0, 200));
        mixer->FireSize(640, 360);
    });
    caller.join();
    EXPECT_NE(callerThread, GetCurrentThreadId());
    ASSERT_TRUE(PumpUntil([&] { return video->ColorKey() == RGB(0, 0, 200) && paints > 0; }, 5000));
    const RECT expected{0, 15, 160, 105}, area = video->OverlayRect();
    EXPECT_TRUE(EqualRect(&area, &expected)) << area.left << "," << area.top << "," << area.right << "," << area.bottom;
    HDC dc = GetDC(video->Handle());
    EXPECT_EQ(GetPixel(dc, 80, 60) & 0xFFFFFF, RGB(0, 0, 200)) << "key inside";
    EXPECT_EQ(GetPixel(dc, 80, 15) & 0xFFFFFF, RGB(0, 0, 200)) << "first key row";
    EXPECT_EQ(GetPixel(dc, 80, 14) & 0xFFFFFF, 0u) << "bar above";
    EXPECT_EQ(GetPixel(dc, 80, 105) & 0xFFFFFF, 0u) << "bar below";
    ReleaseDC(video->Handle(), dc);
    graph->Stop();
}

// The mixer keeps the callback after the window told it to forget it and
// calls once the window is gone: the call reaches nobody.
TEST_F(Overlay, CallbackAfterTheWindowIsDestroyedReachesNobody) {
    fakemixer::Registration registration({.KeepCallback = true});
    RenderWithMixer();
    ASSERT_TRUE(video->OverlayActive());
    const auto mixer = registration.LastMixer();
    const auto held = mixer->Callback();
    ASSERT_TRUE(held);
    const HWND window = video->Handle();
    EXPECT_EQ(static_cast<TOverlayCallback*>(held.get())->Target(), window);
    delete video;
    video = nullptr;
    EXPECT_EQ(static_cast<TOverlayCallback*>(held.get())->Target(), nullptr) << "detached with the window";
    std::thread caller([&] {
        mixer->FireColorKey(RGB(1, 2, 3));
        mixer->FireSize(10, 10);
    });
    caller.join();
    PumpFor(100);
    graph->SetActive(false);
}

TEST_F(Overlay, AspectModeGoesToTheMixersFirstPin) {
    fakemixer::Registration registration;
    RenderWithMixer();
    ASSERT_TRUE(video->OverlayActive());
    video->SetAspectRatio(TRatioModes::rmCrop);
    video->SetAspectRatio(TRatioModes::rmStretched);
    EXPECT_EQ(registration.LastMixer()->AspectModes, (std::vector<LONG>{2, 0}));
    EXPECT_EQ(video->AspectRatio(), TRatioModes::rmStretched);
    EXPECT_EQ(video->ComputeOverlayRect(), S_OK);
    const RECT whole{0, 0, 160, 120}, area = video->OverlayRect();
    EXPECT_TRUE(EqualRect(&area, &whole)) << "stretch and crop key the whole client";
}

// Stand-ins: this platform has no mixing renderer that takes a caption
// stream and no Line 21 decoders, so the graph a DVD-style build leaves is
// made of the tests' own filters around the real decoder and renderer.
// Every stream of the mixing renderer moves to the mixer, captions through
// the classic decoder instead of the newer one, and the filters the mixer
// replaced leave the graph.
TEST_F(Overlay, MixingRendererStreamsAndCaptionsMoveToTheMixer) {
    BuildMixingRendererGraph();
    const auto before = Connections(graph);
    const auto filtersBefore = FilterNames(graph);
    const std::wstring rendererInput = PinName(RendererInput().get());
    {
        fakemixer::Registration registration;
        fakefilters::Line21Registration line21;
        ASSERT_TRUE(registration.Ok() && line21.Ok());
        ASSERT_EQ(video->InsertOverlayMixer(), S_OK);
        EXPECT_TRUE(video->HasOverlayMixer());
        EXPECT_EQ(line21.Made(), 1);
        auto expected =
            Without(before, {decoderOutput + L" -> Mixing Renderer.In0", L"Captions.Out -> Line21 Decoder 2.In",
                             L"Line21 Decoder 2.Out -> Mixing Renderer.In1"});
        expected.push_back(decoderOutput + L" -> Overlay Mixer.Input0");
        expected.push_back(L"Captions.Out -> Line21 Decoder.In");
        expected.push_back(L"Line21 Decoder.Out -> Overlay Mixer.Input1");
        expected.push_back(L"Overlay Mixer.Output -> " + rendererInput);
        EXPECT_EQ(Connections(graph), Sorted(expected)) << Narrow(Connections(graph));
        auto filters = Without(filtersBefore, {L"Mixing Renderer", L"Line21 Decoder 2"});
        filters.push_back(L"Overlay Mixer");
        filters.push_back(L"Line21 Decoder");
        EXPECT_EQ(FilterNames(graph), Sorted(filters)) << Narrow(FilterNames(graph));
        const auto mixer = registration.LastMixer();
        EXPECT_EQ(mixer->ConnectionsMade(),
                  (std::vector<std::wstring>{L"Input0 <- " + decoderOutput, L"Input1 <- Line21 Decoder.Out",
                                             L"Output -> " + rendererInput}));
        EXPECT_TRUE(mixer->Callback());
        DropGraph();
    }
    EXPECT_EQ(fakemixer::LiveObjects(), 0);
    EXPECT_EQ(fakefilters::LiveObjects(), 0);
}

// A refusal at any step of that re-routing puts every stream back on the
// mixing renderer and the newer caption decoder, takes out what was added,
// and adopts the mixing renderer in place of the control's own.
TEST_F(Overlay, RefusedMixingRendererReroutingIsUndone) {
    const struct {
        const char* Step;
        fakemixer::TFaults Faults;
        bool Line21Registered;
        bool Line21Refuses;
    } kCases[] = {
        {"mixer inputs refuse", {.RefuseInputs = true}, true, false},
        {"classic caption decoder missing", {}, false, false},
        {"classic caption decoder refuses the captions", {}, true, true},
        {"mixer output refuses the renderer", {.RefuseOutput = true}, true, false},
        {"callback refused", {.RefuseCallback = true}, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Step);
        BuildMixingRendererGraph();
        const auto before = Connections(graph);
        const auto filtersBefore = FilterNames(graph);
        {
            fakemixer::Registration registration(c.Faults);
            std::optional<fakefilters::Line21Registration> line21;
            if (c.Line21Registered) line21.emplace(c.Line21Refuses);
            EXPECT_TRUE(FAILED(video->InsertOverlayMixer()));
            EXPECT_FALSE(video->HasOverlayMixer());
            EXPECT_EQ(Connections(graph), before) << Narrow(Connections(graph));
            EXPECT_EQ(FilterNames(graph), Without(filtersBefore, {L"VideoWin"})) << Narrow(FilterNames(graph));
            DropGraph();
        }
        EXPECT_EQ(fakemixer::LiveObjects(), 0);
        EXPECT_EQ(fakefilters::LiveObjects(), 0);
    }
}

// A mixer someone else put in that does not feed the renderer is left
// alone: no second mixer, no callback, the graph unchanged.
TEST_F(Overlay, MixerPresentButNotWiredIsLeftAlone) {
    for (const bool inputWired : {false, true}) {
        SCOPED_TRACE(inputWired ? "fed by the decoder, output free" : "nothing connected");
        {
            graph->SetActive(true);
            ASSERT_EQ(graph->RenderFile(clip), S_OK);
            ASSERT_FALSE(video->HasOverlayMixer()) << "no mixer on this platform";
            fakemixer::Registration registration;
            platform::ComPtr<IBaseFilter> mixer;
            ASSERT_EQ(
                CoCreateInstance(CLSID_OverlayMixer_, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, mixer.putVoid()),
                S_OK);
            auto input = RendererInput();
            auto upstream = ConnectedPeer(input.get());
            ASSERT_TRUE(upstream);
            upstream->Disconnect();
            input->Disconnect();
            Add(mixer.get(), L"Overlay Mixer");
            const auto foreign = registration.LastMixer();
            if (inputWired) Connect(upstream.get(), TPinList(mixer.get()).Items(0));
            const auto before = Connections(graph);
            const auto filtersBefore = FilterNames(graph);
            const int made = registration.MixersMade();
            EXPECT_EQ(video->InsertOverlayMixer(), E_FAIL);
            EXPECT_EQ(registration.MixersMade(), made) << "no second mixer";
            EXPECT_FALSE(video->HasOverlayMixer());
            EXPECT_FALSE(foreign->Callback());
            EXPECT_EQ(Connections(graph), before) << Narrow(Connections(graph));
            EXPECT_EQ(FilterNames(graph), filtersBefore) << Narrow(FilterNames(graph));
            // The pins of the platform's filters go before their graph does.
            mixer = nullptr;
            input.reset();
            upstream.reset();
            DropGraph();
        }
        EXPECT_EQ(fakemixer::LiveObjects(), 0);
    }
}

// A file without video leaves the renderer unconnected: the mixer made for
// it goes again and the graph is the platform's own.
TEST_F(Overlay, FileWithoutVideoTakesTheMixerOutAgain) {
    const std::wstring tone = Wav();
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(tone), S_OK);
    const auto plainTone = Connections(graph);
    const auto plainToneFilters = FilterNames(graph);
    graph->SetActive(false);
    {
        fakemixer::Registration registration;
        graph->SetActive(true);
        ASSERT_EQ(graph->RenderFile(tone), S_OK);
        EXPECT_EQ(registration.MixersMade(), 1);
        EXPECT_FALSE(video->OverlayActive());
        EXPECT_FALSE(video->HasOverlayMixer());
        EXPECT_EQ(Connections(graph), plainTone) << Narrow(Connections(graph));
        EXPECT_EQ(FilterNames(graph), plainToneFilters) << Narrow(FilterNames(graph));
        DropGraph();
    }
    EXPECT_EQ(fakemixer::LiveObjects(), 0);
}

// The control goes while its graph is active with the mixer in it: the mixer
// is stopped and cut loose, the hardware gets the colours it had before the
// form's values went in, and the callback is taken back.
TEST_F(Overlay, DestroyingTheWindowWhileActiveReleasesTheMixer) {
    video->ColorControl()->SetBrightness(250);
    fakemixer::Registration registration;
    RenderWithMixer();
    ASSERT_TRUE(video->OverlayActive());
    const auto mixer = registration.LastMixer();
    ASSERT_EQ(mixer->Applied.back().lBrightness, 250) << "the form's value went in";
    const int stopsBefore = mixer->Stops;

    delete video;
    video = nullptr;
    EXPECT_GT(mixer->Stops, stopsBefore) << "stopped";
    // The fake's hardware started at 700, 9000, 3, 9500, 4, 2, on.
    const DDCOLORCONTROL last = mixer->Applied.back();
    EXPECT_EQ(last.lBrightness, 700);
    EXPECT_EQ(last.lContrast, 9000);
    EXPECT_EQ(last.lHue, 3);
    EXPECT_EQ(last.lSaturation, 9500);
    EXPECT_EQ(last.lSharpness, 4);
    EXPECT_EQ(last.lGamma, 2);
    EXPECT_EQ(last.lColorEnable, 1);
    EXPECT_FALSE(mixer->Callback());
    TPinList pins(static_cast<IBaseFilter*>(mixer.get()));
    for (int i = 0; i < pins.Count(); ++i) EXPECT_FALSE(ConnectedPeer(pins.Items(i))) << "pin " << i;
    const auto filters = FilterNames(graph);
    EXPECT_EQ(std::count(filters.begin(), filters.end(), L"VideoWin"), 0) << "its renderer left the graph";
    graph->SetActive(false);
}
