/*
 * Implements a push source over a decoder: one output pin per stream the decoder has, video before
 * audio, and seeking answered by a facade the filter shares with its pins. Leaving the stopped
 * state enables only connected streams and starts each connected pin's thread; stopping sets the
 * stop requests, interrupts the decoder, frees the allocators and joins the threads, in that
 * order. Seek repeats that sequence inside a downstream flush, repositions the decoder and
 * restarts, while a plain stop leaves reseek_ set so the next start resumes from delivered_.
 */
#include "media/SourceFilter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/ComEnum.h"
#include "media/SourcePin.h"

namespace media {

using zz::decode::TStream;

namespace {

// Each pin leaves the enumerator with a reference added, which the receiver of Next then owns.
struct HandOutPin {
    IPin* operator()(IPin* pin) const {
        pin->AddRef();
        return pin;
    }
};
// The filter's pins at the time of asking.
using TEnumPins = TComEnum<IEnumPins, IID_IEnumPins, IPin*, IPin*, HandOutPin>;

}  // namespace

platform::ComPtr<TSourceFilter> TSourceFilter::Create(std::unique_ptr<zz::decode::TMediaDecoder> decoder) {
    // A null decoder gives an empty pointer, since the constructor reads from the decoder at once.
    if (!decoder) return {};
    return platform::ComPtr<TSourceFilter>(new TSourceFilter(std::move(decoder)), false);
}

TSourceFilter::TSourceFilter(std::unique_ptr<zz::decode::TMediaDecoder> decoder)
    : TSeekingFacade(*this), decoder_(std::move(decoder)) {
    stop_ = decoder_->Duration();
    // Until a pin is connected no stream is read.
    decoder_->SetStreamEnabled(TStream::Video, false);
    decoder_->SetStreamEnabled(TStream::Audio, false);
    // A pin exists only for a stream the decoder has, which fixes the indices PinAt and PinCount
    // give.
    if (decoder_->HasVideo()) video_ = std::make_unique<TSourcePin>(*this, TStream::Video);
    if (decoder_->HasAudio()) audio_ = std::make_unique<TSourcePin>(*this, TStream::Audio);
}

TSourceFilter::~TSourceFilter() {
    // Threads are joined while the pins still exist; the pins are then destroyed, video first.
    if (state_ != State_Stopped) StopStreaming();
    video_.reset();
    audio_.reset();
}

HRESULT STDMETHODCALLTYPE TSourceFilter::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IMediaFilter || iid == IID_IBaseFilter)
        *object = static_cast<IBaseFilter*>(this);
    else if (iid == IID_IAMFilterMiscFlags) *object = static_cast<IAMFilterMiscFlags*>(this);
    else if (iid == IID_IMediaSeeking) *object = static_cast<IMediaSeeking*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE TSourceFilter::AddRef() { return ++refs_; }

