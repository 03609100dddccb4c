// The player's whole media composition (graph, video window, grabber and
// track bar on one form) going from one file to the next at the end of each,
// as continuous play does, with a sound file between two videos.
#include "VideoFormFixture.h"
#include "media/DSTrackBar.h"
#include "media/SampleGrabber.h"
#include "ui/Picture.h"

using namespace media;

namespace {

struct PlayerCycle : VideoFormFixture {
    void AddControls() override {
        video->SetBounds(0, 0, 320, 240);
        track = new TDSTrackBar(form);
        track->SetParent(form);
        track->SetBounds(0, 250, 300, 20);
    }
    void SetUp() override {
        VideoFormFixture::SetUp();
        // As in the player: the grabber joins after the video window.
        grabber = new TSampleGrabber(form);
        grabber->SetFilterGraph(graph);
        track->SetFilterGraph(graph);
        graph->OnGraphComplete = [this](ui::TComponent*, HRESULT, IBaseFilter*) { ++completions; };
    }
    // What the player does for each entry.
    void Start(const std::wstring& file) {
        graph->Stop();
        if (graph->Active()) graph->SetActive(false);
        graph->SetActive(true);
        graph->RenderFile(file);
        graph->Play();
    }
    bool RendererShown() {
        HWND renderer = FindWindowExW(form->Handle(), nullptr, nullptr, L"VideoWin");
        return renderer && IsWindowVisible(renderer);
    }

    TSampleGrabber* grabber = nullptr;
    TDSTrackBar* track = nullptr;
    int completions = 0;
};

}  // namespace

TEST_F(PlayerCycle, EveryFileOfAChainEndsAndOnlyVideoShowsTheRenderer) {
    const std::wstring a = Avi({.frameCount = 5}, L"a.avi"), b = Avi({.frameCount = 5}, L"b.avi");
    const std::wstring tone = Wav({.milliseconds = 500});
    const std::vector<std::wstring> chain = {a, tone, b, a, tone};
    for (size_t n = 0; n < chain.size(); ++n) {
        Start(chain[n]);
        const bool isVideo = chain[n] != tone;
        ASSERT_TRUE(PumpUntil([&] { return completions == static_cast<int>(n) + 1; }, 8000))
            << "the end of file " << n + 1 << " never came";
        EXPECT_EQ(RendererShown(), isVideo) << "file " << n + 1;
        ui::TPicture frame;
        EXPECT_EQ(grabber->GetBitmap(&frame), isVideo) << "file " << n + 1;
    }
    graph->Stop();
    graph->SetActive(false);
    EXPECT_TRUE(shownErrors_.empty());
}
