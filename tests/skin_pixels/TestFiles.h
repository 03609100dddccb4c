/*
 * Builds paths into the test data and resource directories from build-time macros and reads whole
 * files into byte vectors.
 */
#pragma once
// Reading the checked-in test files (tests/data, resources) by path.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A path that cannot be opened yields an empty vector, which callers check for.
inline std::vector<uint8_t> ReadTestFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::string PngCorpus(const std::string& name) { return std::string(ZZ_TEST_DATA_DIR) + "/png/" + name; }
inline std::string Resource(const std::string& name) { return std::string(ZZ_RESOURCES_DIR) + "/" + name; }
