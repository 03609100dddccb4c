#include "app/Playlist.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cwctype>
#include <optional>
#include <string_view>

#include "app/Settings.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace app {

namespace {

// One key line of a section as the platform hands it out.
struct SectionLine {
    std::string key;
    std::string value;
};

// The whole file; nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> out;
    const DWORD size = GetFileSize(h, nullptr);
    if (size != INVALID_FILE_SIZE) {
        std::string bytes(size, '\0');
        DWORD n = 0;
        if (ReadFile(h, bytes.data(), size, &n, nullptr) && n == size) out = std::move(bytes);
    }
    CloseHandle(h);
    return out;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    const bool written = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) && n == bytes.size();
    return CloseHandle(h) && written;
}

std::vector<SectionLine> ReadSectionLines(const std::string& fileName, const char* section) {
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        DWORD n =
            GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), fileName.c_str());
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
std::optional<int> KeyNumber(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9) return std::nullopt;
    if (_strnicmp(key.data(), prefix.data(), prefix.size()) != 0) return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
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
// give back as they stand: comments, words without a value, blank lines, a
// second section of the same name.
bool PlaylistSectionsHaveOddLines(const std::wstring& fileName) {
    const std::string text = ReadFileBytes(fileName).value_or(std::string());
    bool inPlaylist = false;
    int fullSections = 0, fileSections = 0;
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
            const bool full = _stricmp(name.c_str(), "Full") == 0, file = _stricmp(name.c_str(), "File") == 0;
            if ((full && ++fullSections > 1) || (file && ++fileSections > 1)) return true;
            inPlaylist = full || file;
            continue;
        }
        if (!inPlaylist) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || line[0] == ';') return true;
    }
    return false;
}

// What the profile functions make of one character of the ANSI code page
// when they read and rewrite a file: they turn the text into UTF-16 and back
// and trim blanks at both ends of names, keys and values.
enum class CharKind : unsigned char { Unknown, Kept, Blank, Changed };

bool IsUnicodeBlank(wchar_t c) {
    return iswspace(c) || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Kinds of the characters beyond ASCII, learnt one character at a time as
// they turn up: a file uses few distinct ones, and converting each key and
// value would cost more than the rest of a save.
class AnsiChars {
public:
    // The kind of the character at `p` and its length in bytes.
    CharKind At(const unsigned char* p, const unsigned char* end, size_t& length) {
        const unsigned char b = *p;
        length = 1;
        if (b < 0x80) return b == ' ' ? CharKind::Blank : b < 0x20 ? CharKind::Changed : CharKind::Kept;
        if (lead_[b] == 0) lead_[b] = IsDBCSLeadByteEx(CP_ACP, b) ? 2 : 1;
        if (lead_[b] == 2) {
            if (p + 1 == end || p[1] < 0x20) return CharKind::Changed;
            length = 2;
        }
        const unsigned index = length == 2 ? (b << 8) | p[1] : b;
        if (kinds_[index] == CharKind::Unknown) kinds_[index] = Classify(reinterpret_cast<const char*>(p), length);
        return kinds_[index];
    }

private:
    static CharKind Classify(const char* bytes, size_t length) {
        wchar_t wide[2];
        if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(length), wide, 2) != 1)
            return CharKind::Changed;
        char back[8];
        BOOL defaulted = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, 0, wide, 1, back, sizeof(back), nullptr, &defaulted);
        if (defaulted || n != static_cast<int>(length) || memcmp(back, bytes, length) != 0) return CharKind::Changed;
        return IsUnicodeBlank(wide[0]) ? CharKind::Blank : CharKind::Kept;
    }

    std::array<unsigned char, 256> lead_{};
    std::vector<CharKind> kinds_ = std::vector<CharKind>(65536, CharKind::Unknown);
};

