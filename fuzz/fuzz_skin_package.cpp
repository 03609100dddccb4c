// Arbitrary bytes as a skin package: parsing, and for packages that parse,
// the whole load (options text, master bitmap, images, tables).
#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/data/SkinError.h"
#include "skin/data/sSkinLoading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zz::skin;
    try {
        TsSkinTables tables;
        LoadPackageSkin(std::span<const uint8_t>(data, size), TsLoadSettings{}, tables);
        for (size_t i = 0; i < tables.Sections.size(); ++i)
            tables.FindMask(int(i), tables.Sections[i].ClassName, "BORDERSMASK");
    } catch (const ESkinError&) {
    }
    return 0;
}
