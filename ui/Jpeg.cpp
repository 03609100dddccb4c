/*
 * Decodes and encodes JPEG through libjpeg. Its non-returning error callback is turned into a
 * false result with setjmp and longjmp, and the public functions turn that into
 * platform::Exception carrying libjpeg's message. Decoding always asks for RGB and stores packed
 * rows top to bottom. Encoding takes rows at any stride in RGB or BGR order, compresses them into
 * a buffer libjpeg allocates, copies that into a vector and frees it.
 */
#include "ui/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace ui {

namespace {

// libjpeg reports fatal errors through a callback that must not return; it
// jumps back to the caller, which holds no objects that need destructors
// between setjmp and the jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info) {
    // The cast holds because pub is the first member of ErrorManager and info->err points at it.
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are dropped instead of going to libjpeg's default output on stderr.
void SilentOutput(j_common_ptr) {}

bool DecodeInto(const std::uint8_t* data, size_t size, RgbImage& out, ErrorManager& err) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = &ErrorExit;
    err.pub.output_message = &SilentOutput;
    // setjmp returns nonzero when ErrorExit jumps back; destroying the struct then frees what
    // libjpeg had allocated.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // This is set after the header is read, because reading the header fills in the default colour
    // space.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    // A 640 by 480 image takes 640 * 480 * 3 = 921600 bytes; each scanline is read straight into
    // its place.
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgb.data() + static_cast<size_t>(info.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool EncodeInto(const PixelRows& image, int quality, unsigned char** buffer, unsigned long* size, ErrorManager& err) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = &ErrorExit;
    err.pub.output_message = &SilentOutput;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    // JCS_EXT_BGR takes a 24-bit DIB's blue-green-red rows without swapping bytes.
    info.in_color_space = image.bgr ? JCS_EXT_BGR : JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE limits quantisation values to the baseline range.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(image.data) + info.next_scanline * image.stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

RgbImage DecodeJpeg(const std::uint8_t* data, size_t size) {
    RgbImage out;
    ErrorManager err{};
    // Null or empty data throws without calling libjpeg. err is value-initialised, so its message
    // is empty unless libjpeg wrote one, and the text then reads "empty data".
    if (!data || size == 0 || !DecodeInto(data, size, out, err))
        throw platform::Exception(L"JPEG error: " + platform::AnsiToWide(err.message[0] ? err.message : "empty data"));
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, int quality) {
    return EncodeJpeg(
        PixelRows{image.rgb.data(), image.width, image.height, static_cast<size_t>(image.width) * 3, false}, quality);
}

std::vector<std::uint8_t> EncodeJpeg(const PixelRows& image, int quality) {
    if (image.width <= 0 || image.height <= 0 || !image.data) throw platform::Exception(L"JPEG error: empty image");
    ErrorManager err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = EncodeInto(image, quality, &buffer, &size, err);
    std::vector<std::uint8_t> out;
    if (ok) out.assign(buffer, buffer + size);
    // The buffer is freed on both paths before any throw; libjpeg allocated it with malloc.
    std::free(buffer);
    if (!ok) throw platform::Exception(L"JPEG error: " + platform::AnsiToWide(err.message));
    return out;
}

}  // namespace ui
