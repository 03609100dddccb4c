/*
 * Lets callers get an image's bytes either as a copy or as a view. The base View reads a copy into
 * storage the caller supplies, the package source views member bytes in place, and the folder
 * source reads files from disk. Folder names go through the configured widening function before
 * they become paths.
 */
#include "skin/data/sSkinImages.h"

#include <filesystem>
#include <system_error>

#include "skin/data/sValues.h"

namespace zz::skin {

// Each byte becomes the code point of the same value, so byte 0xE9 becomes U+00E9; no code page is
// consulted.
std::wstring WidenBytes(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) wide.push_back(wchar_t(static_cast<unsigned char>(c)));
    return wide;
}

std::optional<std::span<const uint8_t>> TsSkinImageSource::View(std::string_view name, TacBytes& storage) const {
    std::optional<TacBytes> bytes = Read(name);
    if (!bytes) return std::nullopt;
    storage = std::move(*bytes);
    return std::span<const uint8_t>(storage);
}

const TacImageItem* TsPackageImages::Find(std::string_view name) const {
    return convertor_.FindImage(UpperAscii(name));
}

std::optional<TacBytes> TsPackageImages::Read(std::string_view name) const {
    const TacImageItem* item = Find(name);
    if (!item) return std::nullopt;
    return item->Data;
}

// The storage argument goes unused: the span points into the convertor's item, so it stays valid
// only while the convertor lives.
std::optional<std::span<const uint8_t>> TsPackageImages::View(std::string_view name, TacBytes&) const {
    const TacImageItem* item = Find(name);
    if (!item) return std::nullopt;
    return std::span<const uint8_t>(item->Data);
}

std::optional<TacBytes> TsFolderImages::Read(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    const std::wstring wideName = toWide_(name);
    // A colon marks a drive-qualified path, used as is; any other name is appended to skinPath_,
    // which ChooseSkinSource ends with a backslash.
    const std::filesystem::path path = name.find(':') != std::string_view::npos
                                           ? std::filesystem::path(wideName)
                                           : std::filesystem::path(skinPath_ + wideName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return ReadWholeFile(path);
}

}  // namespace zz::skin
