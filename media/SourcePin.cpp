/*
 * Implements the source filter's output pins and the media-type holder they use. A pin builds its
 * offered formats from the decoder's stream info, connects by trying them in order against the
 * receiver, agrees on an allocator and, for video, tells the shared decoder which RGB layout to
 * produce. After the filter commits the allocator through Activate and calls StartThread, Stream_
 * reads pictures or PCM blocks from the decoder and sends them, timed relative to the filter's
 * segment start, until the stop position, the end of data or RequestStop. A sample carrying a new
 * media type changes connected_, stride_ and topDown_, which shape every later copy.
 */
#include "media/SourcePin.h"

#include <algorithm>
#include <cstring>

#include "media/ComEnum.h"

namespace media {

using zz::decode::TStream;

// ------------------------------------------------------------ media type

TOwnedMediaType& TOwnedMediaType::operator=(const TOwnedMediaType& other) {
    // The self-check keeps a self-assignment from doing a needless copy.
    if (this != &other) Assign(other.type_);
    return *this;
}

// Frees what Assign took: the task-memory format block and the reference on pUnk. It then zeroes
// the struct so that a second Clear or the destructor frees nothing twice.
void TOwnedMediaType::Clear() {
    if (type_.pbFormat) CoTaskMemFree(type_.pbFormat);
    if (type_.pUnk) type_.pUnk->Release();
    type_ = AM_MEDIA_TYPE{};
}

// Builds the deep copy before Clear runs, so that assigning from this object's own type_ still
// reads a live format block. If CoTaskMemAlloc fails, the copy keeps a null block and cbFormat 0
// rather than a size with no memory behind it.
void TOwnedMediaType::Assign(const AM_MEDIA_TYPE& type) {
    AM_MEDIA_TYPE copy = type;
    copy.pbFormat = nullptr;
    copy.cbFormat = 0;
    if (type.cbFormat && type.pbFormat) {
        copy.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(type.cbFormat));
        if (copy.pbFormat) {
            std::memcpy(copy.pbFormat, type.pbFormat, type.cbFormat);
            copy.cbFormat = type.cbFormat;
        }
    }
    // The copy keeps its own reference on pUnk, which Clear releases later.
    if (copy.pUnk) copy.pUnk->AddRef();
    Clear();
    type_ = copy;
}

// Deep-copies through a temporary holder and then moves its struct into the task-memory
// AM_MEDIA_TYPE. Zeroing the temporary keeps its destructor from freeing the format block that the
// caller now owns.
AM_MEDIA_TYPE* TOwnedMediaType::NewTaskCopy() const {
    auto* out = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (!out) return nullptr;
    *out = AM_MEDIA_TYPE{};
    TOwnedMediaType copy(type_);
    *out = copy.type_;
    copy.type_ = AM_MEDIA_TYPE{};
    return out;
}

// GUID_NULL in any of the three fields of `partial` is a wildcard. For example, majortype
// MEDIATYPE_Video with a null subtype admits both the RGB24 and the RGB32 offers.
bool TOwnedMediaType::MatchedBy(const AM_MEDIA_TYPE& partial) const {
    auto admits = [](const GUID& wanted, const GUID& have) { return wanted == GUID_NULL || wanted == have; };
    return admits(partial.majortype, type_.majortype) && admits(partial.subtype, type_.subtype) &&
           admits(partial.formattype, type_.formattype);
}

