// The decoding core on real clips made by the host's ffmpeg at build time
// (tests/decode/CMakeLists.txt), against the host's own answers for the
// same clip: its duration, its 26th frame, its audio from one second on.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/decode/MediaDecoder.h"

namespace {

using namespace zz::decode;
using namespace std::chrono_literals;

constexpr TRefTime kSecond = 10000000;
constexpr int kWidth = 174, kHeight = 100;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Core(const std::string& file) { return "core/" + file; }

// ffprobe's answers are seconds with six decimals.
double ReadSeconds(const std::string& path) {
    const std::vector<std::uint8_t> text = ReadFile(path);
    return std::atof(std::string(text.begin(), text.end()).c_str());
}

struct CoreClip {
    const char* File;
    bool Video;
    bool Audio;
    int SampleRate;
    int StampMs = 0;  // the container's time-stamp precision, if coarse
};

void PrintTo(const CoreClip& clip, std::ostream* out) { *out << clip.File; }

// One a container and codec the core must play, as the build made them.
const CoreClip kCoreClips[] = {
    {"h264-aac.mp4", true, true, 44100},     {"mjpeg-pcm.mov", true, true, 44100},
    {"aac.m4a", false, true, 44100},         {"hevc-eac3.mkv", true, true, 44100, 1},
    {"vp9-opus.webm", true, true, 48000, 1}, {"vp8-vorbis.webm", true, true, 44100, 1},
    {"av1-flac.mkv", true, true, 44100, 1},  {"mpeg4-mp3.avi", true, true, 44100},
    {"mpeg2-ac3.ts", true, true, 44100},     {"h264-mp2.m2ts", true, true, 44100},
    {"mpeg1-mp2.mpg", true, true, 44100},    {"opus.ogg", false, true, 48000},
    {"vorbis.oga", false, true, 44100},      {"flac.flac", false, true, 44100},
    {"pcm.wav", false, true, 44100},         {"mp3.mp3", false, true, 44100},
    {"adts.aac", false, true, 44100},
};

// Runs `read` on its own thread; when it has not returned within `limit`
// the decoder is interrupted so the test ends, and the run counts as hung.
template <typename Read>
bool FinishesWithin(TMediaDecoder& decoder, std::chrono::seconds limit, Read read) {
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread reader(std::move(task));
    const bool finished = done.wait_for(limit) == std::future_status::ready;
    if (!finished) decoder.Interrupt();
    reader.join();
    return finished;
}

// Ours: bottom-up rows, blue-green-red(-unused), padded to four bytes. The
// host's: top-down red-green-blue rows without padding. The worst channel
// difference.
int WorstDifference(const std::vector<std::uint8_t>& dib, int bytesPerPixel, const std::vector<std::uint8_t>& rgb) {
    const std::size_t stride = (std::size_t(kWidth) * bytesPerPixel + 3) & ~std::size_t(3);
    if (dib.size() != stride * kHeight || rgb.size() != std::size_t(kWidth) * kHeight * 3) return 256;
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* ours = dib.data() + stride * (kHeight - 1 - y);
        const std::uint8_t* host = rgb.data() + std::size_t(y) * kWidth * 3;
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(ours[x * bytesPerPixel + 2 - c]) - int(host[x * 3 + c])));
    }
    return worst;
}

class CoreClips : public testing::TestWithParam<CoreClip> {
protected:
    void SetUp() override {
        std::string error;
        decoder = TMediaDecoder::Open(Core(GetParam().File), 10000, error);
        ASSERT_NE(decoder, nullptr) << error;
    }
    std::unique_ptr<TMediaDecoder> decoder;
};

TEST_P(CoreClips, OpenWithTheirStreamsAndTheContainersDuration) {
    const CoreClip clip = GetParam();
    EXPECT_EQ(decoder->HasVideo(), clip.Video);
    EXPECT_EQ(decoder->HasAudio(), clip.Audio);
    if (clip.Video) {
        EXPECT_EQ(decoder->Video().width, kWidth);
        EXPECT_EQ(decoder->Video().height, kHeight);
        EXPECT_EQ(decoder->Video().aspectX, 87);
        EXPECT_EQ(decoder->Video().aspectY, 50);
        EXPECT_EQ(decoder->Video().frameDuration, kSecond / 25);
    }
    EXPECT_EQ(decoder->Audio().sampleRate, clip.SampleRate);
    EXPECT_EQ(decoder->Audio().channels, 2);
    const double seconds = ReadSeconds(Core(clip.File) + ".duration");
    ASSERT_GT(seconds, 1.5);
    EXPECT_NEAR(double(decoder->Duration()), seconds * kSecond, 10.0);
}

