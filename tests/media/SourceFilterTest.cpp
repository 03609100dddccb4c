// The built-in source filter in real graphs, fed by a stand-in decoder whose
// every frame and block is known: the times its samples carry, seeking,
// flushing, stopping while deliveries block, releasing during playback, and
// the choice between it and the platform's parsers in RenderFile.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "FakeDecoder.h"
#include "VideoFormFixture.h"
#include "media/BuiltInSource.h"
#include "media/SampleGrabber.h"
#include "media/SourceFilter.h"

using namespace media;

namespace {

constexpr double kFrameSeconds = 0.04;

struct Grabbed {
    double time;
    int frame;  // the first byte of the picture: the fake's frame number
};

struct SourceFilterTest : VideoFormFixture {
    void SetUp() override {
        VideoFormFixture::SetUp();
        grabber = new TSampleGrabber(form);
        grabber->SetFilterGraph(graph);
        grabber->OnBuffer = [this](ui::TComponent*, double time, void* buffer, int length) {
            std::lock_guard lock(mutex);
            if (grabbed.empty())
                firstPixels.assign(static_cast<unsigned char*>(buffer), static_cast<unsigned char*>(buffer) + length);
            grabbed.push_back({time, length > 0 ? static_cast<unsigned char*>(buffer)[0] : -1});
        };
        graph->OnGraphComplete = [this](ui::TComponent*, HRESULT, IBaseFilter*) { ++completions; };
        graph->DecoderOpener = [this](const std::wstring& path, int, std::string&) {
            ++opened;
            openedPath = path;
            auto decoder = std::make_unique<fake::Decoder>(shape);
            decoder_ = decoder.get();
            return std::unique_ptr<zz::decode::TMediaDecoder>(std::move(decoder));
        };
    }
    void TearDown() override {
        graph->SetActive(false);
        VideoFormFixture::TearDown();
    }

    std::vector<Grabbed> Frames() {
        std::lock_guard lock(mutex);
        return grabbed;
    }
    size_t FrameCount() {
        std::lock_guard lock(mutex);
        return grabbed.size();
    }
    void ForgetFrames() {
        std::lock_guard lock(mutex);
        grabbed.clear();
    }
    bool HoldsBuiltInSource() {
        auto filters = graph->Query<IFilterGraph>(IID_IFilterGraph);
        platform::ComPtr<IEnumFilters> list;
        if (!filters || FAILED(filters->EnumFilters(list.put()))) return false;
        platform::ComPtr<IBaseFilter> filter;
        while (list->Next(1, filter.put(), nullptr) == S_OK) {
            CLSID id{};
            if (SUCCEEDED(filter->GetClassID(&id)) && id == CLSID_ZiduzuzSource) return true;
        }
        return false;
    }
    void SeekTo(double seconds) {
        auto seeking = graph->Query<IMediaSeeking>(IID_IMediaSeeking);
        ASSERT_TRUE(seeking);
        LONGLONG position = static_cast<LONGLONG>(seconds * 10000000 + 0.5);
        ASSERT_HRESULT_SUCCEEDED(
            seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
    }
    // The frames seen must be `first`, `first` + 1, ... each at its own time
    // from the segment's start.
    void ExpectRun(const std::vector<Grabbed>& frames, int first, int count, double segmentStart) {
        ASSERT_EQ(frames.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frames[i].frame, first + i);
            EXPECT_NEAR(frames[i].time, (first + i) * kFrameSeconds - segmentStart, 1e-6);
        }
    }

    fake::ClipShape shape;
    TSampleGrabber* grabber = nullptr;
    std::mutex mutex;
    std::vector<Grabbed> grabbed;
    std::vector<unsigned char> firstPixels;  // of the first frame since ForgetFrames
    std::atomic<int> completions{0};
    std::atomic<int> opened{0};
    std::wstring openedPath;
    fake::Decoder* decoder_ = nullptr;  // owned by the filter
};

}  // namespace

TEST_F(SourceFilterTest, FileTheCoreOpensPlaysThroughItWithEveryFrameOnTime) {
    graph->SetActive(true);
    const std::wstring path = dir_.Path() + L"\\clip.fake";
    ASSERT_EQ(graph->RenderFile(path), S_OK);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openedPath, path);
    EXPECT_TRUE(HoldsBuiltInSource());
    auto seeking = graph->Query<IMediaSeeking>(IID_IMediaSeeking);
    ASSERT_TRUE(seeking);
    LONGLONG duration = 0;
    ASSERT_HRESULT_SUCCEEDED(seeking->GetDuration(&duration));
    EXPECT_EQ(duration, 25 * 400000);

    ASSERT_TRUE(graph->Play());
    ASSERT_TRUE(PumpUntil([&] { return completions > 0; }, 8000)) << FrameCount() << " frames";
    ExpectRun(Frames(), 0, 25, 0.0);
    ui::TPicture picture;
    EXPECT_TRUE(grabber->GetBitmap(&picture)) << "the grabber keeps the last frame for a snapshot";
}

