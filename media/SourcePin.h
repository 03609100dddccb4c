#pragma once
// An output pin of the built-in source filter: offers its stream's formats,
// takes the allocator downstream proposes, and delivers decoded samples from
// a streaming thread of its own between a pause and the next stop or flush.
#include "media/DirectShowApi.h"

#include <atomic>
#include <string>
#include <vector>

#include "media/SourceFilter.h"
#include "platform/ComPtr.h"
#include "platform/Handles.h"

namespace media {

// An AM_MEDIA_TYPE that owns its format block.
class TOwnedMediaType {
public:
    TOwnedMediaType() = default;
    explicit TOwnedMediaType(const AM_MEDIA_TYPE& type) { Assign(type); }
    TOwnedMediaType(const TOwnedMediaType& other) { Assign(other.type_); }
    TOwnedMediaType& operator=(const TOwnedMediaType& other);
    ~TOwnedMediaType() { Clear(); }
    void Assign(const AM_MEDIA_TYPE& type);
    void Clear();
    const AM_MEDIA_TYPE& Get() const { return type_; }
    // A copy in task memory, as COM callers free it.
    AM_MEDIA_TYPE* NewTaskCopy() const;
    // Whether `partial` (majortype, subtype, format type: GUID_NULL matches
    // anything) admits this type.
    bool MatchedBy(const AM_MEDIA_TYPE& partial) const;

private:
    AM_MEDIA_TYPE type_{};
};

class TSourcePin : public IPin, public TSeekingFacade {
public:
    TSourcePin(TSourceFilter& filter, zz::decode::TStream stream);
    ~TSourcePin();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override;
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override;
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    zz::decode::TStream Stream() const { return stream_; }
    bool IsConnected() const { return static_cast<bool>(peer_); }
    // The formats offered, best first.
    const std::vector<TOwnedMediaType>& Offered() const { return offered_; }

    // Called by the filter under its lock.
    HRESULT Activate();  // commits the allocator
    void Deactivate();   // decommits it, which frees a thread waiting for a buffer
    void StartThread();  // NewSegment, then samples from the decoder's position
    void RequestStop() { stopping_ = true; }
    void JoinThread();
    void FlushDownstream(bool begin);

private:
    static DWORD WINAPI ThreadMain(void* pin);
    void Stream_();
    bool DeliverVideo(zz::decode::TVideoFrame& frame, bool& first);
    bool DeliverAudio(zz::decode::TAudioBlock& block, bool& first);
    HRESULT TryConnect(IPin* receiver, const TOwnedMediaType& type);
    HRESULT NegotiateAllocator(IMemInputPin* input);
    ALLOCATOR_PROPERTIES Wanted() const;
    void AdoptFormat(const AM_MEDIA_TYPE& type);
    void CopyPicture(const zz::decode::TVideoFrame& frame, BYTE* out, long capacity) const;

    TSourceFilter& filter_;
    zz::decode::TStream stream_;
    std::vector<TOwnedMediaType> offered_;
    TOwnedMediaType connected_;
    platform::ComPtr<IPin> peer_;
    platform::ComPtr<IMemInputPin> input_;
    platform::ComPtr<IMemAllocator> allocator_;
    platform::UniqueKernelHandle thread_;
    std::atomic<bool> stopping_{false};
    // The picture layout downstream asked for last: row length and order.
    long stride_ = 0;
    bool topDown_ = false;
};

}  // namespace media
