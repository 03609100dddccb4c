#pragma once
// Where skins are looked for: the skin directory resolved against the
// executable's folder, the package directory, and the paths of one skin.
// Pure text functions on Windows-style paths, so they behave the same on
// every host.
#include <string>

namespace zz::skin {

// exeFolder ends with a separator, e.g. "C:\A\B\".
std::wstring ResolveSkinDirectory(const std::wstring& skinDirectory, const std::wstring& exeFolder);
// The unresolved directory ended with a backslash (a drive letter gets ":\").
std::wstring PackageDirectory(const std::wstring& skinDirectory);
std::wstring PackageFileName(const std::wstring& skinDirectory, const std::wstring& skinName);
std::wstring SkinFolder(const std::wstring& resolvedDirectory, const std::wstring& skinName);
std::wstring SkinFolderOptionsFile(const std::wstring& resolvedDirectory, const std::wstring& skinName);
// Parent folder of a folder path that ends with a separator, also ending with one.
std::wstring ParentFolder(const std::wstring& folder);

}  // namespace zz::skin
