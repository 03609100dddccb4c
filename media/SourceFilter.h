#pragma once
// The built-in source filter: a DirectShow filter over the decoding core that
// gives decoded pictures and PCM on its output pins, seeks frame-exactly and
// stamps its samples so that the audio renderer's clock paces the video.
#include "media/DirectShowApi.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "media/decode/MediaDecoder.h"
#include "platform/ComPtr.h"

namespace media {

class TSourcePin;

// {6B3E7D14-2C5A-4F0E-9A61-3D8F2B7C5E90}
inline constexpr GUID CLSID_ZiduzuzSource = {
    0x6B3E7D14, 0x2C5A, 0x4F0E, {0x9A, 0x61, 0x3D, 0x8F, 0x2B, 0x7C, 0x5E, 0x90}};

// IMediaSeeking answered on behalf of the filter: the filter itself and each
// of its output pins carry one, so that renderers asking upstream reach it.
class TSeekingFacade : public IMediaSeeking {
public:
    HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD* capabilities) override;
    HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD* capabilities) override;
    HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID* format) override;
    HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID* format) override;
    HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID* format) override;
    HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID* format) override;
    HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID* format) override;
    HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* duration) override;
    HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG* stop) override;
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG* current) override;
    HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                                const GUID* sourceFormat) override;
    HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                           DWORD stopFlags) override;
    HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG* current, LONGLONG* stop) override;
    HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
    HRESULT STDMETHODCALLTYPE SetRate(double rate) override;
    HRESULT STDMETHODCALLTYPE GetRate(double* rate) override;
    HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG* preroll) override;

protected:
    explicit TSeekingFacade(class TSourceFilter& filter) : filter_(filter) {}
    TSourceFilter& filter_;
};

class TSourceFilter final : public IBaseFilter, public IAMFilterMiscFlags, public TSeekingFacade {
public:
    // Takes the opened decoder; a pin is made for each stream it has.
    static platform::ComPtr<TSourceFilter> Create(std::unique_ptr<zz::decode::TMediaDecoder> decoder);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD timeoutMs, FILTER_STATE* state) override;
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* info) override;
    ULONG STDMETHODCALLTYPE GetMiscFlags() override;

    // Output pins in order: video first, then audio; null past the end.
    TSourcePin* PinAt(int index) const;
    int PinCount() const;

    // What the pins and the seeking facade share.
    zz::decode::TMediaDecoder& Decoder() { return *decoder_; }
    IFilterGraph* Graph() const { return graph_; }
    LONGLONG SegmentStart() const { return segmentStart_; }
    LONGLONG StopPosition() const { return stop_; }
    void NoteDelivered(LONGLONG streamTime) { delivered_ = streamTime; }
    HRESULT Seek(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags);
    LONGLONG CurrentPosition() const;
    LONGLONG Duration() const { return decoder_->Duration(); }

private:
    explicit TSourceFilter(std::unique_ptr<zz::decode::TMediaDecoder> decoder);
    ~TSourceFilter();
    void StartStreaming();
    void StopStreaming();

    std::atomic<ULONG> refs_{1};
    std::unique_ptr<zz::decode::TMediaDecoder> decoder_;
    std::unique_ptr<TSourcePin> video_;
    std::unique_ptr<TSourcePin> audio_;
    // State changes and seeks come from the graph's and the player's threads.
    std::recursive_mutex lock_;
    FILTER_STATE state_ = State_Stopped;
    IFilterGraph* graph_ = nullptr;  // not counted: the graph holds the filter
    std::wstring name_;
    platform::ComPtr<IReferenceClock> clock_;
    LONGLONG segmentStart_ = 0;
    LONGLONG stop_ = 0;
    std::atomic<LONGLONG> delivered_{0};
    // The decoder's position was disturbed (a stop interrupts reads) and is
    // set again to the current position before streaming restarts.
    bool reseek_ = false;
};

}  // namespace media
