/*
 * Unpacks a skin package into a TacSkinConvertor. ParsePackage checks the magic and the member
 * count, then ReadMember reads each record in turn. A record is a name length, the name, the
 * unpacked size and a zlib stream, which is inflated so the reader lands on the next record. The
 * member named OPTIONS.DAT, in any letter case, fills Options, and every other member becomes an
 * image item in package order. LoadPackageFile reads the whole file, gives it to the convertor as
 * owned source and parses it. Afterwards it can drop the source, since the items hold their own
 * bytes.
 */
#include "skin/data/acSkinPack.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "codec/Zlib.h"
#include "skin/data/SkinError.h"
#include "skin/data/acByteReader.h"
#include "skin/data/sValues.h"

namespace zz::skin {
namespace {

// Smallest possible record: name length, size and an empty zlib stream
// (2 header bytes, 3 bytes of empty final block, 4 bytes of Adler-32).
constexpr size_t kMinRecordSize = 4 + 4 + 9;
// Cap on a member name, so a damaged length cannot ask for a huge string.
constexpr size_t kMaxNameLength = 4096;

// Bytes a member's stream may inflate to beyond its stated size before we
// stop skipping them to find the stream's end.
constexpr size_t kMaxSurplus = 16u << 20;

// Inflates the member's stream at the reader's position to exactly `size`
// bytes and leaves the reader on the first byte after its Adler-32 trailer.
TacBytes InflateMember(TacByteReader& reader, size_t size, const std::string& memberName) {
    codec::InflateLimits limits;
    limits.MaxSize = kMaxMemberSize;
    limits.RefuseImpossibleSize = true;
    limits.MaxSurplus = kMaxSurplus;
    limits.AllowTrailingInput = true;  // the next record
    try {
        codec::InflateResult result = codec::Inflate(reader.Rest(), size, limits);
        reader.Skip(result.InputUsed);
        return std::move(result.Data);
    } catch (const codec::EInflateError& e) {
        // Setup failures carry no member name; all other inflate errors are prefixed with it.
        if (e.Failure() == codec::InflateFailure::Setup) throw ESkinError(e.what());
        throw ESkinError("Skin package member \"" + memberName + "\": " + e.what());
    }
}

// UpperAscii(name) == upperName, without building the upper-cased copy.
bool UpperEquals(std::string_view name, std::string_view upperName) {
    // Only ASCII a to z are folded, so upperName must already be upper case for a match.
    return name.size() == upperName.size() &&
           std::equal(name.begin(), name.end(), upperName.begin(),
                      [](char c, char upper) { return ((c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c) == upper; });
}

void ReadMember(TacSkinConvertor& convertor, TacByteReader& reader) {
    const uint32_t nameLength = reader.ReadU32();
    // Checked before ReadText, so an oversized length is reported with this message.
    if (nameLength > kMaxNameLength || nameLength > reader.Remaining())
        throw ESkinError("Stream read error: a skin package member name runs past the end of the data");
    std::string name = reader.ReadText(nameLength);
    const uint32_t size = reader.ReadU32();
    TacBytes bytes = InflateMember(reader, size, name);
    // A later OPTIONS.DAT replaces an earlier one.
    if (UpperEquals(name, "OPTIONS.DAT")) {
        convertor.Options = std::move(bytes);
        return;
    }
    TacImageItem item;
    item.IsBitmap = IsBitmapName(name);
    item.Name = std::move(name);
    item.Data = std::move(bytes);
    convertor.ImageData.push_back(std::move(item));
}

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    // The UTF-8 bytes are copied as they are, for use in error messages.
    return std::string(text.begin(), text.end());
}

}  // namespace

bool IsBitmapName(const std::string& name) {
    // Only the text after the last dot counts: "a.b.BMP" is a bitmap, while "bmp" without a dot is
    // not.
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && UpperEquals(std::string_view(name).substr(dot), ".BMP");
}

void TacSkinConvertor::SetOwnedSource(TacBytes bytes) {
    ownedSource_ = std::move(bytes);
    // packedData_ views ownedSource_, so the span stays valid only while that vector is not
    // replaced.
    packedData_ = ownedSource_;
    hasSource_ = true;
}

void TacSkinConvertor::SetBorrowedSource(std::span<const uint8_t> bytes) {
    // Drops any earlier owned copy; the caller's bytes must outlive the parse.
    ownedSource_.clear();
    packedData_ = bytes;
    hasSource_ = true;
}

void TacSkinConvertor::FreeSource() {
    ownedSource_ = TacBytes();
    packedData_ = {};
    hasSource_ = false;
}

void TacSkinConvertor::Clear() {
    ImageCount = 0;
    ImageData.clear();
    Options.reset();
    FreeSource();
}

const TacImageItem* TacSkinConvertor::FindImage(const std::string& upperName) const {
    for (const TacImageItem& item : ImageData)
        if (UpperEquals(item.Name, upperName)) return &item;
    return nullptr;
}

void ParsePackage(std::unique_ptr<TacSkinConvertor>& convertor) {
    if (!convertor) throw ESkinError("No skin package to parse");
    TacByteReader reader(convertor->PackedData());
    if (reader.Remaining() < 4 || std::memcmp(reader.Rest().data(), kPackageMagic, 4) != 0) {
        convertor.reset();
        throw ESkinError(kBadMagicMessage);
    }
    reader.Skip(4);
    const uint32_t count = reader.ReadU32();
    // Each record needs at least 17 bytes, so 100 bytes left allow at most 5 members; larger
    // counts fail before any member is read.
    if (count > reader.Remaining() / kMinRecordSize)
        throw ESkinError("Stream read error: the skin package names " + std::to_string(count) +
                         " members but is too short to hold them");
    convertor->ImageData.clear();
    convertor->Options.reset();
    // ImageCount is one less than the member count, so an empty package gives -1.
    convertor->ImageCount = int(count) - 1;
    for (uint32_t i = 0; i < count; ++i) ReadMember(*convertor, reader);
}

TacBytes ReadWholeFile(const std::filesystem::path& fileName) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    if (ec) throw ESkinError("Cannot read the file " + PathText(fileName) + ": " + ec.message());
    // The size is checked before the buffer is allocated.
    if (size > kMaxPackageFileSize) throw ESkinError("The file " + PathText(fileName) + " is too large");
    std::ifstream in(fileName, std::ios::binary);
    TacBytes bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        throw ESkinError("Cannot read the file " + PathText(fileName));
    return bytes;
}

void LoadPackageFile(const std::filesystem::path& fileName, std::unique_ptr<TacSkinConvertor>& convertor,
                     bool freeSource) {
    std::error_code ec;
    // A path that is missing or is not a regular file leaves convertor as it was.
    if (!std::filesystem::is_regular_file(fileName, ec)) return;
    if (convertor) convertor->Clear();
    else convertor = std::make_unique<TacSkinConvertor>();
    // The owned copy has to exist before ParsePackage runs, because its reader views these bytes.
    convertor->SetOwnedSource(ReadWholeFile(fileName));
    ParsePackage(convertor);
    if (freeSource && convertor) convertor->FreeSource();
}

}  // namespace zz::skin
