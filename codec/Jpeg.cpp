/*
 * Wraps libjpeg for decoding and encoding, and turns its fatal errors, which arrive by longjmp,
 * into ECodecError. For decoding, JpegDecoder owns a JpegSession: the constructor installs the
 * error hooks, reads the header and checks the size against the limits, and ReadRows then starts
 * decompression in the caller's colour space and writes scanlines into the caller's rows. Each
 * C-style step sets its own setjmp and returns false on a fatal error, and the C++ side then
 * throws the message the hook saved. For encoding, EncodeInto keeps the compressor on its stack
 * and writes into a buffer from libjpeg's memory destination, which EncodeJpeg copies out and
 * frees.
 */
#include "codec/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace zz::codec {
namespace {

// libjpeg reports fatal errors through a callback that must not return: it
// jumps back to the setjmp of the C-style step that was running. The steps
// hold no C++ objects with destructors, so the jump skips nothing.
struct ErrorState {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

// The message is formatted into the ErrorState before the jump, so Fail can still throw it after
// the step has returned false. client_data must point at that ErrorState, and InstallErrors sets
// this up.
void OnFatalError(j_common_ptr info) {
    auto* state = static_cast<ErrorState*>(info->client_data);
    info->err->format_message(info, state->message);
    std::longjmp(state->jump, 1);
}

// Warnings (a picture cut short, say) are not shown anywhere.
void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

// Must run before jpeg_create_*, because creation can already raise fatal errors through info.err.
// It is a template because the compress and decompress structs both carry err and client_data.
template <typename Info>
void InstallErrors(Info& info, ErrorState& state) {
    info.err = jpeg_std_error(&state.manager);
    state.manager.error_exit = OnFatalError;
    state.manager.emit_message = OnMessage;
    state.manager.output_message = OnOutput;
    info.client_data = &state;
}

// An empty message means libjpeg raised no fatal error. A step can return false without one, for
// example on a component count mismatch or a short scanline read, and then the fallback text is
// thrown.
[[noreturn]] void Fail(const ErrorState& state, const char* fallback) {
    throw ECodecError(state.message[0] ? state.message : fallback);
}

// Index8 leaves the switch and is refused. The JCS_EXT_* spaces are libjpeg-turbo extensions.
J_COLOR_SPACE ColorSpaceOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgb24: return JCS_RGB;
    case PixelFormat::Bgr24: return JCS_EXT_BGR;
    case PixelFormat::Rgba32: return JCS_EXT_RGBA;
    case PixelFormat::Bgra32: return JCS_EXT_BGRA;
    case PixelFormat::Index8: break;
    }
    throw std::invalid_argument("JPEG pixels cannot be palette indexes");
}

// On the input side the fourth byte is padding to libjpeg.
J_COLOR_SPACE InputColorSpaceOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgba32: return JCS_EXT_RGBX;
    case PixelFormat::Bgra32: return JCS_EXT_BGRX;
    default: return ColorSpaceOf(format);
    }
}

}  // namespace

// Owns libjpeg's state, so a constructor that throws still frees it.
struct detail::JpegSession {
    jpeg_decompress_struct info{};
    ErrorState errors;
    // Set only after jpeg_create_decompress has returned, so the destructor never destroys a
    // struct that was never created.
    bool created = false;
    // Makes ReadRows a one-shot call.
    bool started = false;

