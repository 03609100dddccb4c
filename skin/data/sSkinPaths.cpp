/*
 * Builds the paths that skins are searched under, using plain string operations. Either slash is
 * accepted as a separator when reading, and backslashes are written.
 */
#include "skin/data/sSkinPaths.h"

#include <algorithm>

namespace zz::skin {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::wstring ParentFolder(const std::wstring& folder) {
    std::wstring path = folder;
    while (!path.empty() && IsSeparator(path.back())) path.pop_back();
    const size_t at = path.find_last_of(L"\\/");
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

std::wstring ResolveSkinDirectory(const std::wstring& skinDirectory, const std::wstring& exeFolder) {
    // With exe folder C:\A\B\, ..\Skins gives C:\A\Skins, and both .\Skins and a bare Skins give
    // C:\A\B\Skins. A drive colon or a double backslash keeps the path unchanged.
    if (skinDirectory.starts_with(L".."))
        return ParentFolder(exeFolder) + skinDirectory.substr(std::min<size_t>(3, skinDirectory.size()));
    if (skinDirectory.starts_with(L".\\") || skinDirectory.starts_with(L"./"))
        return exeFolder + skinDirectory.substr(2);
    if (skinDirectory.find(L':') == std::wstring::npos && skinDirectory.find(L"\\\\") == std::wstring::npos)
        return exeFolder + skinDirectory;
    return skinDirectory;
}

std::wstring PackageDirectory(const std::wstring& skinDirectory) {
    if (skinDirectory.empty() || skinDirectory.back() == L'\\') return skinDirectory;
    if (skinDirectory.back() == L'/') return skinDirectory.substr(0, skinDirectory.size() - 1) + L"\\";
    // A single character is taken as a drive letter, so D becomes D:\; an empty directory stays
    // empty, leaving a bare file name.
    if (skinDirectory.size() == 1) return skinDirectory + L":\\";
    return skinDirectory + L"\\";
}

std::wstring PackageFileName(const std::wstring& skinDirectory, const std::wstring& skinName) {
    return PackageDirectory(skinDirectory) + skinName + L".kvz";
}

std::wstring SkinFolder(const std::wstring& resolvedDirectory, const std::wstring& skinName) {
    return resolvedDirectory + L"\\" + skinName;
}

std::wstring SkinFolderOptionsFile(const std::wstring& resolvedDirectory, const std::wstring& skinName) {
    return SkinFolder(resolvedDirectory, skinName) + L"\\Options.dat";
}

}  // namespace zz::skin