// A section name, key or value the profile functions give back as it
// stands: every character survives the code page, none is a control
// character, and there is no blank at either end for them to trim.
bool IsPlainField(std::string_view field) {
    if (field.empty()) return true;
    const auto* p = reinterpret_cast<const unsigned char*>(field.data());
    const auto* end = p + field.size();
    if (p[0] == ' ' || end[-1] == ' ') return false;
    bool ascii = true;
    for (const auto* q = p; q < end; ++q) {
        if (*q < 0x20) return false;
        if (*q >= 0x80) ascii = false;
    }
    if (ascii) return true;
    thread_local AnsiChars chars;
    CharKind kind = CharKind::Kept;
    for (bool first = true; p < end; first = false) {
        size_t length = 1;
        kind = chars.At(p, end, length);
        if (kind == CharKind::Changed || (first && kind == CharKind::Blank)) return false;
        p += length;
    }
    return kind != CharKind::Blank;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

enum class SectionKind { None, Full, File, Other };

// The file as the key-by-key sequence leaves it, built here without the
// profile functions, which rewrite the whole file at every write and look
// keys up one by one (a second and more for a file with 10,000 keys). Done
// only for a file they give back line for line apart from the keys they
// write: no byte-order mark, every line ends in CR LF and is a section
// header "[name]" or "key=value" inside a section, nothing they would trim,
// drop or read differently (blank lines, blanks at either end, comments,
// control characters, bytes that do not survive the code page), each
// playlist section at most once with keys in ASCII. Nothing for any other
// file, which then takes the profile functions' own path.
std::optional<std::string> SavedInPlace(const std::string& text, const std::vector<std::string>& paths,
                                        const std::vector<std::string>& names) {
    for (const std::vector<std::string>* values : {&paths, &names})
        for (const std::string& value : *values)
            if (!IsPlainField(value)) return std::nullopt;
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 0x80) return std::nullopt;  // a byte-order mark

    const int written = std::max(kPlaylistKeyCount, static_cast<int>(std::max(paths.size(), names.size())));
    std::string out;
    out.reserve(text.size() + static_cast<size_t>(written) * 24);
    auto appendKey = [&](const char* prefix, int n, const std::vector<std::string>& values) {
        out += prefix;
        out += std::to_string(n);
        out += '=';
        if (n < static_cast<int>(values.size())) out += values[n];
        out += "\r\n";
    };
    // Keys the sequence writes that the section lacks follow its last line.
    std::vector<bool> present;
    SectionKind section = SectionKind::None;
    bool sawFull = false, sawFile = false;
    auto closeSection = [&] {
        if (section != SectionKind::Full && section != SectionKind::File) return;
        const bool full = section == SectionKind::Full;
        for (int n = 0; n < written; ++n)
            if (!present[n]) appendKey(full ? "MyFull" : "MyFile", n, full ? paths : names);
    };
    size_t start = 0;
    while (start < text.size()) {
        const void* cr = memchr(text.data() + start, '\r', text.size() - start);
        if (!cr) return std::nullopt;
        const size_t end = static_cast<const char*>(cr) - text.data();
        if (end == start || end + 1 == text.size() || text[end + 1] != '\n') return std::nullopt;
        const std::string_view line(text.data() + start, end - start);
        const size_t next = end + 2;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 3) return std::nullopt;
            const std::string_view name = line.substr(1, line.size() - 2);
            if (name.find_first_of("[]") != std::string_view::npos || !IsPlainField(name) || !IsAscii(name))
                return std::nullopt;
            closeSection();
            const std::string ascii(name);
            section = _stricmp(ascii.c_str(), "Full") == 0   ? SectionKind::Full
                      : _stricmp(ascii.c_str(), "File") == 0 ? SectionKind::File
                                                             : SectionKind::Other;
            bool& seen = section == SectionKind::Full ? sawFull : sawFile;
            if (section != SectionKind::Other) {
                if (seen) return std::nullopt;
                seen = true;
                present.assign(written, false);
            }
            out.append(line).append("\r\n");
            start = next;
            continue;
        }
        const size_t eq = line.find('=');
        if (section == SectionKind::None || eq == 0 || eq == std::string_view::npos || line[0] == ';' || line[0] == '#')
            return std::nullopt;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (!IsPlainField(key) || !IsPlainField(value)) return std::nullopt;
        if (section == SectionKind::Full || section == SectionKind::File) {
            if (!IsAscii(key)) return std::nullopt;
            const bool full = section == SectionKind::Full;
            const std::optional<int> n = KeyNumber(key, full ? "MyFull" : "MyFile");
            if (n && *n < written && !present[*n]) {
                present[*n] = true;
                const std::vector<std::string>& values = full ? paths : names;
                out.append(key).append("=");
                if (*n < static_cast<int>(values.size())) out += values[*n];
                out += "\r\n";
                start = next;
                continue;
            }
        }
        out.append(line).append("\r\n");
        start = next;
    }
    closeSection();
    // A missing section arrives at the end of the file with its first key,
    // "Full" first since the sequence writes its key 0 first.
    if (!sawFull) {
        out += "[Full]\r\n";
        for (int n = 0; n < written; ++n) appendKey("MyFull", n, paths);
    }
    if (!sawFile) {
        out += "[File]\r\n";
        for (int n = 0; n < written; ++n) appendKey("MyFile", n, names);
    }
    return out;
}

