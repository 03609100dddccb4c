#pragma once
// Minimal top-down pixel buffer for the skin's images: 24-bit (B, G, R) or
// 32-bit (B, G, R, alpha) rows with a 4-byte aligned stride, as Windows DIB
// sections lay them out, so the painting layer can copy rows straight over.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zz::skin {

enum class TacPixelFormat : uint8_t { Bgr24 = 24, Bgra32 = 32 };

// Leaves bytes added by resize uninitialised: a decoder writes every pixel,
// so zero-filling the buffer first would only double the writes.
template <typename T>
struct TacNoInitAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = TacNoInitAllocator<U>;
    };
    TacNoInitAllocator() = default;
    template <typename U>
    TacNoInitAllocator(const TacNoInitAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class TacPixelBuffer {
public:
    TacPixelBuffer() = default;
    TacPixelBuffer(int width, int height, TacPixelFormat format);
    // For a decoder that writes every pixel itself: only the row padding is
    // cleared, the pixels are left as the allocator hands them out.
    static TacPixelBuffer ForOverwrite(int width, int height, TacPixelFormat format);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    TacPixelFormat Format() const { return format_; }
    int BytesPerPixel() const { return format_ == TacPixelFormat::Bgra32 ? 4 : 3; }
    size_t Stride() const { return stride_; }

    uint8_t* Row(int y) { return pixels_.data() + size_t(y) * stride_; }
    const uint8_t* Row(int y) const { return pixels_.data() + size_t(y) * stride_; }

    // 0x00BBGGRR like the options text's colours.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t color);

    TacPixelBuffer ToBgr24() const&;
    TacPixelBuffer ToBgr24() &&;  // moves when already 24-bit
    // Copy of the rectangle clipped to the buffer (empty when nothing is left).
    TacPixelBuffer Crop(int left, int top, int right, int bottom) const;
    // Writes source at (x, y), clipped.
    void Blit(const TacPixelBuffer& source, int x, int y);

private:
    struct TacNoFill {};
    TacPixelBuffer(int width, int height, TacPixelFormat format, TacNoFill);

    int width_ = 0;
    int height_ = 0;
    TacPixelFormat format_ = TacPixelFormat::Bgr24;
    size_t stride_ = 0;
    std::vector<uint8_t, TacNoInitAllocator<uint8_t>> pixels_;
};

// Images larger than this are refused before anything is allocated.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = 16ll << 20;

}  // namespace zz::skin
