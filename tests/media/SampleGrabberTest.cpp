#include <atomic>
#include <cstring>

#include "LeakMeter.h"
#include "MediaFixture.h"
#include "media/DSUtil.h"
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

// An upstream output pin that offers the grabber one fixed media type and
// nothing else: it lets a test connect the grabber with a format that no
// real source of the platform produces.
class FixedTypeSource : public IPin {
public:
    explicit FixedTypeSource(const AM_MEDIA_TYPE& mt) : mt_(mt) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPin) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Lives on the test's stack, longer than any connection to it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE Disconnect() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin**) override { return VFW_E_NOT_CONNECTED; }
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE*) override { return VFW_E_NOT_CONNECTED; }
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override {
        *info = PIN_INFO{};
        info->dir = PINDIR_OUTPUT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* dir) override {
        *dir = PINDIR_OUTPUT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    // Offers the type to the pin, as a source's Connect would.
    HRESULT ConnectTo(IPin* input) { return input->ReceiveConnection(this, &mt_); }

private:
    AM_MEDIA_TYPE mt_;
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
    // The first video shown makes what the windows keep for their life
    // (their fonts, made when first drawn).
    graph->SetActive(true);
    ASSERT_EQ(graph->RenderFile(Avi()), S_OK);
    PumpFor(200);
    graph->SetActive(false);
    zz::test::LeakMeter meter;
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
    meter.Sample();
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(meter.NothingLeft(false));
}

// A format may declare more image bytes than its width, height and bit count
// give; the section holds only the latter, and a caller's long buffer may not
// be copied beyond it.
TEST_F(Grabber, DeclaredImageSizeBeyondTheSectionIsNotCopied) {
    const int trueSize = 32 * 3 * 8;  // 32 pixels of 3 bytes (a row already a multiple of 4), 8 rows
    BYTE format[88] = {};             // the video-info block: two rectangles, rates, time, then the header
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(format + 48);
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 32;
    header->biHeight = 8;
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biSizeImage = trueSize + 1000;
    AM_MEDIA_TYPE mt{};
    mt.majortype = MEDIATYPE_Video;
    mt.subtype = MEDIASUBTYPE_RGB24;
    mt.bFixedSizeSamples = TRUE;
    mt.lSampleSize = trueSize + 1000;
    mt.formattype = FORMAT_VideoInfo;
    mt.cbFormat = sizeof(format);
    mt.pbFormat = format;
    FixedTypeSource source(mt);

    graph->SetActive(true);
    TPinList pins(grabber->ProvidedFilter().get());
    ASSERT_GT(pins.Count(), 0);
    ASSERT_EQ(source.ConnectTo(pins.Items(0)), S_OK);
    std::string frame = testmedia::FrameBytes(32, 8) + std::string(1000, '\x7F');
    ui::TPicture picture;
    const bool made = grabber->GetBitmap(&picture, frame.data(), static_cast<int>(frame.size()));
    if (made) {
        DIBSECTION dib{};
        EXPECT_EQ(GetObjectW(picture.Bitmap(), sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
        EXPECT_EQ(dib.dsBm.bmWidthBytes * dib.dsBm.bmHeight, trueSize) << "the section follows width, height and bits";
        EXPECT_EQ(std::memcmp(dib.dsBm.bmBits, frame.data(), trueSize), 0);
        EXPECT_TRUE(UntouchedFrom(picture, trueSize));
    }
    graph->SetActive(false);  // lets go of the source before it goes
    ASSERT_TRUE(made);
}