// The plain sequence, kept for sections holding lines that a whole-section
// write cannot reproduce (comments, words without a value).
void WriteKeyByKey(platform::TIniFile& ini, const std::vector<TPlayListItem>& entries) {
    for (int n = 0; n < kPlaylistKeyCount; ++n) {
        ini.WriteString(L"Full", FullPathKey(n), L"");
        ini.WriteString(L"File", FileNameKey(n), L"");
    }
    for (size_t n = 0; n < entries.size(); ++n) {
        ini.WriteString(L"Full", FullPathKey(static_cast<int>(n)), entries[n].FullPath);
        ini.WriteString(L"File", FileNameKey(static_cast<int>(n)), entries[n].FileName);
    }
}

void RebuildSections(platform::TIniFile& scratch, const std::vector<TPlayListItem>& entries,
                     const std::vector<std::string>& paths, const std::vector<std::string>& shown) {
    const std::string file = platform::WideToAnsi(scratch.FileName());
    // Values the profile functions would trim or convert are left to them too.
    auto plain = [](const std::vector<std::string>& values) {
        return std::all_of(values.begin(), values.end(), IsPlainField);
    };
    if (PlaylistSectionsHaveOddLines(scratch.FileName()) || !plain(paths) || !plain(shown)) {
        WriteKeyByKey(scratch, entries);
        return;
    }
    const std::vector<SectionLine> full = ReadSectionLines(file, "Full");
    const std::vector<SectionLine> names = ReadSectionLines(file, "File");
    scratch.WriteSectionPairs(L"Full", RebuiltSection(full, "MyFull", paths));
    scratch.WriteSectionPairs(L"File", RebuiltSection(names, "MyFile", shown));
}

bool FitsTheCodePage(const std::wstring& text) { return platform::AnsiToWide(platform::WideToAnsi(text)) == text; }

std::wstring PathThrough(DWORD (*convert)(const wchar_t*, wchar_t*, DWORD), const std::wstring& path) {
    const DWORD needed = convert(path.c_str(), nullptr, 0);
    if (needed == 0) return {};
    std::wstring result(needed, L'\0');
    const DWORD written = convert(path.c_str(), result.data(), needed);
    if (written == 0 || written >= needed) return {};
    result.resize(written);
    return result;
}

DWORD LongPathOf(const wchar_t* path, wchar_t* buffer, DWORD size) { return GetLongPathNameW(path, buffer, size); }
DWORD ShortPathThroughSystem(const wchar_t* path, wchar_t* buffer, DWORD size) {
    return GetShortPathNameW(path, buffer, size);
}

