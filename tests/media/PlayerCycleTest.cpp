// The player's whole media composition (graph, video window, grabber, track
// bar on one form) going from one file to the next at the end of each, as
// continuous play does.
#include "MediaFixture.h"
#include "media/DSTrackBar.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"

using namespace media;

namespace {

struct PlayerCycle : MediaFixture {
    void SetUp() override {
        MediaFixture::SetUp();
        form = app_->CreateForm<HostForm>();
        form->SetClientSize(400, 300);
        graph = new TFilterGraph(form);
        video = new TDSVideoWindowEx2(form);
        video->SetName(L"VideoWin");
        video->SetParent(form);
        video->SetBounds(0, 0, 320, 240);
        video->SetFilterGraph(graph);
        grabber = new TSampleGrabber(form);
        grabber->SetFilterGraph(graph);
        track = new TDSTrackBar(form);
        track->SetParent(form);
        track->SetBounds(0, 250, 300, 20);
        track->SetFilterGraph(graph);
        form->Show();
    }
    void Start(const std::wstring& file) {
        graph->Stop();
        graph->SetActive(false);
        graph->SetActive(true);
        graph->RenderFile(file);
        graph->Play();
    }
    HostForm* form = nullptr;
    TFilterGraph* graph = nullptr;
    TDSVideoWindowEx2* video = nullptr;
    TSampleGrabber* grabber = nullptr;
    TDSTrackBar* track = nullptr;
};

}  // namespace

TEST_F(PlayerCycle, EveryFileOfAChainReportsItsEnd) {
    const std::wstring a = Avi({.frameCount = 5}, L"a.avi"), b = Avi({.frameCount = 5}, L"b.avi");
    int completions = 0;
    graph->OnGraphComplete = [&](ui::TComponent*, HRESULT, IBaseFilter*) { ++completions; };
    Start(a);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(PumpUntil([&] { return completions == n; }, 8000)) << "end of file " << n << " never came";
        Start(n % 2 ? b : a);
    }
    EXPECT_TRUE(shownErrors_.empty());
}
