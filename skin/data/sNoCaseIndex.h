#pragma once
// Names to numbers, ASCII letter case ignored, in one flat table: it holds
// only numbers and hashes, and reads names back through the owner
// (`nameOf(number)`), so there is no allocation per name and a copied owner
// can copy the table as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "skin/data/sValues.h"

namespace zz::skin {

class TsNoCaseIndex {
public:
    // Forgets every name and makes room for `count` of them.
    void Reset(size_t count) {
        size_t size = 8;
        while (size < count * 2) size *= 2;
        slots_.assign(size, TsSlot{});
        used_ = 0;
    }

    // The number stored for the name, or -1.
    template <typename NameOf>
    int Find(std::string_view name, NameOf nameOf) const {
        if (slots_.empty()) return -1;
        const size_t hash = Hash(name);
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const TsSlot& slot = slots_[i];
            if (slot.Number < 0) return -1;
            if (slot.Hash == hash && EqualsNoCase(nameOf(slot.Number), name)) return slot.Number;
        }
    }

    // Stores `number` (not negative) for the name unless the name is there
    // already; returns the number the name has now.
    template <typename NameOf>
    int Insert(std::string_view name, int number, NameOf nameOf) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const size_t hash = Hash(name);
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            TsSlot& slot = slots_[i];
            if (slot.Number < 0) {
                slot = TsSlot{hash, number};
                ++used_;
                return number;
            }
            if (slot.Hash == hash && EqualsNoCase(nameOf(slot.Number), name)) return slot.Number;
        }
    }

    static size_t Hash(std::string_view name) {
        size_t hash = 14695981039346656037ull & SIZE_MAX;
        for (char c : name)
            hash = (hash ^ static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c)) *
                   (1099511628211ull & SIZE_MAX);
        return hash;
    }

private:
    struct TsSlot {
        size_t Hash = 0;
        int Number = -1;
    };

    size_t Mask() const { return slots_.size() - 1; }

    // Twice the room; the stored hashes place the numbers again.
    void Grow() {
        std::vector<TsSlot> old(std::max<size_t>(slots_.size() * 2, 8));
        old.swap(slots_);
        for (const TsSlot& slot : old) {
            if (slot.Number < 0) continue;
            size_t i = slot.Hash & Mask();
            while (slots_[i].Number >= 0) i = (i + 1) & Mask();
            slots_[i] = slot;
        }
    }

    std::vector<TsSlot> slots_;
    size_t used_ = 0;
};

}  // namespace zz::skin
