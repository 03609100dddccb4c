/*
 * Turns a raw command line into an ordered list of full paths to play. The line is split with the
 * shell's rules and the program's own name is dropped. FileArguments removes the "/acver"
 * switches. FilesFromArguments resolves each remaining argument and replaces a folder by its
 * playable files in logical name order. A path that is not a folder is kept as is, including one
 * that does not exist. Extensions are matched case-insensitively against two lists.
 */
#include "app/CommandLineFiles.h"

#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <memory>

namespace app {

namespace {

// These deleters let unique_ptr close the search handle and free the argv block on every return
// path.
struct FindCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};
struct LocalFreer {
    void operator()(wchar_t** memory) const { LocalFree(memory); }
};

// The containers and streams the player opens, and the kinds its open
// dialog lists.
constexpr std::array<const wchar_t*, 31> kPlayableExtensions = {
    L"3gp", L"aac",  L"ac3", L"asf",  L"avi", L"divx", L"flac", L"m2ts", L"m2v",  L"m4a", L"m4v",
    L"mid", L"midi", L"mka", L"mkv",  L"mov", L"mp2",  L"mp3",  L"mp4",  L"mpeg", L"mpg", L"mts",
    L"oga", L"ogg",  L"ogv", L"opus", L"rmi", L"ts",   L"vob",  L"wav",  L"webm"};
// IsPlayableName accepts names from this list as well as from the main list.
constexpr std::array<const wchar_t*, 3> kWindowsMediaExtensions = {L"wma", L"wmv", L"swa"};

// Case-insensitive, so "MP3" matches "mp3".
bool ExtensionIn(const wchar_t* extension, const auto& list) {
    return std::any_of(list.begin(), list.end(), [&](const wchar_t* e) { return lstrcmpiW(e, extension) == 0; });
}

std::wstring FullPath(const std::wstring& path) {
    // With a zero-size buffer the call returns the size needed, terminator included; on failure
    // the argument is used unchanged.
    DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    DWORD written = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // On success the call returns the length without the terminator, so anything not below needed
    // means the buffer no longer fit.
    if (written == 0 || written >= needed) return path;
    // Drops the slot that held the terminator.
    full.resize(written);
    return full;
}

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // A missing path gives INVALID_FILE_ATTRIBUTES, so it counts as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::vector<std::wstring> CommandLineArguments(const wchar_t* commandLine) {
    std::vector<std::wstring> arguments;
    if (commandLine == nullptr) return arguments;
    int count = 0;
    std::unique_ptr<wchar_t*, LocalFreer> words(CommandLineToArgvW(commandLine, &count));
    // Starts at 1 to skip the program's own name; if CommandLineToArgvW fails, words is null and
    // the list stays empty.
    for (int i = 1; words && i < count; ++i) arguments.emplace_back(words.get()[i]);
    return arguments;
}

std::vector<std::wstring> FileArguments(std::vector<std::wstring> arguments) {
    // Removes every occurrence in any letter case; the order of the rest is kept.
    std::erase_if(arguments, [](const std::wstring& a) { return lstrcmpiW(a.c_str(), L"/acver") == 0; });
    return arguments;
}

bool IsPlayableName(const std::wstring& name) {
    const wchar_t* dot = wcsrchr(name.c_str(), L'.');
    // The dot must lie in the last path part: "C:\a.b\file" finds a separator after its dot and is
    // refused. A trailing "." leaves an empty extension, which matches nothing.
    if (dot == nullptr || wcspbrk(dot, L"\\/") != nullptr) return false;
    return ExtensionIn(dot + 1, kPlayableExtensions) || ExtensionIn(dot + 1, kWindowsMediaExtensions);
}

std::vector<std::wstring> PlayableFilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    // If the folder cannot be searched, the result is empty.
    HANDLE first = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (first == INVALID_HANDLE_VALUE) return names;
    std::unique_ptr<void, FindCloser> search(first);
    do {
        // Subfolders are skipped, including "." and "..".
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsPlayableName(found.cFileName))
            names.emplace_back(found.cFileName);
    } while (FindNextFileW(search.get(), &found));
    // StrCmpLogicalW sorts "2.mp3" before "10.mp3".
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return StrCmpLogicalW(a.c_str(), b.c_str()) < 0; });
    // The folder is joined only after sorting, so the sort compares bare names.
    for (std::wstring& name : names) name = folder + L"\\" + name;
    return names;
}

std::vector<std::wstring> FilesFromArguments(const std::vector<std::wstring>& arguments) {
    std::vector<std::wstring> files;
    for (const std::wstring& argument : arguments) {
        if (argument.empty()) continue;
        std::wstring path = FullPath(argument);
        while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
        if (IsFolder(path)) {
            std::vector<std::wstring> inside = PlayableFilesIn(path);
            files.insert(files.end(), inside.begin(), inside.end());
        } else {
            files.push_back(path);
        }
    }
    return files;
}

}  // namespace app