namespace {

// Bitmap rows padded to a multiple of four bytes. For example, width 1918 at 24 bits gives 5754
// bytes, rounded up to 5756.
long RowBytes(int width, int bitCount) { return ((width * bitCount / 8) + 3) & ~3; }

// pbFormat points at the local header only until the TOwnedMediaType constructor copies it into
// task memory, so the returned value owns its own block. A positive biHeight means bottom-up rows;
// 1920x1080 RGB24 gives biSizeImage 5760 * 1080 = 6220800.
TOwnedMediaType VideoType(const zz::decode::TVideoInfo& info, const GUID& subtype, int bitCount) {
    VIDEOINFOHEADER format{};
    format.AvgTimePerFrame = info.frameDuration;
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = info.width;
    format.bmiHeader.biHeight = info.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    format.bmiHeader.biCompression = BI_RGB;
    format.bmiHeader.biSizeImage = static_cast<DWORD>(RowBytes(info.width, bitCount) * info.height);
    AM_MEDIA_TYPE type{};
    type.majortype = MEDIATYPE_Video;
    type.subtype = subtype;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = format.bmiHeader.biSizeImage;
    type.formattype = FORMAT_VideoInfo;
    type.cbFormat = sizeof(format);
    type.pbFormat = reinterpret_cast<BYTE*>(&format);
    return TOwnedMediaType(type);
}

// Always 16-bit PCM, so a block is two bytes per channel. Stereo at 48000 Hz gives nBlockAlign 4
// and 192000 bytes per second.
TOwnedMediaType AudioType(const zz::decode::TAudioInfo& info) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(info.channels);
    format.nSamplesPerSec = static_cast<DWORD>(info.sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(info.channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    AM_MEDIA_TYPE type{};
    type.majortype = MEDIATYPE_Audio;
    type.subtype = MEDIASUBTYPE_PCM;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = format.nBlockAlign;
    type.formattype = FORMAT_WaveFormatEx;
    type.cbFormat = sizeof(format);
    type.pbFormat = reinterpret_cast<BYTE*>(&format);
    return TOwnedMediaType(type);
}

// Accepts a block as small as WAVEFORMATEX without its trailing cbSize field, so a plain PCM
// header of 16 bytes is read too.
const WAVEFORMATEX* WaveFormat(const AM_MEDIA_TYPE& type) {
    if (type.formattype != FORMAT_WaveFormatEx || type.cbFormat < sizeof(WAVEFORMATEX) - sizeof(WORD)) return nullptr;
    return reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
}

const VIDEOINFOHEADER* VideoFormat(const AM_MEDIA_TYPE& type) {
    if (type.formattype != FORMAT_VideoInfo || type.cbFormat < sizeof(VIDEOINFOHEADER)) return nullptr;
    return reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
}

// Each item the enumerator hands out is a fresh task-memory copy, which the caller frees.
struct HandOutType {
    AM_MEDIA_TYPE* operator()(const TOwnedMediaType& type) const { return type.NewTaskCopy(); }
};
using TEnumMediaTypes = TComEnum<IEnumMediaTypes, IID_IEnumMediaTypes, AM_MEDIA_TYPE*, TOwnedMediaType, HandOutType>;

}  // namespace

// ------------------------------------------------------------------- pin

TSourcePin::TSourcePin(TSourceFilter& filter, TStream stream)
    : TSeekingFacade(filter), filter_(filter), stream_(stream) {
    auto& decoder = filter.Decoder();
    if (stream == TStream::Video) {
        // The sample grabber takes RGB24 only; renderers prefer RGB32.
        offered_.push_back(VideoType(decoder.Video(), MEDIASUBTYPE_RGB24, 24));
        offered_.push_back(VideoType(decoder.Video(), MEDIASUBTYPE_RGB32, 32));
    } else {
        offered_.push_back(AudioType(decoder.Audio()));
    }
}

TSourcePin::~TSourcePin() {
    RequestStop();
    JoinThread();
}

HRESULT STDMETHODCALLTYPE TSourcePin::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IPin) *object = static_cast<IPin*>(this);
    else if (iid == IID_IMediaSeeking) *object = static_cast<IMediaSeeking*>(this);
    else return E_NOINTERFACE;
    // The reference goes to the filter, as with every reference on a pin.
    AddRef();
    return S_OK;
}

