#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ScalerFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;

struct Decoded {
    std::string Error;  // empty when a frame came out
    std::string Decoder;
    int Threads = 0;
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;  // rows of Width * 3 bytes, no padding
};

// The first frame in presentation order: the decoder reorders, so the first
// it returns is the one shown first.
Frame DecodeUntilFirstFrame(AVFormatContext* format, AVCodecContext* codec, int stream) {
    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    while (av_read_frame(format, packet.get()) >= 0) {
        const bool ours = packet->stream_index == stream;
        const int sent = ours ? avcodec_send_packet(codec, packet.get()) : 0;
        av_packet_unref(packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) return nullptr;
        if (ours && avcodec_receive_frame(codec, frame.get()) == 0) return frame;
    }
    avcodec_send_packet(codec, nullptr);
    return avcodec_receive_frame(codec, frame.get()) == 0 ? std::move(frame) : nullptr;
}

// Converted as the host's ffmpeg converts for -pix_fmt rgb24 (its default
// bicubic scaler, which at the same size only converts the colours).
std::vector<uint8_t> ToRgb24(const AVFrame& frame) {
    Scaler scaler(sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), frame.width, frame.height,
                                 AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler) return {};
    std::vector<uint8_t> rgb(size_t(frame.width) * frame.height * 3);
    uint8_t* planes[4] = {rgb.data()};
    int strides[4] = {frame.width * 3};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return rgb;
}

Decoded DecodeFirstVideoFrame(const std::string& path) {
    Decoded result;
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return {"no demuxer opened it"};
    Format format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return {"no stream info"};
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return {"no video stream with a decoder"};
    Codec codec(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar);
    codec->thread_count = 0;  // as many as the machine has cores
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return {"the decoder did not open"};
    result.Decoder = decoder->name;
    result.Threads = codec->thread_count;
    Frame frame = DecodeUntilFirstFrame(format.get(), codec.get(), stream);
    if (!frame) return {"no frame decoded"};
    result.Width = frame->width;
    result.Height = frame->height;
    result.Rgb = ToRgb24(*frame);
    if (result.Rgb.empty()) result.Error = "no conversion to RGB24";
    return result;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Clip {
    const char* File;
    const char* Decoder;
};

// Made by tests/decode/CMakeLists.txt: 176x100, a picture that moves from
// frame to frame, and FILE.rgb the host ffmpeg's RGB24 of its first frame.
const Clip kClips[] = {
    {"h264.mp4", "h264"},          {"h264.mov", "h264"},       {"hevc.mkv", "hevc"},   {"av1.webm", "libdav1d"},
    {"av1-10bit.mkv", "libdav1d"}, {"vp9.webm", "vp9"},        {"vp8.webm", "vp8"},    {"mpeg4.avi", "mpeg4"},
    {"mpeg2.mpg", "mpeg2video"},   {"mpeg2.ts", "mpeg2video"}, {"mjpeg.avi", "mjpeg"},
};

void PrintTo(const Clip& clip, std::ostream* out) { *out << clip.File; }

class FirstFrame : public testing::TestWithParam<Clip> {};

// The same bitstream through the same decoder family: only the rounding of
// the colour conversion may differ, by a step or two of 255.
constexpr int kTolerance = 2;

TEST_P(FirstFrame, EqualsTheHostDecoding) {
    const Clip clip = GetParam();
    const Decoded decoded = DecodeFirstVideoFrame(clip.File);
    ASSERT_EQ(decoded.Error, "");
    EXPECT_EQ(decoded.Decoder, clip.Decoder);
    ASSERT_EQ(decoded.Width, 176);
    ASSERT_EQ(decoded.Height, 100);
    const std::vector<uint8_t> expected = ReadFile(std::string(clip.File) + ".rgb");
    ASSERT_EQ(decoded.Rgb.size(), expected.size());
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const int d = std::abs(int(decoded.Rgb[i]) - int(expected[i]));
        if (d > worst) worst = d;
        if (d > kTolerance) ++off;
    }
    EXPECT_LE(worst, kTolerance) << off << " of " << expected.size() << " channel values differ more";
}

INSTANTIATE_TEST_SUITE_P(Clips, FirstFrame, testing::ValuesIn(kClips), [](const auto& info) {
    std::string name = info.param.File;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The player may link these libraries only while they are LGPL: no part
// under the GPL or a non-free licence was configured in.
TEST(Decoding, LibrariesAreLgpl) {
    for (const char* licence : {avutil_license(), avcodec_license(), avformat_license(), swscale_license()})
        EXPECT_STREQ(licence, "LGPL version 2.1 or later");
}

// Video decodes on every core: the libraries were built with threads.
TEST(Decoding, UsesMoreThanOneThread) {
    const Decoded decoded = DecodeFirstVideoFrame("h264.mp4");
    ASSERT_EQ(decoded.Error, "");
    EXPECT_GT(decoded.Threads, 1);
}

// What the build left out stays out: a format not named for the player has
// no decoder, so the player's other path gets such files.
TEST(Decoding, LeavesOutWhatWasNotAskedFor) {
    EXPECT_NE(avcodec_find_decoder(AV_CODEC_ID_H264), nullptr);
    EXPECT_EQ(avcodec_find_decoder(AV_CODEC_ID_WMV3), nullptr);
    const AVCodec* av1 = avcodec_find_decoder(AV_CODEC_ID_AV1);
    ASSERT_NE(av1, nullptr);
    EXPECT_EQ(av1->name, std::string("libdav1d"));
    EXPECT_EQ(av_find_input_format("asf"), nullptr);
    EXPECT_EQ(avcodec_find_encoder(AV_CODEC_ID_H264), nullptr);
}

}  // namespace
