#include "app/Playlist.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "app/Settings.h"
#include "ui/Exceptions.h"
#include "ui/Text.h"

namespace app {

namespace {

// One key line of a section as the platform hands it out.
struct SectionLine {
    std::string key;
    std::string value;
};

std::string ReadFileBytes(const std::wstring& path) {
    std::string out;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    const DWORD size = GetFileSize(h, nullptr);
    if (size != INVALID_FILE_SIZE) {
        out.resize(size);
        DWORD n = 0;
        if (!ReadFile(h, out.data(), size, &n, nullptr)) n = 0;
        out.resize(n);
    }
    CloseHandle(h);
    return out;
}

std::vector<SectionLine> ReadSectionLines(const std::string& fileName, const char* section) {
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        DWORD n = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), fileName.c_str());
        if (n + 2 < buffer.size()) break;
        buffer.resize(buffer.size() * 4);
    }
    std::vector<SectionLine> lines;
    for (const char* p = buffer.data(); *p; p += strlen(p) + 1) {
        std::string line(p);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) lines.push_back({line, {}});
        else lines.push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    return lines;
}

// The entry number of a playlist key ("MyFull12" -> 12), matched the way
// the profile functions match keys: without regard to case, the number in
// decimal without leading zeros.
std::optional<int> KeyNumber(const std::string& key, const std::string& prefix) {
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9) return std::nullopt;
    if (_strnicmp(key.c_str(), prefix.c_str(), prefix.size()) != 0) return std::nullopt;
    const std::string digits = key.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    return std::stoi(digits);
}

// The section after the key-by-key sequence: keys already present change
// their value in place (the first of duplicates only), missing ones follow
// at the end in the order the sequence would have written them.
std::vector<std::pair<std::string, std::string>> RebuiltSection(const std::vector<SectionLine>& lines,
                                                                const std::string& prefix,
                                                                const std::vector<std::string>& values) {
    const int written = std::max(kPlaylistKeyCount, static_cast<int>(values.size()));
    auto valueOf = [&](int n) { return n < static_cast<int>(values.size()) ? values[n] : std::string(); };
    std::vector<bool> present(written, false);
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(lines.size() + written);
    for (const SectionLine& line : lines) {
        std::optional<int> n = KeyNumber(line.key, prefix);
        if (n && *n < written && !present[*n]) {
            present[*n] = true;
            pairs.emplace_back(line.key, valueOf(*n));
        } else {
            pairs.emplace_back(line.key, line.value);
        }
    }
    for (int n = 0; n < written; ++n)
        if (!present[n]) pairs.emplace_back(prefix + std::to_string(n), valueOf(n));
    return pairs;
}

// Lines of the two playlist sections that a whole-section write could not
// give back as they stand: comments, words without a value, blank lines.
bool PlaylistSectionsHaveOddLines(const std::wstring& fileName) {
    const std::string text = ReadFileBytes(fileName);
    bool inPlaylist = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        line = first == std::string::npos ? std::string() : line.substr(first);
        if (!line.empty() && line[0] == '[') {
            const std::string name = line.substr(1, line.find(']') - 1);
            inPlaylist = _stricmp(name.c_str(), "Full") == 0 || _stricmp(name.c_str(), "File") == 0;
            continue;
        }
        if (!inPlaylist) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || line[0] == ';') return true;
    }
    return false;
}

// The plain sequence, kept for sections holding lines that a whole-section
// write cannot reproduce (comments, words without a value).
void WriteKeyByKey(ui::TIniFile& ini, const std::vector<PlaylistEntry>& entries) {
    for (int n = 0; n < kPlaylistKeyCount; ++n) {
        ini.WriteString(L"Full", FullPathKey(n), L"");
        ini.WriteString(L"File", FileNameKey(n), L"");
    }
    for (size_t n = 0; n < entries.size(); ++n) {
        ini.WriteString(L"Full", FullPathKey(static_cast<int>(n)), entries[n].fullPath);
        ini.WriteString(L"File", FileNameKey(static_cast<int>(n)), entries[n].fileName);
    }
}

void RebuildSections(ui::TIniFile& scratch, const std::vector<PlaylistEntry>& entries) {
    const std::string file = ui::WideToAnsi(scratch.FileName());
    if (PlaylistSectionsHaveOddLines(scratch.FileName())) {
        WriteKeyByKey(scratch, entries);
        return;
    }
    const std::vector<SectionLine> full = ReadSectionLines(file, "Full");
    const std::vector<SectionLine> names = ReadSectionLines(file, "File");
    std::vector<std::string> paths, shown;
    paths.reserve(entries.size());
    shown.reserve(entries.size());
    for (const PlaylistEntry& e : entries) {
        paths.push_back(ui::WideToAnsi(e.fullPath));
        shown.push_back(ui::WideToAnsi(e.fileName));
    }
    scratch.WriteSectionPairs(L"Full", RebuiltSection(full, "MyFull", paths));
    scratch.WriteSectionPairs(L"File", RebuiltSection(names, "MyFile", shown));
}

}  // namespace

std::wstring NamePart(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::vector<PlaylistEntry> ReadPlaylist(const ui::TIniFile& ini) {
    std::vector<PlaylistEntry> entries;
    for (int n = 0; n < kPlaylistLoadLimit; ++n) {
        PlaylistEntry e{ini.ReadString(L"Full", FullPathKey(n), L""), ini.ReadString(L"File", FileNameKey(n), L"")};
        if (e.fullPath.empty()) break;
        entries.push_back(std::move(e));
    }
    return entries;
}

void WritePlaylist(ui::TIniFile& ini, const std::vector<PlaylistEntry>& entries) {
    const std::wstring& target = ini.FileName();
    const std::wstring scratchName = target + L".saving";
    // The platform may hold the file's content in memory; what it holds
    // must be on disk before the copy is taken.
    ini.Flush();
    try {
        const DWORD attributes = GetFileAttributesW(target.c_str());
        const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
        const bool readOnly = exists && (attributes & FILE_ATTRIBUTE_READONLY);
        if (exists && !CopyFileW(target.c_str(), scratchName.c_str(), FALSE)) throw ui::EIniFileException(L"");
        // The copy takes the file's attributes along; a read-only copy could
        // be neither written nor deleted. Where the platform lets the copy
        // replace a read-only file, the file stays read-only.
        if (readOnly) {
            const DWORD writable = attributes & ~FILE_ATTRIBUTE_READONLY;
            SetFileAttributesW(scratchName.c_str(), writable ? writable : FILE_ATTRIBUTE_NORMAL);
        }
        ui::TIniFile scratch(scratchName);
        RebuildSections(scratch, entries);
        scratch.Flush();
        if (!MoveFileExW(scratchName.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw ui::EIniFileException(L"");
        if (readOnly) SetFileAttributesW(target.c_str(), attributes);
    } catch (const ui::EIniFileException&) {
        SetFileAttributesW(scratchName.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(scratchName.c_str());
        throw ui::EIniFileException(L"Unable to write to " + target);
    }
    // Whatever the platform still holds for the replaced file is stale.
    ini.Flush();
}

}  // namespace app