// A pin lives as long as its filter.
ULONG STDMETHODCALLTYPE TSourcePin::AddRef() { return filter_.AddRef(); }
ULONG STDMETHODCALLTYPE TSourcePin::Release() { return filter_.Release(); }

HRESULT STDMETHODCALLTYPE TSourcePin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type) {
    if (!receiver) return E_POINTER;
    // Connecting is refused twice over: while a peer is held and while the filter is not stopped.
    if (peer_) return VFW_E_ALREADY_CONNECTED;
    FILTER_STATE state = State_Stopped;
    filter_.GetState(0, &state);
    if (state != State_Stopped) return VFW_E_NOT_STOPPED;
    // Offers are tried in order, skipping those the caller's partial type excludes. Plain refusals
    // (VFW_E_TYPE_NOT_ACCEPTED, E_FAIL) do not overwrite `last`, so any more specific error from a
    // candidate is reported instead of VFW_E_NO_ACCEPTABLE_TYPES.
    HRESULT last = VFW_E_NO_ACCEPTABLE_TYPES;
    for (const TOwnedMediaType& offered : offered_) {
        if (type && !offered.MatchedBy(*type)) continue;
        const HRESULT hr = TryConnect(receiver, offered);
        if (SUCCEEDED(hr)) return S_OK;
        if (hr != VFW_E_TYPE_NOT_ACCEPTED && hr != E_FAIL) last = hr;
    }
    return last;
}

HRESULT TSourcePin::TryConnect(IPin* receiver, const TOwnedMediaType& type) {
    HRESULT hr = receiver->ReceiveConnection(this, &type.Get());
    if (FAILED(hr)) return hr;
    platform::ComPtr<IMemInputPin> input;
    // Samples are pushed through IMemInputPin, so a receiver without it is disconnected again
    // after accepting the type.
    receiver->QueryInterface(IID_IMemInputPin, input.putVoid());
    if (!input) {
        receiver->Disconnect();
        return E_NOINTERFACE;
    }
    // peer_ and the adopted format are set before allocator negotiation because Wanted reads
    // connected_. On failure all three are rolled back.
    peer_ = platform::ComPtr<IPin>(receiver);
    AdoptFormat(type.Get());
    hr = NegotiateAllocator(input.get());
    if (FAILED(hr)) {
        receiver->Disconnect();
        peer_ = nullptr;
        connected_.Clear();
        return hr;
    }
    input_ = std::move(input);
    // The decoder's output layout follows the chosen subtype only once the connection is complete;
    // the audio pin changes nothing on the decoder.
    if (stream_ == TStream::Video) {
        filter_.Decoder().SetPixelFormat(type.Get().subtype == MEDIASUBTYPE_RGB32 ? zz::decode::TPixelFormat::Rgb32
                                                                                  : zz::decode::TPixelFormat::Rgb24);
    }
    return S_OK;
}

ALLOCATOR_PROPERTIES TSourcePin::Wanted() const {
    ALLOCATOR_PROPERTIES wanted{};
    wanted.cbAlign = 1;
    // Video: three buffers, each exactly one picture of the connected type.
    if (stream_ == TStream::Video) {
        wanted.cBuffers = 3;
        wanted.cbBuffer = connected_.Get().lSampleSize;
    } else {
        // A quarter of a second each: a decoded block larger than that is
        // sent in pieces.
        const WAVEFORMATEX* wave = WaveFormat(connected_.Get());
        const long block = wave ? std::max<long>(wave->nBlockAlign, 1) : 4;
        const long quarter = wave ? static_cast<long>(wave->nAvgBytesPerSec / 4) : 44100;
        wanted.cBuffers = 4;
        // The quarter second is rounded down to whole blocks, with at least one block. Stereo at
        // 48000 Hz gives 192000 / 4 = 48000 bytes, already a multiple of 4. With no wave format,
        // the fallback is 44100 / 4 * 4 = 44100 bytes.
        wanted.cbBuffer = std::max(block, quarter / block * block);
    }
    return wanted;
}