// The file keeps the code page's bytes. A name that the code page cannot
// hold would come back as another, missing file, so such an entry is stored
// by the file system's short form of its path, which always fits, where
// there is one.
TPlayListItem StorableEntry(const TPlayListItem& entry, TShortPathOf shortPathOf) {
    TPlayListItem stored = entry;
    if (!FitsTheCodePage(entry.FullPath)) {
        const std::wstring shortPath = shortPathOf(entry.FullPath);
        if (!shortPath.empty() && FitsTheCodePage(shortPath)) stored.FullPath = shortPath;
    }
    if (!FitsTheCodePage(entry.FileName) && stored.FullPath != entry.FullPath)
        stored.FileName = NamePart(stored.FullPath);
    return stored;
}

// Exact texts of the names the code page cannot hold, kept in ASCII.
constexpr wchar_t kUnicodeSection[] = L"Unicode";
constexpr char kUnicodeSectionAnsi[] = "Unicode";
constexpr wchar_t kStoredAs = L'*';  // no path or file name holds it

std::string Escaped(const std::wstring& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (wchar_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != L'%' && c != kStoredAs) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        for (int shift = 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
    }
    return out;
}

std::optional<std::wstring> Unescaped(std::string_view text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
            continue;
        }
        if (i + 4 >= text.size()) return std::nullopt;
        unsigned value = 0;
        for (int d = 1; d <= 4; ++d) {
            const char h = text[i + d];
            const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        out += static_cast<wchar_t>(value);
        i += 4;
    }
    return out;
}

// "exact*stored": the exact text and the text the playlist key held for it.
std::string UnicodeValue(const std::wstring& exact, const std::string& stored) {
    return Escaped(exact) + static_cast<char>(kStoredAs) + Escaped(platform::AnsiToWide(stored));
}

// The exact text for a stored one, when the key still holds what was stored
// beside it (an older copy of the player may have rewritten the list since).
std::wstring ExactText(const std::vector<std::pair<std::string, std::string>>& unicode, const std::string& key,
                       const std::wstring& stored) {
    for (const auto& [k, v] : unicode) {
        if (_stricmp(k.c_str(), key.c_str()) != 0) continue;
        const size_t mark = v.find(static_cast<char>(kStoredAs));
        if (mark == std::string::npos) return stored;
        const std::optional<std::wstring> exact = Unescaped(std::string_view(v).substr(0, mark));
        const std::optional<std::wstring> storedThen = Unescaped(std::string_view(v).substr(mark + 1));
        return exact && storedThen && *storedThen == stored ? *exact : stored;
    }
    return stored;
}

// A stored short form is shown and played by its long name again.
TPlayListItem WithLongName(TPlayListItem entry) {
    if (entry.FullPath.find(L'~') == std::wstring::npos) return entry;
    const std::wstring longPath = PathThrough(LongPathOf, entry.FullPath);
    if (longPath.empty() || longPath == entry.FullPath) return entry;
    if (entry.FileName == NamePart(entry.FullPath)) entry.FileName = NamePart(longPath);
    entry.FullPath = longPath;
    return entry;
}

}  // namespace

std::wstring SystemShortPath(const std::wstring& path) { return PathThrough(ShortPathThroughSystem, path); }

std::vector<TPlayListItem> ReadPlaylist(const platform::TIniFile& ini) {
    std::vector<TPlayListItem> entries;
    const auto unicode = ini.ReadSectionPairs(kUnicodeSection);
    for (int n = 0; n < kPlaylistLoadLimit; ++n) {
        TPlayListItem e{ini.ReadString(L"Full", FullPathKey(n), L""), ini.ReadString(L"File", FileNameKey(n), L"")};
        if (e.FullPath.empty()) break;
        if (!unicode.empty()) {
            e.FullPath = ExactText(unicode, "MyFull" + std::to_string(n), e.FullPath);
            e.FileName = ExactText(unicode, "MyFile" + std::to_string(n), e.FileName);
        }
        entries.push_back(WithLongName(std::move(e)));
    }
    return entries;
}

