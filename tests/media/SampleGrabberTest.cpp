#include <atomic>
#include <cstring>

#include "MediaFixture.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"
#include "media/SampleGrabber.h"

using namespace media;

namespace {

struct Grabber : MediaFixture {
    void SetUp() override {
        MediaFixture::SetUp();
        form = app_->CreateForm<HostForm>();
        graph = new TFilterGraph(form);
        video = new TDSVideoWindowEx2(form);
        video->SetName(L"VideoWin");
        video->SetParent(form);
        video->SetFilterGraph(graph);
        grabber = new TSampleGrabber(form);
        grabber->SetName(L"tvGrabber");
        grabber->SetFilterGraph(graph);
    }
    static DWORD GdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }
    // The section's memory from `from` to the end of its last page: the
    // platform hands out whole pages, zeroed, so a copy that ran past the
    // image shows here.
    static bool UntouchedFrom(const ui::TPicture& picture, size_t from) {
        DIBSECTION dib{};
        if (GetObjectW(picture.Bitmap(), sizeof(dib), &dib) != static_cast<int>(sizeof(dib))) return false;
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        const size_t end = (from + page - 1) / page * page;
        const auto* bytes = static_cast<const unsigned char*>(dib.dsBm.bmBits);
        for (size_t i = from; i < end; ++i)
            if (bytes[i] != 0) return false;
        return true;
    }
    HostForm* form = nullptr;
    TFilterGraph* graph = nullptr;
    TDSVideoWindowEx2* video = nullptr;
    TSampleGrabber* grabber = nullptr;
};

}  // namespace

TEST_F(Grabber, BitmapDuringPlaybackIsTheGeneratedFrame) {
    const testmedia::AviSpec clip{.width = 64, .height = 48};
    std::atomic<int> buffers{0};
    grabber->OnBuffer = [&](ui::TComponent*, double, void*, int) { ++buffers; };
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi(clip)), S_OK);
    graph->Play();
    ui::TPicture picture;
    ASSERT_TRUE(PumpUntil([&] { return grabber->GetBitmap(&picture); }, 5000));
    graph->Stop();

    DIBSECTION dib{};
    ASSERT_EQ(GetObjectW(picture.Bitmap(), sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
    EXPECT_EQ(dib.dsBmih.biWidth, 64);
    EXPECT_EQ(dib.dsBmih.biHeight, 48) << "bottom-up";
    EXPECT_EQ(dib.dsBmih.biBitCount, 24);
    const std::string expected = testmedia::FrameBytes(64, 48);
    ASSERT_EQ(dib.dsBmih.biSizeImage, expected.size());
    EXPECT_EQ(std::memcmp(dib.dsBm.bmBits, expected.data(), expected.size()), 0);
    EXPECT_GT(buffers.load(), 0) << "OnBuffer saw the frames";
}

TEST_F(Grabber, CallerBufferIsCopiedUpToTheImageSize) {
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi({.width = 32, .height = 8})), S_OK);
    std::string frame = testmedia::FrameBytes(32, 8) + std::string(50, '\x7F');
    ui::TPicture picture;
    ASSERT_TRUE(grabber->GetBitmap(&picture, frame.data(), static_cast<int>(frame.size())));
    DIBSECTION dib{};
    GetObjectW(picture.Bitmap(), sizeof(dib), &dib);
    EXPECT_EQ(std::memcmp(dib.dsBm.bmBits, frame.data(), 32 * 3 * 8), 0);
    EXPECT_TRUE(UntouchedFrom(picture, 32 * 3 * 8)) << "the 50 bytes beyond the image were copied";
    EXPECT_FALSE(grabber->GetBitmap(&picture, frame.data(), 0));
    EXPECT_FALSE(grabber->GetBitmap(nullptr));
}

TEST_F(Grabber, FailuresLeaveThePictureAndLeakNothing) {
    ui::TPicture picture;
    const DWORD before = GdiObjects();
    EXPECT_FALSE(grabber->GetBitmap(&picture)) << "inactive";
    graph->SetActive(true);
    EXPECT_FALSE(grabber->GetBitmap(&picture)) << "nothing rendered";
    ASSERT_EQ(graph->RenderFile(Wav()), S_OK);
    graph->Play();
    PumpFor(200);
    EXPECT_FALSE(grabber->GetBitmap(&picture)) << "audio only";
    graph->Stop();
    graph->SetActive(false);
    ASSERT_EQ(graph->Active(), false);
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    EXPECT_FALSE(grabber->GetBitmap(&picture)) << "no frame buffered before running";
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(GdiObjects(), before);
}