HRESULT TSourcePin::NegotiateAllocator(IMemInputPin* input) {
    ALLOCATOR_PROPERTIES wanted = Wanted();
    ALLOCATOR_PROPERTIES asked{};
    // Downstream's needs are merged in: the larger buffer count, its alignment (at least 1) and
    // its prefix.
    if (SUCCEEDED(input->GetAllocatorRequirements(&asked))) {
        wanted.cBuffers = std::max(wanted.cBuffers, asked.cBuffers);
        wanted.cbAlign = std::max<long>(1, asked.cbAlign);
        wanted.cbPrefix = asked.cbPrefix;
    }
    auto fits = [&](IMemAllocator* allocator) {
        ALLOCATOR_PROPERTIES actual{};
        if (FAILED(allocator->SetProperties(&wanted, &actual))) return false;
        // A video allocator must hold a whole picture; audio takes any positive size, because
        // DeliverAudio splits blocks to fit.
        if (actual.cbBuffer < wanted.cbBuffer && stream_ == TStream::Video) return false;
        return actual.cbBuffer > 0 && SUCCEEDED(input->NotifyAllocator(allocator, FALSE));
    };
    platform::ComPtr<IMemAllocator> allocator;
    // Downstream's own allocator is preferred; otherwise a standard memory allocator is created
    // and must pass the same test.
    if (SUCCEEDED(input->GetAllocator(allocator.put())) && allocator && fits(allocator.get())) {
        allocator_ = std::move(allocator);
        return S_OK;
    }
    allocator = nullptr;
    HRESULT hr =
        CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator, allocator.putVoid());
    if (FAILED(hr)) return hr;
    if (!fits(allocator.get())) return VFW_E_NO_ALLOCATOR;
    allocator_ = std::move(allocator);
    return S_OK;
}

void TSourcePin::AdoptFormat(const AM_MEDIA_TYPE& type) {
    connected_.Assign(type);
    // Only a VIDEOINFOHEADER format changes the row length and order. For audio, stride_ and
    // topDown_ keep their values.
    if (const VIDEOINFOHEADER* video = VideoFormat(type)) {
        stride_ = RowBytes(video->bmiHeader.biWidth, video->bmiHeader.biBitCount);
        topDown_ = video->bmiHeader.biHeight < 0;
    }
}

// An output pin only starts connections, so receiving one is always refused.
HRESULT STDMETHODCALLTYPE TSourcePin::ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) { return E_UNEXPECTED; }

