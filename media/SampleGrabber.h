#pragma once
// The platform's sample grabber in a linked graph: frames of the video pass
// through it in the configured format, it keeps a copy of the latest one,
// and GetBitmap turns that copy into a DIB section.
#include "media/DirectShowApi.h"

#include <functional>
#include <mutex>

#include "media/GraphLinks.h"
#include "media/MediaType.h"
#include "ui/Component.h"
#include "ui/Picture.h"

namespace media {

class TFilterGraph;

// Runs on the graph's streaming thread: it must not touch GUI objects.
using TOnBuffer = std::function<void(ui::TComponent* sender, double SampleTime, void* pBuffer, int BufferLen)>;

class TSampleGrabber : public ui::TComponent, public IFilterProvider, public ISampleGrabberCB {
public:
    // Raises EAssertionFailed when the platform has no sample grabber.
    explicit TSampleGrabber(ui::TComponent* owner);
    ~TSampleGrabber() override;

    // Whether the platform can make the grabber filter: qedit.dll, which
    // holds it, is deprecated and may be missing or disabled.
    static bool Available();

    TFilterGraph* FilterGraph() const { return filterGraph_; }
    void SetFilterGraph(TFilterGraph* graph);
    // Takes effect at the next activation of the linked graph.
    TMediaType& MediaType() { return mediaType_; }
    TOnBuffer OnBuffer;

    // The latest buffered frame, or a caller's frame buffer, as a DIB section
    // with the connected stream's geometry; the picture owns it on success.
    // False (and the picture unchanged) on any failure.
    bool GetBitmap(ui::TPicture* bitmap);
    bool GetBitmap(ui::TPicture* bitmap, const void* buffer, int bufferLen);

    // Not reference counted: the owner governs the lifetime, and the filter
    // lets go of the callback when it leaves the graph.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SampleCB(double sampleTime, IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE BufferCB(double sampleTime, BYTE* buffer, long bufferLen) override;

    platform::ComPtr<IBaseFilter> ProvidedFilter() override { return grabberFilter_; }
    std::wstring ProviderName() override { return Name(); }
    void FilterStage(TFilterStage stage, int param) override;

protected:
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    void ApplyMediaType();
    void StopAndDisconnect();

    TFilterGraph* filterGraph_ = nullptr;
    TMediaType mediaType_;
    platform::ComPtr<IBaseFilter> grabberFilter_;
    platform::ComPtr<ISampleGrabber> grabberControl_;
    platform::ComPtr<IPin> inputPin_;
    platform::ComPtr<IPin> outputPin_;
    std::mutex callbackLock_;  // serialises OnBuffer calls on the streaming threads
};

// Bytes of a DIB's pixels as its header declares them: biSizeImage, or the
// padded stride times the height times the planes (15 bits count as 16).
long DibImageSize(const BITMAPINFOHEADER& header);

}  // namespace media
