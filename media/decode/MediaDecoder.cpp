#include "media/decode/MediaDecoder.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <mutex>

#include "media/decode/AudioResampler.h"
#include "media/decode/DemuxerInput.h"
#include "media/decode/StreamDecoder.h"
#include "media/decode/VideoConverter.h"

namespace zz::decode {

namespace {

constexpr AVRational kRefTimeBase{1, 10000000};
constexpr TRefTime kUnitsPerSecond = 10000000;
// Used when neither the frame nor the container gives a frame's length.
constexpr TRefTime kDefaultFrameDuration = kUnitsPerSecond / 25;
// A demuxer asking again this often without giving a packet has stalled.
constexpr int kMaxRetries = 1000;
// How far before a seek's target to look again when the first try lands
// after it, doubled on each further try.
constexpr TRefTime kSeekPreroll = kUnitsPerSecond / 2;
constexpr int kSeekAttempts = 6;
constexpr TRefTime kAudioJitter = kUnitsPerSecond / 500;
constexpr TRefTime kAudioPreroll = kUnitsPerSecond / 10;
constexpr int kMaxProbePackets = 4096;
// Beyond 8K: a damaged header, not a picture anyone plays.
constexpr std::int64_t kMaxPixels = 8192 * 4352;

TRefTime FromAvTime(std::int64_t avTime) { return av_rescale_q(avTime, AV_TIME_BASE_Q, kRefTimeBase); }

std::int64_t FrameDurationOf(const AVFrame& frame) {
#if LIBAVUTIL_VERSION_MAJOR >= 58
    return frame.duration;
#else
    return frame.pkt_duration;
#endif
}

bool IsCoverPicture(const AVStream& stream) { return (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0; }

// The main video stream, never an album's cover picture.
int FindVideoStream(AVFormatContext* context) {
    const int best = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (best >= 0 && !IsCoverPicture(*context->streams[best])) return best;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream& stream = *context->streams[i];
        if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !IsCoverPicture(stream)) return static_cast<int>(i);
    }
    return -1;
}

TRefTime DurationOf(const AVFormatContext& context) {
    if (context.duration != AV_NOPTS_VALUE && context.duration > 0) return FromAvTime(context.duration);
    TRefTime longest = 0;
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVStream& stream = *context.streams[i];
        if (stream.duration != AV_NOPTS_VALUE)
            longest = std::max(longest, av_rescale_q(stream.duration, stream.time_base, kRefTimeBase));
    }
    return longest;
}

// Waits on the decoder's state; every decoding step holds one of these so a
// seek can wait until no reader is inside the codecs or the demuxer.
class TDecoderState {
public:
    std::mutex mutex;
    std::condition_variable changed;
    bool interrupted = false;
    bool seeking = false;
    bool demuxing = false;
    bool ended = false;
    int busy = 0;
};

class TBusyStep {
public:
    explicit TBusyStep(TDecoderState& state) : mState(&state) {}
    TBusyStep(TBusyStep&& other) noexcept : mState(other.mState) { other.mState = nullptr; }
    TBusyStep(const TBusyStep&) = delete;
    TBusyStep& operator=(const TBusyStep&) = delete;
    TBusyStep& operator=(TBusyStep&&) = delete;
    ~TBusyStep() {
        if (!mState) return;
        std::lock_guard lock(mState->mutex);
        if (--mState->busy == 0) mState->changed.notify_all();
    }

private:
    TDecoderState* mState;
};

class TFfmpegDecoder final : public TMediaDecoder {
public:
    explicit TFfmpegDecoder(std::unique_ptr<TDemuxerInput> input) : mInput(std::move(input)) {
        const std::int64_t start = mInput->Context()->start_time;
        mOrigin = start == AV_NOPTS_VALUE ? 0 : FromAvTime(start);
        mDuration = DurationOf(*mInput->Context());
    }

    bool OpenStreams(std::string& error);
    // From here on reading is never cut short by the opening's time limit.
    bool EndOpening(std::string& error) {
        if (mInput->DeadlinePassed()) {
            error = "opening the file took too long";
            return false;
        }
        mInput->EndDeadline();
        return true;
    }

    bool HasVideo() const override { return mVideo != nullptr; }
    bool HasAudio() const override { return mAudio != nullptr; }
    const TVideoInfo& Video() const override { return mVideoInfo; }
    const TAudioInfo& Audio() const override { return mAudioInfo; }
    TRefTime Duration() const override { return mDuration; }