HRESULT STDMETHODCALLTYPE TSourcePin::Disconnect() {
    FILTER_STATE state = State_Stopped;
    filter_.GetState(0, &state);
    if (state != State_Stopped) return VFW_E_NOT_STOPPED;
    // A pin with no connection reports S_FALSE and leaves everything as it is.
    if (!peer_) return S_FALSE;
    // The allocator is decommitted before the pin drops it.
    if (allocator_) allocator_->Decommit();
    allocator_ = nullptr;
    input_ = nullptr;
    peer_ = nullptr;
    connected_.Clear();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourcePin::ConnectedTo(IPin** pin) {
    if (!pin) return E_POINTER;
    *pin = peer_.get();
    if (!*pin) return VFW_E_NOT_CONNECTED;
    (*pin)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourcePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    *type = AM_MEDIA_TYPE{};
    if (!peer_) return VFW_E_NOT_CONNECTED;
    // A deep copy, so the caller's format block is separate from connected_.
    TOwnedMediaType copy(connected_);
    *type = copy.Get();
    // The caller frees the format block now.
    const_cast<AM_MEDIA_TYPE&>(copy.Get()) = AM_MEDIA_TYPE{};
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourcePin::QueryPinInfo(PIN_INFO* info) {
    if (!info) return E_POINTER;
    // The caller gets a reference on the filter, released through the PIN_INFO it receives.
    info->pFilter = static_cast<IBaseFilter*>(&filter_);
    info->pFilter->AddRef();
    info->dir = PINDIR_OUTPUT;
    const wchar_t* name = stream_ == TStream::Video ? L"Video" : L"Audio";
    // Both names are far shorter than MAX_PIN_NAME, so the copied terminator always fits.
    wcsncpy(info->achName, name, MAX_PIN_NAME);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourcePin::QueryDirection(PIN_DIRECTION* direction) {
    if (!direction) return E_POINTER;
    *direction = PINDIR_OUTPUT;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourcePin::QueryId(LPWSTR* id) {
    if (!id) return E_POINTER;
    const wchar_t* name = stream_ == TStream::Video ? L"Video" : L"Audio";
    // Gives the same name as QueryPinInfo, in task memory that the caller frees.
    const size_t bytes = (wcslen(name) + 1) * sizeof(wchar_t);
    *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*id) return E_OUTOFMEMORY;
    std::memcpy(*id, name, bytes);
    return S_OK;
}

// Downstream may ask to change the picture's layout (a renderer moving to a
// surface of its own); only the connected format, with any row order, fits.
HRESULT STDMETHODCALLTYPE TSourcePin::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    const AM_MEDIA_TYPE& have = connected_.Get();
    if (type->majortype != have.majortype || type->subtype != have.subtype) return S_FALSE;
    if (stream_ == TStream::Audio) return type->formattype == have.formattype ? S_OK : S_FALSE;
    const VIDEOINFOHEADER* asked = VideoFormat(*type);
    const VIDEOINFOHEADER* ours = VideoFormat(have);
    if (!asked || !ours) return S_FALSE;
    const int width = ours->bmiHeader.biWidth;
    const int height = std::abs(ours->bmiHeader.biHeight);
    // The height is compared in absolute value, so either row order fits. A wider biWidth is
    // allowed, since it only lengthens the rows; the bit count must stay the same.
    if (std::abs(asked->bmiHeader.biHeight) != height || asked->bmiHeader.biWidth < width) return S_FALSE;
    return asked->bmiHeader.biBitCount == ours->bmiHeader.biBitCount ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TSourcePin::EnumMediaTypes(IEnumMediaTypes** types) {
    if (!types) return E_POINTER;
    *types = new TEnumMediaTypes(static_cast<IBaseFilter*>(&filter_), offered_);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TSourcePin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }
// These are input-pin calls, which an output pin refuses.
HRESULT STDMETHODCALLTYPE TSourcePin::EndOfStream() { return E_UNEXPECTED; }
HRESULT STDMETHODCALLTYPE TSourcePin::BeginFlush() { return E_UNEXPECTED; }
HRESULT STDMETHODCALLTYPE TSourcePin::EndFlush() { return E_UNEXPECTED; }
HRESULT STDMETHODCALLTYPE TSourcePin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) { return E_UNEXPECTED; }

// --------------------------------------------------------------- streaming

HRESULT TSourcePin::Activate() { return allocator_ ? allocator_->Commit() : VFW_E_NOT_CONNECTED; }

void TSourcePin::Deactivate() {
    if (allocator_) allocator_->Decommit();
}

void TSourcePin::FlushDownstream(bool begin) {
    // A pin with no connection has nobody to flush.
    if (!peer_) return;
    if (begin) peer_->BeginFlush();
    else peer_->EndFlush();
}

void TSourcePin::StartThread() {
    if (!peer_ || thread_) return;
    // stopping_ is cleared before the thread starts, so a RequestStop left over from the last run
    // does not end the new one at once.
    stopping_ = false;
    thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
}

void TSourcePin::JoinThread() {
    if (!thread_) return;
    // A downstream filter that keeps a sample blocked past a stop is freed by
    // a flush, so that stopping never waits for ever.
    if (WaitForSingleObject(thread_.get(), 2000) == WAIT_TIMEOUT && peer_) {
        peer_->BeginFlush();
        WaitForSingleObject(thread_.get(), INFINITE);
        // EndFlush runs only after the thread has ended, so downstream leaves flushing before any
        // later run delivers.
        peer_->EndFlush();
    }
    thread_.reset();
}

DWORD WINAPI TSourcePin::ThreadMain(void* param) {
    // Each streaming thread joins the multithreaded apartment for its calls downstream, and leaves
    // it only if joining succeeded.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    static_cast<TSourcePin*>(param)->Stream_();
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

void TSourcePin::Stream_() {
    // The segment runs from the filter's segment start to its stop position at rate 1; sample
    // times are sent relative to that start.
    peer_->NewSegment(filter_.SegmentStart(), filter_.StopPosition(), 1.0);
    auto& decoder = filter_.Decoder();
    // Only the first sample of each run is marked as a discontinuity; Send clears the flag
    // afterwards.
    bool first = true;
    // One picture's buffer for the whole run: a full-HD picture is megabytes
    // the heap would otherwise map afresh, page by page, for every frame.
    zz::decode::TVideoFrame frame;
    zz::decode::TAudioBlock block;
    while (!stopping_) {
        if (stream_ == TStream::Video) {
            // The run ends at the end of data or at the first frame starting at or past the stop
            // position. Either case is followed by EndOfStream below.
            if (!decoder.ReadVideo(frame) || frame.start >= filter_.StopPosition()) break;
            // A failed delivery returns without EndOfStream, whether downstream refused the sample
            // or no buffer was available.
            if (!DeliverVideo(frame, first)) return;
        } else {
            if (!decoder.ReadAudio(block) || block.start >= filter_.StopPosition()) break;
            if (!DeliverAudio(block, first)) return;
        }
    }
    // A stop request ends the run without EndOfStream.
    if (!stopping_) peer_->EndOfStream();
}

namespace {

bool Send(IMemInputPin* input, IMediaSample* sample, LONGLONG start, LONGLONG stop, bool& first) {
    sample->SetTime(&start, &stop);
    sample->SetMediaTime(nullptr, nullptr);
    sample->SetSyncPoint(TRUE);
    sample->SetPreroll(FALSE);
    sample->SetDiscontinuity(first ? TRUE : FALSE);
    first = false;
    // Only S_OK counts as accepted. S_FALSE, where downstream wants no more samples, ends
    // streaming as a failure does.
    return input->Receive(sample) == S_OK;
}

}  // namespace

bool TSourcePin::DeliverVideo(zz::decode::TVideoFrame& frame, bool& first) {
    platform::ComPtr<IMediaSample> sample;
    // GetBuffer waits for a free buffer and fails once the allocator is decommitted. stopping_ is
    // checked after the wait, so a stop during the wait sends nothing.
    if (FAILED(allocator_->GetBuffer(sample.put(), nullptr, nullptr, 0)) || !sample || stopping_) return false;
    AM_MEDIA_TYPE* changed = nullptr;
    // A type attached to a sample is downstream's new layout, one that QueryAccept passed. It is
    // adopted before the copy so the new stride and row order apply to this picture. The type is
    // freed field by field, as its task memory requires.
    if (sample->GetMediaType(&changed) == S_OK && changed) {
        AdoptFormat(*changed);
        if (changed->pbFormat) CoTaskMemFree(changed->pbFormat);
        if (changed->pUnk) changed->pUnk->Release();
        CoTaskMemFree(changed);
    }
    BYTE* out = nullptr;
    sample->GetPointer(&out);
    const long capacity = sample->GetSize();
    CopyPicture(frame, out, capacity);
    const VIDEOINFOHEADER* format = VideoFormat(connected_.Get());
    const long height = format ? std::abs(format->bmiHeader.biHeight) : 0;
    // Data length is one row stride per line, capped at the buffer size. For example, 1080 lines
    // at an 8192-byte stride give 8847360.
    sample->SetActualDataLength(std::min(capacity, stride_ * height));
    const LONGLONG base = filter_.SegmentStart();
    // The filter's position is noted in absolute time, not relative to the segment.
    filter_.NoteDelivered(frame.start);
    return Send(input_.get(), sample.get(), frame.start - base, frame.stop - base, first);
}

// The decoder gives rows bottom-up, each padded to four bytes; downstream may
// want longer rows or the top row first.
void TSourcePin::CopyPicture(const zz::decode::TVideoFrame& frame, BYTE* out, long capacity) const {
    // Source geometry comes from the first offer, which holds the decoder's own picture size; the
    // bit depth comes from the connected subtype.
    const VIDEOINFOHEADER* format = VideoFormat(offered_.front().Get());
    const int bits = connected_.Get().subtype == MEDIASUBTYPE_RGB32 ? 32 : 24;
    const long width = format->bmiHeader.biWidth;
    const long height = format->bmiHeader.biHeight;
    const long sourceStride = RowBytes(width, bits);
    // Each row copies only the shorter of the two strides, so a wider destination row keeps its
    // padding untouched.
    const long rowBytes = std::min(sourceStride, stride_);
    for (long row = 0; row < height; ++row) {
        const size_t from = static_cast<size_t>(row) * sourceStride;
        // With topDown_, source row 0 lands in the last destination row; for a height of 1080 that
        // is row 1079.
        const long to = (topDown_ ? height - 1 - row : row) * stride_;
        // A row that would overrun the decoded pixels or the sample is skipped whole, not cut
        // short.
        if (from + rowBytes > frame.pixels.size() || to + rowBytes > capacity) continue;
        std::memcpy(out + to, frame.pixels.data() + from, rowBytes);
    }
}

bool TSourcePin::DeliverAudio(zz::decode::TAudioBlock& block, bool& first) {
    const WAVEFORMATEX* wave = WaveFormat(connected_.Get());
    if (!wave || wave->nAvgBytesPerSec == 0) return false;
    const LONGLONG base = filter_.SegmentStart();
    const size_t total = block.pcm.size();
    size_t offset = 0;
    while (offset < total) {
        platform::ComPtr<IMediaSample> sample;
        if (FAILED(allocator_->GetBuffer(sample.put(), nullptr, nullptr, 0)) || !sample || stopping_) return false;
        BYTE* out = nullptr;
        sample->GetPointer(&out);
        // Room is the sample size rounded down to whole blocks. A piece is at least one block, so
        // a sample smaller than one block fails the check below.
        const size_t room = static_cast<size_t>(sample->GetSize()) / wave->nBlockAlign * wave->nBlockAlign;
        const size_t piece = std::min(total - offset, std::max<size_t>(room, wave->nBlockAlign));
        if (piece > static_cast<size_t>(sample->GetSize())) return false;
        std::memcpy(out, block.pcm.data() + offset, piece);
        sample->SetActualDataLength(static_cast<long>(piece));
        // Pieces of a block are timed by their place in it.
        const LONGLONG start = block.start + static_cast<LONGLONG>(offset) * 10000000 / wave->nAvgBytesPerSec;
        // The last piece ends exactly at the block's stop, so rounding in the byte-to-time
        // division leaves no gap before the next block.
        const LONGLONG stop = offset + piece == total ? block.stop
                                                      : block.start + static_cast<LONGLONG>(offset + piece) * 10000000 /
                                                                          wave->nAvgBytesPerSec;
        // The audio pin notes the position only when pin 0 is unconnected or is itself, so a
        // connected video pin alone reports the position from its pictures.
        if (!filter_.PinAt(0)->IsConnected() || filter_.PinAt(0) == this) filter_.NoteDelivered(start);
        if (!Send(input_.get(), sample.get(), start - base, stop - base, first)) return false;
        offset += piece;
    }
    return true;
}

}  // namespace media
