/*
 * Puts the platform's sample grabber filter into a linked graph as a component: FilterStage,
 * called around adding and removing the filter, creates it, applies mediaType_, registers this
 * object as its buffer callback and later undoes each step. Frames reach OnBuffer on the streaming
 * thread under callbackLock_; GetBitmap reads the connected type's bitmap header and copies the
 * buffered sample, or a caller's buffer, into a new DIB section no further than the section's
 * size.
 */
#include "media/SampleGrabber.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/DSUtil.h"
#include "media/FilterGraph.h"

namespace media {

namespace {

// Gives an empty pointer when CoCreateInstance fails, for instance when the grabber's library is
// missing; the HRESULT itself is not kept.
platform::ComPtr<IBaseFilter> CreateGrabberFilter() {
    platform::ComPtr<IBaseFilter> filter;
    CoCreateInstance(CLSID_SampleGrabber, nullptr, CLSCTX_INPROC, IID_IBaseFilter, filter.putVoid());
    return filter;
}

// Frees the format block and releases pUnk of a record the platform filled,
// on every path out of GetBitmap.
class ConnectedMediaType {
public:
    AM_MEDIA_TYPE mt{};
    ConnectedMediaType() = default;
    ConnectedMediaType(const ConnectedMediaType&) = delete;
    ConnectedMediaType& operator=(const ConnectedMediaType&) = delete;
    ~ConnectedMediaType() { ReleaseMediaTypeFormat(&mt); }
};

// Offsets 48 and 72 are where bmiHeader sits in VIDEOINFOHEADER and VIDEOINFOHEADER2, whose sizes
// are 88 and 112; a block of any other size, or another format type, gives null.
const BITMAPINFOHEADER* FindBitmapHeader(const AM_MEDIA_TYPE& mt) {
    if (!mt.pbFormat) return nullptr;
    if (IsEqualGUID(mt.formattype, FORMAT_VideoInfo) && mt.cbFormat == 88)
        return reinterpret_cast<const BITMAPINFOHEADER*>(mt.pbFormat + 48);
    if (IsEqualGUID(mt.formattype, FORMAT_VideoInfo2_) && mt.cbFormat == 112)
        return reinterpret_cast<const BITMAPINFOHEADER*>(mt.pbFormat + 72);
    return nullptr;
}

}  // namespace

long DibImageSize(const BITMAPINFOHEADER& header) {
    if (header.biSizeImage != 0) return static_cast<long>(header.biSizeImage);
    const int bits = header.biBitCount == 15 ? 16 : header.biBitCount;
    // Rows are padded to four bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes, not
    // 9.
    const long stride = ((static_cast<long>(header.biWidth) * bits + 31) / 32) * 4;
    // A top-down image has a negative height; its size is the same.
    return stride * std::labs(header.biHeight) * header.biPlanes;
}

bool TSampleGrabber::Available() { return static_cast<bool>(CreateGrabberFilter()); }

TSampleGrabber::TSampleGrabber(ui::TComponent* owner) : ui::TComponent(owner), mediaType_(MEDIATYPE_Video) {
    if (!Available()) throw EAssertionFailed(L"The SampleGrabber Filter is not available on this system.");
    mediaType_.SetSubType(MEDIASUBTYPE_RGB24);
    mediaType_.SetFormatType(FORMAT_VideoInfo);
}

TSampleGrabber::~TSampleGrabber() { SetFilterGraph(nullptr); }

// The old graph is detached before the new one attaches, and FreeNotification lets the graph's
// destruction reach Notification, which then only drops the pointer.
void TSampleGrabber::SetFilterGraph(TFilterGraph* graph) {
    if (graph == filterGraph_) return;
    if (filterGraph_) {
        filterGraph_->DetachProvider(this);
        RemoveFreeNotification(filterGraph_);
    }
    if (graph) {
        FreeNotification(graph);
        graph->AttachProvider(this);
    }
    filterGraph_ = graph;
}

void TSampleGrabber::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TComponent::Notification(component, operation);
    if (operation == ui::TOperation::opRemove && component == filterGraph_) filterGraph_ = nullptr;
}