    void SetPixelFormat(TPixelFormat format) override { mFormat = format; }
    void SetStreamEnabled(TStream stream, bool enabled) override;
    bool ReadVideo(TVideoFrame& frame) override;
    bool ReadAudio(TAudioBlock& block) override;
    void Seek(TRefTime position) override;
    void Interrupt() override;
    void Resume() override;

private:
    enum class TFetch { Packet, End, Stop };

    bool OpenVideo(int index, std::string& error);
    bool OpenAudio(int index, std::string& error);

    TStreamDecoder* DecoderOf(TStream stream) const { return stream == TStream::Video ? mVideo.get() : mAudio.get(); }
    TStreamDecoder* Other(const TStreamDecoder& own) const {
        return &own == mVideo.get() ? mAudio.get() : mVideo.get();
    }

    // Waits until no seek runs and takes a step; none while interrupted.
    std::unique_ptr<TBusyStep> Enter(TStreamDecoder& own);
    // The next packet of `own`, demuxing when its queue is empty; the step
    // is taken with the packet, so a seek cannot come between.
    TFetch Fetch(TStreamDecoder& own, TPacketPtr& packet, std::unique_ptr<TBusyStep>& step);
    void DemuxOne(std::unique_lock<std::mutex>& lock);
    void Route(TPacketPtr packet);
    bool CanRead(const TStreamDecoder& own) const;

    // Decodes until `accept` takes a frame; false at the end or interrupted.
    template <typename Accept>
    bool Read(TStreamDecoder* own, AVFrame& frame, Accept accept);
    bool AcceptVideo(const AVFrame& decoded, TVideoFrame& frame);
    bool AcceptAudio(const AVFrame& decoded, TAudioBlock& block);

    void SeekDemuxer(TRefTime position);
    // Reads from the seek point until each stream's first packet it can
    // start with: false when one of them lies after `position`.
    bool StartsBefore(TRefTime position);
    void Reposition(TRefTime position);

    std::unique_ptr<TDemuxerInput> mInput;
    TRefTime mOrigin = 0;
    TRefTime mDuration = 0;
    std::unique_ptr<TStreamDecoder> mVideo;
    std::unique_ptr<TStreamDecoder> mAudio;
    TVideoInfo mVideoInfo;
    TAudioInfo mAudioInfo;
    std::atomic<TPixelFormat> mFormat{TPixelFormat::Rgb24};
    std::unique_ptr<TVideoConverter> mConverter;
    std::unique_ptr<TAudioResampler> mResampler;
    TFramePtr mVideoFrame{av_frame_alloc()};
    TFramePtr mAudioFrame{av_frame_alloc()};
    TDecoderState mState;
};

namespace {

// Pictures whose pixels are not square (an anamorphic 720 x 576 at 16:9) are
// given out already widened or narrowed to the display aspect, keeping their
// height: then every renderer, the sample grabber and the snapshots show
// the picture's true shape from plain square-pixel formats. A ratio so odd
// that the width leaves sensible bounds keeps the coded width.
int DisplayWidth(int width, int height, int aspectX, int aspectY) {
    const std::int64_t shown = (std::int64_t(height) * aspectX + aspectY / 2) / aspectY;
    if (shown < 2 || shown > 4 * std::int64_t(width) || shown * height > kMaxPixels) return width;
    return int(shown);
}

}  // namespace

bool TFfmpegDecoder::OpenVideo(int index, std::string& error) {
    AVStream* stream = mInput->Context()->streams[index];
    auto decoder = std::make_unique<TStreamDecoder>(stream, mOrigin);
    if (!decoder->Open(error)) return false;
    const AVCodecContext& codec = *decoder->Codec();
    if (codec.width <= 0 || codec.height <= 0) {
        error = "the video stream has no picture size";
        return false;
    }
    if (std::int64_t(codec.width) * codec.height > kMaxPixels) {
        error = "the video's pictures are too large";
        return false;
    }
    mVideoInfo.width = codec.width;
    mVideoInfo.height = codec.height;
    AVRational sample = av_guess_sample_aspect_ratio(mInput->Context(), stream, nullptr);
    if (sample.num <= 0 || sample.den <= 0) sample = {1, 1};
    av_reduce(&mVideoInfo.aspectX, &mVideoInfo.aspectY, std::int64_t(codec.width) * sample.num,
              std::int64_t(codec.height) * sample.den, 1 << 30);
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) mVideoInfo.frameDuration = av_rescale(kUnitsPerSecond, rate.den, rate.num);
    mVideoInfo.width = DisplayWidth(codec.width, codec.height, mVideoInfo.aspectX, mVideoInfo.aspectY);
    mConverter = std::make_unique<TVideoConverter>(mVideoInfo.width, codec.height);
    mVideo = std::move(decoder);
    return true;
}

