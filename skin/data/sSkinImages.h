#pragma once
// Where a skin's separate images come from: the members of its package, the
// files of its folder, or nowhere (an internal skin without package data).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "skin/data/acSkinPack.h"

namespace zz::skin {

// Converts the options text's single-byte names to file-system text. The
// default widens bytes one to one; the Windows side passes the ANSI code page.
using TacAnsiToWide = std::function<std::wstring(std::string_view)>;
std::wstring WidenBytes(std::string_view text);

class TsSkinImageSource {
public:
    virtual ~TsSkinImageSource() = default;
    // Bytes of the named image, or nullopt when there is no such image.
    virtual std::optional<TacBytes> Read(std::string_view name) const = 0;
    // The same bytes without a copy where the source holds them already;
    // otherwise they are read into `storage`, which must outlive the view.
    virtual std::optional<std::span<const uint8_t>> View(std::string_view name, TacBytes& storage) const;
};

// Package members, matched by upper-cased name; the first match wins.
class TsPackageImages final : public TsSkinImageSource {
public:
    explicit TsPackageImages(const TacSkinConvertor& convertor) : convertor_(convertor) {}
    std::optional<TacBytes> Read(std::string_view name) const override;
    std::optional<std::span<const uint8_t>> View(std::string_view name, TacBytes& storage) const override;

private:
    const TacImageItem* Find(std::string_view name) const;

    const TacSkinConvertor& convertor_;
};

// Files in the skin folder; a name containing ":" is an absolute path.
class TsFolderImages final : public TsSkinImageSource {
public:
    TsFolderImages(std::wstring skinPath, TacAnsiToWide toWide = WidenBytes)
        : skinPath_(std::move(skinPath)), toWide_(std::move(toWide)) {}
    std::optional<TacBytes> Read(std::string_view name) const override;

private:
    std::wstring skinPath_;
    TacAnsiToWide toWide_;
};

class TsNoImages final : public TsSkinImageSource {
public:
    std::optional<TacBytes> Read(std::string_view) const override { return std::nullopt; }
};

}  // namespace zz::skin
