#include "media/decode/VideoConverter.h"

namespace zz::decode {

namespace {

// The matrix the picture was encoded with; unmarked pictures get the
// scaler's default, as the ffmpeg tool does.
int ColorMatrixOf(const AVFrame& frame) {
    switch (frame.colorspace) {
    case AVCOL_SPC_BT709: return SWS_CS_ITU709;
    case AVCOL_SPC_FCC: return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
    default: return SWS_CS_DEFAULT;
    }
}

}  // namespace

SwsContext* TVideoConverter::ScalerFor(const AVFrame& frame, AVPixelFormat target) {
    SwsContext* scaler = sws_getCachedContext(mScaler.release(), frame.width, frame.height, AVPixelFormat(frame.format),
                                              mWidth, mHeight, target, SWS_BICUBIC, nullptr, nullptr, nullptr);
    mScaler.reset(scaler);
    if (!scaler) return nullptr;
    int* inTable = nullptr;
    int* outTable = nullptr;
    int inFull = 0, outFull = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(scaler, &inTable, &inFull, &outTable, &outFull, &brightness, &contrast, &saturation) >=
        0) {
        const int* matrix = sws_getCoefficients(ColorMatrixOf(frame));
        if (frame.color_range == AVCOL_RANGE_JPEG) inFull = 1;
        sws_setColorspaceDetails(scaler, matrix, inFull, outTable, outFull, brightness, contrast, saturation);
    }
    return scaler;
}

bool TVideoConverter::Convert(const AVFrame& frame, TPixelFormat format, std::vector<std::uint8_t>& pixels) {
    if (frame.width <= 0 || frame.height <= 0 || mWidth <= 0 || mHeight <= 0) return false;
    const AVPixelFormat target = format == TPixelFormat::Rgb32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
    SwsContext* scaler = ScalerFor(frame, target);
    if (!scaler) return false;
    const std::size_t stride = Stride(mWidth, format);
    pixels.assign(stride * static_cast<std::size_t>(mHeight), 0);
    // Bottom-up: the first row written is the last in memory.
    std::uint8_t* planes[4] = {pixels.data() + stride * static_cast<std::size_t>(mHeight - 1)};
    int strides[4] = {-static_cast<int>(stride)};
    return sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides) == mHeight;
}

}  // namespace zz::decode