bool TFfmpegDecoder::OpenAudio(int index, std::string& error) {
    auto decoder = std::make_unique<TStreamDecoder>(mInput->Context()->streams[index], mOrigin);
    if (!decoder->Open(error)) return false;
    const AVCodecContext& codec = *decoder->Codec();
    if (codec.sample_rate <= 0 || codec.ch_layout.nb_channels <= 0) {
        error = "the audio stream has no sample rate or channels";
        return false;
    }
    mAudioInfo.sampleRate = codec.sample_rate;
    mAudioInfo.channels = std::min(codec.ch_layout.nb_channels, 2);
    mResampler = std::make_unique<TAudioResampler>(mAudioInfo.sampleRate, mAudioInfo.channels);
    mAudio = std::move(decoder);
    return true;
}

bool TFfmpegDecoder::OpenStreams(std::string& error) {
    AVFormatContext* context = mInput->Context();
    std::string videoError, audioError;
    const int video = FindVideoStream(context);
    if (video >= 0) OpenVideo(video, videoError);
    const int audio = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
    if (audio >= 0) OpenAudio(audio, audioError);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const bool used = (mVideo && mVideo->Index() == int(i)) || (mAudio && mAudio->Index() == int(i));
        if (!used) context->streams[i]->discard = AVDISCARD_ALL;
    }
    if (mVideo || mAudio) return true;
    if (video < 0 && audio < 0) error = "the file holds no video or audio stream";
    else error = !videoError.empty() ? videoError : audioError;
    return false;
}

void TFfmpegDecoder::SetStreamEnabled(TStream stream, bool enabled) {
    TStreamDecoder* decoder = DecoderOf(stream);
    if (!decoder) return;
    std::unique_lock lock(mState.mutex);
    // The demuxer reads the stream's discard flag.
    mState.changed.wait(lock, [&] { return !mState.demuxing && !mState.seeking; });
    decoder->SetEnabled(enabled);
    mState.changed.notify_all();
}

std::unique_ptr<TBusyStep> TFfmpegDecoder::Enter(TStreamDecoder& own) {
    std::unique_lock lock(mState.mutex);
    mState.changed.wait(lock, [&] { return mState.interrupted || !mState.seeking; });
    if (mState.interrupted || !own.Enabled()) return nullptr;
    ++mState.busy;
    return std::make_unique<TBusyStep>(mState);
}

bool TFfmpegDecoder::CanRead(const TStreamDecoder& own) const {
    if (mState.interrupted || !own.Enabled()) return true;
    if (mState.seeking || mState.demuxing) return false;
    if (!own.Queue().Empty() || mState.ended) return true;
    // The other stream's reader must take some first, or memory would grow
    // without bound on a file whose streams lie far apart.
    const TStreamDecoder* other = Other(own);
    return !(other && other->Enabled() && other->Queue().Full());
}

TFfmpegDecoder::TFetch TFfmpegDecoder::Fetch(TStreamDecoder& own, TPacketPtr& packet,
                                             std::unique_ptr<TBusyStep>& step) {
    std::unique_lock lock(mState.mutex);
    for (;;) {
        mState.changed.wait(lock, [&] { return CanRead(own); });
        if (mState.interrupted || !own.Enabled()) return TFetch::Stop;
        if (!own.Queue().Empty() || mState.ended) {
            packet = own.Queue().Pop();
            mState.changed.notify_all();  // a demuxing reader may wait for room
            ++mState.busy;
            step = std::make_unique<TBusyStep>(mState);
            return packet ? TFetch::Packet : TFetch::End;
        }
        DemuxOne(lock);
    }
}

void TFfmpegDecoder::DemuxOne(std::unique_lock<std::mutex>& lock) {
    mState.demuxing = true;
    lock.unlock();
    TPacketPtr packet(av_packet_alloc());
    int result = packet ? AVERROR(EAGAIN) : AVERROR(ENOMEM);
    for (int tries = 0; packet && result == AVERROR(EAGAIN) && tries < kMaxRetries; ++tries)
        result = av_read_frame(mInput->Context(), packet.get());
    lock.lock();
    mState.demuxing = false;
    // Any error ends the file: what was read so far still plays.
    if (result < 0) mState.ended = true;
    else Route(std::move(packet));
    mState.changed.notify_all();
}

