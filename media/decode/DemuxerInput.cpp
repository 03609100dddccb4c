/*
 * Owns an AVFormatContext opened either from a "file:" URL or from a byte vector read through a
 * custom AVIOContext. Both factories allocate the context and then call Open, which opens the
 * input and reads its stream information; only the file factory starts a deadline first. FFmpeg's
 * interrupt callback compares the steady clock with an atomic deadline, so another thread can lift
 * it with EndDeadline. The destructor closes the input only if opening succeeded, otherwise it
 * merely frees the context, and it releases the memory I/O context together with its buffer.
 */
#include "media/decode/DemuxerInput.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace zz::decode {

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    // A steady clock, so changes to the wall clock cannot move a deadline.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

constexpr int kMemoryBufferSize = 32 * 1024;

}  // namespace

TDemuxerInput::TDemuxerInput() = default;

TDemuxerInput::~TDemuxerInput() {
    if (mOpened) avformat_close_input(&mContext);
    else avformat_free_context(mContext);
    if (mIo) {
        av_freep(&mIo->buffer);
        avio_context_free(&mIo);
    }
}

// A negative timeout clamps to zero. For example, a timeout of 5000 at NowMs 1000 gives a deadline
// of 6000.
void TDemuxerInput::StartDeadline(int timeoutMs) { mDeadlineMs = NowMs() + std::max(timeoutMs, 0); }

bool TDemuxerInput::DeadlinePassed() const { return NowMs() > mDeadlineMs.load(); }

// A nonzero return makes FFmpeg abort the blocking call in progress.
int TDemuxerInput::OnInterrupt(void* self) { return static_cast<TDemuxerInput*>(self)->DeadlinePassed() ? 1 : 0; }

bool TDemuxerInput::Open(const char* url, std::string& error) {
    // The callback is installed before opening, so the open itself honours the deadline.
    mContext->interrupt_callback = {&TDemuxerInput::OnInterrupt, this};
    AVFormatContext* context = mContext;
    // The result is written back so the destructor never frees a context FFmpeg has already
    // released.
    const int opened = avformat_open_input(&context, url, nullptr, nullptr);
    // On failure FFmpeg has freed the context itself.
    mContext = context;
    if (opened < 0) {
        error = DeadlinePassed() ? "opening the file took too long"
                                 : "no demuxer recognises the file (" + ErrorText(opened) + ")";
        return false;
    }
    mOpened = true;
    const int found = avformat_find_stream_info(mContext, nullptr);
    // The deadline is checked before the result, so a timeout is reported even if the search
    // returned success.
    if (DeadlinePassed()) {
        error = "opening the file took too long";
        return false;
    }
    if (found < 0) {
        error = "the file's streams cannot be read (" + ErrorText(found) + ")";
        return false;
    }
    return true;
}

std::unique_ptr<TDemuxerInput> TDemuxerInput::OpenFile(const std::string& utf8Path, int timeoutMs, std::string& error) {
    std::unique_ptr<TDemuxerInput> input(new TDemuxerInput());
    input->mContext = avformat_alloc_context();
    if (!input->mContext) {
        error = "out of memory";
        return nullptr;
    }
    input->StartDeadline(timeoutMs);
    // A path is handed over as is: with a protocol prefix it could name
    // something other than a file.
    const std::string url = "file:" + utf8Path;
    if (!input->Open(url.c_str(), error)) return nullptr;
    return input;
}

bool TDemuxerInput::AttachMemory(std::vector<std::uint8_t> bytes) {
    mBytes = std::move(bytes);
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kMemoryBufferSize));
    if (!buffer) return false;
    mIo = avio_alloc_context(buffer, kMemoryBufferSize, 0, this, &TDemuxerInput::ReadMemory, nullptr,
                             &TDemuxerInput::SeekMemory);
    if (!mIo) {
        av_free(buffer);
        return false;
    }
    // With this flag FFmpeg leaves pb to this class, which frees it in the destructor.
    mContext->pb = mIo;
    mContext->flags |= AVFMT_FLAG_CUSTOM_IO;
    return true;
}

std::unique_ptr<TDemuxerInput> TDemuxerInput::OpenMemory(std::vector<std::uint8_t> bytes, std::string& error) {
    std::unique_ptr<TDemuxerInput> input(new TDemuxerInput());
    input->mContext = avformat_alloc_context();
    if (!input->mContext || !input->AttachMemory(std::move(bytes))) {
        error = "out of memory";
        return nullptr;
    }
    // No URL is given: all input comes from the attached I/O context.
    if (!input->Open(nullptr, error)) return nullptr;
    return input;
}

int TDemuxerInput::ReadMemory(void* self, std::uint8_t* buffer, int size) {
    auto* input = static_cast<TDemuxerInput*>(self);
    // SeekMemory never sets mPosition past the end, so this subtraction cannot wrap.
    const std::size_t left = input->mBytes.size() - input->mPosition;
    const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(size, 0)));
    // This path also covers a requested size of zero or less.
    if (count == 0) return AVERROR_EOF;
    std::memcpy(buffer, input->mBytes.data() + input->mPosition, count);
    input->mPosition += count;
    return static_cast<int>(count);
}

std::int64_t TDemuxerInput::SeekMemory(void* self, std::int64_t offset, int whence) {
    auto* input = static_cast<TDemuxerInput*>(self);
    const auto size = static_cast<std::int64_t>(input->mBytes.size());
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
    // A size query reports the total length without moving the position.
    case AVSEEK_SIZE: return size;
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = static_cast<std::int64_t>(input->mPosition) + offset; break;
    case SEEK_END: target = size + offset; break;
    default: return AVERROR(EINVAL);
    }
    // Seeking exactly to the end is allowed. For example, with 100 bytes, SEEK_END with offset -10
    // gives 90.
    if (target < 0 || target > size) return AVERROR(EINVAL);
    input->mPosition = static_cast<std::size_t>(target);
    return target;
}

}  // namespace zz::decode
