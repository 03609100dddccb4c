/*
 * Picks where a named skin comes from and turns that source into skin tables. ChooseSkinSource
 * probes the disk and the stored skins and records the result in a TsSkinChoice. LoadSkin then
 * dispatches on its kind and builds into fresh tables, which replace the caller's only after every
 * step, colour shifts included, has succeeded. Package and folder sources both end in Build, which
 * feeds the options text and an image source to TsOptionsLoader; stored skins without package data
 * go through BuildStoredSkinTables.
 */
#include "skin/data/sSkinLoading.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "skin/data/SkinError.h"
#include "skin/data/sColorAdjust.h"
#include "skin/data/sSkinPaths.h"
#include "skin/data/sStoredSkinTables.h"

namespace zz::skin {
namespace {

bool FileExists(const std::wstring& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

std::string_view TextOf(const TacBytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A view of the package's options member, which lives as long as the convertor.
std::string_view OptionsText(const TacSkinConvertor& convertor) {
    // Throwing here turns a package without an options member into a load error rather than an
    // empty skin.
    if (!convertor.Options) throw ESkinError("The skin package has no Options.dat member");
    return TextOf(*convertor.Options);
}

void Build(std::string_view text, const TsSkinImageSource& images, const TsLoadSettings& settings,
           TsSkinTables& tables) {
    const TsOptionsText options(text);
    TsOptionsLoader loader(options, images, settings, tables);
    loader.BuildAll();
}

void ParseIntoTables(std::unique_ptr<TacSkinConvertor>& convertor, const TsLoadSettings& settings,
                     TsSkinTables& tables) {
    ParsePackage(convertor);
    const TsPackageImages images(*convertor);
    Build(OptionsText(*convertor), images, settings, tables);
}

void LoadInto(const TsSkinChoice& choice, const TsStoredSkins& internal, const TsLoadSettings& settings,
              TsSkinTables& tables) {
    // A copy, so the chosen skin's SkinPath reaches the loaders without changing the caller's
    // settings.
    TsLoadSettings local = settings;
    local.SkinPath = choice.SkinPath;
    switch (choice.Kind) {
    case TsSkinSourceKind::Package: {
        std::unique_ptr<TacSkinConvertor> convertor;
        LoadPackageFile(std::filesystem::path(choice.PackageFile), convertor, true);
        // LoadPackageFile can leave the pointer empty; that case becomes an ESkinError instead of
        // a null dereference.
        if (!convertor) throw ESkinError("Cannot read the skin package");
        const TsPackageImages images(*convertor);
        Build(OptionsText(*convertor), images, local, tables);
        return;
    }
    case TsSkinSourceKind::Folder: {
        const TsFolderImages images(choice.SkinPath, local.ToWide);
        // SkinPath ends with a backslash from ChooseSkinSource, so this names the Options.dat
        // inside the skin folder.
        const TacBytes text = ReadWholeFile(std::filesystem::path(choice.SkinPath + L"Options.dat"));
        Build(TextOf(text), images, local, tables);
        return;
    }
    case TsSkinSourceKind::Internal: {
        // Items uses at(), so a bad index throws; ChooseSkinSource picks Internal only with an
        // index IndexOf found, or 0 on a non-empty list.
        const TsStoredSkin& item = internal.Items(choice.InternalIndex);
        if (item.Data.empty()) {
            BuildStoredSkinTables(item, local, tables);
            return;
        }
        LoadPackageSkin(item.Data, local, tables);
        return;
    }
    case TsSkinSourceKind::None: return;
    }
}

}  // namespace

TsSkinChoice ChooseSkinSource(const std::wstring& name, const TsSkinLocation& location, const TsStoredSkins& internal) {
    TsSkinChoice choice;
    choice.Name = name;
    // Folder skins use the resolved directory, while the package path below is built from the
    // unresolved one through PackageDirectory.
    const std::wstring resolved = ResolveSkinDirectory(location.SkinDirectory, location.ExeFolder);
    const std::wstring package = PackageFileName(location.SkinDirectory, name);
    if (FileExists(package)) {
        choice.Kind = TsSkinSourceKind::Package;
        choice.PackageFile = package;
        choice.SkinPath = resolved + L"\\";
        return choice;
    }
    if (FileExists(SkinFolderOptionsFile(resolved, name))) {
        choice.Kind = TsSkinSourceKind::Folder;
        choice.SkinPath = SkinFolder(resolved, name) + L"\\";
        return choice;
    }
    // When no stored skin has this exact name, the first stored skin stands in and lends its name,
    // so callers must read Name from the choice. With no stored skins at all the kind is None.
    choice.InternalIndex = internal.IndexOf(name);
    if (choice.InternalIndex < 0 && internal.Count() > 0) {
        choice.InternalIndex = 0;
        choice.Name = internal.Items(0).Name;
    }
    choice.Kind = choice.InternalIndex < 0 ? TsSkinSourceKind::None : TsSkinSourceKind::Internal;
    return choice;
}

void LoadPackageSkin(std::span<const uint8_t> package, const TsLoadSettings& settings, TsSkinTables& tables) {
    // The convertor is given the span itself rather than a copy made here, so the package bytes
    // must stay valid until ParseIntoTables returns.
    auto convertor = std::make_unique<TacSkinConvertor>();
    convertor->SetBorrowedSource(package);
    ParseIntoTables(convertor, settings, tables);
}

void LoadSkin(const TsSkinChoice& choice, const TsStoredSkins& internal, const TsLoadSettings& settings,
              const TsColorChange& colors, TsSkinTables& tables) {
    // Loading into fresh tables leaves the caller's tables untouched when any step throws; only
    // SkinData.Active carries over from the old tables.
    TsSkinTables fresh;
    fresh.SkinData.Active = tables.SkinData.Active;
    LoadInto(choice, internal, settings, fresh);
    // Hue shifts first, then saturation, both on the new tables before they replace the old ones.
    ShiftSkinHue(fresh, colors.HueOffset);
    ShiftSkinSaturation(fresh, SaturationAmount(colors.Saturation));
    tables = std::move(fresh);
}

std::wstring ListSkins(std::vector<std::wstring>& list, int kind, const std::wstring& resolvedDirectory,
                       const TsStoredSkins& internal) {
    list.clear();
    std::wstring first;
    // Stored skin names come first and are never filtered by kind; a directory entry with the same
    // name is listed again.
    for (int i = 0; i < internal.Count(); ++i) list.push_back(internal.Items(i).Name);
    if (internal.Count() > 0) first = internal.Items(0).Name;
    std::error_code ec;
    // An unreadable directory or a failed step sets ec and ends the loop without an error, keeping
    // whatever was already gathered.
    for (std::filesystem::directory_iterator it(std::filesystem::path(resolvedDirectory), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::wstring fileName = it->path().filename().wstring();
        if (fileName.empty() || fileName.front() == L'.') continue;
        std::error_code typeError;
        std::wstring accepted;
        // A folder counts only when it holds an Options.dat file; a package name is cut at its
        // first dot, so My.Skin.kvz is listed as My.
        if ((kind == 0 || kind == 2) && it->is_directory(typeError) &&
            FileExists((it->path() / L"Options.dat").wstring()))
            accepted = fileName;
        else if ((kind == 1 || kind == 2) && it->is_regular_file(typeError) && it->path().extension() == L".kvz")
            accepted = fileName.substr(0, fileName.find(L'.'));
        if (accepted.empty()) continue;
        list.push_back(accepted);
        // first is set before sorting, so without stored skins it is the first accepted entry in
        // directory order, not in alphabetical order.
        if (first.empty()) first = accepted;
    }
    // Sorted as a person reads names: letter case does not split the list.
    std::sort(list.begin(), list.end(), [](const std::wstring& a, const std::wstring& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](wchar_t x, wchar_t y) { return std::towlower(x) < std::towlower(y); });
    });
    return first;
}

}  // namespace zz::skin
