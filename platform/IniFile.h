#pragma once
// An INI file read and written through the platform's profile functions:
// nothing is cached here, every call goes to the file. Texts are UTF-16 in
// the program and the ANSI code page in the file.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How a write reaches the file. The profile functions rewrite the whole file
// in place, so a process ended during a write can leave it cut short; a file
// that must never be lost takes its writes by replacement: the change is
// made in a scratch copy beside it ("<file>.saving"), which then replaces the
// file in one step. The file's bytes end up the same either way.
enum class TIniWrites { InPlace, ByReplacement };

class TIniFile {
public:
    explicit TIniFile(std::wstring fileName, TIniWrites writes = TIniWrites::InPlace);

    const std::wstring& FileName() const { return fileName_; }

    // At most 2,047 characters; a missing key reads as `defaultValue`.
    std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                            const std::wstring& defaultValue) const;
    int ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) const;
    bool ValueExists(const std::wstring& section, const std::wstring& key) const;

    // Raises EIniFileException "Unable to write to <file>" when refused.
    void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    void WriteInteger(const std::wstring& section, const std::wstring& key, int value);

    // The key=value lines of a section in file order.
    std::vector<std::pair<std::string, std::string>> ReadSectionPairs(const std::wstring& section) const;
    // Replaces the whole content of a section (creating it at the end of the
    // file when absent) with one write.
    void WriteSectionPairs(const std::wstring& section, const std::vector<std::pair<std::string, std::string>>& pairs);
    // Removes a section with all its keys.
    void EraseSection(const std::wstring& section);
    // Makes the platform write out anything it holds for this file.
    void Flush();

    // Runs several writes as one: by replacement, the file changes once, when
    // all of them have succeeded. `edit` writes to the file it is handed, in
    // place. A refused write raises "Unable to write to <file>" and leaves the
    // file as it was.
    void Edit(const std::function<void(TIniFile& file)>& edit);

    // The scratch copy of a file written by replacement.
    static std::wstring ScratchFileName(const std::wstring& fileName) { return fileName + L".saving"; }
    // Removes a scratch copy left behind by a process that ended mid-write.
    static void RemoveLeftScratch(const std::wstring& fileName);

private:
    [[noreturn]] void RaiseWriteError() const;
    void EditByReplacement(const std::function<void(TIniFile& file)>& edit);
    void WriteInPlace(const std::string& section, const std::string& key, const std::string& value);

    std::wstring fileName_;
    std::string ansiFileName_;
    TIniWrites writes_;
};

}  // namespace platform
