#include "media/VolumeMapping.h"

#include <cmath>
#include <cstdlib>

namespace media {

namespace {

// ln(10001) x 1085.73 is just above 10000, so full volume maps to 0 dB.
constexpr long double kCurve = 1085.73L;

// Nearest integer, exact halves to the even neighbour (the default rounding
// mode of the floating-point unit).
int RoundEven(long double x) { return static_cast<int>(std::nearbyintl(x)); }

}  // namespace

int LinearToVolume(int value) { return RoundEven(std::log(static_cast<long double>(value) + 1) * kCurve) - 10000; }

int LinearToBalance(int value) {
    const int magnitude = RoundEven(std::log(static_cast<long double>(std::abs(value)) + 1) * kCurve);
    return value >= 0 ? -magnitude : magnitude;
}

}  // namespace media