    JpegSession() = default;
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;
    ~JpegSession() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

namespace {

using detail::JpegSession;

// setjmp comes after the hooks are installed and before creation, so a fatal error in create,
// mem_src or read_header returns false. jpeg_mem_src takes a non-const pointer, but libjpeg only
// reads the input.
bool StartDecoding(JpegSession& s, const uint8_t* data, size_t size) {
    InstallErrors(s.info, s.errors);
    if (setjmp(s.errors.jump)) return false;
    jpeg_create_decompress(&s.info);
    s.created = true;
    jpeg_mem_src(&s.info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&s.info, TRUE);
    return true;
}

// A fatal error returns false with libjpeg's message. If output_components differs from the
// format's 3 or 4 bytes, it returns false with no message, and ReadRows throws "unsupported colour
// layout".
bool BeginOutput(JpegSession& s, J_COLOR_SPACE space, int components) {
    if (setjmp(s.errors.jump)) return false;
    s.info.out_color_space = space;
    jpeg_start_decompress(&s.info);
    return s.info.output_components == components;
}

// Row addresses come from output_scanline, so row y lands at first + y * stride; with a stride of
// 3000, row 2 starts at byte 6000. jpeg_finish_decompress runs only after every row has been read.
bool ReadScanlines(JpegSession& s, uint8_t* first, size_t stride) {
    if (setjmp(s.errors.jump)) return false;
    while (s.info.output_scanline < s.info.output_height) {
        JSAMPROW rows[1] = {first + size_t(s.info.output_scanline) * stride};
        if (jpeg_read_scanlines(&s.info, rows, 1) != 1) return false;
    }
    jpeg_finish_decompress(&s.info);
    return true;
}

}  // namespace

// Empty input is refused before libjpeg sees it. The limits are checked only after the header
// gives the size, and before any row buffer exists.
JpegDecoder::JpegDecoder(std::span<const uint8_t> file, const ImageLimits& limits)
    : session_(std::make_unique<detail::JpegSession>()) {
    if (file.empty() || !StartDecoding(*session_, file.data(), file.size())) Fail(session_->errors, "no picture data");
    limits.Check(session_->info.image_width, session_->info.image_height);
}

JpegDecoder::~JpegDecoder() = default;

int JpegDecoder::Width() const { return int(session_->info.image_width); }
int JpegDecoder::Height() const { return int(session_->info.image_height); }

void JpegDecoder::ReadRows(uint8_t* first, size_t stride, PixelFormat format) {
    // started is set before any work, so a second call throws even when the first one failed
    // midway.
    if (session_->started) throw std::logic_error("JpegDecoder::ReadRows runs once");
    session_->started = true;
    if (!BeginOutput(*session_, ColorSpaceOf(format), BytesPerPixel(format)))
        Fail(session_->errors, "unsupported colour layout");
    if (!ReadScanlines(*session_, first, stride)) Fail(session_->errors, "damaged picture data");
}

namespace {

// A fatal error at any point after setjmp, including during creation, lands in the branch that
// destroys the struct and returns false.
bool EncodeInto(const PixelRows& image, const JpegOptions& options, unsigned char** buffer, unsigned long* size,
                ErrorState& errors) {
    jpeg_compress_struct info{};
    InstallErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image.Width);
    info.image_height = static_cast<JDIMENSION>(image.Height);
    info.input_components = BytesPerPixel(image.Format);
    info.in_color_space = InputColorSpaceOf(image.Format);
    // jpeg_set_defaults reads in_color_space, so that field must be set first. The defaults also
    // set subsampling, so the Full override below has to come after this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.Quality, TRUE);
    if (options.Chroma == JpegChroma::Full)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them when compressing.
        JSAMPROW row = const_cast<unsigned char*>(image.Row(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

// The rows are packed. For a 100 x 50 picture in Rgb24, the stride is 300 bytes and the buffer is
// 15000 bytes, allocated before ReadRows fills it.
Image DecodeJpeg(std::span<const uint8_t> file, PixelFormat format, const ImageLimits& limits) {
    JpegDecoder decoder(file, limits);
    Image image;
    image.Width = decoder.Width();
    image.Height = decoder.Height();
    image.Format = format;
    image.Pixels.resize(image.Stride() * size_t(image.Height));
    decoder.ReadRows(image.Pixels.data(), image.Stride(), format);
    return image;
}

std::vector<uint8_t> EncodeJpeg(const PixelRows& rows, const JpegOptions& options) {
    if (rows.Empty()) throw ECodecError("empty image");
    InputColorSpaceOf(rows.Format);  // refuses palette indexes before libjpeg starts
    ErrorState errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The buffer from libjpeg's memory destination is freed on both paths; on success it is copied
    // out before the free.
    const bool ok = EncodeInto(rows, options, &buffer, &size, errors);
    std::vector<uint8_t> out;
    if (ok) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok) Fail(errors, "cannot encode the picture");
    return out;
}

}  // namespace zz::codec
