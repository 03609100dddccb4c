/*
 * Reads Tideglaze.kvz from the working directory on first use and loads it into one static table
 * set that every painter test shares. The helpers then find sections, their PATTERN and HOTPATTERN
 * textures and their border masks in that table by name.
 */
#include "PaintTestSkin.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "skin/data/sSkinLoading.h"

namespace zz::skin::test {

const TsSkinTables& Tideglaze() {
    static const TsSkinTables tables = [] {
        std::ifstream in("Tideglaze.kvz", std::ios::binary);
        const TacBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty read also covers a missing file. Because the lambda throws, the static stays
        // uninitialised and the next call tries the load again.
        if (bytes.empty()) throw std::runtime_error("Tideglaze.kvz missing next to the test");
        TsSkinTables t;
        LoadPackageSkin(bytes, TsLoadSettings{}, t);
        return t;
    }();
    return tables;
}

TsSectionRef SectionRef(const std::string& name) {
    TsSectionRef ref;
    ref.Skin = &Tideglaze();
    ref.SectionName = name;
    ref.SectionIndex = Tideglaze().FindSection(name);
    ref.TextureIndex = Tideglaze().FindTexture(ref.SectionIndex, name, "PATTERN");
    ref.HotTextureIndex = Tideglaze().FindTexture(ref.SectionIndex, name, "HOTPATTERN");
    return ref;
}

int BorderMaskOf(const std::string& section) {
    const TsGeneralData* s = Tideglaze().Section(Tideglaze().FindSection(section));
    // A name with no section gives -1 instead of a mask index.
    return s ? s->BorderMaskIndex : -1;
}

}  // namespace zz::skin::test
