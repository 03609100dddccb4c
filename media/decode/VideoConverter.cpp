#include "media/decode/VideoConverter.h"

#include <algorithm>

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
    SwsContext* previous = mScaler.release();
    SwsContext* scaler = sws_getCachedContext(previous, frame.width, frame.height, AVPixelFormat(frame.format), mWidth,
                                              mHeight, target, SWS_BICUBIC, nullptr, nullptr, nullptr);
    mScaler.reset(scaler);
    if (!scaler) return nullptr;
    // Unmarked pictures keep the scaler's defaults, as the ffmpeg tool does;
    // the details are set again only when the scaler or the marks change.
    const bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    if (scaler == previous && frame.colorspace == mColorspace && fullRange == mFullRange) return scaler;
    mColorspace = frame.colorspace;
    mFullRange = fullRange;
    if (frame.colorspace == AVCOL_SPC_UNSPECIFIED && !fullRange) return scaler;
    int* inTable = nullptr;
    int* outTable = nullptr;
    int inFull = 0, outFull = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(scaler, &inTable, &inFull, &outTable, &outFull, &brightness, &contrast, &saturation) >=
        0)
        sws_setColorspaceDetails(scaler, sws_getCoefficients(ColorMatrixOf(frame)), inFull || fullRange, outTable,
                                 outFull, brightness, contrast, saturation);
    return scaler;
}

bool TVideoConverter::Convert(const AVFrame& frame, TPixelFormat format, std::vector<std::uint8_t>& pixels) {
    if (frame.width <= 0 || frame.height <= 0 || mWidth <= 0 || mHeight <= 0) return false;
    const AVPixelFormat target = format == TPixelFormat::Rgb32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
    SwsContext* scaler = ScalerFor(frame, target);
    if (!scaler) return false;
    const std::size_t stride = Stride(mWidth, format);
    // Every byte is written below, padding included: a reused buffer needs
    // no clearing.
    pixels.resize(stride * static_cast<std::size_t>(mHeight));
    // Top-down first, then the rows reversed: the scaler's fast paths get
    // the picture's edge wrong when handed a negative stride.
    mTopDown.resize(pixels.size());
    std::uint8_t* planes[4] = {mTopDown.data()};
    int strides[4] = {static_cast<int>(stride)};
    if (sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides) != mHeight) return false;
    for (int y = 0; y < mHeight; ++y) {
        const auto row = mTopDown.begin() + static_cast<std::ptrdiff_t>(stride * y);
        std::copy(row, row + static_cast<std::ptrdiff_t>(stride),
                  pixels.begin() + static_cast<std::ptrdiff_t>(stride * (mHeight - 1 - y)));
    }
    return true;
}

}  // namespace zz::decode