void TSampleGrabber::FilterStage(TFilterStage stage, int) {
    switch (stage) {
    // Only the filter is made before it is added; the control interface and the pins are fetched
    // once it is in the graph.
    case TFilterStage::fsBeforeAdd: grabberFilter_ = CreateGrabberFilter(); break;
    case TFilterStage::fsAfterAdd: {
        if (!grabberFilter_) break;
        grabberControl_ = grabberFilter_.as<ISampleGrabber>(IID_ISampleGrabber);
        TPinList pins(grabberFilter_.get());
        if (pins.Count() > 0) inputPin_ = platform::ComPtr<IPin>(pins.Items(0));
        if (pins.Count() > 1) outputPin_ = platform::ComPtr<IPin>(pins.Items(1));
        ApplyMediaType();
        if (grabberControl_) {
            grabberControl_->SetBufferSamples(TRUE);
            // A callback mode of 1 selects BufferCB, which receives a copy of each sample's bytes.
            grabberControl_->SetCallback(this, 1);
        }
        break;
    }
    case TFilterStage::fsBeforeRemove:
        StopAndDisconnect();
        // The input goes in StopAndDisconnect; the output is let go here, so both sides are free
        // before removal.
        if (outputPin_) outputPin_->Disconnect();
        break;
    case TFilterStage::fsAfterRemove:
        if (grabberControl_) {
            // The callback is withdrawn before the filter is released, since this object is not
            // reference counted.
            grabberControl_->SetCallback(nullptr, 1);
            grabberControl_->SetBufferSamples(FALSE);
        }
        grabberFilter_ = nullptr;
        grabberControl_ = nullptr;
        inputPin_ = nullptr;
        outputPin_ = nullptr;
        break;
    }
}

void TSampleGrabber::StopAndDisconnect() {
    if (grabberFilter_) grabberFilter_->Stop();
    if (inputPin_) inputPin_->Disconnect();
}

void TSampleGrabber::ApplyMediaType() {
    if (!grabberControl_) return;
    StopAndDisconnect();
    grabberControl_->SetMediaType(&mediaType_.MediaTypeRecord());
}

HRESULT STDMETHODCALLTYPE TSampleGrabber::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ISampleGrabberCB)) {
        *object = static_cast<ISampleGrabberCB*>(this);
        return S_OK;
    }
    return grabberFilter_ ? grabberFilter_->QueryInterface(iid, object) : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE TSampleGrabber::SampleCB(double, IMediaSample*) { return S_OK; }

HRESULT STDMETHODCALLTYPE TSampleGrabber::BufferCB(double sampleTime, BYTE* buffer, long bufferLen) {
    if (!OnBuffer) return S_OK;
    try {
        std::lock_guard<std::mutex> lock(callbackLock_);
        OnBuffer(this, sampleTime, buffer, bufferLen);
    } catch (...) {
        // An exception must not unwind into the platform's streaming thread.
    }
    return S_OK;
}

bool TSampleGrabber::GetBitmap(ui::TPicture* bitmap) { return GetBitmap(bitmap, nullptr, 0); }

bool TSampleGrabber::GetBitmap(ui::TPicture* bitmap, const void* buffer, int bufferLen) {
    // A caller's buffer must have a positive length; without a filter and its control interface
    // there is nothing to read.
    if (!bitmap || (buffer && bufferLen <= 0) || !grabberFilter_ || !grabberControl_) return false;
    ConnectedMediaType connected;
    if (grabberControl_->GetConnectedMediaType(&connected.mt) != S_OK) return false;
    if (!IsEqualGUID(connected.mt.majortype, MEDIATYPE_Video)) return false;
    const BITMAPINFOHEADER* header = FindBitmapHeader(connected.mt);
    if (!header) return false;

    void* bits = nullptr;
    platform::UniqueBitmap section(
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits) return false;
    // The section is sized from width, height and bit count; a header may
    // declare a larger image, which must not be copied past the section's end.
    DIBSECTION made{};
    if (GetObjectW(section.get(), sizeof(made), &made) != static_cast<int>(sizeof(made))) return false;
    const long sectionSize = static_cast<long>(made.dsBm.bmWidthBytes) * made.dsBm.bmHeight;
    // For a 640 x 480 RGB24 header the stride is 1920 and the image 921600 bytes; the smaller of
    // that and the section bounds every copy.
    const long imageSize = std::min(DibImageSize(*header), sectionSize);
    if (buffer) {
        std::memcpy(bits, buffer, static_cast<size_t>(std::min<long>(bufferLen, imageSize)));
    } else {
        long sampleSize = 0;
        // The first call, with a null buffer, only reports the buffered sample's size.
        if (grabberControl_->GetCurrentBuffer(&sampleSize, nullptr) != S_OK || sampleSize < 1) return false;
        long copySize = std::min(sampleSize, imageSize);
        // copySize tells the grabber how much room there is, so the copy stops at the bounded
        // size.
        if (grabberControl_->GetCurrentBuffer(&copySize, static_cast<long*>(bits)) != S_OK) return false;
    }
    // The section's handle passes to the picture only once the copy succeeded; on every earlier
    // return UniqueBitmap frees it.
    bitmap->AssignBitmap(section.release());
    return true;
}

}  // namespace media