void TFfmpegDecoder::Route(TPacketPtr packet) {
    for (TStreamDecoder* decoder : {mVideo.get(), mAudio.get()}) {
        if (decoder && decoder->Enabled() && decoder->Index() == packet->stream_index) {
            decoder->Queue().Push(std::move(packet));
            return;
        }
    }
}

template <typename Accept>
bool TFfmpegDecoder::Read(TStreamDecoder* own, AVFrame& frame, Accept accept) {
    if (!own) return false;
    for (;;) {
        {
            std::unique_ptr<TBusyStep> step = Enter(*own);
            if (!step) return false;
            const int received = own->Receive(frame);
            if (received == 0) {
                const bool taken = accept(frame);
                av_frame_unref(&frame);
                if (taken) return true;
                continue;
            }
            if (received == AVERROR_EOF) return false;
        }
        TPacketPtr packet;
        std::unique_ptr<TBusyStep> step;
        const TFetch fetched = Fetch(*own, packet, step);
        if (fetched == TFetch::Stop) return false;
        if (!own->Send(packet.get())) return false;
    }
}

bool TFfmpegDecoder::AcceptVideo(const AVFrame& decoded, TVideoFrame& frame) {
    const TRefTime start = mVideo->StartOf(decoded);
    const std::int64_t length = FrameDurationOf(decoded);
    TRefTime duration = length > 0 ? av_rescale_q(length, mVideo->Stream()->time_base, kRefTimeBase) : 0;
    if (duration <= 0) duration = mVideoInfo.frameDuration > 0 ? mVideoInfo.frameDuration : kDefaultFrameDuration;
    const TRefTime stop = start + duration;
    mVideo->SetNextStart(stop);
    if (mVideo->Target() != TStreamDecoder::kNoTarget) {
        if (stop <= mVideo->Target()) return false;
        mVideo->ClearTarget();
    }
    if (!mConverter->Convert(decoded, mFormat, frame.pixels)) return false;
    frame.start = start;
    frame.stop = stop;
    return true;
}

bool TFfmpegDecoder::AcceptAudio(const AVFrame& decoded, TAudioBlock& block) {
    block.pcm.clear();
    const int samples = mResampler->Convert(decoded, block.pcm);
    if (samples <= 0) return false;
    const int rate = mAudioInfo.sampleRate;
    TRefTime start = mAudio->StartOf(decoded);
    // Containers round their stamps (Matroska to the millisecond): that must
    // not leave gaps or overlaps between blocks that follow each other.
    if (std::abs(start - mAudio->NextStart()) < kAudioJitter) start = mAudio->NextStart();
    TRefTime stop = start + av_rescale(samples, kUnitsPerSecond, rate);
    mAudio->SetNextStart(stop);
    const TRefTime target = mAudio->Target();
    if (target != TStreamDecoder::kNoTarget) {
        if (stop <= target) return false;
        if (start < target) {
            const std::int64_t cut = std::min<std::int64_t>(av_rescale(target - start, rate, kUnitsPerSecond), samples);
            block.pcm.erase(block.pcm.begin(), block.pcm.begin() + cut * mResampler->BytesPerSample());
            if (block.pcm.empty()) return false;
            start = target;
            stop = start + av_rescale(samples - cut, kUnitsPerSecond, rate);
            mAudio->SetNextStart(stop);
        }
        mAudio->ClearTarget();
    }
    block.start = start;
    block.stop = stop;
    return true;
}

bool TFfmpegDecoder::ReadVideo(TVideoFrame& frame) {
    return Read(mVideo.get(), *mVideoFrame, [&](const AVFrame& decoded) { return AcceptVideo(decoded, frame); });
}

bool TFfmpegDecoder::ReadAudio(TAudioBlock& block) {
    return Read(mAudio.get(), *mAudioFrame, [&](const AVFrame& decoded) { return AcceptAudio(decoded, block); });
}

