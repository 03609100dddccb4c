/*
 * Builds test input: the bundled package read from disk once, skin loads through the internal-skin
 * and package paths, and BMP and JPEG images encoded in memory.
 */
#include "SkinTestData.h"

#include <fstream>
#include <iterator>

#include "codec/Bmp.h"
#include "codec/Jpeg.h"
#include "skin/data/sSkinLoading.h"
#include "skin/packwriter/acSkinPackWriter.h"

namespace zz::skin::test {

const TacBytes& InternalPackage() {
    // Read once, on first use, from Tideglaze.kvz in the working directory; a missing file gives
    // empty bytes.
    static const TacBytes bytes = [] {
        std::ifstream in("Tideglaze.kvz", std::ios::binary);
        return TacBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

TsSkinTables LoadInternalSkin(int hueOffset, int saturation) {
    TsStoredSkins internal;
    TsStoredSkin& item = internal.Add();
    item.Name = L"Tideglaze (internal)";
    item.Data = InternalPackage();
    TsSkinChoice choice;
    choice.Kind = TsSkinSourceKind::Internal;
    choice.InternalIndex = 0;
    TsSkinTables tables;
    // Loads the single stored skin at index 0 as an internal skin, passing the hue offset and
    // saturation as the colour change.
    LoadSkin(choice, internal, TsLoadSettings{}, TsColorChange{hueOffset, saturation}, tables);
    return tables;
}

TacBytes Bytes(const std::string& text) { return TacBytes(text.begin(), text.end()); }

TsSkinTables LoadOptions(const std::string& options, const std::vector<std::pair<std::string, TacBytes>>& images) {
    // Options.dat goes first, then each image under its own name, packed by the writer and loaded
    // like a package file.
    std::vector<TacPackageMember> members{{"Options.dat", Bytes(options)}};
    for (const auto& [name, data] : images) members.push_back({name, data});
    const TacBytes package = WritePackage(members);
    TsSkinTables tables;
    LoadPackageSkin(package, TsLoadSettings{}, tables);
    return tables;
}

TacBytes EncodeBmp24(const TacPixelBuffer& pixels) {
    // Converts to 24-bit BGR first, whatever format the pixels came in.
    const TacPixelBuffer image = pixels.ToBgr24();
    return codec::EncodeBmp(
        codec::PixelRows{image.Row(0), image.Width(), image.Height(), image.Stride(), codec::PixelFormat::Bgr24});
}

TacBytes EncodeJpeg(int width, int height) {
    codec::Image image;
    image.Width = width;
    image.Height = height;
    image.Format = codec::PixelFormat::Rgb24;
    image.Pixels.resize(image.Stride() * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Red follows x and green follows y, both wrapped to a byte, over a fixed blue of 128.
            uint8_t* p = image.Row(y) + size_t(x) * 3;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 128;
        }
    return codec::EncodeJpeg(image.Rows(), codec::JpegOptions{});  // libjpeg's default quality
}

}  // namespace zz::skin::test