TEST_F(SourceFilterTest, SeekLandsOnTheFrameAtThatTimeAndPlaysOnFromThere) {
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(dir_.Path() + L"\\clip.fake"), S_OK);
    graph->Pause();
    ASSERT_TRUE(PumpUntil([&] { return FrameCount() > 0; }, 5000));

    // Paused with a delivery blocked in the renderer: the seek flushes it.
    ForgetFrames();
    const DWORD start = GetTickCount();
    SeekTo(15 * kFrameSeconds);
    EXPECT_LT(GetTickCount() - start, 1000u) << "the flush frees the blocked delivery at once";
    ASSERT_TRUE(PumpUntil([&] { return FrameCount() > 0; }, 5000)) << "no frame after the seek";
    EXPECT_EQ(Frames().front().frame, 15);
    EXPECT_NEAR(Frames().front().time, 0.0, 1e-6);
    ASSERT_FALSE(decoder_->seeks.empty());
    EXPECT_EQ(decoder_->seeks.back(), 15 * 400000);

    ForgetFrames();
    SeekTo(20 * kFrameSeconds);
    ASSERT_TRUE(graph->Play());
    ASSERT_TRUE(PumpUntil([&] { return completions > 0; }, 8000));
    ExpectRun(Frames(), 20, 5, 20 * kFrameSeconds);
}

TEST_F(SourceFilterTest, StoppingNeverWaitsOnABlockedDeliveryOrRead) {
    struct Case {
        const char* name;
        int stallAfterFrame;
        bool run;
    };
    for (const Case& c : {Case{"paused: the renderer holds a delivery", -1, false},
                          Case{"running: the decoder waits for data", 3, true}}) {
        SCOPED_TRACE(c.name);
        shape.stallAfterFrame = c.stallAfterFrame;
        ForgetFrames();
        graph->SetActive(false);
        graph->SetActive(true);
        ASSERT_EQ(graph->RenderFile(dir_.Path() + L"\\clip.fake"), S_OK);
        if (c.run) graph->Play();
        else graph->Pause();
        ASSERT_TRUE(PumpUntil([&] { return FrameCount() > (c.run ? 3u : 0u); }, 5000));
        PumpFor(200);
        const DWORD start = GetTickCount();
        graph->Stop();
        auto control = graph->Query<IMediaControl>(IID_IMediaControl);
        OAFilterState state = State_Running;
        control->GetState(3000, &state);
        EXPECT_EQ(state, State_Stopped);
        EXPECT_LT(GetTickCount() - start, 1500u);
    }
    // After a stop, playing goes on from the frame shown.
    shape.stallAfterFrame = -1;
    graph->SetActive(false);
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(dir_.Path() + L"\\clip.fake"), S_OK);
    graph->Pause();
    ASSERT_TRUE(PumpUntil([&] { return FrameCount() > 0; }, 5000));
    graph->Stop();
    ForgetFrames();
    ASSERT_TRUE(graph->Play());
    ASSERT_TRUE(PumpUntil([&] { return completions > 0; }, 8000));
    ASSERT_FALSE(Frames().empty());
    EXPECT_EQ(Frames().front().frame, 0);
    EXPECT_EQ(Frames().back().frame, 24);
}

TEST_F(SourceFilterTest, GraphReleasedWhilePlayingLetsTheSourceGo) {
    const int before = fake::Alive();
    // Through the component: switched off in the middle of playback.
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(dir_.Path() + L"\\clip.fake"), S_OK);
    ASSERT_TRUE(graph->Play());
    ASSERT_TRUE(PumpUntil([&] { return FrameCount() > 2; }, 5000));
    graph->SetActive(false);
    EXPECT_TRUE(PumpUntil([&] { return fake::Alive() == before; }, 5000)) << "the filter and decoder stay behind";

    // A bare graph let go while running, never stopped.
    platform::ComPtr<IGraphBuilder> bare;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, bare.putVoid()));
    fake::ClipShape longer = shape;
    longer.frames = 500;
    ASSERT_HRESULT_SUCCEEDED(RenderBuiltIn(bare.get(), std::make_unique<fake::Decoder>(longer)));
    platform::ComPtr<IMediaControl> control;
    bare->QueryInterface(IID_IMediaControl, control.putVoid());
    ASSERT_TRUE(control);
    control->Run();
    PumpFor(300);
    control = nullptr;
    bare = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return fake::Alive() == before; }, 5000)) << "the running source stays behind";
}

