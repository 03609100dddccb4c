/*
 * Decodes a JPEG held in memory into a Bgr24 TacPixelBuffer with libjpeg. The work is split into
 * three C-style steps, StartDecoding, BeginOutput and ReadRows. Each step has its own setjmp, so a
 * fatal libjpeg error longjmps back into that step and becomes a false return. DecodeJpeg then
 * throws ESkinError with the formatted libjpeg message when there is one. The size from the header
 * is checked before pixel memory is allocated, and TacJpegGuard destroys the decompressor on every
 * exit once it was created.
 */
#include "skin/data/acJpegReader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <jpeglib.h>

#include "skin/data/SkinError.h"

namespace zz::skin {
namespace {

// libjpeg reports fatal errors through a callback that must not return; we
// jump back to the setjmp of the C-style step that was running. The steps
// hold no C++ objects with destructors, so the jump skips nothing.
struct TacJpegSession {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    // Set only after jpeg_create_decompress returned, so the guard never destroys a decompressor
    // that was not created.
    bool created = false;
};

void OnFatalError(j_common_ptr info) {
    auto* session = reinterpret_cast<TacJpegSession*>(info->client_data);
    info->err->format_message(info, session->message);
    std::longjmp(session->jump, 1);
}

// Warnings and trace messages are dropped.
void OnMessage(j_common_ptr, int) {}

bool StartDecoding(TacJpegSession& s, const uint8_t* data, size_t size) {
    s.info.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = OnFatalError;
    s.errors.emit_message = OnMessage;
    s.info.client_data = &s;
    if (setjmp(s.jump)) return false;
    jpeg_create_decompress(&s.info);
    s.created = true;
    jpeg_mem_src(&s.info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&s.info, TRUE);
    s.info.out_color_space = JCS_RGB;
    return true;
}

bool BeginOutput(TacJpegSession& s) {
    if (setjmp(s.jump)) return false;
    jpeg_start_decompress(&s.info);
    // Output with other than three components per pixel is refused, since the rows are sized for
    // Bgr24.
    return s.info.output_components == 3;
}

// Reads every scanline into rows of the given stride, swapping RGB to BGR.
bool ReadRows(TacJpegSession& s, uint8_t* pixels, size_t stride) {
    if (setjmp(s.jump)) return false;
    while (s.info.output_scanline < s.info.output_height) {
        // The target row follows the scanline counter, so rows land at stride steps inside the
        // buffer.
        uint8_t* row = pixels + size_t(s.info.output_scanline) * stride;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&s.info, rows, 1) != 1) return false;
        for (JDIMENSION x = 0; x < s.info.output_width; ++x) {
            uint8_t* p = row + 3 * size_t(x);
            const uint8_t red = p[0];
            p[0] = p[2];
            p[2] = red;
        }
    }
    jpeg_finish_decompress(&s.info);
    return true;
}

class TacJpegGuard {
public:
    explicit TacJpegGuard(TacJpegSession& s) : s_(s) {}
    ~TacJpegGuard() {
        if (s_.created) jpeg_destroy_decompress(&s_.info);
    }
    TacJpegGuard(const TacJpegGuard&) = delete;
    TacJpegGuard& operator=(const TacJpegGuard&) = delete;

private:
    TacJpegSession& s_;
};

[[noreturn]] void Fail(const TacJpegSession& s, const char* fallback) {
    throw ESkinError(std::string("Invalid JPEG image: ") + (s.message[0] ? s.message : fallback));
}

}  // namespace

TacPixelBuffer DecodeJpeg(std::span<const uint8_t> file) {
    auto session = std::make_unique<TacJpegSession>();
    // Declared after session, so it is destroyed first, while the session it refers to still
    // exists.
    TacJpegGuard guard(*session);
    if (file.empty() || !StartDecoding(*session, file.data(), file.size())) Fail(*session, "no picture data");
    const auto width = session->info.image_width;
    const auto height = session->info.image_height;
    if (width == 0 || height == 0 || width > unsigned(kMaxImageSide) || height > unsigned(kMaxImageSide) ||
        int64_t(width) * height > kMaxImagePixels)
        throw ESkinError("Invalid JPEG image: size " + std::to_string(width) + " x " + std::to_string(height) +
                         " is not supported");
    if (!BeginOutput(*session)) Fail(*session, "unsupported colour layout");
    // Allocated only after decompression has started; its dimensions are the output dimensions
    // libjpeg reports.
    TacPixelBuffer out(int(session->info.output_width), int(session->info.output_height), TacPixelFormat::Bgr24);
    if (!ReadRows(*session, out.Row(0), out.Stride())) Fail(*session, "damaged picture data");
    return out;
}

}  // namespace zz::skin
