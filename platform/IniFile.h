#pragma once
// An INI file read and written through the platform's profile functions:
// nothing is cached here, every call goes to the file. Texts are UTF-16 in
// the program and the ANSI code page in the file.
#include <string>
#include <utility>
#include <vector>

namespace platform {

class TIniFile {
public:
    explicit TIniFile(std::wstring fileName);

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
    // Makes the platform write out anything it holds for this file.
    void Flush();

private:
    [[noreturn]] void RaiseWriteError() const;

    std::wstring fileName_;
    std::string ansiFileName_;
};

}  // namespace platform
