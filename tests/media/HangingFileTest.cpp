// A file whose opening never returns: the graph component gives up on it
// after its limit, stays usable, and the next file plays on the same form.
#include "Recorders.h"
#include "VideoFormFixture.h"
#include "media/SampleGrabber.h"
#include "standin/BlockingSource.h"
#include "ui/Picture.h"

using namespace media;

namespace {

struct HangingFile : VideoFormFixture {
    void SetUp() override {
        VideoFormFixture::SetUp();
        grabber = new TSampleGrabber(form);
        grabber->SetFilterGraph(graph);
        release_.reset(CreateEventW(nullptr, TRUE, FALSE, standin::kReleaseEvent));
        ResetEvent(release_.get());
        // Held here too, so that its count stays readable when the platform
        // lets go of it.
        library_ = LoadLibraryW(standin::LibraryPath().c_str());
    }
    void TearDown() override {
        SetEvent(release_.get());
        VideoFormFixture::TearDown();
        if (library_) FreeLibrary(library_);
    }
    // Alive objects of the stand-in.
    LONG StandInObjects() const {
        void* entry = library_ ? reinterpret_cast<void*>(GetProcAddress(library_, "BlockingSourceObjects")) : nullptr;
        auto count = reinterpret_cast<standin::ObjectCountFn>(entry);
        return count ? count() : -1;
    }
    static DWORD WindowThread(HWND window) { return window ? GetWindowThreadProcessId(window, nullptr) : 0; }

    TSampleGrabber* grabber = nullptr;
    standin::Registration registration_;
    platform::UniqueKernelHandle release_;
    HMODULE library_ = nullptr;
};

}  // namespace

TEST_F(HangingFile, OpeningIsGivenUpAfterTheLimitAndTheNextFilePlays) {
    ASSERT_TRUE(registration_.Ok());
    Log log;
    RecordingObserver observer(log);
    graph->AttachObserver(&observer);
    graph->RenderTimeoutMs = 1500;
    graph->SetActive(true);
    log.clear();

    const DWORD start = GetTickCount();
    EXPECT_EQ(graph->RenderFile(WriteFile(L"damaged.zzhang", standin::FileBytes())), VFW_E_TIMEOUT);
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 1400u);
    EXPECT_LT(waited, 6000u) << "giving up must not wait on the stuck graph";
    ASSERT_GE(StandInObjects(), 1) << "the platform did not open the file with the stand-in";
    EXPECT_FALSE(graph->Active());
    EXPECT_EQ(log, (Log{"observer gcRendering 0", "observer gcActive 0"})) << "never reported as rendered";
    EXPECT_FALSE(graph->Query<IMediaControl>(IID_IMediaControl)) << "the stuck graph is let go";
    EXPECT_FALSE(graph->Play());
    EXPECT_TRUE(shownErrors_.empty());

    // The next file: a new graph, video on the form, frames through the
    // grabber, the renderer's window on this thread like the form.
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi({.width = 64, .height = 48})), S_OK);
    EXPECT_EQ(log.back(), "observer gcRendered 0");
    HWND renderer = FindWindowExW(form->Handle(), nullptr, nullptr, L"VideoWin");
    ASSERT_TRUE(renderer) << "the renderer's window sits on the form";
    EXPECT_EQ(WindowThread(renderer), GetCurrentThreadId());
    ASSERT_TRUE(graph->Play());
    ui::TPicture picture;
    EXPECT_TRUE(PumpUntil([&] { return grabber->GetBitmap(&picture); }, 5000));
    EXPECT_TRUE(IsWindowVisible(renderer));
    graph->Stop();
    graph->SetActive(false);

    // Once the stuck call returns, its own thread releases the graph it was
    // left with, stand-in and all.
    SetEvent(release_.get());
    EXPECT_TRUE(PumpUntil([&] { return StandInObjects() == 0; }, 10000)) << StandInObjects() << " left";
    graph->DetachObserver(&observer);
}

TEST_F(HangingFile, GraphBuildingCallbacksRunOnTheComponentsThread) {
    std::vector<DWORD> threads;
    graph->OnCreatedFilter = [&](IBaseFilter*, const GUID&) {
        threads.push_back(GetCurrentThreadId());
        return true;
    };
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    ASSERT_FALSE(threads.empty());
    for (DWORD thread : threads) EXPECT_EQ(thread, GetCurrentThreadId());
}
