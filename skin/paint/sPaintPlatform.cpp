/*
 * Keeps the one process-wide TsPaintPlatform and resolves colours through its installed system
 * colour table, falling back to ClassicSystemColor when none is installed.
 */
#include "skin/data/sOptionsLoader.h"
#include "skin/paint/sPaintTypes.h"

#include <stdexcept>

namespace zz::skin {

// The function-local static is built on first use; C++ makes that first initialisation
// thread-safe.
TsPaintPlatform& PaintPlatform() {
    static TsPaintPlatform platform;
    return platform;
}

// Checks the triangle fill first, so when both services are missing only that one is named.
void RequireInstalled(const TsPaintPlatform& platform) {
    if (!platform.TriangleGradient)
        throw std::logic_error("the platform's triangle gradients were not installed at start-up");
    if (!platform.SystemColor) throw std::logic_error("the platform's system colours were not installed at start-up");
}

TColor ResolvedColor(TColor color) {
    const auto& system = PaintPlatform().SystemColor;
    return ResolveColor(color, system ? TacSystemColor(system) : TacSystemColor(ClassicSystemColor));
}

}  // namespace zz::skin