void TFfmpegDecoder::SeekDemuxer(TRefTime position) {
    AVFormatContext* context = mInput->Context();
    const std::int64_t origin = av_rescale_q(mOrigin, kRefTimeBase, AV_TIME_BASE_Q);
    const std::int64_t target = av_rescale_q(position, kRefTimeBase, AV_TIME_BASE_Q) + origin;
    // The key frame at or before the target; failing that, any point before
    // it, and at worst the start, from where the frames up to it are dropped.
    if (av_seek_frame(context, -1, target, AVSEEK_FLAG_BACKWARD) >= 0) return;
    if (avformat_seek_file(context, -1, INT64_MIN, target, target, 0) >= 0) return;
    if (avformat_seek_file(context, -1, INT64_MIN, origin, origin, 0) >= 0) return;
    av_seek_frame(context, -1, 0, AVSEEK_FLAG_BYTE);
}

bool TFfmpegDecoder::StartsBefore(TRefTime position) {
    // Audio decoders need a block or two before they give out samples.
    const TRefTime audioTarget = position - kAudioPreroll;
    bool videoSeen = !mVideo || !mVideo->Enabled();
    bool audioSeen = !mAudio || !mAudio->Enabled();
    for (int count = 0; !(videoSeen && audioSeen) && count < kMaxProbePackets; ++count) {
        TPacketPtr packet(av_packet_alloc());
        if (!packet || av_read_frame(mInput->Context(), packet.get()) < 0) {
            mState.ended = true;
            return true;
        }
        const std::int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const bool key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
        for (TStreamDecoder* decoder : {mVideo.get(), mAudio.get()}) {
            if (!decoder || decoder->Index() != packet->stream_index || stamp == AV_NOPTS_VALUE) continue;
            if (decoder == mVideo.get() && !videoSeen && key) {
                if (decoder->ToRefTime(stamp) > position) return false;
                videoSeen = true;
            }
            if (decoder == mAudio.get() && !audioSeen) {
                if (decoder->ToRefTime(stamp) > std::max<TRefTime>(audioTarget, 0)) return false;
                audioSeen = true;
            }
        }
        Route(std::move(packet));
    }
    return true;
}

void TFfmpegDecoder::Reposition(TRefTime position) {
    // Seeking by the container's index or by its time stamps may land after
    // the target or on a part that decodes from later on: then again from
    // further back, and at last from the start.
    TRefTime preroll = 0;
    for (int attempt = 0;; ++attempt) {
        const TRefTime from = attempt == kSeekAttempts ? 0 : std::max<TRefTime>(position - preroll, 0);
        SeekDemuxer(from);
        mState.ended = false;
        for (TStreamDecoder* decoder : {mVideo.get(), mAudio.get()})
            if (decoder) decoder->Restart(position);
        if (StartsBefore(position) || from == 0) return;
        preroll = preroll == 0 ? kSeekPreroll : preroll * 2;
    }
}

void TFfmpegDecoder::Seek(TRefTime position) {
    position = std::max<TRefTime>(position, 0);
    std::unique_lock lock(mState.mutex);
    mState.changed.wait(lock, [&] { return !mState.seeking; });
    mState.seeking = true;
    mState.changed.wait(lock, [&] { return mState.busy == 0 && !mState.demuxing; });
    // Readers and the demuxer are idle until `seeking` clears.
    lock.unlock();
    if (mResampler) mResampler->Reset();
    Reposition(position);
    lock.lock();
    mState.seeking = false;
    mState.changed.notify_all();
}

void TFfmpegDecoder::Interrupt() {
    std::lock_guard lock(mState.mutex);
    mState.interrupted = true;
    mState.changed.notify_all();
}

void TFfmpegDecoder::Resume() {
    std::lock_guard lock(mState.mutex);
    mState.interrupted = false;
    mState.changed.notify_all();
}

std::unique_ptr<TMediaDecoder> Finish(std::unique_ptr<TDemuxerInput> input, std::string& error) {
    if (!input) return nullptr;
    auto decoder = std::make_unique<TFfmpegDecoder>(std::move(input));
    if (!decoder->OpenStreams(error)) return nullptr;
    if (!decoder->EndOpening(error)) return nullptr;
    return decoder;
}

}  // namespace

std::unique_ptr<TMediaDecoder> TMediaDecoder::Open(const std::string& utf8Path, int timeoutMs, std::string& error) {
    return Finish(TDemuxerInput::OpenFile(utf8Path, timeoutMs, error), error);
}

std::unique_ptr<TMediaDecoder> TMediaDecoder::OpenMemory(std::vector<std::uint8_t> bytes, std::string& error) {
    return Finish(TDemuxerInput::OpenMemory(std::move(bytes), error), error);
}

}  // namespace zz::decode