ULONG STDMETHODCALLTYPE TSourceFilter::Release() {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::GetClassID(CLSID* id) {
    if (!id) return E_POINTER;
    *id = CLSID_ZiduzuzSource;
    return S_OK;
}

// The list is rebuilt on each call: with both streams 0 is video and 1 audio, with only audio 0 is
// audio. An index out of range gives null, which ends each loop over the pins below.
TSourcePin* TSourceFilter::PinAt(int index) const {
    std::vector<TSourcePin*> pins;
    if (video_) pins.push_back(video_.get());
    if (audio_) pins.push_back(audio_.get());
    return index >= 0 && index < static_cast<int>(pins.size()) ? pins[index] : nullptr;
}

int TSourceFilter::PinCount() const { return (video_ ? 1 : 0) + (audio_ ? 1 : 0); }

// ------------------------------------------------------------------ states

void TSourceFilter::StartStreaming() {
    // Only streams with a connected pin are read; a pin connected since the last start is picked
    // up here.
    decoder_->SetStreamEnabled(TStream::Video, video_ && video_->IsConnected());
    decoder_->SetStreamEnabled(TStream::Audio, audio_ && audio_->IsConnected());
    if (reseek_) {
        // A stop interrupted the reads: go on from the frame last delivered.
        const LONGLONG position = CurrentPosition();
        decoder_->Seek(position);
        segmentStart_ = position;
        reseek_ = false;
    }
    decoder_->Resume();
    for (int i = 0; TSourcePin* pin = PinAt(i); ++i) {
        // A pin that fails to activate is skipped and gets no thread; the others still start.
        if (!pin->IsConnected() || FAILED(pin->Activate())) continue;
        pin->StartThread();
    }
}

// No pin's thread may wait on the other's: the decoder is interrupted first,
// then each allocator freed, so that a thread waiting for a buffer returns.
void TSourceFilter::StopStreaming() {
    // The stop requests come first, so each thread finds its request when the interrupt or the
    // freed allocator wakes it.
    for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->RequestStop();
    decoder_->Interrupt();
    for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->Deactivate();
    for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->JoinThread();
}

HRESULT STDMETHODCALLTYPE TSourceFilter::Stop() {
    std::lock_guard guard(lock_);
    if (state_ == State_Stopped) return S_OK;
    StopStreaming();
    // The next start seeks the decoder back to the last delivered position before reading.
    reseek_ = true;
    state_ = State_Stopped;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::Pause() {
    std::lock_guard guard(lock_);
    // Pause and Run start streaming only from stopped; between paused and running only state_
    // changes, so the pin threads keep going.
    if (state_ == State_Stopped) StartStreaming();
    state_ = State_Paused;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::Run(REFERENCE_TIME) {
    std::lock_guard guard(lock_);
    if (state_ == State_Stopped) StartStreaming();
    state_ = State_Running;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::GetState(DWORD, FILTER_STATE* state) {
    if (!state) return E_POINTER;
    std::lock_guard guard(lock_);
    *state = state_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::SetSyncSource(IReferenceClock* clock) {
    std::lock_guard guard(lock_);
    clock_ = platform::ComPtr<IReferenceClock>(clock);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::GetSyncSource(IReferenceClock** clock) {
    if (!clock) return E_POINTER;
    std::lock_guard guard(lock_);
    *clock = clock_.get();
    // The caller receives its own reference; a null clock is returned as null.
    if (*clock) (*clock)->AddRef();
    return S_OK;
}

// ---------------------------------------------------------------- identity

HRESULT STDMETHODCALLTYPE TSourceFilter::EnumPins(IEnumPins** pins) {
    if (!pins) return E_POINTER;
    std::vector<IPin*> list;
    for (int i = 0; TSourcePin* pin = PinAt(i); ++i) list.push_back(pin);
    *pins = new TEnumPins(static_cast<IBaseFilter*>(this), std::move(list));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::FindPin(LPCWSTR id, IPin** pin) {
    if (!id || !pin) return E_POINTER;
    *pin = nullptr;
    // The ids are compared exactly, case included; the pin found is handed out with a reference.
    if (video_ && wcscmp(id, L"Video") == 0) *pin = video_.get();
    if (audio_ && wcscmp(id, L"Audio") == 0) *pin = audio_.get();
    if (!*pin) return VFW_E_NOT_FOUND;
    (*pin)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::QueryFilterInfo(FILTER_INFO* info) {
    if (!info) return E_POINTER;
    std::lock_guard guard(lock_);
    // The name is cut to MAX_FILTER_NAME - 1 characters and always terminated.
    wcsncpy(info->achName, name_.c_str(), MAX_FILTER_NAME - 1);
    info->achName[MAX_FILTER_NAME - 1] = 0;
    // graph_ holds no reference of its own, since the graph holds the filter and a reference back
    // would form a cycle; the copy in info gets one for the caller.
    info->pGraph = graph_;
    if (graph_) graph_->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    std::lock_guard guard(lock_);
    graph_ = graph;
    name_ = name ? name : L"";
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourceFilter::QueryVendorInfo(LPWSTR*) { return E_NOTIMPL; }

ULONG STDMETHODCALLTYPE TSourceFilter::GetMiscFlags() { return AM_FILTER_MISC_FLAGS_IS_SOURCE; }

// ----------------------------------------------------------------- seeking

LONGLONG TSourceFilter::CurrentPosition() const { return delivered_; }

namespace {

// Applies one half of a SetPositions request; true when it moves.
bool Reposition(LONGLONG& value, const LONGLONG* asked, DWORD flags, LONGLONG base) {
    // A null time, no positioning bits or an unknown mode leave value alone and return false. With
    // value 100 and asked 20: absolute gives 20, relative 120, incremental base + 20.
    if (!asked) return false;
    switch (flags & AM_SEEKING_PositioningBitsMask) {
    case AM_SEEKING_AbsolutePositioning: value = *asked; return true;
    case AM_SEEKING_RelativePositioning: value += *asked; return true;
    case AM_SEEKING_IncrementalPositioning: value = base + *asked; return true;
    default: return false;
    }
}

}  // namespace

HRESULT TSourceFilter::Seek(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
    std::lock_guard guard(lock_);
    const LONGLONG duration = decoder_->Duration();
    LONGLONG position = CurrentPosition();
    // An incremental change of the current position is applied but not counted as a move, so the
    // decoder is not repositioned for it.
    const bool moves = Reposition(position, current, currentFlags, position) &&
                       (currentFlags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_IncrementalPositioning;
    LONGLONG newStop = stop_;
    // The stop's incremental base is the new current position: current absolute 3 s with stop
    // incremental 2 s sets the stop to 5 s.
    Reposition(newStop, stop, stopFlags, position);
    // Both are clamped to the file: asking 12 s of a 10 s file gives 10 s, and a negative time
    // gives 0.
    position = std::clamp<LONGLONG>(position, 0, duration);
    stop_ = std::clamp<LONGLONG>(newStop, 0, duration);
    if (current && (currentFlags & AM_SEEKING_ReturnTime)) *current = position;
    if (stop && (stopFlags & AM_SEEKING_ReturnTime)) *stop = stop_;
    if (!moves) return S_OK;

    // While stopped, the decoder is only repositioned and reseek_ cleared, so the next start reads
    // from here.
    const bool streaming = state_ != State_Stopped;
    if (streaming) {
        // Downstream drops what it holds and lets go of blocked deliveries
        // before the threads are waited for.
        for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->RequestStop();
        decoder_->Interrupt();
        for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->FlushDownstream(true);
        for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->Deactivate();
        for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->JoinThread();
        // The flush ends only after every thread has been joined, so nothing read before the seek
        // follows it downstream.
        for (int i = 0; TSourcePin* pin = PinAt(i); ++i) pin->FlushDownstream(false);
    }
    decoder_->Seek(position);
    segmentStart_ = position;
    delivered_ = position;
    reseek_ = false;
    if (streaming) StartStreaming();
    return S_OK;
}

// The facade: the filter and its pins answer alike.

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetCapabilities(DWORD* capabilities) {
    if (!capabilities) return E_POINTER;
    *capabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                    AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;
    return S_OK;
}

// Keeps only the supported bits: asking CanSeekAbsolute with CanPlayBackwards leaves the first and
// returns S_FALSE; nothing supported gives E_FAIL, and asking for nothing gives S_OK.
HRESULT STDMETHODCALLTYPE TSeekingFacade::CheckCapabilities(DWORD* capabilities) {
    if (!capabilities) return E_POINTER;
    DWORD have = 0;
    GetCapabilities(&have);
    const DWORD asked = *capabilities;
    *capabilities &= have;
    if (*capabilities == asked) return S_OK;
    return *capabilities ? S_FALSE : E_FAIL;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::IsFormatSupported(const GUID* format) {
    if (!format) return E_POINTER;
    return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::QueryPreferredFormat(GUID* format) { return GetTimeFormat(format); }

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetTimeFormat(GUID* format) {
    if (!format) return E_POINTER;
    *format = TIME_FORMAT_MEDIA_TIME;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::IsUsingTimeFormat(const GUID* format) { return IsFormatSupported(format); }

HRESULT STDMETHODCALLTYPE TSeekingFacade::SetTimeFormat(const GUID* format) {
    if (!format) return E_POINTER;
    // GUID_NULL is accepted as asking for the default, which is media time.
    return *format == TIME_FORMAT_MEDIA_TIME || *format == GUID_NULL ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetDuration(LONGLONG* duration) {
    if (!duration) return E_POINTER;
    *duration = filter_.Duration();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetStopPosition(LONGLONG* stop) {
    if (!stop) return E_POINTER;
    *stop = filter_.StopPosition();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetCurrentPosition(LONGLONG* current) {
    if (!current) return E_POINTER;
    *current = filter_.CurrentPosition();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                                            const GUID* sourceFormat) {
    if (!target) return E_POINTER;
    // A null format stands for the current one, media time, so any accepted conversion copies the
    // value unchanged.
    auto media = [](const GUID* format) { return !format || *format == TIME_FORMAT_MEDIA_TIME; };
    if (!media(targetFormat) || !media(sourceFormat)) return E_INVALIDARG;
    *target = source;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                                       DWORD stopFlags) {
    // Seek takes the filter's lock, so calls through a pin's facade and the filter's are
    // serialised alike.
    return filter_.Seek(current, currentFlags, stop, stopFlags);
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetPositions(LONGLONG* current, LONGLONG* stop) {
    if (current) *current = filter_.CurrentPosition();
    if (stop) *stop = filter_.StopPosition();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
    if (earliest) *earliest = 0;
    if (latest) *latest = filter_.Duration();
    return S_OK;
}

// Samples carry media time, so only the normal rate keeps pictures and sound
// where the clock expects them.
HRESULT STDMETHODCALLTYPE TSeekingFacade::SetRate(double rate) { return rate == 1.0 ? S_OK : E_INVALIDARG; }

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetRate(double* rate) {
    if (!rate) return E_POINTER;
    *rate = 1.0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSeekingFacade::GetPreroll(LONGLONG* preroll) {
    if (!preroll) return E_POINTER;
    *preroll = 0;
    return S_OK;
}

}  // namespace media
