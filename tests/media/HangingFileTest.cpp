// A file whose opening never returns: the graph component gives up on it
// after its limit, stays usable, and the next file plays on the same form.
#include "LeakMeter.h"
#include "Recorders.h"
#include "VideoFormFixture.h"
#include "media/SampleGrabber.h"
#include "standin/BlockingSource.h"
#include "ui/Picture.h"

#include <atomic>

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
    static int ThreadCount() { return zz::test::ProcessThreads(); }
    // Windows of this thread, top-level ones and their children.
    static int WindowCount() {
        int count = 0;
        EnumThreadWindows(GetCurrentThreadId(), CountWithChildren, reinterpret_cast<LPARAM>(&count));
        return count;
    }
    static BOOL CALLBACK CountOne(HWND, LPARAM count) { return ++*reinterpret_cast<int*>(count), TRUE; }
    static BOOL CALLBACK CountWithChildren(HWND top, LPARAM count) {
        CountOne(top, count);
        EnumChildWindows(top, CountOne, count);
        return TRUE;
    }
    static DWORD HandleCount() {
        DWORD count = 0;
        GetProcessHandleCount(GetCurrentProcess(), &count);
        return count;
    }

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

// What a given-up opening held (the graph's own threads, the rendering
// thread, their handles) is all let go once the stuck call returns, while
// the component stays switched off and the form goes on serving messages.
TEST_F(HangingFile, GivenUpOpeningLeavesNothingOnceItReturns) {
    ASSERT_TRUE(registration_.Ok());
    graph->RenderTimeoutMs = 1500;
    // One whole opening first, so that what the platform loads once and
    // keeps (libraries, its worker threads) is counted in the baseline.
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi({.width = 64, .height = 48})), S_OK);
    graph->SetActive(false);
    PumpFor(500);
    const int threads = ThreadCount();
    const DWORD handles = HandleCount();
    const int windows = WindowCount();

    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(WriteFile(L"damaged.zzhang", standin::FileBytes())), VFW_E_TIMEOUT);
    ASSERT_GE(StandInObjects(), 1) << "the platform did not open the file with the stand-in";
    EXPECT_GT(ThreadCount(), threads) << "the stuck opening holds a thread while it waits";

    SetEvent(release_.get());
    // The handle count reads 0 on some systems, which then judges nothing.
    const bool settled = PumpUntil(
        [&] { return ThreadCount() <= threads && HandleCount() <= handles && WindowCount() <= windows; }, 10000);
    EXPECT_TRUE(settled) << "threads " << threads << " -> " << ThreadCount() << ", handles " << handles << " -> "
                         << HandleCount() << ", windows " << windows << " -> " << WindowCount();
    EXPECT_EQ(StandInObjects(), 0);
    EXPECT_FALSE(graph->Active());
}

// The core stuck past the limit on a file the platform's parser would hang
// on too: once the core returns, the given-up opening goes no further, so
// the parser is never started and nothing of the opening stays behind.
TEST_F(HangingFile, GivenUpCoreOpeningIsNotFollowedByThePlatform) {
    ASSERT_TRUE(registration_.Ok());
    graph->RenderTimeoutMs = 1000;
    platform::UniqueKernelHandle coreRelease(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> limit{0};
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi({.width = 64, .height = 48})), S_OK);
    graph->SetActive(false);
    PumpFor(500);
    const int threads = ThreadCount();

    graph->DecoderOpener = [&](const std::wstring&, int timeoutMs, std::string& reason) {
        limit = timeoutMs;
        WaitForSingleObject(coreRelease.get(), INFINITE);
        reason = "opening the file took too long";
        return std::unique_ptr<zz::decode::TMediaDecoder>();
    };
    graph->SetActive(true);
    EXPECT_EQ(graph->RenderFile(WriteFile(L"damaged.zzhang", standin::FileBytes())), VFW_E_TIMEOUT);
    EXPECT_EQ(limit, 1000) << "the core is given the component's limit";
    EXPECT_GT(ThreadCount(), threads);
    SetEvent(coreRelease.get());
    PumpFor(1000);
    EXPECT_EQ(StandInObjects(), 0) << "the platform's parser was started after the opening was given up";
    EXPECT_TRUE(PumpUntil([&] { return ThreadCount() <= threads; }, 10000))
        << "threads " << threads << " -> " << ThreadCount();
}
