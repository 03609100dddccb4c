#pragma once
// A target bitmap wrapped around memory that carries guard bytes before its
// first row and after its last one, besides the padding at the end of every
// row. All bytes start as a known pattern; afterwards every byte outside the
// area a painter may change must still hold it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "skin/pixels/sBitmap.h"

namespace zz::skin::test {

class GuardedBitmap {
public:
    static constexpr int kGuardBytes = 64;

    GuardedBitmap(int width, int height, int bitsPerPixel, TsRowOrder order)
        : memory_(size_t(2 * kGuardBytes + TsBitmap::StrideFor(width, bitsPerPixel) * height)) {
        for (size_t i = 0; i < memory_.size(); ++i) memory_[i] = uint8_t(i * 37 + 11);
        before_ = memory_;
        bitmap_ = TsBitmap::Wrap(memory_.data() + kGuardBytes, width, height, bitsPerPixel, order, nullptr);
    }

    TsBitmap& Bitmap() { return bitmap_; }

    // Bytes that changed although they lie outside `allowed` (clipped to the
    // bitmap): guard bytes, row padding or pixels beyond the area.
    int ChangedOutside(TsRect allowed) const {
        const TsRect inside = allowed.Intersect(bitmap_.Bounds());
        int changed = 0;
        for (size_t i = 0; i < memory_.size(); ++i)
            if (memory_[i] != before_[i] && !InArea(i, inside)) ++changed;
        return changed;
    }
    int Changed() const { return ChangedOutside({}); }

private:
    bool InArea(size_t offset, const TsRect& area) const {
        if (area.IsEmpty() || offset < size_t(kGuardBytes)) return false;
        const size_t inBitmap = offset - kGuardBytes;
        if (inBitmap >= bitmap_.ByteSize()) return false;
        const int memoryRow = int(inBitmap / size_t(bitmap_.Stride()));
        const int column = int(inBitmap % size_t(bitmap_.Stride())) / bitmap_.BytesPerPixel();
        const int y = bitmap_.Order() == TsRowOrder::BottomUp ? bitmap_.Height() - 1 - memoryRow : memoryRow;
        return column >= area.Left && column < area.Right && y >= area.Top && y < area.Bottom;
    }

    std::vector<uint8_t> memory_;
    std::vector<uint8_t> before_;
    TsBitmap bitmap_;
};

// The formats every painter is tried on: 13 pixels of three bytes leave one
// byte of padding per row.
struct TsTargetFormat {
    int Bits;
    TsRowOrder Order;
};
inline constexpr TsTargetFormat kTargetFormats[] = {{24, TsRowOrder::BottomUp}, {32, TsRowOrder::TopDown}};
inline constexpr int kTargetWidth = 13;
inline constexpr int kTargetHeight = 7;

}  // namespace zz::skin::test
