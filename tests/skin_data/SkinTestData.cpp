#include "SkinTestData.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

#include "skin/data/sSkinLoading.h"
#include "skin/packwriter/acSkinPackWriter.h"

namespace zz::skin::test {

const TacBytes& InternalPackage() {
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
    LoadSkin(choice, internal, TsLoadSettings{}, TsColorChange{hueOffset, saturation}, tables);
    return tables;
}

TacBytes Bytes(const std::string& text) { return TacBytes(text.begin(), text.end()); }

TsSkinTables LoadOptions(const std::string& options, const std::vector<std::pair<std::string, TacBytes>>& images) {
    std::vector<TacPackageMember> members{{"Options.dat", Bytes(options)}};
    for (const auto& [name, data] : images) members.push_back({name, data});
    const TacBytes package = WritePackage(members);
    TsSkinTables tables;
    LoadPackageSkin(package, TsLoadSettings{}, tables);
    return tables;
}

TacBytes EncodeBmp24(const TacPixelBuffer& pixels) {
    const TacPixelBuffer image = pixels.ToBgr24();
    const uint32_t rowBytes = (uint32_t(image.Width()) * 3 + 3) & ~3u;
    TacBytes out;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put(54 + rowBytes * image.Height(), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(uint32_t(image.Width()), 4);
    put(uint32_t(image.Height()), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    for (int y = image.Height() - 1; y >= 0; --y) {
        out.insert(out.end(), image.Row(y), image.Row(y) + image.Width() * 3);
        out.resize(out.size() + rowBytes - image.Width() * 3, 0);
    }
    return out;
}

TacBytes EncodeJpeg(int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[size_t(x) * 3] = uint8_t(x);
            row[size_t(x) * 3 + 1] = uint8_t(y);
            row[size_t(x) * 3 + 2] = 128;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    TacBytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace zz::skin::test
