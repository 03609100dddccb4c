#include "skin/data/sOptionsLoader.h"
#include "skin/paint/sPaintTypes.h"

namespace zz::skin {

TsPaintPlatform& PaintPlatform() {
    static TsPaintPlatform platform;
    return platform;
}

TColor ResolvedColor(TColor color) {
    const auto& system = PaintPlatform().SystemColor;
    return ResolveColor(color, system ? TacSystemColor(system) : TacSystemColor(ClassicSystemColor));
}

}  // namespace zz::skin
