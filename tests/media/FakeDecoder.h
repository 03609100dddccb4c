#pragma once
// A stand-in for the decoding core, so that the built-in source filter's own
// machinery (formats, sample times, seeking, flushing, stopping) is tried in
// a real graph with pictures and sound whose every value is known: frame k is
// filled with the bytes (k, 255 - k, 0x40[, 0]) and lasts `frameDuration`;
// the sound is 16-bit PCM in blocks of `blockDuration`.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "media/decode/MediaDecoder.h"

namespace fake {

using zz::decode::TRefTime;

struct ClipShape {
    int width = 64;
    int height = 48;
    int frames = 25;
    TRefTime frameDuration = 400000;  // 25 per second
    bool video = true;
    bool audio = false;
    int sampleRate = 8000;
    int channels = 1;
    TRefTime blockDuration = 10000000;  // one second a block
    // Reads wait (until interrupted) instead of giving a frame past this one.
    int stallAfterFrame = -1;
};

// How many fake decoders are alive, to see filters and graphs let go.
inline std::atomic<int>& Alive() {
    static std::atomic<int> count{0};
    return count;
}

class Decoder : public zz::decode::TMediaDecoder {
public:
    explicit Decoder(const ClipShape& shape) : shape_(shape) {
        ++Alive();
        video_.width = shape.width;
        video_.height = shape.height;
        video_.frameDuration = shape.frameDuration;
        audio_.sampleRate = shape.sampleRate;
        audio_.channels = shape.channels;
    }
    ~Decoder() override { --Alive(); }

    bool HasVideo() const override { return shape_.video; }
    bool HasAudio() const override { return shape_.audio; }
    const zz::decode::TVideoInfo& Video() const override { return video_; }
    const zz::decode::TAudioInfo& Audio() const override { return audio_; }
    TRefTime Duration() const override { return shape_.frames * shape_.frameDuration; }
    void SetPixelFormat(zz::decode::TPixelFormat format) override {
        bytesPerPixel_ = format == zz::decode::TPixelFormat::Rgb32 ? 4 : 3;
    }
    void SetStreamEnabled(zz::decode::TStream, bool) override {}

    bool ReadVideo(zz::decode::TVideoFrame& frame) override {
        std::unique_lock lock(mutex_);
        if (shape_.stallAfterFrame >= 0 && nextFrame_ > shape_.stallAfterFrame)
            wake_.wait(lock, [&] { return interrupted_; });
        if (interrupted_ || nextFrame_ >= shape_.frames) return false;
        const int k = nextFrame_++;
        frame.start = k * shape_.frameDuration;
        frame.stop = frame.start + shape_.frameDuration;
        const int stride = (shape_.width * bytesPerPixel_ + 3) & ~3;
        frame.pixels.assign(static_cast<size_t>(stride) * shape_.height, 0);
        for (int y = 0; y < shape_.height; ++y)
            for (int x = 0; x < shape_.width; ++x) {
                std::uint8_t* p = frame.pixels.data() + y * stride + x * bytesPerPixel_;
                p[0] = static_cast<std::uint8_t>(k);
                p[1] = static_cast<std::uint8_t>(255 - k);
                p[2] = 0x40;
            }
        return true;
    }

    bool ReadAudio(zz::decode::TAudioBlock& block) override {
        std::lock_guard lock(mutex_);
        if (interrupted_ || audioPosition_ >= Duration()) return false;
        block.start = audioPosition_;
        block.stop = std::min(Duration(), audioPosition_ + shape_.blockDuration);
        const auto samples = (block.stop - block.start) * shape_.sampleRate / 10000000;
        block.pcm.assign(static_cast<size_t>(samples * shape_.channels * 2), 0x11);
        audioPosition_ = block.stop;
        return true;
    }

    void Seek(TRefTime position) override {
        std::lock_guard lock(mutex_);
        seeks.push_back(position);
        nextFrame_ = static_cast<int>(position / shape_.frameDuration);
        audioPosition_ = position;
    }
    void Interrupt() override {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
        wake_.notify_all();
    }
    void Resume() override {
        std::lock_guard lock(mutex_);
        interrupted_ = false;
    }

    std::vector<TRefTime> seeks;

private:
    ClipShape shape_;
    zz::decode::TVideoInfo video_;
    zz::decode::TAudioInfo audio_;
    int bytesPerPixel_ = 3;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool interrupted_ = false;
    int nextFrame_ = 0;
    TRefTime audioPosition_ = 0;
};

}  // namespace fake
