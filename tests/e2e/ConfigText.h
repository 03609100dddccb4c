#pragma once
// The settings file as a first run writes it, for comparing bytes.
#include <string>

namespace e2e {

// An ASCII path as the file holds it.
inline std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

inline std::string PlaylistKeys(const char* prefix) {
    std::string keys;
    for (int n = 0; n < 1000; ++n) keys += prefix + std::to_string(n) + "=\r\n";
    return keys;
}

inline std::string FirstRunConfig() {
    return "[Color]\r\nMyColor=0\r\n[Volume]\r\nMyVolume=5\r\n[Balance]\r\nMyBalance=0\r\n"
           "[WinSize]\r\nMyWinSize=true\r\n[rChkBox]\r\nMyrChkBox=true\r\n[Full]\r\n" +
           PlaylistKeys("MyFull") + "[File]\r\n" + PlaylistKeys("MyFile");
}

// Replaces "key=old" by "key=new" in a settings text.
inline std::string WithValue(std::string text, const std::string& key, const std::string& value) {
    const std::string prefix = "\n" + key + "=";
    size_t at = text.find(prefix);
    if (at == std::string::npos) return text;
    size_t end = text.find("\r\n", at + 1);
    return text.substr(0, at + prefix.size()) + value + text.substr(end);
}

inline std::string WithoutKey(std::string text, const std::string& key) {
    const std::string prefix = "\n" + key + "=";
    size_t at = text.find(prefix);
    if (at == std::string::npos) return text;
    size_t end = text.find("\r\n", at + 1);
    return text.substr(0, at + 1) + text.substr(end + 2);
}

}  // namespace e2e
