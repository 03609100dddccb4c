#include <algorithm>
#include <thread>

#include "FakeOverlayMixer.h"
#include "VideoFormFixture.h"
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
    std::wstring clip = Avi({.frameCount = 30});
    std::vector<std::wstring> plain, plainFilters;
};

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
