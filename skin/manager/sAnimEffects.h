#pragma once
// Which button state changes the manager lets fade, and the per-control set
// that either names its own events or defers to the manager.
#include <cstdint>
#include <initializer_list>

namespace zz::skin {

enum TacBtnEvent : uint8_t { beMouseEnter, beMouseLeave, beMouseDown, beMouseUp };
enum TacAnimatEvent : uint8_t { aeMouseEnter, aeMouseLeave, aeMouseDown, aeMouseUp, aeGlobalDef };

template <typename E>
struct TacEventSet {
    uint8_t Bits = 0;
    constexpr TacEventSet() = default;
    constexpr TacEventSet(std::initializer_list<E> events) {
        for (E e : events) Bits |= uint8_t(1u << e);
    }
    constexpr bool Has(E e) const { return (Bits >> e & 1u) != 0; }
    constexpr bool operator==(const TacEventSet&) const = default;
};

using TacBtnEvents = TacEventSet<TacBtnEvent>;
using TacAnimatEvents = TacEventSet<TacAnimatEvent>;

struct TacBtnEffects {
    TacBtnEvents Events{beMouseEnter, beMouseLeave, beMouseDown, beMouseUp};
};

struct TacAnimEffects {
    TacBtnEffects Buttons;
};

// True when `event` fades: named by the control, or left to the manager's
// button events by aeGlobalDef.
constexpr bool IsAnimated(TacAnimatEvents own, const TacBtnEvents& managers, TacAnimatEvent event) {
    if (event == aeGlobalDef) return false;
    if (own.Has(event)) return true;
    return own.Has(aeGlobalDef) && managers.Has(TacBtnEvent(event));
}

}  // namespace zz::skin
