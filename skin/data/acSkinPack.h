#pragma once
// Reader of skin packages: "KVzf", a member count, then the members back to
// back, each a name, its unpacked size and one complete zlib stream. The
// compressed length is not stored, so each member is found by inflating the
// one before it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zz::skin {

using TacBytes = std::vector<uint8_t>;

struct TacImageItem {
    std::string Name;  // as stored, case kept
    bool IsBitmap = false;
    TacBytes Data;  // exactly the stated unpacked size
};

using TacImageItems = std::vector<TacImageItem>;

// One unpacked package; lives only while a skin is being loaded.
class TacSkinConvertor {
public:
    int ImageCount = 0;
    TacImageItems ImageData;
    std::optional<TacBytes> Options;

    // The bytes being parsed. SetOwnedSource keeps a copy alive inside the
    // convertor; SetBorrowedSource only points at the caller's bytes.
    void SetOwnedSource(TacBytes bytes);
    void SetBorrowedSource(std::span<const uint8_t> bytes);
    void FreeSource();
    std::span<const uint8_t> PackedData() const { return packedData_; }
    bool HasSource() const { return hasSource_; }

    void Clear();

    // First image member whose upper-cased name equals upperName.
    const TacImageItem* FindImage(const std::string& upperName) const;

private:
    TacBytes ownedSource_;
    std::span<const uint8_t> packedData_;
    bool hasSource_ = false;
};

// Parses PackedData from its start. On a wrong magic the convertor is cleared
// and destroyed (the reference becomes empty) before the error is raised.
void ParsePackage(std::unique_ptr<TacSkinConvertor>& convertor);

// Does nothing when the file does not exist; otherwise (re)fills convertor
// from the file and, with freeSource, drops the file's bytes afterwards.
void LoadPackageFile(const std::filesystem::path& fileName, std::unique_ptr<TacSkinConvertor>& convertor,
                     bool freeSource);

bool IsBitmapName(const std::string& name);

// Whole-file read with a size limit; throws ESkinError on failure.
TacBytes ReadWholeFile(const std::filesystem::path& fileName);

constexpr char kPackageMagic[4] = {'K', 'V', 'z', 'f'};
constexpr const char* kBadMagicMessage = "Loaded data is not a packed Ostrel file";
constexpr size_t kMaxMemberSize = 64u << 20;  // far above any real skin image
constexpr size_t kMaxPackageFileSize = 256u << 20;

}  // namespace zz::skin