TEST_F(SourceFilterTest, FileTheCoreCannotOpenGoesToThePlatform) {
    graph->DecoderOpener = [this](const std::wstring&, int, std::string& reason) {
        ++opened;
        reason = "not ours";
        return std::unique_ptr<zz::decode::TMediaDecoder>();
    };
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi({.width = 64, .height = 48})), S_OK);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(HoldsBuiltInSource());
    ASSERT_TRUE(graph->Play());
    EXPECT_TRUE(PumpUntil([&] { return FrameCount() > 0; }, 5000)) << "the platform's chain plays";
}

TEST_F(SourceFilterTest, BuiltInOpeningHonoursTheLimit) {
    graph->RenderTimeoutMs = 1000;
    std::atomic<int> limit{0};
    graph->DecoderOpener = [&](const std::wstring&, int timeoutMs, std::string&) {
        limit = timeoutMs;
        Sleep(3000);
        return std::unique_ptr<zz::decode::TMediaDecoder>();
    };
    graph->SetActive(true);
    const DWORD start = GetTickCount();
    EXPECT_EQ(graph->RenderFile(dir_.Path() + L"\\slow.fake"), VFW_E_TIMEOUT);
    EXPECT_LT(GetTickCount() - start, 2500u);
    EXPECT_EQ(limit, 1000) << "the core is given the same limit";
    EXPECT_FALSE(graph->Active());
    PumpFor(2500);  // the opener returns before the fixture goes
}

// The real core on clips of the host's ffmpeg: the built-in path opens them,
// the duration is the container's, and after a seek into frame 30 the first
// picture through the sample grabber is the host's decoding of that frame.
TEST_F(SourceFilterTest, RealClipsSeekToTheFrameTheHostDecodesThere) {
    graph->DecoderOpener = DefaultDecoderOpener();
    for (const char* clip : {"h264.mp4", "vp9.webm"}) {
        SCOPED_TRACE(clip);
        const std::string path = std::string(ZZ_MEDIA_CLIPS) + "/" + clip;
        std::ifstream file(path + ".f30.rgb", std::ios::binary);
        const std::vector<unsigned char> reference{std::istreambuf_iterator<char>(file), {}};
        ASSERT_EQ(reference.size(), 176u * 100 * 3);
        graph->SetActive(false);
        graph->SetActive(true);
        ASSERT_EQ(graph->RenderFile(std::wstring(path.begin(), path.end())), S_OK);
        EXPECT_TRUE(HoldsBuiltInSource());
        auto seeking = graph->Query<IMediaSeeking>(IID_IMediaSeeking);
        ASSERT_TRUE(seeking);
        LONGLONG duration = 0;
        seeking->GetDuration(&duration);
        EXPECT_NEAR(duration / 1e7, 2.0, 0.05) << "the container's two seconds";
        graph->Pause();
        ASSERT_TRUE(PumpUntil([&] { return FrameCount() > 0; }, 8000));
        ForgetFrames();
        // Half a frame in: the WebM's pictures start 14 ms late on the file's
        // time line (its sound begins before zero), and the frame shown is
        // the one whose interval holds the time, where the host's -ss 1.2
        // takes the first frame from 1.2 s on.
        SeekTo(1.22);
        ASSERT_TRUE(PumpUntil([&] { return FrameCount() > 0; }, 8000)) << "no frame after the seek";
        std::vector<unsigned char> shown;
        {
            std::lock_guard lock(mutex);
            shown = firstPixels;
        }
        ASSERT_EQ(shown.size(), reference.size()) << "176 x 100 RGB24 rows, no padding";
        // Bottom-up rows against the host's top-down ones; both convert with
        // swscale, so a small difference is allowed for rounding.
        const size_t row = 176 * 3;
        long long total = 0;
        int worst = 0;
        for (size_t y = 0; y < 100; ++y)
            for (size_t x = 0; x < row; ++x) {
                const int d = std::abs(int(shown[(99 - y) * row + x]) - int(reference[y * row + x]));
                total += d;
                worst = std::max(worst, d);
            }
        EXPECT_LE(double(total) / reference.size(), 3.0) << "mean difference; worst " << worst;
        graph->Stop();
        ForgetFrames();
    }
}

// A file in which the core finds only sound may hold a picture in a codec it
// lacks: the platform plays such a file when it can, the core otherwise.
TEST_F(SourceFilterTest, SoundOnlyForTheCoreGoesToThePlatformFirst) {
    shape.video = false;
    shape.audio = true;
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi({.width = 64, .height = 48})), S_OK);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(HoldsBuiltInSource()) << "the platform shows the picture the core cannot decode";
    ASSERT_TRUE(graph->Play());
    EXPECT_TRUE(PumpUntil([&] { return FrameCount() > 0; }, 5000));
    graph->Stop();

    graph->SetActive(false);
    graph->SetActive(true);
    EXPECT_EQ(graph->RenderFile(WriteFile(L"sound.fake", std::string(4096, '\x07'))), S_OK);
    EXPECT_TRUE(HoldsBuiltInSource()) << "the platform cannot open it: the core's sound plays";
}