// The same bitstream and the same conversion: a step or two of rounding.
constexpr int kPictureTolerance = 2;

// After a seek into the middle of a frame's interval, away from key frames,
// that frame comes first, as the host decodes it (its 26th).
TEST_P(CoreClips, SeekShowsTheFrameAtTheTargetAsTheHostDecodesIt) {
    if (!GetParam().Video) GTEST_SKIP() << "audio only";
    const std::vector<std::uint8_t> host = ReadFile(Core(GetParam().File) + ".frame25.rgb");
    ASSERT_EQ(host.size(), std::size_t(kWidth) * kHeight * 3);
    decoder->SetStreamEnabled(TStream::Audio, false);
    std::vector<TRefTime> starts;
    TVideoFrame frame;
    while (decoder->ReadVideo(frame)) starts.push_back(frame.start);
    ASSERT_GT(starts.size(), 26u);
    // Frames lie 40 ms apart, whatever the container's start time.
    EXPECT_NEAR(double(starts[26] - starts[25]), double(kSecond / 25), 1000.0);
    // Mid-interval, then right on the frame's start, where the frame before
    // ends: that one is not shown.
    const struct {
        TPixelFormat Format;
        TRefTime Target;
    } seeks[] = {{TPixelFormat::Rgb24, starts[25] + kSecond / 50}, {TPixelFormat::Rgb32, starts[25]}};
    for (const auto& [format, target] : seeks) {
        SCOPED_TRACE(format == TPixelFormat::Rgb24 ? "RGB24, mid-frame" : "RGB32, at the frame's start");
        decoder->SetPixelFormat(format);
        decoder->Seek(target);
        ASSERT_TRUE(decoder->ReadVideo(frame));
        EXPECT_EQ(frame.start, starts[25]);
        EXPECT_GT(frame.stop, target);
        EXPECT_LE(WorstDifference(frame.pixels, format == TPixelFormat::Rgb24 ? 3 : 4, host), kPictureTolerance);
    }
}

// The same decoders and resampler; a decoder restarted by the seek, and the
// padding of a track's last block, may round differently: a few steps in
// 32768 (0.1 %), far below a misplaced or missing block.
constexpr int kSampleTolerance = 32;

TEST_P(CoreClips, AudioAfterASeekStartsAtTheTargetWithTheHostsSamples) {
    const CoreClip clip = GetParam();
    // The host decodes the whole track; its first sample lies at the first
    // audio frame's time, counted from the container's start.
    const std::vector<std::uint8_t> whole = ReadFile(Core(clip.File) + ".pcm");
    const double first = ReadSeconds(Core(clip.File) + ".audiostart") - ReadSeconds(Core(clip.File) + ".start");
    const std::size_t skip = std::size_t(std::llround((1.0 - first) * clip.SampleRate)) * 4;
    ASSERT_GT(whole.size(), skip + 4 * 20000);
    const std::vector<std::uint8_t> host(whole.begin() + std::ptrdiff_t(skip), whole.end());
    decoder->SetStreamEnabled(TStream::Video, false);
    decoder->Seek(kSecond);
    std::vector<std::uint8_t> pcm;
    TAudioBlock block;
    TRefTime expectedStart = kSecond;
    while (decoder->ReadAudio(block)) {
        ASSERT_EQ(block.start, expectedStart) << "after " << pcm.size() / 4 << " samples";
        const std::size_t samples = block.pcm.size() / 4;
        EXPECT_NEAR(double(block.stop - block.start), double(samples) * kSecond / clip.SampleRate, 1.0);
        expectedStart = block.stop;
        pcm.insert(pcm.end(), block.pcm.begin(), block.pcm.end());
    }
    // Where the container stamps to the millisecond (Matroska), the cut
    // can be exact only to that; elsewhere to the sample.
    const std::ptrdiff_t slack = std::ptrdiff_t(clip.StampMs * clip.SampleRate / 1000 + 1) * 4;
    ASSERT_LE(std::abs(std::ptrdiff_t(pcm.size()) - std::ptrdiff_t(host.size())), slack)
        << pcm.size() / 4 << " samples against " << host.size() / 4;
    // Both end where the track ends: compared from there backwards.
    const std::size_t common = std::min(pcm.size(), host.size());
    const std::uint8_t* ours = pcm.data() + pcm.size() - common;
    const std::uint8_t* theirs = host.data() + host.size() - common;
    int worst = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < common; i += 2) {
        const int difference =
            std::abs(std::int16_t(ours[i] | ours[i + 1] << 8) - std::int16_t(theirs[i] | theirs[i + 1] << 8));
        if (difference > worst) worst = difference, at = i / 4;
    }
    EXPECT_LE(worst, kSampleTolerance) << "at sample " << at;
}