void WritePlaylist(platform::TIniFile& ini, const std::vector<TPlayListItem>& entries, TShortPathOf shortPathOf) {
    const std::wstring& target = ini.FileName();
    const std::wstring scratchName = target + L".saving";
    std::vector<std::string> paths, shown;
    std::vector<std::pair<std::string, std::string>> unicode;
    std::vector<TPlayListItem> storedEntries;
    storedEntries.reserve(entries.size());
    paths.reserve(entries.size());
    shown.reserve(entries.size());
    for (const TPlayListItem& e : entries) {
        const TPlayListItem& stored = storedEntries.emplace_back(StorableEntry(e, shortPathOf));
        const std::string n = std::to_string(paths.size());
        paths.push_back(platform::WideToAnsi(stored.FullPath));
        shown.push_back(platform::WideToAnsi(stored.FileName));
        if (!FitsTheCodePage(e.FullPath)) unicode.emplace_back("MyFull" + n, UnicodeValue(e.FullPath, paths.back()));
        if (!FitsTheCodePage(e.FileName)) unicode.emplace_back("MyFile" + n, UnicodeValue(e.FileName, shown.back()));
    }
    // The section changes only where some name needs it or it is there from
    // before; a list whose names all fit leaves the bytes of today.
    const bool withUnicode =
        !unicode.empty() || !ReadSectionLines(platform::WideToAnsi(target), kUnicodeSectionAnsi).empty();
    bool inPlace = false;
    try {
        const DWORD attributes = GetFileAttributesW(target.c_str());
        const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
        const bool readOnly = exists && (attributes & FILE_ATTRIBUTE_READONLY);
        std::optional<std::string> saved;
        if (exists) {
            const std::optional<std::string> text = ReadFileBytes(target);
            if (!text) throw platform::EIniFileException(L"");
            if (!withUnicode) saved = SavedInPlace(*text, paths, shown);
        }
        // The profile functions write every change straight to the file and
        // read it anew once it has changed, so this path needs no flush
        // before or after, which would cost as much as reading the file.
        inPlace = saved.has_value();
        if (inPlace) {
            if (!WriteFileBytes(scratchName, *saved)) throw platform::EIniFileException(L"");
            // The copy stands in for the file: it takes the file's attributes
            // but read-only, which would keep it from being replaced.
            const DWORD kept = attributes & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL);
            if (kept) SetFileAttributesW(scratchName.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
        } else {
            // The platform may hold the file's content in memory; what it
            // holds must be on disk before the copy is taken.
            ini.Flush();
            if (exists && !CopyFileW(target.c_str(), scratchName.c_str(), FALSE))
                throw platform::EIniFileException(L"");
            // The copy takes the file's attributes along; a read-only copy
            // could be neither written nor deleted. Where the platform lets
            // the copy replace a read-only file, the file stays read-only.
            if (readOnly) {
                const DWORD writable = attributes & ~FILE_ATTRIBUTE_READONLY;
                SetFileAttributesW(scratchName.c_str(), writable ? writable : FILE_ATTRIBUTE_NORMAL);
            }
            platform::TIniFile scratch(scratchName);
            RebuildSections(scratch, storedEntries, paths, shown);
            if (!unicode.empty()) scratch.WriteSectionPairs(kUnicodeSection, unicode);
            else if (withUnicode) scratch.EraseSection(kUnicodeSection);
            scratch.Flush();
        }
        if (!MoveFileExW(scratchName.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw platform::EIniFileException(L"");
        if (readOnly) SetFileAttributesW(target.c_str(), attributes);
    } catch (const platform::EIniFileException&) {
        SetFileAttributesW(scratchName.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(scratchName.c_str());
        throw platform::EIniFileException(L"Unable to write to " + target);
    }
    // Whatever the platform still holds for the replaced file is stale.
    if (!inPlace) ini.Flush();
}

}  // namespace app
