#pragma once
// An opened container: FFmpeg's demuxer over a file or over bytes in memory,
// with the stream information read.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/decode/FfmpegHandles.h"

namespace zz::decode {

class TDemuxerInput {
public:
    // Null and a reason when no demuxer takes the file or opening it takes
    // longer than `timeoutMs`.
    static std::unique_ptr<TDemuxerInput> OpenFile(const std::string& utf8Path, int timeoutMs, std::string& error);
    static std::unique_ptr<TDemuxerInput> OpenMemory(std::vector<std::uint8_t> bytes, std::string& error);

    ~TDemuxerInput();
    TDemuxerInput(const TDemuxerInput&) = delete;
    TDemuxerInput& operator=(const TDemuxerInput&) = delete;

    AVFormatContext* Context() const { return mContext; }

    // While the deadline runs every blocking step of the demuxer gives up
    // once it has passed; afterwards reading is never cut short.
    void StartDeadline(int timeoutMs);
    void EndDeadline() { mDeadlineMs = kNoDeadline; }
    bool DeadlinePassed() const;

private:
    static constexpr std::int64_t kNoDeadline = INT64_MAX;
    TDemuxerInput();
    bool Open(const char* url, std::string& error);
    bool AttachMemory(std::vector<std::uint8_t> bytes);
    static int OnInterrupt(void* self);
    static int ReadMemory(void* self, std::uint8_t* buffer, int size);
    static std::int64_t SeekMemory(void* self, std::int64_t offset, int whence);

    AVFormatContext* mContext = nullptr;
    bool mOpened = false;
    std::atomic<std::int64_t> mDeadlineMs{kNoDeadline};
    // Only for memory input.
    AVIOContext* mIo = nullptr;
    std::vector<std::uint8_t> mBytes;
    std::size_t mPosition = 0;
};

}  // namespace zz::decode
