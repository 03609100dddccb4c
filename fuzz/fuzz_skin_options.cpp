// Arbitrary bytes as an options text, loaded against the internal skin's
// images: syntax, image references, inheritance, gradients, lookups.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skin/data/SkinError.h"
#include "skin/data/sColorAdjust.h"
#include "skin/data/sOptionsLoader.h"

namespace {

class TsFuzzImages final : public zz::skin::TsSkinImageSource {
public:
    // A tiny valid 8-bit BMP for any name, so references that need an image
    // reach the geometry code.
    std::optional<zz::skin::TacBytes> Read(std::string_view name) const override {
        if (name.empty() || name[0] == 'X') return std::nullopt;
        zz::skin::TacBytes bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0,   0, 40,  0, 0,  0,  6,  0, 0,
                                  0,   3,   0, 0, 0, 1, 0, 8, 0, 0, 0,  0, 0,   0, 0,   0, 0,  0,  0,  0, 0,
                                  0,   0,   0, 0, 2, 0, 0, 0, 0, 0, 0,  0, 255, 0, 255, 0, 10, 20, 30, 0};
        for (int row = 0; row < 3; ++row) bmp.insert(bmp.end(), {0, 1, 0, 1, 0, 1, 0, 0});
        return bmp;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zz::skin;
    try {
        const TsOptionsText options(std::string_view(reinterpret_cast<const char*>(data), size));
        TsSkinTables tables;
        TsLoadSettings settings;
        settings.CommonSections = {"[PANEL]", "COLOR=1"};
        TsFuzzImages images;
        TsOptionsLoader loader(options, images, settings, tables);
        loader.BuildAll();
        for (size_t i = 0; i < tables.Sections.size(); ++i) {
            const int mask = tables.FindMask(int(i), tables.Sections[i].ClassName, "BORDERSMASK");
            tables.MarginLeft(mask);
            tables.MarginBottom(mask);
            tables.MaskWidth(mask);
        }
        ShiftSkinHue(tables, 33);
        ShiftSkinSaturation(tables, -20);
    } catch (const ESkinError&) {
    }
    return 0;
}