TEST_P(CoreClips, TwoReadersGetEveryFrameAndBlockInOrder) {
    int frames = 0;
    TRefTime lastFrame = -1;
    TRefTime audioEnd = 0;
    ASSERT_TRUE(FinishesWithin(*decoder, 60s, [&] {
        std::thread video([&] {
            TVideoFrame frame;
            while (decoder->ReadVideo(frame)) {
                EXPECT_GT(frame.start, lastFrame);
                lastFrame = frame.start;
                ++frames;
            }
        });
        TAudioBlock block;
        while (decoder->ReadAudio(block)) audioEnd = block.stop;
        video.join();
    }));
    EXPECT_EQ(frames, GetParam().Video ? 50 : 0);
    EXPECT_NEAR(double(audioEnd), double(2 * kSecond), double(kSecond / 20));
}

// A file cut short or with bytes overwritten: either it does not open and
// says why, or both streams end; never a hang or a crash.
TEST_P(CoreClips, DamagedCopiesFailToOpenOrEndCleanly) {
    const std::vector<std::uint8_t> whole = ReadFile(Core(GetParam().File));
    ASSERT_GT(whole.size(), 1000u);
    std::vector<std::vector<std::uint8_t>> copies;
    for (const std::size_t keep : {whole.size() / 2, whole.size() / 5, std::size_t(300)})
        copies.emplace_back(whole.begin(), whole.begin() + keep);
    std::vector<std::uint8_t> scribbled = whole;
    std::uint32_t noise = 12345;
    for (std::size_t i = scribbled.size() / 8; i < scribbled.size(); i += 61) {
        noise = noise * 1103515245 + 12345;
        scribbled[i] = std::uint8_t(noise >> 16);
    }
    copies.push_back(scribbled);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        std::string error;
        auto damaged = TMediaDecoder::OpenMemory(copies[i], error);
        if (!damaged) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_TRUE(FinishesWithin(*damaged, 60s, [&] {
            std::thread video([&] {
                TVideoFrame frame;
                while (damaged->ReadVideo(frame)) {
                }
            });
            TAudioBlock block;
            while (damaged->ReadAudio(block)) {
            }
            video.join();
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, CoreClips, testing::ValuesIn(kCoreClips), [](const auto& info) {
    std::string name = info.param.File;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(MediaDecoder, OpensAFileByItsUtf8Name) {
    const std::filesystem::path copy(u8"core/재생 목록 ☺.mp4");
    std::filesystem::remove(copy);
    std::filesystem::copy_file("core/h264-aac.mp4", copy);
    std::string error;
    const auto decoder = TMediaDecoder::Open(reinterpret_cast<const char*>(copy.u8string().c_str()), 10000, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_TRUE(decoder->HasVideo());
}

// Pictures of non-square pixels keep their height and take the width of the
// display aspect, rounded to the nearest column; each row padded to four
// bytes. Worked by hand:
// - 320 x 240 at 16:9: 240 * 16 / 9 = 426.7 -> 427 columns, rows of 1284.
// - 128 x 100 at 14:9: 100 * 14 / 9 = 155.6 -> 156, rows of 468.
// - 64 x 48 with pixels 4:1 wide is 16:3: 48 * 16 / 3 = 256, four times
//   the coded width, the widest still shown so; rows of 768.
// - 64 x 48 with pixels 9:2 is 6:1: 288 would be 4.5 times as wide, past
//   sense, so the coded 64 columns stay (rows of 192).
TEST(MediaDecoder, PicturesOfNonSquarePixelsComeOutInTheDisplayShape) {
    const struct {
        const char* File;
        int AspectX, AspectY, Width, Height;
        size_t Row;
    } cases[] = {
        {"anamorphic.mp4", 16, 9, 427, 240, 1284},
        {"dar14x9.mp4", 14, 9, 156, 100, 468},
        {"sar4.mp4", 16, 3, 256, 48, 768},
        {"sar9x2.mp4", 6, 1, 64, 48, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        std::string error;
        const auto decoder = TMediaDecoder::Open(Core(c.File), 10000, error);
        ASSERT_NE(decoder, nullptr) << error;
        EXPECT_EQ(decoder->Video().aspectX, c.AspectX);
        EXPECT_EQ(decoder->Video().aspectY, c.AspectY);
        EXPECT_EQ(decoder->Video().width, c.Width);
        EXPECT_EQ(decoder->Video().height, c.Height);
        TVideoFrame frame;
        ASSERT_TRUE(decoder->ReadVideo(frame));
        EXPECT_EQ(frame.pixels.size(), c.Row * c.Height);
    }
}

TEST(MediaDecoder, SaysWhyAFileDoesNotOpen) {
    const struct {
        const char* Path;
        int TimeoutMs;
        const char* Reason;
    } cases[] = {
        {"core/no such file.mp4", 10000, "no demuxer recognises the file"},
        {"core/h264-aac.mp4", 0, "opening the file took too long"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(TMediaDecoder::Open(c.Path, c.TimeoutMs, error), nullptr) << c.Path;
        EXPECT_EQ(error.substr(0, std::string(c.Reason).size()), c.Reason) << error;
    }
    std::string error;
    EXPECT_EQ(TMediaDecoder::OpenMemory(std::vector<std::uint8_t>(4000, 0x5a), error), nullptr);
    EXPECT_FALSE(error.empty());
}

// late-audio.mkv: 45 s of tiny video packets before the first audio one.
constexpr TRefTime kLateAudioStart = 45 * kSecond;

TEST(MediaDecoder, InterruptFreesAReaderWaitingForTheOtherStream) {
    std::string error;
    const auto decoder = TMediaDecoder::Open(Core("late-audio.mkv"), 10000, error);
    ASSERT_NE(decoder, nullptr) << error;
    std::promise<bool> result;
    std::future<bool> read = result.get_future();
    std::thread reader([&] {
        TAudioBlock block;
        result.set_value(decoder->ReadAudio(block));
    });
    // Nobody reads the video, whose queue fills: the audio reader waits.
    const bool waited = read.wait_for(3s) == std::future_status::timeout;
    decoder->Interrupt();
    const bool freed = read.wait_for(2s) == std::future_status::ready;
    if (!freed) decoder->SetStreamEnabled(TStream::Video, false);
    reader.join();
    EXPECT_TRUE(waited);
    ASSERT_TRUE(freed);
    EXPECT_FALSE(read.get());
    TAudioBlock block;
    EXPECT_FALSE(decoder->ReadAudio(block)) << "reads while interrupted end at once";
    decoder->Resume();
    decoder->SetStreamEnabled(TStream::Video, false);
    EXPECT_TRUE(decoder->ReadAudio(block));
}

TEST(MediaDecoder, ADisabledStreamHoldsNoPackets) {
    std::string error;
    const auto decoder = TMediaDecoder::Open(Core("late-audio.mkv"), 10000, error);
    ASSERT_NE(decoder, nullptr) << error;
    decoder->SetStreamEnabled(TStream::Video, false);
    TAudioBlock block;
    bool read = false;
    ASSERT_TRUE(FinishesWithin(*decoder, 30s, [&] { read = decoder->ReadAudio(block); }));
    ASSERT_TRUE(read);
    EXPECT_EQ(block.start, kLateAudioStart);
}

}  // namespace
