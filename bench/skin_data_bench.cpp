// Loading the internal skin (package read, inflate, parse, tables, cached
// lookups) against inflating the same package's members alone (goal: at most
// 3x), and one hue pass over the master bitmap.
// Usage: bench_skin_data [package]  (default: the committed Tideglaze.kvz)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "BenchSupport.h"
#include "skin/data/acSkinPack.h"
#include "skin/data/sColorAdjust.h"
#include "skin/data/sSkinLoading.h"

using namespace bench;

namespace {

using namespace zz::skin;

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : ZZ_SKIN_PACKAGE;
    std::ifstream in(path, std::ios::binary);
    const TacBytes package((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (package.empty()) {
        std::printf("cannot read %s\n", path.c_str());
        return 1;
    }
    const int runs = 200;
    const double inflate = MicrosecondsPerRun(runs, [&] {
        auto convertor = std::make_unique<TacSkinConvertor>();
        convertor->SetBorrowedSource(package);
        ParsePackage(convertor);
    });
    TsSkinTables tables;
    const double load = MicrosecondsPerRun(runs, [&] {
        LoadPackageSkin(package, TsLoadSettings{}, tables);
        for (size_t i = 0; i < tables.Sections.size(); ++i)
            tables.FindMask(int(i), tables.Sections[i].ClassName, "BORDERSMASK");
    });
    const TacPixelBuffer master = tables.MasterBitmap;
    const double hue = MicrosecondsPerRun(runs, [&] {
        TacPixelBuffer copy = master;
        RotateHuePixels(copy, 90, true);
    });
    std::printf("inflate members only: %8.1f us\n", inflate);
    std::printf("load whole skin:      %8.1f us  (%.2fx the inflate, goal <= 3x)\n", load, load / inflate);
    std::printf("hue pass, master %dx%d: %8.1f us\n", master.Width(), master.Height(), hue);
    return 0;
}
