/*
 * Serialises skin package members into one buffer: the package magic, a member count, then per
 * member its name length and name, its unpacked length and a zlib stream of its data; codec
 * failures become ESkinError.
 */
#include "skin/packwriter/acSkinPackWriter.h"

#include "codec/Zlib.h"
#include "skin/data/SkinError.h"

namespace zz::skin {
namespace {

constexpr int kDefaultCompression = -1;  // zlib's Z_DEFAULT_COMPRESSION

// Little-endian: 0x01020304 is written as the bytes 04 03 02 01.
void PutU32(TacBytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

TacBytes CompressStream(const TacBytes& data) {
    try {
        return codec::Deflate(data, kDefaultCompression);
    } catch (const codec::ECodecError&) {
        throw ESkinError("Cannot compress a skin package member");
    }
}

TacBytes WritePackage(const std::vector<TacPackageMember>& members) {
    TacBytes out(kPackageMagic, kPackageMagic + 4);
    PutU32(out, uint32_t(members.size()));
    for (const TacPackageMember& member : members) {
        PutU32(out, uint32_t(member.Name.size()));
        out.insert(out.end(), member.Name.begin(), member.Name.end());
        // Only the unpacked size precedes the stream; the compressed length is not written.
        PutU32(out, uint32_t(member.Data.size()));
        const TacBytes stream = CompressStream(member.Data);
        out.insert(out.end(), stream.begin(), stream.end());
    }
    return out;
}

}  // namespace zz::skin
